#pragma once

#include <QByteArray>

struct OpenProject;

// The largest BACnet_Master_Access.xml: 512 read and 512 write rows, all enabled, every attribute written as the
// master window writes it.
QByteArray fullBACnetMasterAccessXml();

// Writes the largest HTTP_REST_Client.xml (fullHttpClientsXml) into the project, with the certificate files that its
// clients with TLS name in the project's Certificates folder; false when a file could not be written.
bool writeFullHttpClients(const OpenProject &project);
