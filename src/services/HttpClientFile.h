#pragma once

#include <QList>
#include <QString>

#include "common/XmlFile.h"
#include "services/HttpClientModel.h"

// The project file HTTP_REST_Client.xml: every client with all its rule slots, each rule with its headers and
// parameters.

struct HttpClientFileRead {
    XmlRead outcome = XmlRead::Missing;
    QString fault;  // for a damaged file: what is wrong with it
};

// Reads the file into clients, each with MaxRules rule slots (Rule elements beyond those are not read). A missing
// file, or one without HTTP_REST_Client or Clients_List, gives no client. A file that is not well-formed, or an
// element lacking a text attribute that the writer always writes, is damaged: then clients is left empty.
HttpClientFileRead Load_HTTP_REST_Client_Configuration(const QString &path, QList<TClient> &clients);

// Replaces the file atomically; false when it could not be written (the old file stays).
bool Save_HTTP_REST_Client_Configuration(const QString &path, const QList<TClient> &clients, int productType);
