#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "services/HttpClientModel.h"

struct HttpClientFault {
    int client; // from 1
    int rule; // the rule's slot, from 1
    int textId;
    QString text;  // the text with the client and rule numbers (and the bounds) put in
};

// Checks the rules of the enabled clients that the converter's client file carries: every enabled rule with a path;
// an enabled rule without a path that holds anything else is refused (3170). The first fault, or nothing when every
// such rule may be written.
std::optional<HttpClientFault> checkHttpClients(const QList<TClient> &clients);
