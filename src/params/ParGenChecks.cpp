#include "params/ParGenChecks.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include <QChar>
#include <QStringList>

#include "common/CommonChecks.h"
#include "common/ProgramState.h"
#include "common/Text.h"
#include "params/ParGenLayout.h"
#include "params/ProductCodes.h"

namespace {

using Address = std::array<int, 4>;

// The four octet edits of an address, a mask, a gateway or a DNS server: octet k (1 to 4, most significant first)
// is the key keyPrefix + k, and its message is text firstTextId + k - 1.
struct OctetFamily {
    const char *keyPrefix;
    int firstTextId;
};

// How a message names an address row, in the words the window shows: the panel's caption, the interface's title
// where the panel holds two interfaces (-1 elsewhere) and the row's label.
struct RowName {
    int panel;
    int title;
    int label;
};

// The address fields of a station; the gateway's octets are tested only while gatewayFlag is ticked.
struct Station {
    OctetFamily address;
    OctetFamily mask;
    OctetFamily gateway;
    const char *gatewayFlag;
    RowName gatewayRow;
};

// One of the converter's own Ethernet interfaces.
struct EthernetInterface {
    Station station;
    OctetFamily dns;
    const char *dnsFlag;
    RowName dnsRow;
    const char *dhcpFlag;
    const char *hostName;
    int hostNameTextId;
    int subnetTextId;
};

// The octet families of every station.
constexpr EthernetInterface kEthernet0{
    {{"Ethernet_Interfaces_Eth0_IP", 489},
     {"Ethernet_Interfaces_Eth0_SM", 493},
     {"Ethernet_Interfaces_Eth0_GAT", 497},
     "Ethernet_Interfaces_Eth0_En_GAT",
     {406, 411, 427}},
    {"Ethernet_Interfaces_Eth0_DNS", 501},
    "Ethernet_Interfaces_Eth0_En_DNS",
    {406, 411, 433},
    "Ethernet_Interfaces_Eth0_En_DHCP",
    "Ethernet_Interfaces_Eth0_HostName",
    505,
    766};
constexpr EthernetInterface kEthernet1{
    {{"Ethernet_Interfaces_Eth1_IP", 506},
     {"Ethernet_Interfaces_Eth1_SM", 510},
     {"Ethernet_Interfaces_Eth1_GAT", 514},
     "Ethernet_Interfaces_Eth1_En_GAT",
     {406, 441, 456}},
    {"Ethernet_Interfaces_Eth1_DNS", 518},
    "Ethernet_Interfaces_Eth1_En_DNS",
    {406, 441, 462},
    "Ethernet_Interfaces_Eth1_En_DHCP",
    "Ethernet_Interfaces_Eth1_HostName",
    522,
    767};
constexpr Station kModbusTcpMaster{
    {"Modbus_TCP_Master_IP", 811}, {"Modbus_TCP_Master_SM", 815}, {"Modbus_TCP_Master_GAT", 819},
    "Modbus_TCP_Master_EN_GAT", {790, -1, 801}};
constexpr Station kModbusTcpSlave{
    {"Modbus_TCP_Slave_IP", 546}, {"Modbus_TCP_Slave_SM", 550}, {"Modbus_TCP_Slave_GAT", 554},
    "Modbus_TCP_Slave_EN_GAT", {525, -1, 536}};
constexpr Station kBacnetMaster{
    {"BACnet_Master_IP", 1006}, {"BACnet_Master_SM", 1010}, {"BACnet_Master_GAT", 1014}, "BACnet_Master_EN_GAT",
    {965, -1, 976}};
constexpr Station kBacnetSlave{
    {"BACnet_IP", 846}, {"BACnet_SM", 850}, {"BACnet_GAT", 854}, "BACnet_EN_GAT", {559, -1, 572}};
constexpr Station kProfinetDevice{
    {"PROFINET_IP", 749}, {"PROFINET_SM", 753}, {"PROFINET_GAT", 757}, "PROFINET_EN_GAT", {721, -1, 732}};
constexpr Station kProfinetController{
    {"PROFINET_Master_IP", 776}, {"PROFINET_Master_SM", 780}, {"PROFINET_Master_GAT", 784}, "PROFINET_Master_EN_GAT",
    {702, -1, 713}};
constexpr Station kMbusUnit{
    {"Ethernet_IP", 917}, {"Ethernet_SM", 921}, {"Ethernet_GAT", 925}, "Ethernet_EN_GAT", {602, -1, 613}};

struct MqttBroker {
    const char *port;
    const char *certificate;
    const char *key;
    const char *caCertificate;
    const char *persistence;
};

constexpr MqttBroker kBroker{"MQTT_Broker_Port", "MQTT_Broker_Client_Certificate", "MQTT_Broker_Client_Key",
                             "MQTT_Broker_CA_Certificate", "MQTT_Broker_Client_Persistence"};
constexpr MqttBroker kBroker2{"MQTT_Broker2_Port", "MQTT_Broker2_Client_Certificate", "MQTT_Broker2_Client_Key",
                              "MQTT_Broker2_CA_Certificate", "MQTT_Broker2_Client_Persistence"};

struct Field {
    const char *key;
    int textId;
};

// A BACnet MS/TP device, master or slave alike.
struct MstpDevice {
    Field deviceName;
    Field macAddress;
    Field maxMaster;
    Field maxInfoFrames;
    Field deviceInstance;
};

constexpr MstpDevice kMstpMaster{{"BACnet_Master_Ser_Device_Name", 1023},
                                 {"BACnet_Master_Ser_MAC_Address", 1024},
                                 {"BACnet_Master_Ser_Max_Master", 1025},
                                 {"BACnet_Master_Ser_Max_Info_Frames", 1026},
                                 {"BACnet_Master_Ser_Dev_Instance", 1027}};
constexpr MstpDevice kMstpSlave{{"BACnet_Ser_NAME_STA", 861},
                                {"BACnet_Ser_ID", 862},
                                {"BACnet_Ser_Max_Master", 863},
                                {"BACnet_Ser_Max_Info_Frames", 864},
                                {"BACnet_Ser_DEV_IDE", 865}};

// The most data bytes a PROFINET device exchanges each way, and the last diagnostic position of the HTTP REST
// client.
constexpr int kMaxDataBytes = 1438;
constexpr int kMaxDeviceInstance = 4194303;
constexpr Address kUnusedAddress{255, 255, 255, 255};

// A text that is no number gives -1, which lies below every range.
int toNumber(const QString &text)
{
    return toInt32(text).value_or(-1);
}

bool oneOf(int type, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

bool inSameSubnet(const Address &address, const Address &mask, const Address &gateway)
{
    for (int i = 0; i < 4; ++i) {
        if ((address[i] & mask[i]) != (gateway[i] & mask[i]))
            return false;
    }
    return true;
}

bool isStationNameChar(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || c == u'-' || c == u'.';
}

// One run of the checks. Every step returns whether it passed; the first that fails records its fault, and the
// steps after it do not run.
class Checker
{
public:
    Checker(const ParGenValues &values, const ParGenCheckContext &context) : m_values(values), m_context(context) {}

    bool run();
    const std::optional<ParGenFault> &fault() const { return m_fault; }

private:
    QString text(const char *key) const { return m_values.value(QString::fromLatin1(key)); }
    bool ticked(const char *key) const { return m_values.flag(QString::fromLatin1(key)); }
    int number(const char *key) const { return toNumber(text(key)); }
    Address address(const OctetFamily &family) const;

    // Records text textId, its "%d" filled with the bound when one is given, unless the step passed.
    bool check(bool passed, int textId, std::optional<int> bound = std::nullopt);
    // Records text textId with its placeholders filled in order, unless the step passed.
    bool check(bool passed, int textId, const QStringList &values);
    bool inRange(const char *key, int lowest, int highest, int textId, std::optional<int> bound = std::nullopt);
    bool inRange(const Field &field, int lowest, int highest)
    {
        return inRange(field.key, lowest, highest, field.textId);
    }
    bool port(const char *key, int lowest, std::initializer_list<int> refused, int textId);
    // The trimmed text must not be empty.
    bool filled(const char *key, int textId) { return check(!trimText(text(key)).isEmpty(), textId); }
    bool deviceName(const Field &field) { return check(!Has_Invalid_Chars(text(field.key)), field.textId); }
    bool octets(const OctetFamily &family);
    // The octets of the address keyPrefix1 to keyPrefix4 are all filled or all empty.
    bool wholeOrEmpty(const char *keyPrefix, const RowName &row);
    // The octets while the box is ticked; else the address is whole or empty.
    bool optionalAddress(const OctetFamily &family, const char *flag, const RowName &row)
    {
        return ticked(flag) ? octets(family) : wholeOrEmpty(family.keyPrefix, row);
    }
    bool maskAndGateway(const Station &station);
    bool stationFields(const Station &station) { return octets(station.address) && maskAndGateway(station); }
    bool differsFromInterfaces(const OctetFamily &family, int textId);
    bool stopBits(const char *stopBitsKey, const char *parityKey, int textId);

    bool ethernetInterface(const EthernetInterface &interface, Address &held);
    bool mqttBroker(const MqttBroker &broker);
    // The DNS servers of the field side's Ethernet Connection panel, while it is shown.
    bool cableDnsServers(const QString &protocol);
    bool httpRestServer();
    bool httpRestClient();
    bool modbusMaster();
    bool modbusSlave();
    bool modbusTcpMaster();
    bool modbusTcpSlave();
    bool bacnetIpMaster();
    bool bacnetIpSlave();
    bool mstpDevice(const MstpDevice &device);
    bool mstpSlave() { return mstpDevice(kMstpSlave) && inRange("BACnet_Ser_Network", 1, 65534, 866); }
    bool profinetDevice();
    bool profinetController();
    bool mbus();

    const ParGenValues &m_values;
    const ParGenCheckContext &m_context;
    std::optional<ParGenFault> m_fault;
    // The interface addresses that a station's address must not clash with. The second interface is not in use
    // while the interfaces are single, and then holds an address no station can use.
    Address m_ethernet0{};
    Address m_ethernet1 = kUnusedAddress;
};

Address Checker::address(const OctetFamily &family) const
{
    Address octets{};
    for (int k = 0; k < 4; ++k)
        octets[k] = toNumber(m_values.value(QString::fromLatin1(family.keyPrefix) + QString::number(k + 1)));
    return octets;
}

bool Checker::check(bool passed, int textId, std::optional<int> bound)
{
    return check(passed, textId, bound ? QStringList{QString::number(*bound)} : QStringList{});
}

bool Checker::check(bool passed, int textId, const QStringList &values)
{
    if (!passed)
        m_fault = ParGenFault{textId, fillPlaceholders(state().Lang_Strings.text(textId), values)};
    return passed;
}

bool Checker::inRange(const char *key, int lowest, int highest, int textId, std::optional<int> bound)
{
    const int value = number(key);
    return check(value >= lowest && value <= highest, textId, bound);
}

bool Checker::port(const char *key, int lowest, std::initializer_list<int> refused, int textId)
{
    const int value = number(key);
    return check(value >= lowest && value <= 65535 && !oneOf(value, refused), textId);
}

bool Checker::octets(const OctetFamily &family)
{
    const Address octets = address(family);
    for (int k = 0; k < 4; ++k) {
        if (!check(octets[k] >= 0 && octets[k] <= 255, family.firstTextId + k))
            return false;
    }
    return true;
}

bool Checker::wholeOrEmpty(const char *keyPrefix, const RowName &row)
{
    std::array<QString, 4> parts;
    for (int k = 0; k < 4; ++k)
        parts[k] = m_values.value(QString::fromLatin1(keyPrefix) + QString::number(k + 1));
    if (!isPartlyEmptyAddress(parts))
        return true;
    const LangStrings &texts = state().Lang_Strings;
    return row.title < 0 ? check(false, 1036, {texts.text(row.panel), texts.text(row.label)})
                         : check(false, 1037, {texts.text(row.panel), texts.text(row.title), texts.text(row.label)});
}

bool Checker::maskAndGateway(const Station &station)
{
    return octets(station.mask) && optionalAddress(station.gateway, station.gatewayFlag, station.gatewayRow);
}

bool Checker::differsFromInterfaces(const OctetFamily &family, int textId)
{
    const Address own = address(family);
    return check(own != m_ethernet0 && own != m_ethernet1, textId);
}

bool Checker::stopBits(const char *stopBitsKey, const char *parityKey, int textId)
{
    // A list without a selection (-1) counts as its first item.
    const bool twoStopBits = m_values.index(QString::fromLatin1(stopBitsKey)) > 0;
    const bool parity = m_values.index(QString::fromLatin1(parityKey)) > 0;
    return check(!(twoStopBits && parity), textId);
}

bool Checker::ethernetInterface(const EthernetInterface &interface, Address &held)
{
    const Station &station = interface.station;
    if (!octets(station.address) || !octets(station.mask))
        return false;
    held = address(station.address);
    // With DHCP the interface takes its gateway and DNS server from the network.
    if (ticked(interface.dhcpFlag))
        return filled(interface.hostName, interface.hostNameTextId);
    if (!optionalAddress(station.gateway, station.gatewayFlag, station.gatewayRow))
        return false;
    if (ticked(station.gatewayFlag)
        && !check(inSameSubnet(held, address(station.mask), address(station.gateway)), interface.subnetTextId))
        return false;
    return optionalAddress(interface.dns, interface.dnsFlag, interface.dnsRow);
}

bool Checker::cableDnsServers(const QString &protocol)
{
    const QList<ShownPanel> fieldSide = fieldPanels(m_context.productType, protocol);
    if (std::none_of(fieldSide.begin(), fieldSide.end(),
                     [](const ShownPanel &panel) { return panel.name == u"CP_Ethernet_Connection"; }))
        return true;
    return wholeOrEmpty("Eth_Conn_Primary_DNS", {651, -1, 660})
        && wholeOrEmpty("Eth_Conn_Secondary_DNS", {651, -1, 665});
}

bool Checker::mqttBroker(const MqttBroker &broker)
{
    const bool certificate = !trimText(text(broker.certificate)).isEmpty();
    const bool key = !trimText(text(broker.key)).isEmpty();
    const bool caCertificate = !trimText(text(broker.caCertificate)).isEmpty();
    // All three files, none, or the TLS certificate with its key and no client authentication.
    const bool filesCombine = certificate == key && (certificate || !caCertificate);
    return port(broker.port, 0, {}, 523) && check(filesCombine, 765) && inRange(broker.persistence, 0, 2000000000, 524);
}

bool Checker::httpRestServer()
{
    if (ticked("HTTP_REST_En_User_Pass") && !(filled("HTTP_REST_Username", 842) && filled("HTTP_REST_Password", 843)))
        return false;
    return !ticked("HTTP_REST_Use_Custom_Cert")
        || (filled("HTTP_REST_TLS_Certificate", 844) && filled("HTTP_REST_TLS_Key", 845));
}

bool Checker::httpRestClient()
{
    return !ticked("HTTP_REST_Client_En_Diagnostic")
        || inRange("HTTP_REST_Client_Diagnostic", 0, kMaxDataBytes, 873, kMaxDataBytes);
}

bool Checker::modbusMaster()
{
    return stopBits("ModbusM_STOPBITS", "ModbusM_PARITY", 962) && inRange("ModbusM_TIMEOUT", 0, 100000, 963)
        && inRange("ModbusM_CYCLIC", 0, 10000, 964);
}

bool Checker::modbusSlave()
{
    return stopBits("MODBUS_SLAVE_STOPBITS", "MODBUS_SLAVE_PARITY", 947)
        && inRange("MODBUS_SLAVE_IDDEVICE", 1, 247, 948);
}

bool Checker::modbusTcpMaster()
{
    return stationFields(kModbusTcpMaster) && inRange("Modbus_TCP_Master_TimeOut", 0, 100000, 823)
        && inRange("Modbus_TCP_Master_Cyclic", 0, 10000, 824);
}

bool Checker::modbusTcpSlave()
{
    return octets(kModbusTcpSlave.address) && differsFromInterfaces(kModbusTcpSlave.address, 768)
        && maskAndGateway(kModbusTcpSlave) && port("Modbus_TCP_Slave_Port", 0, {10000}, 558);
}

bool Checker::bacnetIpMaster()
{
    if (!stationFields(kBacnetMaster) || !port("BACnet_Master_Port", 0, {10000}, 1018)
        || !deviceName({"BACnet_Master_IP_Device_Name", 1019})
        || !inRange("BACnet_Master_Dev_Instance", 0, kMaxDeviceInstance, 1020)
        || !inRange("BACnet_Master_TimeOut_Polling", 0, 1000000000, 1021))
        return false;
    const int iAm = number("BACnet_Master_Send_IAm");
    return check(iAm == 0 || (iAm >= 60 && iAm <= 3600), 1022);
}

bool Checker::bacnetIpSlave()
{
    return stationFields(kBacnetSlave) && port("BACnet_PORT", 0, {10000, 10001}, 858)
        && deviceName({"BACnet_NAME_STA", 859}) && inRange("BACnet_DEV_IDE", 0, kMaxDeviceInstance, 860);
}

bool Checker::mstpDevice(const MstpDevice &device)
{
    return deviceName(device.deviceName) && inRange(device.macAddress, 0, 127) && inRange(device.maxMaster, 1, 127)
        && inRange(device.maxInfoFrames, 1, 100) && inRange(device.deviceInstance, 0, kMaxDeviceInstance);
}

bool Checker::profinetDevice()
{
    if (!octets(kProfinetDevice.address) || !differsFromInterfaces(kProfinetDevice.address, 868)
        || !maskAndGateway(kProfinetDevice))
        return false;
    // The refused ports are the ones the message names.
    if (m_context.tunnelPortShown && !port("PROFINET_PORT", 1, {34962, 34963, 34964, 10000, 10001}, 761))
        return false;
    if (!inRange("PROFINET_NB_IN", 0, kMaxDataBytes, 762, kMaxDataBytes)
        || !inRange("PROFINET_NB_OUT", 0, kMaxDataBytes, 763, kMaxDataBytes))
        return false;
    if (!m_context.diagnosticShown || !ticked("PROFINET_ENABLE_DIAGNOSTIC"))
        return true;
    // With fewer than 8 output bytes no diagnostic address passes, and the message shows the negative bound.
    const int highest = number("PROFINET_NB_OUT") - 8;
    return inRange("PROFINET_DIAGNOSTIC_ADDRESS", 0, highest, 764, highest);
}

bool Checker::profinetController()
{
    // The station name is not trimmed: a blank anywhere in it is refused.
    const QString name = text("PROFINET_Master_NAME_STA");
    return stationFields(kProfinetController) && check(!name.isEmpty(), 788)
        && check(std::all_of(name.cbegin(), name.cend(), isStationNameChar), 789);
}

bool Checker::mbus()
{
    return inRange("Meter_Req_Delay", 0, 65535, 931) && inRange("Meter_NS_Error_Code", 0, 255, 932)
        && inRange("Meter_Extention_TimeOut", 0, 5000, 933);
}

bool Checker::run()
{
    const int type = m_context.productType;
    const bool separateInterfaces = text("Ethernet_Interfaces_Configuration") == u"Separate Ethernet Interfaces";
    const bool bacnetIp = isBacnetIpCode(text("Select_Product_Code"));
    const QString protocol = text("Select_Protocol_Name");

    if (!ethernetInterface(kEthernet0, m_ethernet0))
        return false;
    if (separateInterfaces && !ethernetInterface(kEthernet1, m_ethernet1))
        return false;
    if (type >= 0 && type <= 27 && !mqttBroker(kBroker))
        return false;
    if (type >= 100 && type <= 199 && !httpRestServer())
        return false;
    if (type >= 200 && type <= 299 && !httpRestClient())
        return false;
    // The message goes through the same filling as the others; the built-in text has no mark for the bound.
    if (type == 300 && !check(!trimText(text("SandBox_Public_SSH_Key")).isEmpty(), 903, kMaxDataBytes))
        return false;
    if (!cableDnsServers(protocol))
        return false;
    if (oneOf(type, {4, 101, 201}) && !modbusMaster())
        return false;
    if (oneOf(type, {5, 102, 202}) && !modbusSlave())
        return false;
    if (oneOf(type, {6, 103}) && !modbusTcpMaster())
        return false;
    if (oneOf(type, {7, 104}) && !modbusTcpSlave())
        return false;
    if (oneOf(type, {8, 105, 205}) && !(bacnetIp ? bacnetIpMaster() : mstpDevice(kMstpMaster)))
        return false;
    if (oneOf(type, {9, 106}) && !(bacnetIp ? bacnetIpSlave() : mstpSlave()))
        return false;
    if ((oneOf(type, {23, 122, 222}) || (type == 300 && protocol == u"PROFINET Slave")) && !profinetDevice())
        return false;
    if (oneOf(type, {27, 121}) && !profinetController())
        return false;
    if (type == 300 && protocol == u"MQTT Broker" && !mqttBroker(kBroker2))
        return false;
    return type != 400 || (stationFields(kMbusUnit) && mbus());
}

} // namespace

std::optional<ParGenFault> checkParGen(const ParGenValues &values, const ParGenCheckContext &context)
{
    Checker checker(values, context);
    if (checker.run())
        return std::nullopt;
    return checker.fault();
}
