#pragma once

#include <QString>

// The check of a client's TLS files, shared by the HTTP REST client and FTP server dialogs, each with its own texts.
enum class TlsFault {
    None,
    NoServerCert, // the server certificate is always needed
    NoClientCert, // a client key without its certificate
    NoClientKey, // a client certificate without its key
    PasswordWithoutKey, // a key password with neither
};

// The first fault of the four names as typed (blank names count as none).
TlsFault tlsFileFault(
    const QString &serverCert, const QString &clientCert, const QString &clientKey, const QString &keyPassword);
