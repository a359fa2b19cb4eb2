#pragma once

#include <optional>

#include <QByteArray>

#include "mbus/WirelessSlaves.h"
#include "mbus/WirelessTelegram.h"

// Decrypts the encrypted blocks of a telegram in place, by security mode 5 (AES-128-CBC, the vector made of the
// manufacturer, address and eight times the access number) or mode 7 (AES-128-CBC with a zero vector and a key
// derived from the meter's key by AES-CMAC over the message counter and identification). True when the blocks were
// decrypted and begin with the 2F 2F check; otherwise the telegram's bytes stay as they came.
bool decryptWirelessTelegram(WirelessTelegram &telegram, const WirelessKey &key);

// AES-128-CMAC of the message under the key.
WirelessKey aesCmac(const WirelessKey &key, const QByteArray &message);
// The mode-7 key for the meter's telegrams: CMAC over 00, the message counter and the identification (both least
// significant byte first), padded with 07 to one block.
WirelessKey mode7EncryptionKey(const WirelessKey &key, quint32 messageCounter, quint32 identification);
