#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

// The characters an endpoint may hold: "!", "$" to ";", "=", "@", A-Z, "_", a-z and "~".
bool Endpoint_Chars(QChar c);

struct HttpServerFault {
    int row; // from 1
    int textId; // 2526, 2527 or 2528
};

// Checks the enabled endpoints of the list, which ends at the first entry whose endpoint is empty when trimmed: an
// endpoint may not begin with a backslash, holds only Endpoint_Chars, and needs a method. The first fault, or
// nothing.
std::optional<HttpServerFault> checkHttpServerRows(const QList<QStringList> &rows);
