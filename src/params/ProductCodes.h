#pragma once

#include <QString>
#include <QStringList>

// Product codes: the hardware code of the model, a variant for some models ("-IP"/"-MSTP" BACnet, "-2"/"-5"
// serial port), one of five option parts (none, "-L4M" modem, "-L4M-E" modem and eSIM, "-L4M-VPN" modem and VPN,
// "-L4M-E-VPN" all three) and the end "-B2". A code's position in its model's list is fixed by its variant and
// option part; the update jobs rely on it.

// The codes of a product type in list order; empty for the models that are ordered without one.
QStringList productCodes(int productType);

struct ProductOptions {
    bool modem = false;
    bool eSIM = false;
    bool vpn = false;
};

// The options a code carries: the text after the hardware code, upper-cased, is searched for "-L4M", "-E" and
// "-VPN", each on its own.
ProductOptions GetOptionsFormProductCode(const QString &code);

// BACnet/IP when the code holds "-IP-" (letter case counts), BACnet MS/TP otherwise, an empty code included.
bool isBacnetIpCode(const QString &code);
