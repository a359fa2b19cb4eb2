#pragma once

#include <QString>

class PendingFiles;
class ProjectFiles;

// The converter's FTP client file ftpClientConverter.json (product type 400), written from the project's
// FTP_Client.xml and ParGen.xml straight from the parsed files: the enabled servers and their enabled rules that
// have a path.

// The converter's name of a server type: "FTP / FTPS" (in any letter case) is "FTP", "SFTP" stays; any other text
// is kept as it is.
QString Conv_FTP_Type(const QString &type);

// Hands ftpClientConverter.json of the open project's bin folder over to the run's output: an empty object without
// FTP_Client.xml, otherwise the diagnostic position (when on) and the servers as "clients". A port that is no whole
// number is written as 22, a time that is none as 0. A damaged project file or a server without one of the attributes
// that go into the file as they stand ends the run (OutputError naming the file, the server and the attribute).
void Write_FTP_Client_Json(const ProjectFiles &files, PendingFiles &output);
