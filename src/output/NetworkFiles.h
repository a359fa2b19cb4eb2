#pragma once

class PendingFiles;
class ProjectFiles;

// The converter files of the network interfaces, the VPN, the script container and the converter's own web server,
// made for the open project's bin folder from its ParGen.xml (fixed defaults without the file), read from the run's
// project files, and handed over to the run's output. Each throws OutputError when ParGen.xml is damaged.

// network.json, then vpn.json.
void Write_Network_Json(const ProjectFiles &files, PendingFiles &output);
// SandBox.json (the programmable unit).
void Write_SandBox_Json(const ProjectFiles &files, PendingFiles &output);
// webserver.json (the HTTP-server models).
void Write_Webserver_Json(const ProjectFiles &files, PendingFiles &output);
