#pragma once

#include "services/ServiceJson.h"

class PendingFiles;
class ProjectFiles;

// The converter's HTTP REST client file httpClientConverter.json (product types 205 and 222), written from the
// project's HTTP_REST_Client.xml and ParGen.xml straight from the parsed files. Only what the converter uses is
// written: the enabled clients, their enabled rules that have a path, and the enabled headers and parameters of
// those rules.

// Hands httpClientConverter.json of the open project's bin folder over to the run's output: an empty object without
// HTTP_REST_Client.xml, otherwise the diagnostic position (when on) and the clients. A damaged project file, a client
// without its URL or ClientKeyPass, or a timeout that is no whole number ends the run (OutputError naming the file, and
// the client and rule by their numbers from 1). A file without the HTTP_REST_Client or Clients_List element has no
// client.
void Write_HTTP_Client_Json(const ProjectFiles &files, PendingFiles &output);
