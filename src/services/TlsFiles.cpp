/*
 * Judges the four names in a fixed order and returns the first fault found, so a missing server
 * certificate hides a faulty client pair; it looks only at which names are blank after trimming.
 */
#include "services/TlsFiles.h"

#include "common/Text.h"

TlsFault tlsFileFault(
    const QString &serverCert, const QString &clientCert, const QString &clientKey, const QString &keyPassword)
{
    const bool hasClientCert = !trimText(clientCert).isEmpty();
    const bool hasClientKey = !trimText(clientKey).isEmpty();
    if (trimText(serverCert).isEmpty())
        return TlsFault::NoServerCert;
    if (!hasClientCert && hasClientKey)
        return TlsFault::NoClientCert;
    if (!hasClientKey && hasClientCert)
        return TlsFault::NoClientKey;
    if (!trimText(keyPassword).isEmpty() && !hasClientCert && !hasClientKey)
        return TlsFault::PasswordWithoutKey;
    return TlsFault::None;
}
