#include "params/ParGenPanels.h"

#include <algorithm>
#include <deque>

#include <QByteArray>

#include "common/CategoryPanel.h"

namespace {

using enum PanelControlKind;

// The row grid shared by every panel: a row's label at the left, its field to the right of it, rows 28 px apart.
using PanelGrid::FieldRaise;
using PanelGrid::FirstRowTop;
using PanelGrid::LabelLeft;
using PanelGrid::RowPitch;
constexpr int LabelWidth = 170;
constexpr int FieldLeft = 191;
constexpr int FieldWidth = 238;
constexpr int WideWidth = 415;  // a field or check box that spans the row where the row has no label
constexpr int LineHeight = 17;  // labels and check boxes
constexpr int FieldHeight = 21;  // edits and combo boxes
constexpr int OctetWidth = 55;
constexpr int OctetPitch = 61;
constexpr int DotWidth = 4;
constexpr int CertificateWidth = 211;
constexpr int BrowseLeft = 406;
constexpr int BrowseSize = 23;
// A panel ends this much below its last control, under a header of the category panel's height.
constexpr int BottomMargin = CategoryPanel::BottomMargin;
constexpr int HeaderHeight = CategoryPanel::HeaderHeight;

int labelTop(int row)
{
    return PanelGrid::rowTop(row);
}

// Names made from other names live as long as the tables that point at them, that is as long as the program.
const char *keep(const QByteArray &name)
{
    static std::deque<QByteArray> names;
    return names.emplace_back(name).constData();
}

const char *joined(const char *prefix, const char *middle, const char *suffix)
{
    return keep(QByteArray(prefix) + middle + suffix);
}

// The label of a row is named after the row's field: E_NTP_Server_URL has L_NTP_Server_URL.
QByteArray labelName(const char *field)
{
    const QByteArray name(field);
    return "L_" + name.mid(name.indexOf('_') + 1);
}

struct Entry {
    int maxLength = 0;
    bool lowerCase = false;
    bool masked = false;
    TypedEntry typed = TypedEntry::AnyText;
};

constexpr Entry Masked = {0, false, true};
constexpr Entry LowerName15 = {15, true, false};
constexpr Entry PortNumber = {0, false, false, TypedEntry::Port};

// Where a row's field sits; the label takes the width left of it.
struct FieldPlace {
    int left = FieldLeft;
    int width = FieldWidth;
    int labelWidth = LabelWidth;
};

// The M-Bus rows whose labels are too long for the usual field place.
constexpr FieldPlace ShortField = {328, 101, 310};

class PanelBuilder
{
public:
    PanelBuilder(const char *name, bool gatewaySide, int captionText) : m_panel{name, gatewaySide, captionText, 0, {}}
    {
    }

    void add(const PanelControl &control) { m_panel.controls.append(control); }

    void label(int at, const char *name, int caption, int altCaption = -1, int width = LabelWidth)
    {
        PanelControl control{name, Label, LabelLeft, labelTop(at), width, LineHeight, caption};
        control.altCaptionText = altCaption;
        add(control);
    }

    void field(int at, PanelControlKind kind, const char *name, int hint, Entry entry = {}, FieldPlace place = {})
    {
        add({name, kind, place.left, labelTop(at) - FieldRaise, place.width, FieldHeight, -1, hint, entry.maxLength,
             entry.lowerCase, entry.masked, -1, entry.typed});
    }

    // A labelled row: the label's caption and the field's hint.
    void row(int at, PanelControlKind kind, const char *name, int caption, int hint, Entry entry = {},
             FieldPlace place = {})
    {
        label(at, keep(labelName(name)), caption, -1, place.labelWidth);
        field(at, kind, name, hint, entry, place);
    }

    // A check box alone on its row.
    void check(int at, const char *name, int caption, int hint)
    {
        add({name, CheckBox, LabelLeft, labelTop(at), WideWidth, LineHeight, caption, hint});
    }

    // A check box in the place of a row's label, switching the field beside it.
    void labelCheck(int at, const char *name, int caption, int hint)
    {
        add({name, CheckBox, LabelLeft, labelTop(at), LabelWidth, LineHeight, caption, hint});
    }

    // An address row: its label and the four octet edits named after the row with 1 to 4 appended, whose hints
    // follow one another from the first.
    void addressRow(int at, const char *edits, int caption, int firstHint, int altCaption = -1)
    {
        label(at, keep(labelName(edits)), caption, altCaption);
        octets(at, edits, firstHint);
    }

    // An address row headed by its switch, as the gateway and DNS rows are.
    void checkedAddressRow(int at, const char *check, int caption, int hint, const char *edits, int firstHint)
    {
        labelCheck(at, check, caption, hint);
        octets(at, edits, firstHint);
    }

    // A certificate or key file: a one-line rich edit and the "..." button that picks the file.
    void certificateRow(int at, const char *name, const char *button, int caption, int hint, int buttonHint)
    {
        row(at, RichEdit, name, caption, hint, {}, {FieldLeft, CertificateWidth, LabelWidth});
        add({button, Button, BrowseLeft, labelTop(at) - FieldRaise, BrowseSize, BrowseSize, -1, buttonHint});
    }

    PanelDefinition finish()
    {
        int bottom = 0;
        for (const PanelControl &control : m_panel.controls)
            bottom = std::max(bottom, control.top + control.height);
        m_panel.designedHeight = bottom + BottomMargin + HeaderHeight;
        return m_panel;
    }

private:
    // The four octet edits with a dot centred in each gap between them, named after the row's label.
    void octets(int at, const char *edits, int firstHint)
    {
        constexpr int Gap = OctetPitch - OctetWidth;
        for (int octet = 0; octet < 4; ++octet) {
            const int left = FieldLeft + octet * OctetPitch;
            if (octet > 0) {
                add({keep(labelName(edits) + "_Dot" + QByteArray::number(octet)), Dot,
                     left - Gap + (Gap - DotWidth) / 2, labelTop(at), DotWidth, LineHeight});
            }
            add({keep(edits + QByteArray::number(octet + 1)), Edit, left, labelTop(at) - FieldRaise, OctetWidth,
                 FieldHeight, -1, firstHint + octet, 0, false, false, -1, TypedEntry::Octet});
        }
    }

    PanelDefinition m_panel;
};

// Address, mask and gateway rows at the top of a panel, with their texts in the common order: the address's label
// and its four octet hints, the same for the mask, then the gateway box's caption and hint and its octet hints.
void addressBlock(PanelBuilder &panel, const char *unit, const char *gatewayCheck, int firstText)
{
    panel.addressRow(0, joined("E_", unit, "_IP"), firstText, firstText + 1);
    panel.addressRow(1, joined("E_", unit, "_SM"), firstText + 5, firstText + 6);
    panel.checkedAddressRow(2, gatewayCheck, firstText + 10, firstText + 11, joined("E_", unit, "_GAT"),
                            firstText + 12);
}

// One interface of the Ethernet Interfaces panel below its title; both have their texts in the same order.
void interfaceBlock(PanelBuilder &panel, int row, const char *interface, int firstText)
{
    const auto name = [interface](const char *prefix, const char *suffix) {
        return joined(prefix, interface, suffix);
    };
    panel.check(row, name("CB_Ethernet_", "_Enable_DHCP"), firstText, firstText + 1);
    panel.addressRow(row + 1, name("E_Ethernet_", "_IP"), firstText + 2, firstText + 4, firstText + 3);
    panel.addressRow(row + 2, name("E_Ethernet_", "_SM"), firstText + 8, firstText + 10, firstText + 9);
    panel.checkedAddressRow(row + 3, name("CB_Ethernet_", "_En_GAT"), firstText + 14, firstText + 15,
                            name("E_Ethernet_", "_GAT"), firstText + 16);
    panel.checkedAddressRow(row + 4, name("CB_Ethernet_", "_En_DNS"), firstText + 20, firstText + 21,
                            name("E_Ethernet_", "_DNS"), firstText + 22);
    panel.row(row + 5, Edit, name("E_Ethernet_", "_HostName"), firstText + 26, firstText + 27);
}

PanelDefinition ethernetInterfaces()
{
    PanelBuilder panel("CP_Ethernet_Interfaces", true, 406);
    panel.row(0, ComboBox, "CB_Ethernet_Interfaces_Conf", 407, 408);
    panel.row(1, ComboBox, "CB_Ethernet_Internet_Interface", 409, 410);
    panel.label(2, "L_Ethernet_Eth0", 411, 412);
    interfaceBlock(panel, 3, "Eth0", 413);
    panel.label(9, "L_Ethernet_Eth1", 441);
    interfaceBlock(panel, 10, "Eth1", 442);
    return panel.finish();
}

// The broker of the gateway side and the programmable unit's second broker have the same rows.
PanelDefinition mqttBroker(const char *name, bool gatewaySide, int captionText, const char *broker, int firstText)
{
    const auto control = [broker](const char *prefix, const char *suffix) { return joined(prefix, broker, suffix); };
    PanelBuilder panel(name, gatewaySide, captionText);
    panel.row(0, Edit, control("E_", "_Port"), firstText, firstText + 1, PortNumber);
    panel.row(1, ComboBox, control("CB_", "_Interface"), firstText + 2, firstText + 3);
    const char *files[] = {"_Client_Cert", "_Client_Cert_Key", "_CA_Cert"};
    for (int file = 0; file < 3; ++file) {
        const int text = firstText + 4 + 3 * file;
        panel.certificateRow(2 + file, control("E_", files[file]), control("Btn_", files[file]), text, text + 1,
                             text + 2);
    }
    panel.row(5, Edit, control("E_", "_Client_Persistence"), firstText + 13, firstText + 14);
    return panel.finish();
}

PanelDefinition selectProductCode()
{
    PanelBuilder panel("CP_Select_Product_Code", true, 700);
    panel.add({"CB_ProductCode", ComboBox, LabelLeft, labelTop(0) - FieldRaise, WideWidth, FieldHeight, -1, 701});
    return panel.finish();
}

PanelDefinition httpRest()
{
    PanelBuilder panel("CP_HTTP_REST", true, 825);
    panel.check(0, "CB_HTTPREST_Enable_User_Pass", 826, 827);
    panel.row(1, Edit, "E_HTTPREST_User", 828, 829, {100});
    panel.row(2, Edit, "E_HTTPREST_Pass", 830, 831, {100, false, true});
    panel.row(3, ComboBox, "CB_HTTPREST_Prot", 832, 833);
    panel.check(4, "CB_HTTPREST_En_Custom_TLS", 834, 835);
    panel.certificateRow(5, "RE_HTTPREST_TLS_Cert", "Btn_HTTPREST_TLS_Cert", 836, 837, 838);
    panel.certificateRow(6, "RE_HTTPREST_TLS_Key", "Btn_HTTPREST_TLS_Key", 839, 840, 841);
    return panel.finish();
}

PanelDefinition httpRestClient()
{
    PanelBuilder panel("CP_HTTP_REST_Client", true, 869);
    panel.labelCheck(0, "CB_HTTP_REST_Client_Diagnostic", 870, 871);
    // This edit sits 2 px above the box, not 3 as on the other rows.
    panel.add({"E_HTTP_REST_Client_Diagnostic", Edit, FieldLeft, 10, FieldWidth, FieldHeight, -1, 872, 100});
    return panel.finish();
}

PanelDefinition sandBox()
{
    PanelBuilder panel("CP_SandBox", true, 894);
    panel.add({"Btn_SandBox_Generate_Keys", Button, LabelLeft, 9, WideWidth, 36, 895, 896});
    panel.add({"L_SandBox_Public_Key", Label, LabelLeft, 51, WideWidth, LineHeight, 897});
    panel.add({"RE_SandBox_Public_Key", TextBlock, LabelLeft, 70, WideWidth, 122, -1, 898});
    panel.add({"CB_SandBox_Run_Init", CheckBox, LabelLeft, 202, WideWidth, LineHeight, 899, 900});
    return panel.finish();
}

PanelDefinition ntp()
{
    PanelBuilder panel("CP_NTP", true, 470);
    panel.row(0, Edit, "E_NTP_Server_URL", 471, 472);
    return panel.finish();
}

PanelDefinition mobileInternet()
{
    PanelBuilder panel("CP_GSM_GPRS", true, 670);
    panel.check(0, "CB_GSM_GPRS_En_Physical_SIM", 671, 672);
    panel.row(1, Edit, "E_GSM_GPRS_PIN", 673, 674, {8, false, true});
    panel.row(2, Edit, "E_GSM_GPRS_APN", 675, 676);
    panel.row(3, Edit, "E_GSM_GPRS_UserName", 679, 680, {32});
    panel.row(4, Edit, "E_GSM_GPRS_Password", 681, 682, {32, false, true});
    panel.check(5, "CB_GSM_GPRS_En_E_SIM", 683, 684);
    panel.row(6, ComboBox, "CB_GSM_GPRS_NetWork_Mode", 677, 678);
    // The eSIM block, which the layout never shows.
    panel.row(7, Edit, "E_GSM_GPRS_PIN_eSIM", 685, 686, Masked);
    panel.row(8, Edit, "E_GSM_GPRS_APN_eSIM", 687, 688);
    panel.row(9, Edit, "E_GSM_GPRS_UserName_eSIM", 691, 692);
    panel.row(10, Edit, "E_GSM_GPRS_Password_eSIM", 693, 694, Masked);
    panel.row(11, ComboBox, "CB_GSM_GPRS_NetWork_Mode_eSIM", 689, 690);
    return panel.finish();
}

PanelDefinition vpn()
{
    PanelBuilder panel("CP_VPN", true, 695);
    panel.check(0, "CB_VPN_Enable", 696, 697);
    panel.row(1, ComboBox, "CB_VPN_Associate_Interface", 698, 699);
    return panel.finish();
}

PanelDefinition ethernetConnection()
{
    PanelBuilder panel("CP_Ethernet_Connection", false, 651);
    panel.row(0, Edit, "E_EthConn_Device_Name", 652, 653, {31});
    panel.check(1, "CB_EthConn_En_DHCP_Cable", 654, 655);
    panel.check(2, "CB_EthConn_En_DHCP_WiFi", 656, 657);
    panel.check(3, "CB_EthConn_Enable_DNS", 658, 659);
    panel.addressRow(4, "E_EthConn_Pri_DNS_IP", 660, 661);
    panel.addressRow(5, "E_EthConn_Sec_DNS_IP", 665, 666);
    return panel.finish();
}

// The four serial-line rows of the Modbus master and slave, with their texts in the same order.
void serialRows(PanelBuilder &panel, const char *unit, int firstText)
{
    const char *lists[] = {"_Serial", "_Baudrate", "_Parity", "_StopBits"};
    for (int list = 0; list < 4; ++list)
        panel.row(list, ComboBox, joined("CB_", unit, lists[list]), firstText + 2 * list, firstText + 2 * list + 1);
}

PanelDefinition modbusMaster()
{
    PanelBuilder panel("CP_Modbus_Master", false, 949);
    serialRows(panel, "ModbusMaster", 950);
    panel.row(4, Edit, "E_ModbusMaster_TimeOut", 958, 959);
    panel.row(5, Edit, "E_ModbusMaster_CyclicDelay", 960, 961);
    return panel.finish();
}

PanelDefinition modbusSlave()
{
    PanelBuilder panel("CP_Modbus_Slave", false, 934);
    serialRows(panel, "ModbusSlave", 935);
    panel.row(4, Edit, "E_ModbusSlave_IDDevice", 943, 944);
    panel.check(5, "CB_ModbusSlave_ReadInput", 945, 946);
    // Never shown, and without a text of its own.
    panel.check(6, "CB_ModbusSlave_EndLineRes", -1, -1);
    return panel.finish();
}

PanelDefinition modbusTcpMaster()
{
    PanelBuilder panel("CP_Modbus_TCP_Master", false, 790);
    addressBlock(panel, "ModbusTCPMaster", "CB_ModbusTCPMaster_En_GAT", 791);
    panel.row(3, Edit, "E_ModbusTCPMaster_TimeOut", 807, 808);
    panel.row(4, Edit, "E_ModbusTCPMaster_CyclicDelay", 809, 810);
    return panel.finish();
}

PanelDefinition modbusTcpSlave()
{
    PanelBuilder panel("CP_Modbus_TCP_Slave", false, 525);
    addressBlock(panel, "ModbusTCPSlave", "CB_ModbusTCPSlave_En_GAT", 526);
    panel.row(3, Edit, "E_ModbusTCPSlave_Port", 542, 543, PortNumber);
    panel.check(4, "CB_ModbusTCPSlave_ReadInput", 544, 545);
    return panel.finish();
}

// The BACnet/IP rows after the address block: port, device name and device identifier.
void bacnetIpRows(PanelBuilder &panel, const char *unit, int firstText)
{
    panel.row(3, Edit, joined("E_", unit, "_Port"), firstText, firstText + 1, PortNumber);
    panel.row(4, Edit, joined("E_", unit, "_Device_Name"), firstText + 2, firstText + 3, LowerName15);
    panel.row(5, Edit, joined("E_", unit, "_Device_Identifier"), firstText + 4, firstText + 5);
}

// The BACnet MS/TP rows that master and slave share, from the given row on, with their texts in the same order.
void bacnetMstpRows(PanelBuilder &panel, int row, const char *unit, int firstText)
{
    const auto name = [unit](const char *prefix, const char *suffix) { return joined(prefix, unit, suffix); };
    panel.row(row, ComboBox, name("CB_", "_Baudrate"), firstText, firstText + 1);
    panel.row(row + 1, ComboBox, name("CB_", "_Parity"), firstText + 2, firstText + 3);
    panel.row(row + 2, Edit, name("E_", "_Device_Name"), firstText + 4, firstText + 5, LowerName15);
    panel.row(row + 3, Edit, name("E_", "_MAC_Address"), firstText + 6, firstText + 7);
    panel.row(row + 4, Edit, name("E_", "_Max_Master"), firstText + 8, firstText + 9, {15});
    panel.row(row + 5, Edit, name("E_", "_Max_Info_Frame"), firstText + 10, firstText + 11);
    panel.row(row + 6, Edit, name("E_", "_Device_Instance"), firstText + 12, firstText + 13, {15});
}

PanelDefinition bacnetMaster()
{
    PanelBuilder panel("CP_BACnet_Master", false, 965);
    addressBlock(panel, "BACnet_IP_Master", "CB_BACnet_IP_Master_GAT", 966);
    bacnetIpRows(panel, "BACnet_IP_Master", 982);
    panel.row(6, Edit, "E_BACnet_IP_Master_TimeOut_Polling", 988, 989);
    bacnetMstpRows(panel, 7, "BACnet_MSTP_Master", 990);
    // Designed below the MS/TP rows; the layout moves it up under the BACnet/IP rows.
    panel.row(14, Edit, "E_BACnet_IP_Master_Send_IAm", 1004, 1005, {15});
    return panel.finish();
}

PanelDefinition bacnetSlave()
{
    PanelBuilder panel("CP_BACnet_Slave", false, 559);
    addressBlock(panel, "BACnet_IP_Slave", "CB_BACnet_IP_Slave_GAT", 562);
    bacnetIpRows(panel, "BACnet_IP_Slave", 578);
    bacnetMstpRows(panel, 6, "BACnet_MSTP_Slave", 584);
    panel.row(13, Edit, "E_BACnet_MSTP_Slave_Network", 598, 599);
    panel.check(14, "CB_BACnet_Slave_Desc_32_Chars", 600, 601);
    return panel.finish();
}

PanelDefinition profinet()
{
    PanelBuilder panel("CP_PROFINET", false, 721);
    addressBlock(panel, "PROFINET", "CB_PROFINET_GAT", 722);
    panel.row(3, Edit, "E_PROFINET_TunnelPort", 738, 739, PortNumber);
    panel.row(4, Edit, "E_PROFINET_NameStation", 740, 741, LowerName15);
    panel.row(5, Edit, "E_PROFINET_NByte_In", 742, 743);
    panel.row(6, Edit, "E_PROFINET_NByte_Out", 744, 745);
    panel.labelCheck(7, "CB_PROFINET_Diagnostic", 746, 747);
    panel.field(7, Edit, "E_PROFINET_Diagnostic", 748);
    return panel.finish();
}

PanelDefinition profinetMaster()
{
    // Here each row's octet hints come before its label's caption.
    PanelBuilder panel("CP_PROFINET_Master", false, 702);
    panel.addressRow(0, "E_PROFINET_Master_IP", 707, 703);
    panel.addressRow(1, "E_PROFINET_Master_SM", 712, 708);
    panel.checkedAddressRow(2, "CB_PROFINET_Master_GAT", 713, 714, "E_PROFINET_Master_GAT", 715);
    panel.row(3, Edit, "E_PROFINET_Master_NameStation", 719, 720, {31, true});
    return panel.finish();
}

PanelDefinition selectProtocol()
{
    PanelBuilder panel("CP_Select_Protocol", false, 875);
    panel.add({"CB_Select_Protocol", ComboBox, LabelLeft, 7, WideWidth, FieldHeight, -1, 876});
    return panel.finish();
}

PanelDefinition ethernet()
{
    PanelBuilder panel("CP_Ethernet", false, 602);
    addressBlock(panel, "Ethernet", "CB_Ethernet_En_GAT", 603);
    // Never shown, and not kept in the project's file.
    panel.row(3, Edit, "E_Ethernet_TCP_Port", 619, 620, PortNumber);
    panel.row(4, Edit, "E_Ethernet_UDP_Port", 621, 622, PortNumber);
    return panel.finish();
}

PanelDefinition mbus()
{
    PanelBuilder panel("CP_MBus", false, 906);
    panel.row(0, ComboBox, "CB_MBus_Baud", 907, 908);
    panel.row(1, ComboBox, "CB_MBus_Parity", 909, 910);
    panel.row(2, Edit, "E_MBus_Cyclic_Delay", 911, 912);
    panel.row(3, Edit, "E_MBus_NodeState", 913, 914, {}, ShortField);
    panel.row(4, Edit, "E_MBus_Ext_TimeOut", 915, 916, {}, ShortField);
    return panel.finish();
}

QList<PanelDefinition> buildPanels()
{
    return {
        selectProductCode(),
        ethernetInterfaces(),
        mqttBroker("CP_MQTT_Broker", true, 473, "MQTT_Broker", 474),
        httpRest(),
        httpRestClient(),
        sandBox(),
        ntp(),
        mobileInternet(),
        vpn(),
        ethernetConnection(),
        modbusMaster(),
        modbusSlave(),
        modbusTcpMaster(),
        modbusTcpSlave(),
        bacnetMaster(),
        bacnetSlave(),
        profinet(),
        profinetMaster(),
        selectProtocol(),
        mqttBroker("CP_MQTT_Broker2", false, 877, "MQTT_Broker2", 878),
        ethernet(),
        mbus(),
    };
}

} // namespace

const QList<PanelDefinition> &parGenPanels()
{
    static const QList<PanelDefinition> panels = buildPanels();
    return panels;
}

const QList<CertificateButton> &certificateButtons()
{
    static const QList<CertificateButton> buttons = {
        {"Btn_MQTT_Broker_Client_Cert", "E_MQTT_Broker_Client_Cert"},
        {"Btn_MQTT_Broker_Client_Cert_Key", "E_MQTT_Broker_Client_Cert_Key"},
        {"Btn_MQTT_Broker_CA_Cert", "E_MQTT_Broker_CA_Cert"},
        {"Btn_HTTPREST_TLS_Cert", "RE_HTTPREST_TLS_Cert"},
        {"Btn_HTTPREST_TLS_Key", "RE_HTTPREST_TLS_Key"},
        {"Btn_MQTT_Broker2_Client_Cert", "E_MQTT_Broker2_Client_Cert"},
        {"Btn_MQTT_Broker2_Client_Cert_Key", "E_MQTT_Broker2_Client_Cert_Key"},
        {"Btn_MQTT_Broker2_CA_Cert", "E_MQTT_Broker2_CA_Cert"},
    };
    return buttons;
}
