#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "common/ListEntries.h"
#include "common/SaveResult.h"
#include "common/XmlFile.h"

// The endpoints of the converter's HTTP REST server as the server window's grid and HTTP_REST_Server.xml hold
// them: 512 entries, each the texts of the data columns from column 1 on.
constexpr int HttpServerRows = 512;

namespace HttpServerColumn {
enum Column { Enable = 1, Endpoint, Method, Template, Mnemonic, Count = Mnemonic };
}

// The key cell and the one tick of the list.
constexpr ListShape HttpServerShape {HttpServerColumn::Endpoint, {HttpServerColumn::Enable}};

// 512 empty endpoints, each enabled.
QList<QStringList> freshHttpServerRows();

struct HttpServerFileRead {
    XmlRead outcome = XmlRead::Missing;
    QList<QStringList> rows; // always 512; fresh unless the file was loaded
    TextWith fault; // for a damaged file: what is wrong with it
    int rowsLeftOut = 0; // the row elements beyond the 512 of the list
};

// Reads the file: the element HTTP_REST_Server among the document's top-level nodes, and its child elements in
// order, each into the next entry as stored. A missing Enable reads as "Y". A file that is not well-formed, has no
// HTTP_REST_Server or has a row without Endpoint, Method, Template or Mnemonic is damaged, and then no row of it is
// given.
HttpServerFileRead Load_HTTP_REST_Server(const QString &path);

// Writes the entries with an endpoint, as they stand, followed by the product's
// version comment; replaces the file atomically, or says why it could not.
SaveResult Save_HTTP_REST_Server(const QString &path, const QList<QStringList> &rows, int productType);
