/*
 * Decides which step buttons the main window shows and where its update button stands.
 * stepLayoutOf searches a fixed table by product type, while programmableUnitLayout chooses by
 * protocol. The main window creates and hides these buttons from optionalStepButtons, so a button
 * named in a layout must stand in that list too.
 */
#include "app/StepLayout.h"

#include <initializer_list>

#include <QList>

namespace {

struct LayoutRow {
    QList<int> types;
    StepLayout layout;
};

QStringList names(std::initializer_list<const char *> buttons)
{
    QStringList list;
    for (const char *button : buttons)
        list.append(QString::fromLatin1(button));
    return list;
}

const QList<LayoutRow> &layoutRows()
{
    const auto mqtt = [](std::initializer_list<const char *> more) {
        QStringList list = names({"Btn_Set_MQTT_Broker", "Btn_MQTT_Set_Topic", "Btn_MQTT_Set_Bridges"});
        list += names(more);
        return list;
    };
    const auto http = [](std::initializer_list<const char *> more) {
        return QStringList{QStringLiteral("Btn_HTTP_REST")} + names(more);
    };
    // The numbers of a row depend on its count n of buttons: lastStep is 3 + n and updateTop is
    // 200 + 44 * n. Types 0, 5 and 7 have three MQTT buttons, which gives 6 and 332. The main
    // window has eight step labels, so n can be 5 at most.
    static const QList<LayoutRow> rows = {
        {{0, 5, 7}, {6, mqtt({}), 332}},
        {{4}, {7, mqtt({"Btn_Modbus_Set_Access"}), 376}},
        {{9}, {8, mqtt({"Btn_BACnet_SetAccess", "Btn_BACnet_EDE_File"}), 420}},
        {{23}, {7, mqtt({"Btn_PROFINET_XML"}), 376}},
        {{27}, {7, mqtt({"Btn_PROFINET_Master_Access"}), 376}},
        {{100, 102, 104, 111, 114, 127}, {4, http({}), 244}},
        {{101, 103}, {5, http({"Btn_Modbus_Set_Access"}), 288}},
        {{105}, {5, http({"Btn_BACnet_SetAccess"}), 288}},
        {{106}, {6, http({"Btn_BACnet_SetAccess", "Btn_BACnet_EDE_File"}), 332}},
        {{107, 115, 118}, {6, http({"Btn_CAN_Rec_Frame", "Btn_CAN_Send_Frame"}), 332}},
        {{108},
         {8, http({"Btn_SDO_Server_CANopen", "Btn_SDO_Client_CANopen", "Btn_PDO_CANopen", "Btn_CANopen_EDS"}), 420}},
        {{109}, {5, http({"Btn_DALI_Access"}), 288}},
        {{110}, {6, http({"Btn_DNet_Net", "Btn_DNet_Offset"}), 332}},
        {{112}, {5, http({"Btn_DMX_Default"}), 288}},
        {{116}, {5, http({"Btn_KNX_Access"}), 288}},
        {{120}, {5, http({"Btn_PROFIBUS_GSD"}), 288}},
        {{122}, {5, http({"Btn_PROFINET_XML"}), 288}},
        {{123}, {5, http({"Btn_SNMP_Manager_Access"}), 288}},
        {{124}, {6, http({"Btn_SNMP_Trap", "Btn_SNMP_MIB"}), 332}},
        {{205}, {5, http({"Btn_BACnet_SetAccess"}), 288}},
        {{222}, {5, http({"Btn_PROFINET_XML"}), 288}},
        {{300}, {3, {}, 200}},
        {{400}, {5, names({"Btn_FTP_Client", "Btn_MBus"}), 288, true}},
    };
    return rows;
}

} // namespace

std::optional<StepLayout> stepLayoutOf(int productType)
{
    // No type stands in two rows, so the order of the rows does not matter. A type without a row,
    // such as 8, falls through to nullopt.
    for (const LayoutRow &row : layoutRows()) {
        if (row.types.contains(productType))
            return row.layout;
    }
    return std::nullopt;
}

StepLayout programmableUnitLayout(const QString &protocol)
{
    // The same arithmetic as in the table holds here: two buttons give step 5 and top 288, one
    // gives 4 and 244. A protocol with no case of its own, or an empty text, gets the three basic
    // steps.
    if (protocol == u"MQTT Broker")
        return {5, names({"Btn_Set_MQTT_Broker", "Btn_MQTT_Set_Bridges"}), 288};
    if (protocol == u"PROFINET Slave")
        return {4, names({"Btn_PROFINET_XML"}), 244};
    return {3, {}, 200};
}

const QStringList &optionalStepButtons()
{
    // Btn_ScanDecode is listed so that it is created and hidden with the others, although no
    // layout names it among its buttons; scanButton shows it instead.
    static const QStringList buttons = names({
        "Btn_Set_MQTT_Broker", "Btn_MQTT_Set_Topic", "Btn_MQTT_Set_Bridges", "Btn_Modbus_Set_Access",
        "Btn_BACnet_SetAccess", "Btn_BACnet_EDE_File", "Btn_PROFINET_XML", "Btn_PROFINET_Master_Access",
        "Btn_HTTP_REST", "Btn_FTP_Client", "Btn_MBus", "Btn_ScanDecode", "Btn_CAN_Rec_Frame", "Btn_CAN_Send_Frame",
        "Btn_SDO_Server_CANopen", "Btn_SDO_Client_CANopen", "Btn_PDO_CANopen", "Btn_CANopen_EDS", "Btn_DALI_Access",
        "Btn_DNet_Net", "Btn_DNet_Offset", "Btn_DMX_Default", "Btn_KNX_Access", "Btn_SNMP_Trap", "Btn_SNMP_MIB",
        "Btn_SNMP_Manager_Access", "Btn_PROFIBUS_GSD",
    });
    return buttons;
}
