/*
 * Turns one table of rows into a list of keys, and lets that list drive the defaults, the reading
 * and the writing of the general parameters. A row says which group a key is in, how its text is
 * stored, and what it starts as in a new project or when its element is absent. The list is built
 * once and then shared, so its order is also the order of the elements in the file. Whether a
 * group counts depends on the product type and, for type 300, on the chosen protocol as well. That
 * is why reading settles the protocol key first and then runs over the rest, while writing takes
 * the protocol from the values it is given.
 */
#include "params/ParGenFile.h"

#include <algorithm>

#include "common/ProductIdentity.h"
#include "common/Text.h"
#include "params/ProductCodes.h"

namespace {

// Used both by the table row of group 16 and by writeParGen's look-up, so that the two cannot
// drift apart.
constexpr auto ProtocolKey = "Select_Protocol_Name";
// Must equal the group number of the ProtocolKey row. readParGen takes the first key with this
// number as the protocol, so the group is meant to hold that single key.
constexpr int ProtocolGroup = 16;

// The lists of the item keys.
enum class List {
    // For keys that offer no choice: texts, flags and addresses.
    None,
    // The one list whose items depend on the product type. itemsOf therefore gives nothing for it,
    // and parGenItems fetches the codes when asked.
    ProductCodes,
    InterfaceLayouts,
    Interfaces,
    BrokerInterfaces,
    HttpsProtocols,
    NetworkModes,
    SerialPorts,
    SerialBauds,
    Parities,
    StopBits,
    BacnetBauds,
    Protocols,
    MbusBauds,
};

// The order of the items is part of the file format. An ItemIndex key stores the position, so
// inserting or moving an entry changes the meaning of files already saved. An ItemText key stores
// the text, and there the first item is what readValue falls back to when the text matches none.
QStringList itemsOf(List list)
{
    switch (list) {
    case List::None:
    case List::ProductCodes:
        return {};
    case List::InterfaceLayouts:
        return {QStringLiteral("Separate Ethernet Interfaces"), QStringLiteral("Single Ethernet Interface")};
    case List::Interfaces:
        return {QStringLiteral("Ethernet 0"), QStringLiteral("Ethernet 1")};
    case List::BrokerInterfaces:
        return {QStringLiteral("All"), QStringLiteral("Ethernet 0"), QStringLiteral("Ethernet 1")};
    case List::HttpsProtocols:
        return {QStringLiteral("HTTPS"), QStringLiteral("HTTP + HTTPS")};
    case List::NetworkModes:
        return {QStringLiteral("All"), QStringLiteral("4G Only")};
    case List::SerialPorts:
        return {QStringLiteral("RS232"), QStringLiteral("RS485")};
    case List::SerialBauds:
        // Eight items, positions 0 to 7. The Modbus rows default to "7", which is 115200.
        return {QStringLiteral("1200"),  QStringLiteral("2400"),  QStringLiteral("4800"),  QStringLiteral("9600"),
                QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("57600"), QStringLiteral("115200")};
    case List::Parities:
        // The M-Bus parity defaults to "2", which is EVEN, while the other parity rows default to
        // "0", which is NONE.
        return {QStringLiteral("NONE"), QStringLiteral("ODD"), QStringLiteral("EVEN")};
    case List::StopBits:
        return {QStringLiteral("1 Stop Bits"), QStringLiteral("2 Stop Bits")};
    case List::BacnetBauds:
        // Not the same positions as SerialBauds: "3" is 57600 here but 9600 there. The BACnet
        // slave starts at "3", the master at "0", which is 9600.
        return {QStringLiteral("9600"),  QStringLiteral("19200"), QStringLiteral("38400"),
                QStringLiteral("57600"), QStringLiteral("76800"), QStringLiteral("115200")};
    case List::Protocols:
        // parGenGroupWritten compares against these exact spellings. A change to one here must be
        // made there too, or the groups that hang on that protocol are neither read nor written.
        return {QStringLiteral("None"), QStringLiteral("PROFINET Slave"), QStringLiteral("MQTT Broker")};
    case List::MbusBauds:
        return {QStringLiteral("300"),  QStringLiteral("600"),   QStringLiteral("1200"),  QStringLiteral("2400"),
                QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400")};
    }
    return {};
}

// A default as the table below gives it: a fixed value in stored form, or where the value comes from.
struct Default {
    // Neither constructor is explicit, so a table row can put a plain literal or a ParGenSource in
    // the same place. The pointer is kept, not the text, so it has to be a literal or something
    // else that outlives the table.
    constexpr Default(const char *fixed) : value(fixed) {}
    constexpr Default(ParGenSource from) : source(from) {}
    ParGenSource source = ParGenSource::Fixed;
    // Stays empty when the default comes from a source, as defaultValue then never looks at it.
    const char *value = "";
};

// Address rows stand for the four keys of the address's octets, the key and control names followed by 1 to 4; a
// fixed default of such a row is the dotted address.
enum class Form { Text, Flag, ItemText, ItemIndex, Address };

struct Row {
    // Decides through groupOfType which product types have the key.
    int group;
    const char *key;
    const char *control;
    Form form;
    List list;
    // The two defaults may differ. The Eth0 address, for example, ends in 206 for a new project
    // but in 10 when the file lacks the element.
    Default newProject;
    Default missing;
    const char *notANumber = nullptr;  // an item index that is no number; nullptr: the missing value
    // When false, readValue acts as if the element were absent and gives the missing value. The
    // key is still written.
    bool readBack = true;
};

constexpr auto Text = Form::Text;
constexpr auto Flag = Form::Flag;
constexpr auto ItemText = Form::ItemText;
constexpr auto ItemIndex = Form::ItemIndex;
constexpr auto Address = Form::Address;
// These four stand for values that are known only at run time, from the product type or the
// program settings. defaultValue looks them up on each call.
constexpr auto First = ParGenSource::FirstItem;
constexpr auto Dns = ParGenSource::DnsServer;
constexpr auto Dns2 = ParGenSource::SecondDnsServer;
constexpr auto Ntp = ParGenSource::TimeServer;
using enum List;

// The keys in writer order.
const Row Rows[] = {
    // 1: product code and Ethernet interfaces
    {1, "Select_Product_Code", "CB_ProductCode", ItemText, ProductCodes, First, First},
    {1, "Ethernet_Interfaces_Configuration", "CB_Ethernet_Interfaces_Conf", ItemText, InterfaceLayouts,
     "Single Ethernet Interface", "Separate Ethernet Interfaces"},
    {1, "Ethernet_Interfaces_Internet", "CB_Ethernet_Internet_Interface", ItemText, Interfaces, "Ethernet 0",
     "Ethernet 0"},
    {1, "Ethernet_Interfaces_Eth0_En_DHCP", "CB_Ethernet_Eth0_Enable_DHCP", Flag, None, "0", "0"},
    {1, "Ethernet_Interfaces_Eth0_IP", "E_Ethernet_Eth0_IP", Address, None, "192.168.2.206", "192.168.0.10"},
    {1, "Ethernet_Interfaces_Eth0_SM", "E_Ethernet_Eth0_SM", Address, None, "255.255.255.0", "255.255.255.0"},
    {1, "Ethernet_Interfaces_Eth0_GAT", "E_Ethernet_Eth0_GAT", Address, None, "192.168.2.1", "192.168.0.1"},
    {1, "Ethernet_Interfaces_Eth0_En_GAT", "CB_Ethernet_Eth0_En_GAT", Flag, None, "0", "0"},
    {1, "Ethernet_Interfaces_Eth0_DNS", "E_Ethernet_Eth0_DNS", Address, None, Dns, Dns},
    {1, "Ethernet_Interfaces_Eth0_En_DNS", "CB_Ethernet_Eth0_En_DNS", Flag, None, "0", "0"},
    {1, "Ethernet_Interfaces_Eth0_HostName", "E_Ethernet_Eth0_HostName", Text, None, "Host_Eth0", "Host_Eth0"},
    {1, "Ethernet_Interfaces_Eth1_En_DHCP", "CB_Ethernet_Eth1_Enable_DHCP", Flag, None, "0", "0"},
    {1, "Ethernet_Interfaces_Eth1_IP", "E_Ethernet_Eth1_IP", Address, None, "192.168.2.207", "192.168.0.11"},
    {1, "Ethernet_Interfaces_Eth1_SM", "E_Ethernet_Eth1_SM", Address, None, "255.255.255.0", "255.255.255.0"},
    {1, "Ethernet_Interfaces_Eth1_GAT", "E_Ethernet_Eth1_GAT", Address, None, "192.168.2.1", "192.168.0.1"},
    {1, "Ethernet_Interfaces_Eth1_En_GAT", "CB_Ethernet_Eth1_En_GAT", Flag, None, "0", "0"},
    {1, "Ethernet_Interfaces_Eth1_DNS", "E_Ethernet_Eth1_DNS", Address, None, Dns, Dns},
    {1, "Ethernet_Interfaces_Eth1_En_DNS", "CB_Ethernet_Eth1_En_DNS", Flag, None, "0", "0"},
    {1, "Ethernet_Interfaces_Eth1_HostName", "E_Ethernet_Eth1_HostName", Text, None, "Host_Eth1", "Host_Eth1"},

    // 2: MQTT broker
    {2, "MQTT_Broker_Port", "E_MQTT_Broker_Port", Text, None, "1883", "1883"},
    {2, "MQTT_Broker_Associated_Interface", "CB_MQTT_Broker_Interface", ItemText, BrokerInterfaces, "All", "All"},
    {2, "MQTT_Broker_Client_Certificate", "E_MQTT_Broker_Client_Cert", Text, None, "", ""},
    {2, "MQTT_Broker_Client_Key", "E_MQTT_Broker_Client_Cert_Key", Text, None, "", ""},
    {2, "MQTT_Broker_CA_Certificate", "E_MQTT_Broker_CA_Cert", Text, None, "", ""},
    {2, "MQTT_Broker_Client_Persistence", "E_MQTT_Broker_Client_Persistence", Text, None, "10000", "10000"},

    // 3: HTTP REST server
    {3, "HTTP_REST_En_User_Pass", "CB_HTTPREST_Enable_User_Pass", Flag, None, "0", "0"},
    {3, "HTTP_REST_Username", "E_HTTPREST_User", Text, None, "", ""},
    {3, "HTTP_REST_Password", "E_HTTPREST_Pass", Text, None, "", ""},
    {3, "HTTP_REST_Protocol", "CB_HTTPREST_Prot", ItemText, HttpsProtocols, "HTTPS", "HTTPS"},
    {3, "HTTP_REST_Use_Custom_Cert", "CB_HTTPREST_En_Custom_TLS", Flag, None, "0", "0"},
    {3, "HTTP_REST_TLS_Certificate", "RE_HTTPREST_TLS_Cert", Text, None, "", ""},
    {3, "HTTP_REST_TLS_Key", "RE_HTTPREST_TLS_Key", Text, None, "", ""},

    // 4: HTTP REST client
    {4, "HTTP_REST_Client_En_Diagnostic", "CB_HTTP_REST_Client_Diagnostic", Flag, None, "0", "0"},
    {4, "HTTP_REST_Client_Diagnostic", "E_HTTP_REST_Client_Diagnostic", Text, None, "", ""},

    // 5: script container
    {5, "SandBox_Public_SSH_Key", "RE_SandBox_Public_Key", Text, None, "", ""},
    {5, "SandBox_Init_Script", "CB_SandBox_Run_Init", Flag, None, "0", "0"},

    // 6: time server, mobile modem, VPN
    {6, "NTP_Server_URL", "E_NTP_Server_URL", Text, None, Ntp, Ntp},
    {6, "GSM_GPRS_ENABLE_PHYSICAL_SIM", "CB_GSM_GPRS_En_Physical_SIM", Flag, None, "0", "0"},
    {6, "GSM_GPRS_PIN", "E_GSM_GPRS_PIN", Text, None, "", ""},
    {6, "GSM_GPRS_APN", "E_GSM_GPRS_APN", Text, None, "", ""},
    {6, "GSM_GPRS_USERNAME", "E_GSM_GPRS_UserName", Text, None, "", ""},
    {6, "GSM_GPRS_PASSWORD", "E_GSM_GPRS_Password", Text, None, "", ""},
    {6, "GSM_GPRS_NETWORK_MODE", "CB_GSM_GPRS_NetWork_Mode", ItemText, NetworkModes, "All", "All"},
    {6, "GSM_GPRS_ENABLE_E_SIM", "CB_GSM_GPRS_En_E_SIM", Flag, None, "0", "0"},
    {6, "GSM_GPRS_E_SIM_PIN", "E_GSM_GPRS_PIN_eSIM", Text, None, "", ""},
    {6, "GSM_GPRS_E_SIM_APN", "E_GSM_GPRS_APN_eSIM", Text, None, "", ""},
    {6, "GSM_GPRS_E_SIM_USERNAME", "E_GSM_GPRS_UserName_eSIM", Text, None, "", ""},
    {6, "GSM_GPRS_E_SIM_PASSWORD", "E_GSM_GPRS_Password_eSIM", Text, None, "", ""},
    {6, "GSM_GPRS_E_SIM_NETWORK_MODE", "CB_GSM_GPRS_NetWork_Mode_eSIM", ItemText, NetworkModes, "All", "All"},
    {6, "VPN_Enable", "CB_VPN_Enable", Flag, None, "0", "0"},
    {6, "VPN_Associated_Interface", "CB_VPN_Associate_Interface", ItemText, Interfaces, "Ethernet 0", "Ethernet 0"},

    // 7: Ethernet connection. The window keeps the Wi-Fi box greyed out and clears it on every read, so the file
    // always holds "0" for it.
    {7, "Eth_Conn_Device_Name", "E_EthConn_Device_Name", Text, None, "", ""},
    {7, "Eth_Conn_DHCP_Cable", "CB_EthConn_En_DHCP_Cable", Flag, None, "0", "0"},
    {7, "Eth_Conn_DHCP_WiFi", "CB_EthConn_En_DHCP_WiFi", Flag, None, "0", "0", nullptr, false},
    {7, "Eth_Conn_Enable_DNS", "CB_EthConn_Enable_DNS", Flag, None, "0", "0"},
    {7, "Eth_Conn_Primary_DNS", "E_EthConn_Pri_DNS_IP", Address, None, Dns, Dns},
    {7, "Eth_Conn_Secondary_DNS", "E_EthConn_Sec_DNS_IP", Address, None, Dns2, Dns},

    // 8: Modbus master on the serial line
    {8, "ModbusM_SERIAL", "CB_ModbusMaster_Serial", ItemIndex, SerialPorts, "0", "0"},
    {8, "ModbusM_BAUDRATE", "CB_ModbusMaster_Baudrate", ItemIndex, SerialBauds, "7", "7"},
    {8, "ModbusM_PARITY", "CB_ModbusMaster_Parity", ItemIndex, Parities, "0", "0"},
    {8, "ModbusM_STOPBITS", "CB_ModbusMaster_StopBits", ItemIndex, StopBits, "0", "0"},
    {8, "ModbusM_TIMEOUT", "E_ModbusMaster_TimeOut", Text, None, "1000", "1000"},
    {8, "ModbusM_CYCLIC", "E_ModbusMaster_CyclicDelay", Text, None, "100", "100"},

    // 9: Modbus slave on the serial line
    {9, "MODBUS_SLAVE_SERIAL", "CB_ModbusSlave_Serial", ItemIndex, SerialPorts, "0", "0"},
    {9, "MODBUS_SLAVE_BAUDRATE", "CB_ModbusSlave_Baudrate", ItemIndex, SerialBauds, "7", "7"},
    {9, "MODBUS_SLAVE_PARITY", "CB_ModbusSlave_Parity", ItemIndex, Parities, "0", "0"},
    {9, "MODBUS_SLAVE_STOPBITS", "CB_ModbusSlave_StopBits", ItemIndex, StopBits, "0", "0"},
    {9, "MODBUS_SLAVE_IDDEVICE", "E_ModbusSlave_IDDevice", Text, None, "10", "10"},
    {9, "MODBUS_SLAVE_READ_INPUT_REGISTER", "CB_ModbusSlave_ReadInput", Flag, None, "1", "1"},
    {9, "MODBUS_SLAVE_READ_END_LINE_RES", "CB_ModbusSlave_EndLineRes", Flag, None, "1", "1"},

    // 10: Modbus TCP master
    {10, "Modbus_TCP_Master_IP", "E_ModbusTCPMaster_IP", Address, None, "192.168.0.5", "192.168.0.5"},
    {10, "Modbus_TCP_Master_SM", "E_ModbusTCPMaster_SM", Address, None, "255.255.255.0", "255.255.255.0"},
    {10, "Modbus_TCP_Master_GAT", "E_ModbusTCPMaster_GAT", Address, None, "192.168.0.1", "192.168.0.1"},
    {10, "Modbus_TCP_Master_EN_GAT", "CB_ModbusTCPMaster_En_GAT", Flag, None, "0", "0"},
    {10, "Modbus_TCP_Master_TimeOut", "E_ModbusTCPMaster_TimeOut", Text, None, "1000", "1000"},
    {10, "Modbus_TCP_Master_Cyclic", "E_ModbusTCPMaster_CyclicDelay", Text, None, "100", "100"},

    // 11: Modbus TCP slave
    {11, "Modbus_TCP_Slave_IP", "E_ModbusTCPSlave_IP", Address, None, "192.168.0.5", "192.168.0.5"},
    {11, "Modbus_TCP_Slave_SM", "E_ModbusTCPSlave_SM", Address, None, "255.255.255.0", "255.255.255.0"},
    {11, "Modbus_TCP_Slave_GAT", "E_ModbusTCPSlave_GAT", Address, None, "192.168.0.1", "192.168.0.1"},
    {11, "Modbus_TCP_Slave_EN_GAT", "CB_ModbusTCPSlave_En_GAT", Flag, None, "0", "0"},
    {11, "Modbus_TCP_Slave_Port", "E_ModbusTCPSlave_Port", Text, None, "502", "502"},
    {11, "Modbus_TCP_Slave_Read_Input_Register", "CB_ModbusTCPSlave_ReadInput", Flag, None, "0", "0"},

    // 12: BACnet master; the flag comes before the gateway here
    {12, "BACnet_Master_IP", "E_BACnet_IP_Master_IP", Address, None, "192.168.0.5", "192.168.0.5"},
    {12, "BACnet_Master_SM", "E_BACnet_IP_Master_SM", Address, None, "255.255.255.0", "255.255.255.0"},
    {12, "BACnet_Master_EN_GAT", "CB_BACnet_IP_Master_GAT", Flag, None, "0", "0"},
    {12, "BACnet_Master_GAT", "E_BACnet_IP_Master_GAT", Address, None, "192.168.0.1", "192.168.0.1"},
    {12, "BACnet_Master_Port", "E_BACnet_IP_Master_Port", Text, None, "47808", "47808"},
    {12, "BACnet_Master_IP_Device_Name", "E_BACnet_IP_Master_Device_Name", Text, None, "devicename1", "devicename1"},
    {12, "BACnet_Master_Dev_Instance", "E_BACnet_IP_Master_Device_Identifier", Text, None, "0", "0"},
    {12, "BACnet_Master_TimeOut_Polling", "E_BACnet_IP_Master_TimeOut_Polling", Text, None, "2000", "2000"},
    {12, "BACnet_Master_Send_IAm", "E_BACnet_IP_Master_Send_IAm", Text, None, "0", "0"},
    {12, "BACnet_Master_Ser_Baud", "CB_BACnet_MSTP_Master_Baudrate", ItemIndex, BacnetBauds, "0", "0"},
    {12, "BACnet_Master_Ser_Par", "CB_BACnet_MSTP_Master_Parity", ItemIndex, Parities, "0", "0"},
    {12, "BACnet_Master_Ser_Device_Name", "E_BACnet_MSTP_Master_Device_Name", Text, None, "devicename1",
     "devicename1"},
    {12, "BACnet_Master_Ser_MAC_Address", "E_BACnet_MSTP_Master_MAC_Address", Text, None, "0", "0"},
    {12, "BACnet_Master_Ser_Max_Master", "E_BACnet_MSTP_Master_Max_Master", Text, None, "1", "1"},
    {12, "BACnet_Master_Ser_Max_Info_Frames", "E_BACnet_MSTP_Master_Max_Info_Frame", Text, None, "1", "1"},
    {12, "BACnet_Master_Ser_Dev_Instance", "E_BACnet_MSTP_Master_Device_Instance", Text, None, "0", "0"},

    // 13: BACnet slave
    {13, "BACnet_IP", "E_BACnet_IP_Slave_IP", Address, None, "192.168.0.5", "192.168.0.5"},
    {13, "BACnet_SM", "E_BACnet_IP_Slave_SM", Address, None, "255.255.255.0", "255.255.255.0"},
    {13, "BACnet_GAT", "E_BACnet_IP_Slave_GAT", Address, None, "192.168.0.1", "192.168.0.1"},
    {13, "BACnet_EN_GAT", "CB_BACnet_IP_Slave_GAT", Flag, None, "0", "0"},
    {13, "BACnet_PORT", "E_BACnet_IP_Slave_Port", Text, None, "47808", "47808"},
    {13, "BACnet_NAME_STA", "E_BACnet_IP_Slave_Device_Name", Text, None, "devicename1", "devicename1"},
    {13, "BACnet_DEV_IDE", "E_BACnet_IP_Slave_Device_Identifier", Text, None, "1", "1"},
    {13, "BACnet_Ser_Baudrate", "CB_BACnet_MSTP_Slave_Baudrate", ItemIndex, BacnetBauds, "3", "3"},
    {13, "BACnet_Ser_Parity", "CB_BACnet_MSTP_Slave_Parity", ItemIndex, Parities, "0", "0"},
    {13, "BACnet_Ser_ID", "E_BACnet_MSTP_Slave_MAC_Address", Text, None, "0", "0"},
    {13, "BACnet_Ser_NAME_STA", "E_BACnet_MSTP_Slave_Device_Name", Text, None, "devicename1", "devicename1"},
    {13, "BACnet_Ser_Max_Master", "E_BACnet_MSTP_Slave_Max_Master", Text, None, "1", "1"},
    {13, "BACnet_Ser_Max_Info_Frames", "E_BACnet_MSTP_Slave_Max_Info_Frame", Text, None, "1", "1"},
    {13, "BACnet_Ser_DEV_IDE", "E_BACnet_MSTP_Slave_Device_Instance", Text, None, "1", "1"},
    {13, "BACnet_Ser_Network", "E_BACnet_MSTP_Slave_Network", Text, None, "1", "1"},
    {13, "BACnet_Desc_Chars_Limit", "CB_BACnet_Slave_Desc_32_Chars", Flag, None, "0", "0"},

    // 14: PROFINET device
    {14, "PROFINET_IP", "E_PROFINET_IP", Address, None, "192.168.0.5", "192.168.0.5"},
    {14, "PROFINET_SM", "E_PROFINET_SM", Address, None, "255.255.255.0", "255.255.255.0"},
    {14, "PROFINET_GAT", "E_PROFINET_GAT", Address, None, "192.168.0.1", "192.168.0.1"},
    {14, "PROFINET_EN_GAT", "CB_PROFINET_GAT", Flag, None, "0", "0"},
    {14, "PROFINET_PORT", "E_PROFINET_TunnelPort", Text, None, "2000", "2000"},
    {14, "PROFINET_NAME_STA", "E_PROFINET_NameStation", Text, None, "devicename1", "devicename1"},
    {14, "PROFINET_NB_IN", "E_PROFINET_NByte_In", Text, None, "1438", "1438"},
    {14, "PROFINET_NB_OUT", "E_PROFINET_NByte_Out", Text, None, "1438", "1438"},
    {14, "PROFINET_ENABLE_DIAGNOSTIC", "CB_PROFINET_Diagnostic", Flag, None, "0", "0"},
    {14, "PROFINET_DIAGNOSTIC_ADDRESS", "E_PROFINET_Diagnostic", Text, None, "0", "0"},

    // 15: PROFINET controller
    {15, "PROFINET_Master_IP", "E_PROFINET_Master_IP", Address, None, "192.168.0.10", "192.168.0.10"},
    {15, "PROFINET_Master_SM", "E_PROFINET_Master_SM", Address, None, "255.255.255.0", "255.255.255.0"},
    {15, "PROFINET_Master_GAT", "E_PROFINET_Master_GAT", Address, None, "192.168.0.1", "192.168.0.1"},
    {15, "PROFINET_Master_EN_GAT", "CB_PROFINET_Master_GAT", Flag, None, "0", "0"},
    {15, "PROFINET_Master_NAME_STA", "E_PROFINET_Master_NameStation", Text, None, "devicename1", "devicename1"},

    // 16: protocol of the programmable unit
    {16, ProtocolKey, "CB_Select_Protocol", ItemText, Protocols, "None", "None"},

    // 17: second MQTT broker; a new project starts it from the values a file without its keys reads as
    {17, "MQTT_Broker2_Port", "E_MQTT_Broker2_Port", Text, None, "1883", "1883"},
    {17, "MQTT_Broker2_Associated_Interface", "CB_MQTT_Broker2_Interface", ItemText, BrokerInterfaces, "All", "All"},
    {17, "MQTT_Broker2_Client_Certificate", "E_MQTT_Broker2_Client_Cert", Text, None, "", ""},
    {17, "MQTT_Broker2_Client_Key", "E_MQTT_Broker2_Client_Cert_Key", Text, None, "", ""},
    {17, "MQTT_Broker2_CA_Certificate", "E_MQTT_Broker2_CA_Cert", Text, None, "", ""},
    {17, "MQTT_Broker2_Client_Persistence", "E_MQTT_Broker2_Client_Persistence", Text, None, "10000", "10000"},

    // 18: Ethernet of the M-Bus unit
    {18, "Ethernet_IP", "E_Ethernet_IP", Address, None, "192.168.0.10", "192.168.0.10"},
    {18, "Ethernet_SM", "E_Ethernet_SM", Address, None, "255.255.255.0", "255.255.255.0"},
    {18, "Ethernet_GAT", "E_Ethernet_GAT", Address, None, "192.168.0.1", "192.168.0.1"},
    {18, "Ethernet_EN_GAT", "CB_Ethernet_En_GAT", Flag, None, "0", "0"},

    // 19: M-Bus
    {19, "Meter_Baud", "CB_MBus_Baud", ItemIndex, MbusBauds, "0", "0"},
    {19, "Meter_Par", "CB_MBus_Parity", ItemIndex, Parities, "2", "2", "0"},
    {19, "Meter_Req_Delay", "E_MBus_Cyclic_Delay", Text, None, "100", "100"},
    {19, "Meter_NS_Error_Code", "E_MBus_NodeState", Text, None, "0", "0"},
    {19, "Meter_Extention_TimeOut", "E_MBus_Ext_TimeOut", Text, None, "0", "0"},
};

// An address has no form of its own outside the table: each octet is an ordinary text key, and
// only ParGenKey::octet still tells that it is part of an address.
ParGenForm keyForm(Form form)
{
    switch (form) {
    case Form::Text:
    case Form::Address:
        return ParGenForm::Text;
    case Form::Flag:
        return ParGenForm::Flag;
    case Form::ItemText:
        return ParGenForm::ItemText;
    case Form::ItemIndex:
        return ParGenForm::ItemIndex;
    }
    return ParGenForm::Text;
}

// The default of a key; for an address key, the fixed value's octet.
ParGenDefault keyDefault(const Default &value, int octet)
{
    QString fixed = QString::fromLatin1(value.value);
    if (octet >= 0)
        fixed = fixed.split(u'.').value(octet);
    return {value.source, fixed};
}

// Gives one key for a plain row and four for an address row, in table order. That order carries
// through to the written file.
QList<ParGenKey> expandRows()
{
    QList<ParGenKey> keys;
    for (const Row &row : Rows) {
        const bool address = row.form == Form::Address;
        // One loop serves both cases. A plain row runs from -1 to below 0, so exactly once with
        // octet -1; an address row runs over 0, 1, 2 and 3.
        for (int octet = address ? 0 : -1; octet < (address ? 4 : 0); ++octet) {
            // Names count from 1 while octets count from 0: octet 0 of
            // "Ethernet_Interfaces_Eth0_IP" becomes the key "Ethernet_Interfaces_Eth0_IP1".
            const QString suffix = address ? QString::number(octet + 1) : QString();
            ParGenKey key;
            key.group = row.group;
            key.key = QString::fromLatin1(row.key) + suffix;
            // The name is kept as bytes too, because the XML calls take a char pointer. The
            // pointer from constData() stays valid as long as the key list does.
            key.element = key.key.toUtf8();
            key.control = QString::fromLatin1(row.control) + suffix;
            key.form = keyForm(row.form);
            key.octet = octet;
            key.items = itemsOf(row.list);
            key.productCodeList = row.list == List::ProductCodes;
            key.newProject = keyDefault(row.newProject, octet);
            key.missing = keyDefault(row.missing, octet);
            // Has to come after key.missing is set. It takes only the fixed text of that default,
            // so an ItemIndex row whose missing value came from a source would get an empty text
            // here; the ItemIndex rows in the table all have fixed ones.
            key.notANumber = row.notANumber ? QString::fromLatin1(row.notANumber) : key.missing.value;
            key.readBack = row.readBack;
            keys.append(key);
        }
    }
    return keys;
}

// A setting that is a dotted address gives each of its keys one octet.
QString settingValue(const QString &setting, int octet)
{
    // A setting with fewer than four parts gives an empty text for the octets it lacks.
    return octet < 0 ? setting : setting.split(u'.').value(octet);
}

QString defaultValue(const ParGenDefault &value, const ParGenKey &key, int productType,
                     const ProgramSettings &settings)
{
    switch (value.source) {
    case ParGenSource::Fixed:
        return value.value;
    case ParGenSource::FirstItem:
        // An empty item list gives an empty text.
        return parGenItems(key, productType).value(0);
    case ParGenSource::DnsServer:
        return settingValue(settings.defaultDnsServer, key.octet);
    case ParGenSource::SecondDnsServer:
        return settingValue(settings.secondDnsServer, key.octet);
    // The time server row is a plain text with octet -1, so the setting goes through whole, dots
    // included.
    case ParGenSource::TimeServer:
        return settingValue(settings.defaultTimeServer, key.octet);
    }
    return {};
}

// Whether the product type has the group at all; for type 300 some groups also depend on the protocol.
bool groupOfType(int group, int type)
{
    // The groups add up. Type 101, for instance, gets 1, 3, 6, 7 and 8, and type 400 gets 1, 6, 7,
    // 18 and 19. A new product type has to be entered under each group it needs; the groups given
    // by a range or by exclusion may take it in without a change.
    switch (group) {
    case 1:
    case 6:
        return true;
    case 2:
        return type < 100;
    case 3:
        return type >= 100 && type < 200;
    case 4:
        return type >= 200 && type < 300;
    case 5:
    case 16:
    case 17:
        return type == 300;
    case 7:
        // Tested by exclusion, unlike the groups that list their types, so a new type gets this
        // group unless it is named here.
        return type != 4 && type != 5;
    case 8:
        return type == 4 || type == 101 || type == 201;
    case 9:
        return type == 5 || type == 102 || type == 202;
    case 10:
        return type == 6 || type == 103;
    case 11:
        return type == 7 || type == 104;
    case 12:
        return type == 8 || type == 105 || type == 205;
    case 13:
        return type == 9 || type == 106;
    case 14:
        // For type 300 this says only that the group is possible; parGenGroupWritten narrows it by
        // protocol.
        return type == 23 || type == 122 || type == 222 || type == 300;
    case 15:
        return type == 27 || type == 121;
    case 18:
    case 19:
        return type == 400;
    }
    // A group number without a case belongs to no product type, so its keys would be neither
    // filled, read nor written.
    return false;
}

// The value of a key read from the file's root; the key's group is one the file holds.
QString readValue(const pugi::xml_node &root, const ParGenKey &key, int productType, const ProgramSettings &settings)
{
    // An empty node stands in for a key that is not read back, so it takes the same path as an
    // absent element.
    const pugi::xml_node element = key.readBack ? root.child(key.element.constData()) : pugi::xml_node();
    // The default applies only when the element is absent. One that is present goes by its text,
    // even if that is empty.
    if (!element)
        return parGenMissingValue(key, productType, settings);
    const QString text = elementText(element);
    switch (key.form) {
    case ParGenForm::Text:
        // Ports, delays and address octets come through here as plain text, with no range test at
        // this point.
        return text;
    case ParGenForm::Flag:
        // Only the exact text "1" counts as set; "true", for example, reads as "0".
        return text == u"1" ? QStringLiteral("1") : QStringLiteral("0");
    case ParGenForm::ItemText: {
        const QStringList items = parGenItems(key, productType);
        for (const QString &item : items) {
            // The item is returned in the list's own spelling, not the file's. A file with
            // "profinet slave" thus gives "PROFINET Slave", which the case-sensitive test in
            // parGenGroupWritten needs.
            if (item.compare(text, Qt::CaseInsensitive) == 0)
                return item;
        }
        // Text that matches no item becomes the first one, or an empty text when the list is
        // empty.
        return items.value(0);
    }
    case ParGenForm::ItemIndex: {
        // An item index has three ways to go wrong, each with its own result. For "Meter_Par", an
        // absent element gives "2", a text that is no number gives "0", and the number 3 gives
        // "-1", as the list has only positions 0 to 2.
        const std::optional<int> index = toInt32(text);
        if (!index)
            return key.notANumber;
        // The upper bound is the number of items itself and is already outside: with the eight
        // serial baud rates, 7 is kept and 8 turns into "-1".
        return *index >= 0 && *index < parGenItems(key, productType).size() ? QString::number(*index)
                                                                             : QStringLiteral("-1");
    }
    }
    return {};
}

} // namespace

const QList<ParGenKey> &parGenKeys()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference and to the keys in it.
    static const QList<ParGenKey> keys = expandRows();
    return keys;
}

QStringList parGenItems(const ParGenKey &key, int productType)
{
    // Callers should come here and not use key.items directly, which is empty for the product code
    // key.
    return key.productCodeList ? productCodes(productType) : key.items;
}

QString parGenNewProjectValue(const ParGenKey &key, int productType, const ProgramSettings &settings)
{
    return defaultValue(key.newProject, key, productType, settings);
}

QString parGenMissingValue(const ParGenKey &key, int productType, const ProgramSettings &settings)
{
    // readValue uses this as well, so an absent element and a direct question for the missing
    // value give the same answer.
    return defaultValue(key.missing, key, productType, settings);
}

bool parGenGroupWritten(int group, int productType, const QString &protocol)
{
    if (!groupOfType(group, productType))
        return false;
    // The protocol matters for type 300 alone; for other types the argument is ignored and may be
    // anything.
    if (productType != 300)
        return true;
    // With the protocol "None", type 300 is left with groups 1, 5, 6 and 16. "PROFINET Slave" adds
    // 7 and 14, and "MQTT Broker" adds 17. Both comparisons are case-sensitive.
    switch (group) {
    case 7:
    case 14:
        return protocol == u"PROFINET Slave";
    case 17:
        return protocol == u"MQTT Broker";
    }
    // Reached by the groups that type 300 has whatever the protocol, among them 16, which must
    // stay in the file so that the protocol can be read back.
    return true;
}

void fillNewProject(ParGenValues &values, int productType, const ProgramSettings &settings)
{
    for (const ParGenKey &key : parGenKeys()) {
        // Asks groupOfType and not parGenGroupWritten on purpose of coverage: type 300 starts with
        // the protocol "None", yet groups 7, 14 and 17 get their values too, ready for when a
        // protocol is chosen. Keys of groups the type does not have are left as they are.
        if (groupOfType(key.group, productType))
            values.setValue(key.key, parGenNewProjectValue(key, productType, settings));
    }
}

XmlRead readParGen(const QString &path, ParGenValues &values, int productType, const ProgramSettings &settings,
                   TextWith *fault)
{
    pugi::xml_document document;
    XmlFault damage;
    const XmlRead read = loadXmlFile(document, path, damage);
    // The reason is given only for a damaged file, and the caller may pass a null pointer if it
    // does not want it.
    if (read == XmlRead::Damaged && fault)
        *fault = xmlDamageReason(damage);
    // Returns before the first setValue, so a file that could not be loaded leaves the values
    // untouched.
    if (read != XmlRead::Loaded)
        return read;
    const pugi::xml_node root = rootElement(document);
    const QList<ParGenKey> &keys = parGenKeys();
    // The protocol decides which of the later groups the file holds, so it is read before them.
    const auto protocol = std::find_if(keys.begin(), keys.end(), [](const ParGenKey &key) {
        return key.group == ProtocolGroup;
    });
    // The iterator is used without a test against the end, which relies on the table keeping a row
    // of ProtocolGroup. Product types without the group skip the read, but the key name is still
    // needed below.
    if (groupOfType(ProtocolGroup, productType))
        values.setValue(protocol->key, readValue(root, *protocol, productType, settings));
    // Taken from the values after the read, so it is already in the list's spelling. When type 300
    // has no such element in the file, it is "None" and the groups that depend on a protocol are
    // skipped.
    const QString protocolName = values.value(protocol->key);
    for (const ParGenKey &key : keys) {
        // The protocol key is left out because it has been read above. Keys of skipped groups keep
        // whatever the values held before the call, so a caller that wants defaults there has to
        // fill them in first.
        if (key.group != ProtocolGroup && parGenGroupWritten(key.group, productType, protocolName))
            values.setValue(key.key, readValue(root, key, productType, settings));
    }
    return read;
}

SaveResult writeParGen(const QString &path, const ParGenValues &values, int productType)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("Par_Gen");
    // Comes from the values to be written, so a protocol changed since the last read decides which
    // groups go into the file.
    const QString protocol = values.value(QString::fromLatin1(ProtocolKey));
    for (const ParGenKey &key : parGenKeys()) {
        // The same test as in readParGen, so for the same product type and protocol, the groups
        // written are the groups read back.
        if (parGenGroupWritten(key.group, productType, protocol))
            appendTextElement(root, key.element.constData(), values.value(key.key));
    }
    // The version goes in as an XML comment after the root element, not inside it. readParGen
    // looks only at elements under the root and so takes no notice of it.
    const QString version = QStringLiteral("SW_VERSION = ") + Product_Table(productType).version;
    // The temporary UTF-8 bytes live until the end of this statement, which is enough because
    // pugixml copies the text.
    document.append_child(pugi::node_comment).set_value(version.toUtf8().constData());
    return saveXmlFile(document, path, XmlLayout::Compact);
}
