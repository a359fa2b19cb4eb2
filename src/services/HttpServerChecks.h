#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

// The characters an endpoint may hold: "!", "$" to ";", "=", "@", A-Z, "_", a-z and "~".
bool Endpoint_Chars(QChar c);

struct HttpServerFault {
    int row; // from 1
    int textId; // 2525 to 2528
};

// Checks the enabled entries with an endpoint, and every entry without one that holds anything (2525): an endpoint
// may not begin with a backslash, holds only Endpoint_Chars, and needs a method. The first fault, or nothing.
std::optional<HttpServerFault> checkHttpServerRows(const QList<QStringList> &rows);
