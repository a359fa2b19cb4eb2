#pragma once

class ProjectFiles;

// The converter files of the network interfaces, the VPN, the script container and the converter's own web server,
// written into the open project's bin folder from its ParGen.xml (fixed defaults without the file), read from the
// run's project files. Each throws OutputError when ParGen.xml is damaged or a file cannot be written.

// network.json, then vpn.json.
void Write_Network_Json(const ProjectFiles &files);
// SandBox.json (the programmable unit).
void Write_SandBox_Json(const ProjectFiles &files);
// webserver.json (the HTTP-server models).
void Write_Webserver_Json(const ProjectFiles &files);
