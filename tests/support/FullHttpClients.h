#pragma once

#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

// The largest HTTP_REST_Client.xml the clients window makes: 100 clients of 512 rule slots, each rule with a header
// and a parameter. The same bytes every time. Its texts carry what the converter file must escape (quotes,
// backslashes, slashes, line ends, other control characters, accented letters, a character beyond 16 bits), and a
// few clients, rules and entries are disabled, use TLS or have no path, so that every branch of the writer runs.
// Every client names a server certificate; those with TLS name files of fullHttpClientsCertificates.
QByteArray fullHttpClientsXml();

// The certificate files that the clients with TLS name, as (name in the project's Certificates folder, bytes).
std::vector<std::pair<QString, QByteArray>> fullHttpClientsCertificates();
