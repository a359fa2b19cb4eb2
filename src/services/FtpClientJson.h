#pragma once

#include <QString>

class ProjectFiles;

// The converter's FTP client file ftpClientConverter.json (product type 400), written from the project's
// FTP_Client.xml and ParGen.xml straight from the parsed files: the enabled servers and their enabled rules that
// have a path.

// The converter's name of a server type: "FTP / FTPS" (in any letter case) is "FTP", "SFTP" stays; any other text
// is kept as it is.
QString Conv_FTP_Type(const QString &type);

// Writes ftpClientConverter.json into the open project's bin folder: an empty object without FTP_Client.xml,
// otherwise the diagnostic position (when on) and the servers as "clients". A port that is no whole number is
// written as 22, a time that is none as 0. A damaged project file or a server without one of the attributes that go
// into the file as they stand ends the run (OutputError naming the file, the server and the attribute), and
// nothing is written; so does a converter file that cannot be written.
void Write_FTP_Client_Json(const ProjectFiles &files);
