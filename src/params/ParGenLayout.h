#pragma once

#include <QList>
#include <QString>

#include "params/ProductCodes.h"

// Which category panels the general-parameters window shows on each of its two tabs, in which order and under
// which numbers, by product type, the options of the product code and the programmable unit's protocol.

// The text numbers of the two tab captions: the gateway side and the field side; -1 leaves a caption empty.
struct TabCaptions {
    int gateway;
    int field;
};
TabCaptions tabCaptionsOf(int productType);

struct ShownPanel {
    QString name;     // e.g. "CP_NTP"
    int number;       // shown before the caption: "4. "
    int captionText;  // the caption's text number
};

// The gateway side: product code, Ethernet interfaces, the service of the product family, time server, and the
// mobile modem and VPN panels when the code carries those options. The modem and VPN panels keep their numbers
// while hidden.
QList<ShownPanel> gatewayPanels(int productType, const ProductOptions &options);
// The field side of the model; the programmable unit's follows its protocol.
QList<ShownPanel> fieldPanels(int productType, const QString &protocol);
