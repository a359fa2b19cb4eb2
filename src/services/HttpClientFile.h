#pragma once

#include <QList>
#include <QString>

#include "common/SaveResult.h"
#include "common/XmlFile.h"
#include "services/HttpClientModel.h"

// The project file HTTP_REST_Client.xml: every client with all its rule slots, each rule with its headers and
// parameters.

struct HttpClientFileRead {
    XmlRead outcome = XmlRead::Missing;
    TextWith fault;  // for a damaged file: what is wrong with it
    int clientsLeftOut = 0;  // the Client elements beyond the MaxClients read
};

// Reads the file into clients, each with MaxRules rule slots (Rule elements beyond those are not read). A missing
// file, or one without HTTP_REST_Client or Clients_List, gives no client. A file that is not well-formed, or an
// element lacking a text attribute that the writer always writes, is damaged: then clients is left empty.
HttpClientFileRead Load_HTTP_REST_Client_Configuration(const QString &path, QList<TClient> &clients);

// The file held parsed, for a reader that wants the clients' own fields at once and a client's rules only when it
// needs them. Opening checks the whole file as the load does, so reading rules later never finds a fault.
class HttpClientDocument {
public:
    // Parses and checks the file and reads the clients' own fields into clients, each without rule slots. A
    // missing or damaged file gives no client, as the load does.
    HttpClientFileRead open(const QString &path, QList<TClient> &clients);
    // The MaxRules rule slots of a client that opening gave, by its index there.
    QList<TRule> rules(int index) const;

private:
    pugi::xml_document m_document;
    QList<pugi::xml_node> m_clients;
};

// Replaces the file atomically, or says why it could not (the old file stays).
SaveResult Save_HTTP_REST_Client_Configuration(const QString &path, const QList<TClient> &clients, int productType);
