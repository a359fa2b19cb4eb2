#pragma once

#include <QByteArray>

// The largest HTTP_REST_Client.xml the clients window makes: 100 clients of 512 rule slots, each rule with a header
// and a parameter. The same bytes every time. Its texts carry what the converter file must escape (quotes,
// backslashes, slashes, line ends, other control characters, accented letters, a character beyond 16 bits), and a
// few clients, rules and entries are disabled, use TLS or have no path, so that every branch of the writer runs.
QByteArray fullHttpClientsXml();
