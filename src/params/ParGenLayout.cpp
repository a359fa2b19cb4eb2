/*
 * Works out, from the product type, which captions and numbered panels the two tabs show. The
 * gateway list is built in one function, while the field list comes from a switch whose result is
 * then numbered. Both number panels by position from 1 and convert the Latin-1 names to QString.
 * Nothing is kept between calls, so a changed type, option or protocol needs a fresh call.
 */
#include "params/ParGenLayout.h"

#include <QStringList>

namespace {

// The field side's name for types 100-131 and 200-231, by the last two digits of the type.
constexpr int kFieldNames[32] = {626, 627, 770, 629, 630, 631, 632, 633, 634, 635, 636, 637, 638, 649, 639, 640,
                                 641, 642, 643, 644, 645, 650, 646, 647, 648, 771, 772, 624, 773, 774, 775, 623};

struct PanelCaption {
    // A plain pointer, unlike a QString, lets kEthernetConnection be constexpr.
    const char *name;
    int captionText;
};

constexpr PanelCaption kEthernetConnection = {"CP_Ethernet_Connection", 651};

QList<PanelCaption> fieldPanelsOf(int type, const QString &protocol)
{
    // Puts the shared connection panel first, so it takes the lower number.
    const auto withConnection = [](PanelCaption panel) { return QList<PanelCaption>{kEthernetConnection, panel}; };
    switch (type) {
    case 4:
        return {{"CP_Modbus_Master", 949}};
    case 5:
        return {{"CP_Modbus_Slave", 934}};
    case 6:
    case 103:
        return withConnection({"CP_Modbus_TCP_Master", 790});
    case 7:
    case 104:
        return withConnection({"CP_Modbus_TCP_Slave", 525});
    case 8:
    case 105:
    case 205:
        return withConnection({"CP_BACnet_Master", 965});
    case 9:
    case 106:
        return withConnection({"CP_BACnet_Slave", 559});
    case 23:
    case 122:
    case 222:
        return withConnection({"CP_PROFINET", 721});
    case 27:
    case 121:
        return withConnection({"CP_PROFINET_Master", 702});
    case 300: {
        // The protocol choice stays panel 1; "PROFINET Slave" adds panels 2 and 3, "MQTT Broker"
        // panel 2, and other text, compared case-sensitively, nothing.
        QList<PanelCaption> panels = {{"CP_Select_Protocol", 875}};
        if (protocol == u"PROFINET Slave")
            panels += withConnection({"CP_PROFINET", 721});
        else if (protocol == u"MQTT Broker")
            panels.append({"CP_MQTT_Broker2", 877});
        return panels;
    }
    case 400:
        return {kEthernetConnection, {"CP_Ethernet", 602}, {"CP_MBus", 906}};
    default:
        return {};
    }
}

} // namespace

TabCaptions tabCaptionsOf(int productType)
{
    // Type 5 gives field text 628; type 0 gets -1, an empty caption.
    if (productType <= 27)
        return {623, productType == 0 ? -1 : 623 + productType};
    // The table has 32 entries, so the index holds only for 100-131: type 113 reads entry 13, text
    // 649.
    if (productType <= 131)
        return {769, kFieldNames[productType - 100]};
    if (productType <= 231)
        return {867, kFieldNames[productType - 200]};
    if (productType == 300)
        return {893, 874};
    return {904, 905};
}

QList<ShownPanel> gatewayPanels(int productType, const ProductOptions &options)
{
    QList<PanelCaption> order = {{"CP_Select_Product_Code", 700}, {"CP_Ethernet_Interfaces", 406}};
    if (productType <= 99)
        order.append({"CP_MQTT_Broker", 473});
    else if (productType <= 199)
        order.append({"CP_HTTP_REST", 825});
    else if (productType <= 299)
        order.append({"CP_HTTP_REST_Client", 869});
    else if (productType == 300)
        order.append({"CP_SandBox", 894});
    order.append({"CP_NTP", 470});
    order.append({"CP_GSM_GPRS", 670});
    order.append({"CP_VPN", 695});

    QList<ShownPanel> shown;
    for (int i = 0; i < order.size(); ++i) {
        const QString name = QString::fromLatin1(order[i].name);
        // Skipping here rather than while building the order keeps the numbers fixed: for type 5
        // without a modem, time server is 4 and VPN still 6.
        if ((name == u"CP_GSM_GPRS" && !options.modem) || (name == u"CP_VPN" && !options.vpn))
            continue;
        shown.append({name, i + 1, order[i].captionText});
    }
    return shown;
}

QList<ShownPanel> fieldPanels(int productType, const QString &protocol)
{
    // Types without field panels give an empty list.
    const QList<PanelCaption> order = fieldPanelsOf(productType, protocol);
    QList<ShownPanel> shown;
    for (int i = 0; i < order.size(); ++i)
        shown.append({QString::fromLatin1(order[i].name), i + 1, order[i].captionText});
    return shown;
}
