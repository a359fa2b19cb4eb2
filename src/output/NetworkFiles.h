#pragma once

#include <QString>

// The converter files of the network interfaces, the VPN, the script container and the converter's own web server,
// written into the open project's bin folder from its ParGen.xml (fixed defaults without the file). Each throws
// OutputError when ParGen.xml is damaged or a file cannot be written.

// network.json, then vpn.json.
void Write_Network_Json();
// SandBox.json (the programmable unit).
void Write_SandBox_Json();
// webserver.json (the HTTP-server models).
void Write_Webserver_Json();

// The text that a converter file carries for a certificate or key file of the project: the file's lines, each
// followed by the two characters "\" and "n". Only a bare name of a file in the project's Certificates folder
// is read (no folder, no link leading elsewhere); any other name stands for itself, so that a project from
// elsewhere cannot carry another file of the user into the converter.
QString Load_Cert_Text(const QString &fileName);
