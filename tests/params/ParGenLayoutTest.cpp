/*
 * Checks which tab captions and panels the ParGen window gets for a product type, by calling
 * tabCaptionsOf, gatewayPanels and fieldPanels directly without building a window. Panel lists are
 * turned into text lines first, so one comparison covers their number, name, caption and order.
 */
#include "params/ParGenLayout.h"

#include <gtest/gtest.h>

namespace {

// A panel becomes a line such as "4 CP_NTP 470", so a failed comparison prints readable lists, and
// an extra, absent or misplaced panel fails as surely as a wrong number.
QStringList describe(const QList<ShownPanel> &panels)
{
    QStringList lines;
    for (const ShownPanel &panel : panels)
        lines.append(QStringLiteral("%1 %2 %3").arg(panel.number).arg(panel.name).arg(panel.captionText));
    return lines;
}

} // namespace

TEST(ParGenLayout, TabCaptions)
{
    // Each row is {type, gateway caption, field caption}. Type 0 expects -1 on the field side, a
    // value that is no text number.
    const std::tuple<int, int, int> cases[] = {
        {0, 623, -1},   {1, 623, 624},   {27, 623, 650},  {100, 769, 626}, {102, 769, 770},
        {121, 769, 650}, {131, 769, 623}, {205, 867, 631}, {213, 867, 649}, {230, 867, 775},
        {300, 893, 874}, {400, 904, 905},
    };
    for (const auto &[type, gateway, field] : cases) {
        EXPECT_EQ(tabCaptionsOf(type).gateway, gateway) << type;
        EXPECT_EQ(tabCaptionsOf(type).field, field) << type;
    }
}

TEST(ParGenLayout, GatewaySideNumbersKeepTheirPlaceForHiddenPanels)
{
    EXPECT_EQ(describe(gatewayPanels(205, {true, true, true})),
              (QStringList{QStringLiteral("1 CP_Select_Product_Code 700"), QStringLiteral("2 CP_Ethernet_Interfaces 406"),
                           QStringLiteral("3 CP_HTTP_REST_Client 869"), QStringLiteral("4 CP_NTP 470"),
                           QStringLiteral("5 CP_GSM_GPRS 670"), QStringLiteral("6 CP_VPN 695")}));
    // The two flags that are off here leave VPN at number 6, the same as with all three on.
    EXPECT_EQ(describe(gatewayPanels(205, {false, false, true})).last(), QStringLiteral("6 CP_VPN 695"));
    // Type 400 has no service panel in third place, so NTP takes 3 where type 205 gives it 4.
    EXPECT_EQ(describe(gatewayPanels(400, {true, false, true})),
              (QStringList{QStringLiteral("1 CP_Select_Product_Code 700"), QStringLiteral("2 CP_Ethernet_Interfaces 406"),
                           QStringLiteral("3 CP_NTP 470"), QStringLiteral("4 CP_GSM_GPRS 670"),
                           QStringLiteral("5 CP_VPN 695")}));
    // Index 2 is the service panel because the product code and Ethernet panels come before it.
    for (const auto &[type, service] : {std::pair{0, "CP_MQTT_Broker"}, {104, "CP_HTTP_REST"}, {300, "CP_SandBox"}})
        EXPECT_EQ(gatewayPanels(type, {})[2].name, QString::fromLatin1(service)) << type;
}

TEST(ParGenLayout, FieldSideByModelAndProtocol)
{
    struct Case {
        int type;
        const char *protocol;
        QStringList panels;
    };
    // Only type 300 is tried with protocol names. Its selector panel stays for "None", and
    // "profinet slave" adds nothing to it, so names must match in case.
    const Case cases[] = {
        {0, "", {}},
        {1, "", {}},
        {4, "", {QStringLiteral("1 CP_Modbus_Master 949")}},
        {205, "", {QStringLiteral("1 CP_Ethernet_Connection 651"), QStringLiteral("2 CP_BACnet_Master 965")}},
        {106, "", {QStringLiteral("1 CP_Ethernet_Connection 651"), QStringLiteral("2 CP_BACnet_Slave 559")}},
        {400, "",
         {QStringLiteral("1 CP_Ethernet_Connection 651"), QStringLiteral("2 CP_Ethernet 602"),
          QStringLiteral("3 CP_MBus 906")}},
        {300, "None", {QStringLiteral("1 CP_Select_Protocol 875")}},
        {300, "MQTT Broker", {QStringLiteral("1 CP_Select_Protocol 875"), QStringLiteral("2 CP_MQTT_Broker2 877")}},
        {300, "PROFINET Slave",
         {QStringLiteral("1 CP_Select_Protocol 875"), QStringLiteral("2 CP_Ethernet_Connection 651"),
          QStringLiteral("3 CP_PROFINET 721")}},
        {300, "profinet slave", {QStringLiteral("1 CP_Select_Protocol 875")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(describe(fieldPanels(c.type, QString::fromLatin1(c.protocol))), c.panels) << c.type << c.protocol;
}
