#pragma once

#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include "mbus/WirelessSlaves.h"

// A wireless M-Bus telegram as the converter relays it from its radio module: the length byte first (byte 0), the
// link layer (C, manufacturer, identification, version, device type), then the layers the CI fields announce: an
// extended link layer (CI 8C-8F), an authentication and fragmentation layer (CI 90), and the transport layer
// (CI 78 none, 7A short, 72 long header) in front of the records.
struct WirelessTelegram {
    QByteArray bytes; // the telegram without the module's trailing bytes
    int rssi = 0; // dBm
    quint8 cField = 0;
    quint16 llaManufacturer = 0;
    quint32 llaAddress = 0;
    quint8 llaVersion = 0;
    quint8 llaDeviceType = 0;
    // The meter's own identity: the long transport header's, or the link layer's.
    quint16 alaManufacturer = 0;
    quint32 alaAddress = 0;
    quint8 alaVersion = 0;
    quint8 alaDeviceType = 0;
    bool longHeader = false;
    quint8 accessNumber = 0;
    int securityMode = 0; // 0 plain, 5 and 7 the AES-CBC modes; anything else cannot be read here
    int encryptedBlocks = 0; // 16-byte blocks from dataOffset
    std::optional<quint32> messageCounter; // from the authentication and fragmentation layer
    int dataOffset = -1; // where the records (or their encrypted blocks) start; -1 when no transport layer is known

    bool isEncrypted() const { return securityMode != 0; }
};

// Reads a datagram taken while listening. None when it is no telegram of the module (its length byte does not give
// its size), or when a layer it announces, or the encrypted blocks it states, run past its bytes.
std::optional<WirelessTelegram> readWirelessTelegram(QByteArrayView datagram, TRadioModule module);
