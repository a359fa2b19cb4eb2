#pragma once

#include <functional>
#include <string_view>

#include <QString>

class PendingFiles;
class ProjectFileReader;
class ProjectFiles;

// The converter's HTTP REST server file httpServerConverter.json (product types 103 and 122): the server's access
// settings from ParGen.xml and the enabled endpoints of HTTP_REST_Server.xml, written straight from the parsed
// files.

// The access settings of the server.
struct THTTP {
    bool EnUserPass = false;
    QString User;
    QString Pass;
    bool Https_Only = false;
};

// One endpoint rule, as the parsed file holds it.
struct THTTP_Rule {
    std::string_view Endpoint;
    std::string_view Method;
    std::string_view Templeate;
};

// Only the server models (types 100 to 199) have these settings: user and password when HTTP_REST_En_User_Pass is
// "1", HTTPS only when HTTP_REST_Protocol is exactly "HTTPS". A missing file or key leaves the empty settings.
THTTP Read_HTTP_Server_ParGen(const ProjectFileReader &parGen, int productType);

// Gives the rules of the rows whose Enable is "Y", in order, from the root (the file's first element). An enabled
// row without its Endpoint, Method or Template ends the run (OutputError naming the file, the row by its number
// from 1 and the attribute).
void Read_HTTP_Server_XML(
    const ProjectFileReader &file, const QString &path, const std::function<void(const THTTP_Rule &)> &visit);

// Hands httpServerConverter.json of the open project's bin folder over to the run's output. A damaged project file
// ends the run as above.
void Write_HTTP_Server_Json(const ProjectFiles &files, PendingFiles &output);
