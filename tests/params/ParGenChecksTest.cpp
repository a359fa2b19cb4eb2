/*
 * Pins down which parameter values checkParGen accepts for a model, which fault it reports first
 * and how the message reads. A test states only what differs from a complete set of valid values:
 * check() builds that set, puts in the model's first product code, applies the edits in order and
 * hands the result to checkParGen. expectCases then compares the returned text id, or zero for no
 * fault, with the table, while the message tests compare the wording. The two visibility flags of
 * the fixture are read at every call, so a test sets them before the cases they concern. The last
 * test goes another way and checks the values of a freshly filled project.
 */
#include "params/ParGenChecks.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/ProductIdentity.h"
#include "common/ProgramState.h"
#include "params/ParGenFile.h"
#include "params/ProductCodes.h"
#include "support/TempProgramDir.h"

namespace {

// Values set by key. A key ending in "1..4" names the four octet keys of an address and takes a dotted address.
using Edit = std::pair<const char *, const char *>;
using Edits = std::vector<Edit>;

// Takes the place of a text id in the tables where no fault is expected. faultId returns the same
// zero for an empty optional, so a real fault numbered 0 would look like a pass.
constexpr int kPasses = 0;

// One table row: the edits made to the valid values and the id of the first fault they must cause.
// A row with two broken values also pins the order of the checks, since only the earlier fault is
// reported.
struct Case {
    int textId;  // kPasses when every check passes
    Edits edits;
};

// Spells out the edits for a failure message, because all rows of a table fail at the same source
// line. The quotes make blanks visible: a value of one space reads as key=" ".
std::string describe(const Edits &edits)
{
    std::string text;
    for (const auto &[key, value] : edits)
        text += std::string(key) + "=\"" + value + "\" ";
    return text;
}

// The first list is taken by value, so the caller's list stays as it was and can be extended again
// for the next row. The additions go at the end, and as apply works from front to back they win
// over an earlier edit of the same key.
Edits joined(Edits edits, std::initializer_list<Edit> more)
{
    edits.insert(edits.end(), more.begin(), more.end());
    return edits;
}

// Sets the values; with mustExist, every key (or address) must be one the values already hold, so that a
// mistyped key cannot make a case pass unnoticed.
void apply(ParGenValues &values, const Edits &edits, bool mustExist)
{
    // The last write to a key wins. That is how a row replaces the product code check() has just
    // put in, and why an edit of a whole address must come before an edit of one of its octets.
    for (const auto &[key, value] : edits) {
        const QString name = QString::fromLatin1(key);
        if (!name.endsWith(u"1..4")) {
            // EXPECT, not ASSERT: an unknown key is recorded as a failure, but the value is still
            // set and the remaining edits are applied.
            EXPECT_TRUE(!mustExist || values.contains(name)) << key;
            // Values are read as UTF-8 because one of them, the "é" of the BACnet slave test, lies
            // outside ASCII; as Latin-1 its two bytes would become two characters. The keys are
            // plain ASCII, so fromLatin1 is enough for them.
            values.setValue(name, QString::fromUtf8(value));
            continue;
        }
        // The suffix is four characters long: "Ethernet_IP1..4" becomes "Ethernet_IP", and adding
        // 1 to 4 gives the four octet keys.
        const QString prefix = name.chopped(4);
        // split keeps empty parts, which the tests for incomplete addresses rely on: "5..." gives
        // "5" and three empty octets, "..." gives four empty ones. Nothing is trimmed, so blanks
        // reach the checks too.
        const QStringList octets = QString::fromLatin1(value).split(u'.');
        // Guards octets[k] below against a list of the wrong length. A failed ASSERT returns from
        // apply only, so the caller goes on with the values set so far, though the test counts as
        // failed. ASSERT also needs a function that returns void, so apply cannot return a result.
        ASSERT_EQ(octets.size(), 4) << value;
        for (int k = 0; k < 4; ++k) {
            const QString octetKey = prefix + QString::number(k + 1);
            EXPECT_TRUE(!mustExist || values.contains(octetKey)) << key;
            values.setValue(octetKey, octets[k]);
        }
    }
}

// Values that pass the checks of every model: every checked key of every group, with the interfaces separate so
// that the second one is checked too, gateways and DNS servers disabled, no protocol for type 300.
ParGenValues validValues()
{
    // Built anew on each call, so the edits of one case never reach the next.
    ParGenValues values;
    apply(values,
          {
              {"Select_Product_Code", ""},
              {"Ethernet_Interfaces_Configuration", "Separate Ethernet Interfaces"},
              {"Ethernet_Interfaces_Eth0_En_DHCP", "0"},
              {"Ethernet_Interfaces_Eth0_IP1..4", "192.168.2.206"},
              {"Ethernet_Interfaces_Eth0_SM1..4", "255.255.255.0"},
              {"Ethernet_Interfaces_Eth0_GAT1..4", "192.168.2.1"},
              {"Ethernet_Interfaces_Eth0_En_GAT", "0"},
              {"Ethernet_Interfaces_Eth0_DNS1..4", "9.9.9.9"},
              {"Ethernet_Interfaces_Eth0_En_DNS", "0"},
              {"Ethernet_Interfaces_Eth0_HostName", "Host_Eth0"},
              {"Ethernet_Interfaces_Eth1_En_DHCP", "0"},
              {"Ethernet_Interfaces_Eth1_IP1..4", "192.168.2.207"},
              {"Ethernet_Interfaces_Eth1_SM1..4", "255.255.255.0"},
              {"Ethernet_Interfaces_Eth1_GAT1..4", "192.168.2.1"},
              {"Ethernet_Interfaces_Eth1_En_GAT", "0"},
              {"Ethernet_Interfaces_Eth1_DNS1..4", "9.9.9.9"},
              {"Ethernet_Interfaces_Eth1_En_DNS", "0"},
              {"Ethernet_Interfaces_Eth1_HostName", "Host_Eth1"},
              {"Eth_Conn_Enable_DNS", "0"},
              {"Eth_Conn_Primary_DNS1..4", "8.8.8.8"},
              {"Eth_Conn_Secondary_DNS1..4", "8.8.4.4"},
              {"MQTT_Broker_Port", "1883"},
              {"MQTT_Broker_Client_Certificate", ""},
              {"MQTT_Broker_Client_Key", ""},
              {"MQTT_Broker_CA_Certificate", ""},
              {"MQTT_Broker_Client_Persistence", "10000"},
              {"HTTP_REST_En_User_Pass", "0"},
              {"HTTP_REST_Username", ""},
              {"HTTP_REST_Password", ""},
              {"HTTP_REST_Use_Custom_Cert", "0"},
              {"HTTP_REST_TLS_Certificate", ""},
              {"HTTP_REST_TLS_Key", ""},
              {"HTTP_REST_Client_En_Diagnostic", "0"},
              {"HTTP_REST_Client_Diagnostic", ""},
              {"SandBox_Public_SSH_Key", "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5 converter"},
              {"ModbusM_PARITY", "0"},
              {"ModbusM_STOPBITS", "0"},
              {"ModbusM_TIMEOUT", "1000"},
              {"ModbusM_CYCLIC", "100"},
              {"MODBUS_SLAVE_PARITY", "0"},
              {"MODBUS_SLAVE_STOPBITS", "0"},
              {"MODBUS_SLAVE_IDDEVICE", "10"},
              {"Modbus_TCP_Master_IP1..4", "192.168.0.5"},
              {"Modbus_TCP_Master_SM1..4", "255.255.255.0"},
              {"Modbus_TCP_Master_GAT1..4", "192.168.0.1"},
              {"Modbus_TCP_Master_EN_GAT", "0"},
              {"Modbus_TCP_Master_TimeOut", "1000"},
              {"Modbus_TCP_Master_Cyclic", "100"},
              {"Modbus_TCP_Slave_IP1..4", "192.168.0.5"},
              {"Modbus_TCP_Slave_SM1..4", "255.255.255.0"},
              {"Modbus_TCP_Slave_GAT1..4", "192.168.0.1"},
              {"Modbus_TCP_Slave_EN_GAT", "0"},
              {"Modbus_TCP_Slave_Port", "502"},
              {"BACnet_Master_IP1..4", "192.168.0.5"},
              {"BACnet_Master_SM1..4", "255.255.255.0"},
              {"BACnet_Master_EN_GAT", "0"},
              {"BACnet_Master_GAT1..4", "192.168.0.1"},
              {"BACnet_Master_Port", "47808"},
              {"BACnet_Master_IP_Device_Name", "devicename1"},
              {"BACnet_Master_Dev_Instance", "0"},
              {"BACnet_Master_TimeOut_Polling", "2000"},
              {"BACnet_Master_Send_IAm", "0"},
              {"BACnet_Master_Ser_Device_Name", "devicename1"},
              {"BACnet_Master_Ser_MAC_Address", "0"},
              {"BACnet_Master_Ser_Max_Master", "1"},
              {"BACnet_Master_Ser_Max_Info_Frames", "1"},
              {"BACnet_Master_Ser_Dev_Instance", "0"},
              {"BACnet_IP1..4", "192.168.0.5"},
              {"BACnet_SM1..4", "255.255.255.0"},
              {"BACnet_GAT1..4", "192.168.0.1"},
              {"BACnet_EN_GAT", "0"},
              {"BACnet_PORT", "47808"},
              {"BACnet_NAME_STA", "devicename1"},
              {"BACnet_DEV_IDE", "1"},
              {"BACnet_Ser_ID", "0"},
              {"BACnet_Ser_NAME_STA", "devicename1"},
              {"BACnet_Ser_Max_Master", "1"},
              {"BACnet_Ser_Max_Info_Frames", "1"},
              {"BACnet_Ser_DEV_IDE", "1"},
              {"BACnet_Ser_Network", "1"},
              {"PROFINET_IP1..4", "192.168.0.5"},
              {"PROFINET_SM1..4", "255.255.255.0"},
              {"PROFINET_GAT1..4", "192.168.0.1"},
              {"PROFINET_EN_GAT", "0"},
              {"PROFINET_PORT", "2000"},
              {"PROFINET_NB_IN", "1438"},
              {"PROFINET_NB_OUT", "1438"},
              {"PROFINET_ENABLE_DIAGNOSTIC", "0"},
              {"PROFINET_DIAGNOSTIC_ADDRESS", "0"},
              {"PROFINET_Master_IP1..4", "192.168.0.10"},
              {"PROFINET_Master_SM1..4", "255.255.255.0"},
              {"PROFINET_Master_GAT1..4", "192.168.0.1"},
              {"PROFINET_Master_EN_GAT", "0"},
              {"PROFINET_Master_NAME_STA", "devicename1"},
              {"Select_Protocol_Name", "None"},
              {"MQTT_Broker2_Port", "1883"},
              {"MQTT_Broker2_Client_Certificate", ""},
              {"MQTT_Broker2_Client_Key", ""},
              {"MQTT_Broker2_CA_Certificate", ""},
              {"MQTT_Broker2_Client_Persistence", "10000"},
              {"Ethernet_IP1..4", "192.168.0.10"},
              {"Ethernet_SM1..4", "255.255.255.0"},
              {"Ethernet_GAT1..4", "192.168.0.1"},
              {"Ethernet_EN_GAT", "0"},
              {"Meter_Req_Delay", "100"},
              {"Meter_NS_Error_Code", "0"},
              {"Meter_Extention_TimeOut", "0"},
          },
          false);
    return values;
}

} // namespace

// GoogleTest builds a new fixture for each test, so flags set and texts replaced in one test are
// back at their defaults in the next.
class ParGenChecksTest : public ::testing::Test
{
protected:
    // The expected messages are the default wording, so the table must be filled before a check
    // runs. The message test later overrides single entries with setText.
    ParGenChecksTest() { st.Lang_Strings.Load_Default_Strings(st.Settings.factoryCredential); }

    // The first fault of the valid values of a model, with its first product code and the edits.
    std::optional<ParGenFault> check(int type, const Edits &edits) const
    {
        // The product code goes in before the edits so that an edit may replace it, as the MS/TP
        // rows do. For a model without product codes value(0) gives an empty string instead of
        // reading past the end of the list.
        ParGenValues values = validValues();
        values.setValue(QStringLiteral("Select_Product_Code"), productCodes(type).value(0));
        apply(values, edits, true);
        // The flags are passed as they stand at this moment. They say whether the port and the
        // diagnostic field are shown; the PROFINET test proves that a hidden field is not checked,
        // whatever it holds.
        return checkParGen(values, {type, tunnelPortShown, diagnosticShown});
    }

    // Reduces the fault to its id, for the tables that do not look at the wording.
    int faultId(int type, const Edits &edits) const
    {
        const std::optional<ParGenFault> fault = check(type, edits);
        return fault ? fault->textId : kPasses;
    }

    // Goes through all rows even after a failure, because EXPECT does not leave the loop. The rows
    // are independent of each other, as check() starts from the valid values each time, but they
    // all depend on the two flags.
    void expectCases(int type, const std::vector<Case> &cases) const
    {
        for (const Case &c : cases)
            EXPECT_EQ(faultId(type, c.edits), c.textId) << "type " << type << ": " << describe(c.edits);
    }

    // Must stay declared before st: members are built in order of declaration, and st takes
    // dir.path(). They are destroyed in reverse, so the directory outlives the state that was
    // given its path.
    TempProgramDir dir;
    // The messages come from the text table, which is the same for every model.
    ProgramState st{205, dir.path()};
    // Lets the PROFINET port be checked, with fault 761. It starts as false, so a test that
    // expects 761 has to set it.
    bool tunnelPortShown = false;
    // Lets the diagnostic address be checked, with fault 764, but only together with the tick in
    // PROFINET_ENABLE_DIAGNOSTIC.
    bool diagnosticShown = false;
};

// Each octet has its own id, in the order address, mask, gateway, DNS server, followed by one for
// the host name. The second interface repeats the layout 17 higher: its first address octet is 489
// + 17 = 506 and its host name 505 + 17 = 522. The subnet faults 766 and 767 stand outside both
// runs.
TEST_F(ParGenChecksTest, EthernetInterfaces)
{
    const Edits outsideSubnet = {{"Ethernet_Interfaces_Eth0_En_GAT", "1"},
                                 {"Ethernet_Interfaces_Eth0_GAT1..4", "192.168.3.1"}};
    const Edit single = {"Ethernet_Interfaces_Configuration", "Single Ethernet Interface"};
    // The first failing rows use a different kind of bad octet at each position: too large,
    // negative, not a number, missing. The DHCP row that passes keeps a gateway outside the subnet
    // and a DNS octet of 256, both with their boxes ticked, to show that neither is looked at.
    expectCases(0, {
        {kPasses, {}},
        {489, {{"Ethernet_Interfaces_Eth0_IP1", "256"}}},
        {490, {{"Ethernet_Interfaces_Eth0_IP2", "-1"}}},
        {491, {{"Ethernet_Interfaces_Eth0_IP3", "x"}}},
        {492, {{"Ethernet_Interfaces_Eth0_IP4", ""}}},
        {kPasses, {{"Ethernet_Interfaces_Eth0_IP1..4", "0.0.0.255"}}},
        {493, {{"Ethernet_Interfaces_Eth0_SM1", "256"}}},
        {496, {{"Ethernet_Interfaces_Eth0_SM4", "1000"}}},
        // The octets in order, the address before the mask.
        {490, {{"Ethernet_Interfaces_Eth0_IP3", "256"}, {"Ethernet_Interfaces_Eth0_IP2", "256"}}},
        {492, {{"Ethernet_Interfaces_Eth0_SM1", "256"}, {"Ethernet_Interfaces_Eth0_IP4", "256"}}},
        // Gateway and DNS server only while enabled.
        {kPasses, {{"Ethernet_Interfaces_Eth0_GAT1", "256"}, {"Ethernet_Interfaces_Eth0_DNS1", "256"}}},
        {497, {{"Ethernet_Interfaces_Eth0_En_GAT", "1"}, {"Ethernet_Interfaces_Eth0_GAT1", "256"}}},
        {500, {{"Ethernet_Interfaces_Eth0_En_GAT", "1"}, {"Ethernet_Interfaces_Eth0_GAT4", "256"}}},
        {502, {{"Ethernet_Interfaces_Eth0_En_DNS", "1"}, {"Ethernet_Interfaces_Eth0_DNS2", "256"}}},
        // The gateway must lie in the interface's subnet.
        {766, outsideSubnet},
        {kPasses, {outsideSubnet[0], outsideSubnet[1], {"Ethernet_Interfaces_Eth0_SM1..4", "255.255.0.0"}}},
        {kPasses, {{"Ethernet_Interfaces_Eth0_En_GAT", "1"}, {"Ethernet_Interfaces_Eth0_GAT1..4", "192.168.2.254"}}},
        {kPasses, {{"Ethernet_Interfaces_Eth0_En_GAT", "1"}, {"Ethernet_Interfaces_Eth0_GAT1..4", "192.168.002.001"}}},
        // With DHCP only the host name counts besides address and mask, and it is trimmed.
        {505, {{"Ethernet_Interfaces_Eth0_En_DHCP", "1"}, {"Ethernet_Interfaces_Eth0_HostName", " \t "}}},
        {kPasses, {{"Ethernet_Interfaces_Eth0_En_DHCP", "1"}, outsideSubnet[0], outsideSubnet[1],
                   {"Ethernet_Interfaces_Eth0_En_DNS", "1"}, {"Ethernet_Interfaces_Eth0_DNS1", "256"}}},
        {489, {{"Ethernet_Interfaces_Eth0_En_DHCP", "1"}, {"Ethernet_Interfaces_Eth0_IP1", "256"}}},
        {kPasses, {{"Ethernet_Interfaces_Eth0_HostName", ""}}},
        // The second interface by the same steps, after the first.
        {506, {{"Ethernet_Interfaces_Eth1_IP1", "256"}}},
        {512, {{"Ethernet_Interfaces_Eth1_SM3", "256"}}},
        {516, {{"Ethernet_Interfaces_Eth1_En_GAT", "1"}, {"Ethernet_Interfaces_Eth1_GAT3", "256"}}},
        {767, {{"Ethernet_Interfaces_Eth1_En_GAT", "1"}, {"Ethernet_Interfaces_Eth1_GAT1..4", "10.0.0.1"}}},
        {521, {{"Ethernet_Interfaces_Eth1_En_DNS", "1"}, {"Ethernet_Interfaces_Eth1_DNS4", "256"}}},
        {522, {{"Ethernet_Interfaces_Eth1_En_DHCP", "1"}, {"Ethernet_Interfaces_Eth1_HostName", ""}}},
        {493, {{"Ethernet_Interfaces_Eth1_IP1", "256"}, {"Ethernet_Interfaces_Eth0_SM1", "256"}}},
        // A single interface leaves the second unchecked, however wrong.
        {kPasses, {single, {"Ethernet_Interfaces_Eth1_IP1", "x"}, {"Ethernet_Interfaces_Eth1_SM4", ""},
                   {"Ethernet_Interfaces_Eth1_En_DHCP", "1"}, {"Ethernet_Interfaces_Eth1_HostName", ""}}},
        {489, {single, {"Ethernet_Interfaces_Eth0_IP1", "256"}}},
    });
}

TEST_F(ParGenChecksTest, StationAddressesMustNotClashWithTheInterfaces)
{
    const Edit single = {"Ethernet_Interfaces_Configuration", "Single Ethernet Interface"};
    struct Station {
        int type;
        const char *address;
        int textId;
        // What the model needs before it checks the address at all: type 300 has no PROFINET
        // address to test until that protocol is chosen.
        Edits extra;
    };
    const Station stations[] = {
        {7, "Modbus_TCP_Slave_IP1..4", 768, {}},
        {104, "Modbus_TCP_Slave_IP1..4", 768, {}},
        {23, "PROFINET_IP1..4", 868, {}},
        {300, "PROFINET_IP1..4", 868, {{"Select_Protocol_Name", "PROFINET Slave"}}},
    };
    for (const Station &s : stations) {
        // Puts the model's own edits ahead of those of the row. It holds s by reference, so it
        // must not outlive this turn of the loop.
        const auto edits = [&s](std::initializer_list<Edit> more) { return joined(s.extra, more); };
        const std::vector<Case> cases = {
            {s.textId, edits({{s.address, "192.168.2.206"}})},
            {s.textId, edits({{s.address, "192.168.002.206"}})},  // compared as numbers
            {s.textId, edits({{s.address, "192.168.2.207"}})},
            {kPasses, edits({{s.address, "192.168.2.208"}})},
            {kPasses, edits({{s.address, "255.255.255.255"}})},
            // A single interface: its second address is not in use, and 255.255.255.255 stands in for it.
            {kPasses, edits({single, {s.address, "192.168.2.207"}})},
            {s.textId, edits({single, {s.address, "255.255.255.255"}})},
            {s.textId, edits({single, {s.address, "192.168.2.206"}})},
        };
        expectCases(s.type, cases);
    }
    // Between the address and the mask.
    expectCases(7, {
        {546, {{"Modbus_TCP_Slave_IP1", "256"}, {"Modbus_TCP_Slave_SM1", "256"}}},
        {768, {{"Modbus_TCP_Slave_IP1..4", "192.168.2.206"}, {"Modbus_TCP_Slave_SM1", "256"}}},
    });
    // The mask is broken as well, yet the clash is reported, so PROFINET also compares the
    // addresses before it looks at the mask.
    expectCases(23, {{868, {{"PROFINET_IP1..4", "192.168.2.206"}, {"PROFINET_SM1", "256"}}}});
}

// Both brokers report the same ids, 523 for the port, 765 for the files and 524 for the
// persistence, so one set of rows serves both and only the keys change.
TEST_F(ParGenChecksTest, MqttBrokers)
{
    struct Broker {
        int type;
        const char *port, *certificate, *key, *caCertificate, *persistence;
        Edits extra;
    };
    const Broker brokers[] = {
        {0, "MQTT_Broker_Port", "MQTT_Broker_Client_Certificate", "MQTT_Broker_Client_Key",
         "MQTT_Broker_CA_Certificate", "MQTT_Broker_Client_Persistence", {}},
        {300, "MQTT_Broker2_Port", "MQTT_Broker2_Client_Certificate", "MQTT_Broker2_Client_Key",
         "MQTT_Broker2_CA_Certificate", "MQTT_Broker2_Client_Persistence", {{"Select_Protocol_Name", "MQTT Broker"}}},
    };
    for (const Broker &b : brokers) {
        const auto edits = [&b](std::initializer_list<Edit> more) { return joined(b.extra, more); };
        // Sets all three file fields at once, so that a row shows the whole combination and does
        // not lean on the valid values.
        const auto files = [&](const char *certificate, const char *key, const char *caCertificate) {
            return edits({{b.certificate, certificate}, {b.key, key}, {b.caCertificate, caCertificate}});
        };
        // All eight combinations of filled and empty files are covered, and three pass: none,
        // certificate with key, and all three. Blanks count as empty, so a key of one space beside
        // a certificate gives 765. The persistence limit of 2000000000 is inclusive, hence the row
        // one above it.
        expectCases(b.type, {
            {kPasses, edits({{b.port, "0"}})},
            {kPasses, edits({{b.port, "65535"}})},
            {523, edits({{b.port, "65536"}})},
            {523, edits({{b.port, ""}})},
            {kPasses, edits({{b.persistence, "2000000000"}})},
            {524, edits({{b.persistence, "2000000001"}})},
            {524, edits({{b.persistence, "-1"}})},
            // Certificate files: all, none, or certificate and key.
            {kPasses, files("c.pem", "k.pem", "ca.pem")},
            {kPasses, files("c.pem", "k.pem", "")},
            {kPasses, files(" ", "\t", "  ")},
            {765, files("", "", "ca.pem")},
            {765, files("c.pem", "", "")},
            {765, files("c.pem", " ", "ca.pem")},
            {765, files("", "k.pem", "")},
            {765, files("", "k.pem", "ca.pem")},
            // In order: port, files, persistence.
            {523, edits({{b.port, "x"}, {b.caCertificate, "ca.pem"}})},
            {765, edits({{b.caCertificate, "ca.pem"}, {b.persistence, "x"}})},
        });
    }
    // The second broker only with its protocol, compared exactly; the first is not the programmable unit's.
    expectCases(300, {
        {kPasses, {{"MQTT_Broker2_Port", "x"}}},
        {kPasses, {{"Select_Protocol_Name", "MQTT broker"}, {"MQTT_Broker2_Port", "x"}}},
        {kPasses, {{"Select_Protocol_Name", "MQTT Broker"}, {"MQTT_Broker_Port", "x"}}},
    });
}

// Each group of fields counts only while its box is ticked: user name and password, certificate
// and key, and the client's diagnostic position.
TEST_F(ParGenChecksTest, HttpRestServerAndClient)
{
    const Edit users = {"HTTP_REST_En_User_Pass", "1"};
    const Edit custom = {"HTTP_REST_Use_Custom_Cert", "1"};
    // The user name is tested before the password and both before the certificate pair, which is
    // why ticking the two boxes and filling in nothing gives 842. A name or password made of
    // blanks counts as missing.
    expectCases(100, {
        {kPasses, {{"HTTP_REST_Username", ""}, {"HTTP_REST_TLS_Key", ""}}},
        {842, {users, {"HTTP_REST_Password", "secret"}}},
        {842, {users, {"HTTP_REST_Username", "  "}, {"HTTP_REST_Password", "secret"}}},
        {843, {users, {"HTTP_REST_Username", "user"}, {"HTTP_REST_Password", " "}}},
        {kPasses, {users, {"HTTP_REST_Username", "user"}, {"HTTP_REST_Password", "secret"}}},
        {844, {custom, {"HTTP_REST_TLS_Key", "k.pem"}}},
        {845, {custom, {"HTTP_REST_TLS_Certificate", "c.pem"}}},
        {kPasses, {custom, {"HTTP_REST_TLS_Certificate", "c.pem"}, {"HTTP_REST_TLS_Key", "k.pem"}}},
        {842, {users, custom}},
    });
    const Edit diagnostic = {"HTTP_REST_Client_En_Diagnostic", "1"};
    // The position may be 0 to 1438, both ends included. While the box is clear, even "x" passes.
    expectCases(200, {
        {kPasses, {{"HTTP_REST_Client_Diagnostic", "x"}}},
        {kPasses, {diagnostic, {"HTTP_REST_Client_Diagnostic", "0"}}},
        {kPasses, {diagnostic, {"HTTP_REST_Client_Diagnostic", "1438"}}},
        {873, {diagnostic, {"HTTP_REST_Client_Diagnostic", "1439"}}},
        {873, {diagnostic, {"HTTP_REST_Client_Diagnostic", ""}}},
    });
}

TEST_F(ParGenChecksTest, SerialModbus)
{
    // Position 1 in the stop bit list goes only with position 0 in the parity list. As -1 is taken
    // for 0, stop bits -1 with parity 2 pass like 0 with 2, and stop bits 1 with parity -1 pass
    // like 1 with 0. The last row shows that this pairing is checked before the timeout.
    expectCases(4, {
        {962, {{"ModbusM_STOPBITS", "1"}, {"ModbusM_PARITY", "1"}}},
        {962, {{"ModbusM_STOPBITS", "1"}, {"ModbusM_PARITY", "2"}}},
        {kPasses, {{"ModbusM_STOPBITS", "1"}, {"ModbusM_PARITY", "0"}}},
        {kPasses, {{"ModbusM_STOPBITS", "0"}, {"ModbusM_PARITY", "2"}}},
        // A list without a selection counts as its first item.
        {kPasses, {{"ModbusM_STOPBITS", "-1"}, {"ModbusM_PARITY", "2"}}},
        {kPasses, {{"ModbusM_STOPBITS", "1"}, {"ModbusM_PARITY", "-1"}}},
        {kPasses, {{"ModbusM_TIMEOUT", "100000"}, {"ModbusM_CYCLIC", "10000"}}},
        {963, {{"ModbusM_TIMEOUT", "100001"}}},
        {964, {{"ModbusM_CYCLIC", "10001"}}},
        {964, {{"ModbusM_CYCLIC", "-1"}}},
        {962, {{"ModbusM_STOPBITS", "1"}, {"ModbusM_PARITY", "1"}, {"ModbusM_TIMEOUT", "x"}}},
    });
    // The slave follows the same pairing rule under its own id, then needs a device number from 1
    // to 247. The rows at 0, 1, 247 and 248 hold both ends in place, and the last row shows that
    // the pairing comes first.
    expectCases(5, {
        {947, {{"MODBUS_SLAVE_STOPBITS", "1"}, {"MODBUS_SLAVE_PARITY", "2"}}},
        {kPasses, {{"MODBUS_SLAVE_STOPBITS", "1"}}},
        {kPasses, {{"MODBUS_SLAVE_IDDEVICE", "1"}}},
        {kPasses, {{"MODBUS_SLAVE_IDDEVICE", "247"}}},
        {948, {{"MODBUS_SLAVE_IDDEVICE", "0"}}},
        {948, {{"MODBUS_SLAVE_IDDEVICE", "248"}}},
        {948, {{"MODBUS_SLAVE_IDDEVICE", ""}}},
        {948, {{"MODBUS_SLAVE_IDDEVICE", "ten"}}},
        {947, {{"MODBUS_SLAVE_STOPBITS", "1"}, {"MODBUS_SLAVE_PARITY", "1"}, {"MODBUS_SLAVE_IDDEVICE", ""}}},
    });
}

TEST_F(ParGenChecksTest, ModbusTcp)
{
    // The ids run through address, mask and gateway, four each from 811: the second mask octet is
    // 811 + 4 + 1 = 816 and the third gateway octet 811 + 8 + 2 = 821. Both time limits, 100000
    // and 10000, are refused from one above.
    expectCases(6, {
        {811, {{"Modbus_TCP_Master_IP1", "256"}}},
        {816, {{"Modbus_TCP_Master_SM2", "256"}}},
        {kPasses, {{"Modbus_TCP_Master_GAT3", "256"}}},
        {821, {{"Modbus_TCP_Master_EN_GAT", "1"}, {"Modbus_TCP_Master_GAT3", "256"}}},
        // No subnet test for the master's gateway.
        {kPasses, {{"Modbus_TCP_Master_EN_GAT", "1"}, {"Modbus_TCP_Master_GAT1..4", "10.1.1.1"}}},
        {kPasses, {{"Modbus_TCP_Master_TimeOut", "100000"}, {"Modbus_TCP_Master_Cyclic", "0"}}},
        {823, {{"Modbus_TCP_Master_TimeOut", "100001"}}},
        {824, {{"Modbus_TCP_Master_Cyclic", "10001"}}},
    });
    // Port 10000 is refused while 0, 502, 10001 and 65535 pass. The gap is part of the rule and
    // would be lost if the test became a plain range from 0 to 65535.
    expectCases(7, {
        {549, {{"Modbus_TCP_Slave_IP4", "256"}}},
        {550, {{"Modbus_TCP_Slave_SM1", "256"}}},
        {kPasses, {{"Modbus_TCP_Slave_GAT2", "x"}}},
        {555, {{"Modbus_TCP_Slave_EN_GAT", "1"}, {"Modbus_TCP_Slave_GAT2", "x"}}},
        {kPasses, {{"Modbus_TCP_Slave_Port", "0"}}},
        {kPasses, {{"Modbus_TCP_Slave_Port", "10001"}}},
        {kPasses, {{"Modbus_TCP_Slave_Port", "65535"}}},
        {558, {{"Modbus_TCP_Slave_Port", "10000"}}},
        {558, {{"Modbus_TCP_Slave_Port", "65536"}}},
        {558, {{"Modbus_TCP_Slave_Port", ""}}},
    });
}

TEST_F(ParGenChecksTest, BacnetMaster)
{
    // The IP rows rely on the first product code being the IP one, since check() puts it in
    // unasked. With another code in front they would run against the MS/TP fields and fail for a
    // confusing reason, so the test stops here instead.
    ASSERT_EQ(productCodes(205).value(0), QStringLiteral("QXH205-IP-B2"));
    // As an edit it is applied after the default product code and replaces it, which moves the
    // checks from the IP fields to the serial ones.
    const Edit mstp = {"Select_Product_Code", "QXH205-MSTP-B2"};
    // The I-Am interval is either 0, as in the valid values, or 60 to 3600; 1 and 59 fall into the
    // gap between. A device name with a trailing blank is refused, so it is not trimmed first. The
    // device instance ends at 4194303, which is 2 to the power of 22, less 1. The last row breaks
    // two serial fields and gets the fault of the MAC address, the earlier one.
    expectCases(205, {
        {1006, {{"BACnet_Master_IP1", "256"}}},
        {1013, {{"BACnet_Master_SM4", "256"}}},
        {kPasses, {{"BACnet_Master_GAT1", "256"}}},
        {1014, {{"BACnet_Master_EN_GAT", "1"}, {"BACnet_Master_GAT1", "256"}}},
        {kPasses, {{"BACnet_Master_Port", "0"}}},
        {kPasses, {{"BACnet_Master_Port", "10001"}}},
        {1018, {{"BACnet_Master_Port", "10000"}}},
        {1018, {{"BACnet_Master_Port", "65536"}}},
        {kPasses, {{"BACnet_Master_IP_Device_Name", ""}}},
        {kPasses, {{"BACnet_Master_IP_Device_Name", "Plant7"}}},
        {1019, {{"BACnet_Master_IP_Device_Name", "device-1"}}},
        {1019, {{"BACnet_Master_IP_Device_Name", "device_1"}}},
        {1019, {{"BACnet_Master_IP_Device_Name", "device1 "}}},
        {kPasses, {{"BACnet_Master_Dev_Instance", "4194303"}}},
        {1020, {{"BACnet_Master_Dev_Instance", "4194304"}}},
        {kPasses, {{"BACnet_Master_TimeOut_Polling", "1000000000"}}},
        {1021, {{"BACnet_Master_TimeOut_Polling", "1000000001"}}},
        {kPasses, {{"BACnet_Master_Send_IAm", "60"}}},
        {kPasses, {{"BACnet_Master_Send_IAm", "3600"}}},
        {1022, {{"BACnet_Master_Send_IAm", "59"}}},
        {1022, {{"BACnet_Master_Send_IAm", "3601"}}},
        {1022, {{"BACnet_Master_Send_IAm", "1"}}},
        {1022, {{"BACnet_Master_Send_IAm", ""}}},
        // BACnet/IP leaves the MS/TP fields alone.
        {kPasses, {{"BACnet_Master_Ser_MAC_Address", "128"}, {"BACnet_Master_Ser_Device_Name", "-"}}},
        // BACnet MS/TP leaves the IP fields alone.
        {kPasses, {mstp, {"BACnet_Master_IP1", "256"}, {"BACnet_Master_Port", "10000"},
                   {"BACnet_Master_IP_Device_Name", "a-b"}, {"BACnet_Master_Send_IAm", "59"}}},
        {1023, {mstp, {"BACnet_Master_Ser_Device_Name", "a b"}}},
        {kPasses, {mstp, {"BACnet_Master_Ser_Device_Name", ""}}},
        {kPasses, {mstp, {"BACnet_Master_Ser_MAC_Address", "127"}}},
        {1024, {mstp, {"BACnet_Master_Ser_MAC_Address", "128"}}},
        {kPasses, {mstp, {"BACnet_Master_Ser_Max_Master", "127"}}},
        {1025, {mstp, {"BACnet_Master_Ser_Max_Master", "0"}}},
        {kPasses, {mstp, {"BACnet_Master_Ser_Max_Info_Frames", "100"}}},
        {1026, {mstp, {"BACnet_Master_Ser_Max_Info_Frames", "101"}}},
        {1026, {mstp, {"BACnet_Master_Ser_Max_Info_Frames", "0"}}},
        {1027, {mstp, {"BACnet_Master_Ser_Dev_Instance", "4194304"}}},
        {1024, {mstp, {"BACnet_Master_Ser_MAC_Address", "-1"}, {"BACnet_Master_Ser_Max_Master", "0"}}},
    });
    // Type 8 has no product codes, so its BACnet is MS/TP.
    expectCases(8, {
        {kPasses, {{"BACnet_Master_Port", "10000"}}},
        {1025, {{"BACnet_Master_Ser_Max_Master", "128"}}},
    });
}

TEST_F(ParGenChecksTest, BacnetSlave)
{
    const Edit mstp = {"Select_Product_Code", "QXH106-MSTP-B2"};
    // The port rule is not the master's: here 10001 is refused as well as 10000, whereas the
    // master accepts 10001. Keep the two apart when changing either. The network number of the
    // MS/TP variant runs from 1 to 65534, and both neighbours of that range are tested.
    expectCases(106, {
        {847, {{"BACnet_IP2", "256"}}},
        {850, {{"BACnet_SM1", "256"}}},
        {857, {{"BACnet_EN_GAT", "1"}, {"BACnet_GAT4", "256"}}},
        {kPasses, {{"BACnet_PORT", "0"}}},
        {858, {{"BACnet_PORT", "10000"}}},
        {858, {{"BACnet_PORT", "10001"}}},
        {858, {{"BACnet_PORT", "65536"}}},
        {859, {{"BACnet_NAME_STA", "name.1"}}},
        {kPasses, {{"BACnet_NAME_STA", ""}}},
        {kPasses, {{"BACnet_DEV_IDE", "4194303"}}},
        {860, {{"BACnet_DEV_IDE", "4194304"}}},
        {kPasses, {mstp, {"BACnet_IP2", "256"}, {"BACnet_PORT", "10001"}}},
        {861, {mstp, {"BACnet_Ser_NAME_STA", "é"}}},
        {862, {mstp, {"BACnet_Ser_ID", "128"}}},
        {863, {mstp, {"BACnet_Ser_Max_Master", "128"}}},
        {864, {mstp, {"BACnet_Ser_Max_Info_Frames", "0"}}},
        {865, {mstp, {"BACnet_Ser_DEV_IDE", "4194304"}}},
        {kPasses, {mstp, {"BACnet_Ser_Network", "65534"}}},
        {866, {mstp, {"BACnet_Ser_Network", "65535"}}},
        {866, {mstp, {"BACnet_Ser_Network", "0"}}},
    });
}

TEST_F(ParGenChecksTest, ProfinetDevice)
{
    const Edit diagnostic = {"PROFINET_ENABLE_DIAGNOSTIC", "1"};
    // Rows whose result must not depend on which optional fields are shown, so they run once with
    // both hidden and once with both shown. They leave the port at 2000 and the diagnostic box
    // clear, so neither field can interfere. In the last row both byte counts are broken and the
    // input count is reported.
    const std::vector<Case> alwaysChecked = {
        {752, {{"PROFINET_IP4", "256"}}},
        {753, {{"PROFINET_SM1", "256"}}},
        {kPasses, {{"PROFINET_GAT1", "256"}}},
        {758, {{"PROFINET_EN_GAT", "1"}, {"PROFINET_GAT2", "256"}}},
        {kPasses, {{"PROFINET_NB_IN", "0"}, {"PROFINET_NB_OUT", "0"}}},
        {762, {{"PROFINET_NB_IN", "1439"}}},
        {763, {{"PROFINET_NB_OUT", ""}}},
        {762, {{"PROFINET_NB_IN", "-1"}, {"PROFINET_NB_OUT", "-1"}}},
    };
    // Both fields hidden.
    expectCases(23, alwaysChecked);
    // Port 0 and an address above the limit are both refused further down, once the fields are
    // shown. Hidden, they pass, even with the diagnostic box ticked.
    expectCases(23, {
        {kPasses, {{"PROFINET_PORT", "0"}}},
        {kPasses, {diagnostic, {"PROFINET_DIAGNOSTIC_ADDRESS", "9999"}}},
    });

    // From here on the calls run with both fields shown, until the flags are changed again near
    // the end.
    tunnelPortShown = true;
    diagnosticShown = true;
    expectCases(23, alwaysChecked);
    // Ports 34962 to 34964 are refused as a block, with 34961 and 34965 passing on either side; 0,
    // 10000 and 10001 are refused too. The highest diagnostic address follows from the output
    // bytes: 1438 - 8 = 1430 passes and 1431 does not. With 8 output bytes only address 0 is left,
    // and with 4 the limit is -4, so even 0 fails. The input bytes play no part. An output count
    // that is itself wrong is reported before the address.
    expectCases(23, {
        {kPasses, {{"PROFINET_PORT", "1"}}},
        {kPasses, {{"PROFINET_PORT", "65535"}}},
        {kPasses, {{"PROFINET_PORT", "5000"}}},
        {kPasses, {{"PROFINET_PORT", "34961"}}},
        {kPasses, {{"PROFINET_PORT", "34965"}}},
        {761, {{"PROFINET_PORT", "0"}}},
        {761, {{"PROFINET_PORT", "34962"}}},
        {761, {{"PROFINET_PORT", "34963"}}},
        {761, {{"PROFINET_PORT", "34964"}}},
        {761, {{"PROFINET_PORT", "10000"}}},
        {761, {{"PROFINET_PORT", "10001"}}},
        {761, {{"PROFINET_PORT", "65536"}}},
        {761, {{"PROFINET_PORT", "0"}, {"PROFINET_NB_IN", "x"}}},
        // The diagnostic address counts only while ticked, up to the output bytes less 8.
        {kPasses, {{"PROFINET_DIAGNOSTIC_ADDRESS", "9999"}}},
        {kPasses, {diagnostic, {"PROFINET_DIAGNOSTIC_ADDRESS", "1430"}}},
        {764, {diagnostic, {"PROFINET_DIAGNOSTIC_ADDRESS", "1431"}}},
        {764, {diagnostic, {"PROFINET_DIAGNOSTIC_ADDRESS", "-1"}}},
        {kPasses, {diagnostic, {"PROFINET_NB_IN", "4"}, {"PROFINET_DIAGNOSTIC_ADDRESS", "1430"}}},
        {kPasses, {diagnostic, {"PROFINET_NB_OUT", "8"}, {"PROFINET_DIAGNOSTIC_ADDRESS", "0"}}},
        {764, {diagnostic, {"PROFINET_NB_OUT", "4"}, {"PROFINET_DIAGNOSTIC_ADDRESS", "0"}}},
        {763, {diagnostic, {"PROFINET_NB_OUT", "1439"}, {"PROFINET_DIAGNOSTIC_ADDRESS", "x"}}},
    });
    // Each field on its own.
    tunnelPortShown = false;
    // Port hidden, diagnostic shown: port 0 passes again while 1431 still fails, so neither flag
    // drags the other along.
    expectCases(23, {
        {kPasses, {{"PROFINET_PORT", "0"}}},
        {764, {diagnostic, {"PROFINET_DIAGNOSTIC_ADDRESS", "1431"}}},
    });
    tunnelPortShown = true;
    diagnosticShown = false;
    // The reverse setting: port 0 fails again, and the ticked diagnostic address is ignored.
    expectCases(23, {
        {761, {{"PROFINET_PORT", "0"}}},
        {kPasses, {diagnostic, {"PROFINET_DIAGNOSTIC_ADDRESS", "1431"}}},
    });
}

TEST_F(ParGenChecksTest, ProfinetController)
{
    // An empty name has its own id, 788, while a single blank gives 789 for a wrong character. So
    // the name is not trimmed, unlike the host name of an interface. A capital letter is refused
    // as well. The last row shows that the address is checked before the name.
    expectCases(27, {
        {776, {{"PROFINET_Master_IP1", "256"}}},
        {783, {{"PROFINET_Master_SM4", "256"}}},
        {kPasses, {{"PROFINET_Master_GAT4", "256"}}},
        {787, {{"PROFINET_Master_EN_GAT", "1"}, {"PROFINET_Master_GAT4", "256"}}},
        {kPasses, {{"PROFINET_Master_NAME_STA", "plc-1.line2"}}},
        {788, {{"PROFINET_Master_NAME_STA", ""}}},
        {789, {{"PROFINET_Master_NAME_STA", " "}}},
        {789, {{"PROFINET_Master_NAME_STA", "plc 1"}}},
        {789, {{"PROFINET_Master_NAME_STA", "plc_1"}}},
        {789, {{"PROFINET_Master_NAME_STA", "Plc1"}}},
        {776, {{"PROFINET_Master_IP1", "256"}, {"PROFINET_Master_NAME_STA", ""}}},
    });
}

TEST_F(ParGenChecksTest, MbusUnit)
{
    // The upper limits 65535, 255 and 5000 share one passing row, because a pass needs all three
    // to be accepted. The refusals need a row each, since only the first fault would show. The
    // last row puts the gateway ahead of the meter fields.
    expectCases(400, {
        {917, {{"Ethernet_IP1", "256"}}},
        {924, {{"Ethernet_SM4", "256"}}},
        {kPasses, {{"Ethernet_GAT1", "256"}}},
        {925, {{"Ethernet_EN_GAT", "1"}, {"Ethernet_GAT1", "256"}}},
        {kPasses, {{"Meter_Req_Delay", "65535"}, {"Meter_NS_Error_Code", "255"},
                   {"Meter_Extention_TimeOut", "5000"}}},
        {931, {{"Meter_Req_Delay", "65536"}}},
        {932, {{"Meter_NS_Error_Code", "256"}}},
        {933, {{"Meter_Extention_TimeOut", "5001"}}},
        {933, {{"Meter_Extention_TimeOut", "-1"}}},
        {925, {{"Ethernet_EN_GAT", "1"}, {"Ethernet_GAT1", "256"}, {"Meter_Req_Delay", "x"}}},
    });
}

// An address that no check tests while its box is not ticked may be left wholly empty, not partly; the message names
// the row as the window shows it.
TEST_F(ParGenChecksTest, AnAddressIsWholeOrEmptyTickedOrNot)
{
    // The end of the message is the same for every address; the comparison below puts "Error " and
    // the name of the row in front of it.
    const char *const incomplete = " is incomplete: fill in all four bytes, or leave all four empty";
    // These cases compare the wording, because the id does not tell which address is meant: the
    // groups test expects 1036 for the primary and the secondary DNS server alike.
    const struct {
        int type;
        Edits edits;
        const char *row;  // as the message names it; nullptr when every check passes
    } cases[] = {
        {0, {{"Ethernet_Interfaces_Eth0_DNS1..4", "5..."}}, "Ethernet Interfaces!! (Ethernet 0) DNS"},
        {0, {{"Ethernet_Interfaces_Eth0_GAT3", ""}}, "Ethernet Interfaces!! (Ethernet 0) Gateway"},
        {0, {{"Ethernet_Interfaces_Eth1_GAT1", " "}}, "Ethernet Interfaces!! (Ethernet 1) Gateway"},
        {0, {{"Ethernet_Interfaces_Eth1_DNS1..4", "..8.8"}}, "Ethernet Interfaces!! (Ethernet 1) DNS"},
        {205, {{"Eth_Conn_Primary_DNS1..4", "8.8.8."}}, "Ethernet Connection!! Primary DNS"},
        {205, {{"Eth_Conn_Secondary_DNS2", ""}}, "Ethernet Connection!! Secondary DNS"},
        {205, {{"BACnet_Master_GAT1..4", "192.168.."}}, "BACnet Master!! Gateway"},
        {6, {{"Modbus_TCP_Master_GAT4", ""}}, "Modbus TCP Master!! Gateway"},
        {7, {{"Modbus_TCP_Slave_GAT4", ""}}, "Modbus TCP Slave!! Gateway"},
        {9, {{"Select_Product_Code", "QXH-IP-B2"}, {"BACnet_GAT4", ""}}, "BACnet Slave!! Gateway"},
        {23, {{"PROFINET_GAT4", ""}}, "PROFINET!! Gateway"},
        {27, {{"PROFINET_Master_GAT4", ""}}, "PROFINET Master!! Gateway"},
        {400, {{"Ethernet_GAT4", ""}}, "Ethernet!! Gateway"},
        // The row is checked in its place, before the second interface.
        {0, {{"Ethernet_Interfaces_Eth0_DNS4", ""}, {"Ethernet_Interfaces_Eth1_IP1", "256"}},
         "Ethernet Interfaces!! (Ethernet 0) DNS"},
        // Wholly empty, or only blanks, it passes.
        {0, {{"Ethernet_Interfaces_Eth0_DNS1..4", "..."}, {"Ethernet_Interfaces_Eth0_GAT1..4", " . .\t. "}}, nullptr},
        {205, {{"Eth_Conn_Primary_DNS1..4", "..."}, {"BACnet_Master_GAT1..4", "..."}}, nullptr},
        // A row the window hides is not checked.
        {0, {{"Ethernet_Interfaces_Eth0_En_DHCP", "1"}, {"Ethernet_Interfaces_Eth0_DNS4", ""}}, nullptr},
        {0, {{"Ethernet_Interfaces_Configuration", "Single Ethernet Interface"}, {"Ethernet_Interfaces_Eth1_GAT4", ""}},
         nullptr},
        {205, {{"Select_Product_Code", "QXH205-MSTP-B2"}, {"BACnet_Master_GAT4", ""}}, nullptr},
        {0, {{"Eth_Conn_Primary_DNS4", ""}}, nullptr},
    };
    // An address whose box is clear is held to less than a ticked one. Elsewhere in these tests a
    // gateway octet of 256 passes while unticked, since only completeness is asked of it; one
    // empty octet among filled ones is what fails here.
    for (const auto &c : cases) {
        const std::optional<ParGenFault> fault = check(c.type, c.edits);
        if (!c.row) {
            EXPECT_FALSE(fault) << "type " << c.type << ": " << describe(c.edits);
            continue;
        }
        // Stops the test when no fault came back, because the next statement reads fault->text and
        // an empty optional must not be dereferenced.
        ASSERT_TRUE(fault) << "type " << c.type << ": " << describe(c.edits);
        EXPECT_EQ(fault->text, QStringLiteral("Error ") + QString::fromLatin1(c.row) + QString::fromLatin1(incomplete))
            << "type " << c.type << ": " << describe(c.edits);
    }
}

// Each group breaks for exactly the models that check it.
TEST_F(ParGenChecksTest, GroupsRunForTheirModelsOnly)
{
    // Both ends are included. Numbers that belong to no model do no harm, since the list is only
    // searched for the types productTypes() returns.
    const auto range = [](int first, int last) {
        std::vector<int> types;
        for (int type = first; type <= last; ++type)
            types.push_back(type);
        return types;
    };
    struct Group {
        Edits edits;
        int textId;
        // The models that must report textId; an empty list means every model.
        std::vector<int> types;
    };
    // The BACnet rows bring their own product code, so that one row fits all its models, type 8
    // without codes included, and settles whether the IP or the MS/TP fields are read. Some groups
    // appear twice because of type 300: it checks the PROFINET fields and the DNS servers only
    // once "PROFINET Slave" is chosen, so it is in the second list and not in the first.
    const Group groups[] = {
        {{{"Ethernet_Interfaces_Eth0_IP1", "256"}}, 489, {}},
        {{{"Ethernet_Interfaces_Eth1_IP1", "256"}}, 506, {}},
        {{{"MQTT_Broker_Port", ""}}, 523, range(0, 27)},
        {{{"HTTP_REST_En_User_Pass", "1"}}, 842, range(100, 199)},
        {{{"HTTP_REST_Client_En_Diagnostic", "1"}}, 873, range(200, 299)},
        {{{"SandBox_Public_SSH_Key", ""}}, 903, {300}},
        {{{"ModbusM_TIMEOUT", ""}}, 963, {4, 101, 201}},
        {{{"MODBUS_SLAVE_IDDEVICE", ""}}, 948, {5, 102, 202}},
        {{{"Modbus_TCP_Master_TimeOut", ""}}, 823, {6, 103}},
        {{{"Modbus_TCP_Slave_Port", ""}}, 558, {7, 104}},
        {{{"Select_Product_Code", "QXH-IP-B2"}, {"BACnet_Master_Port", ""}}, 1018, {8, 105, 205}},
        {{{"Select_Product_Code", "QXH-MSTP-B2"}, {"BACnet_Master_Ser_MAC_Address", ""}}, 1024, {8, 105, 205}},
        {{{"Select_Product_Code", "QXH-IP-B2"}, {"BACnet_PORT", ""}}, 858, {9, 106}},
        {{{"Select_Product_Code", "QXH-MSTP-B2"}, {"BACnet_Ser_Network", ""}}, 866, {9, 106}},
        {{{"PROFINET_NB_IN", ""}}, 762, {23, 122, 222}},
        {{{"Select_Protocol_Name", "PROFINET Slave"}, {"PROFINET_NB_IN", ""}}, 762, {23, 122, 222, 300}},
        {{{"PROFINET_Master_NAME_STA", ""}}, 788, {27, 121}},
        {{{"Select_Protocol_Name", "MQTT Broker"}, {"MQTT_Broker2_Port", ""}}, 523, {300}},
        {{{"Ethernet_IP1", "256"}}, 917, {400}},
        {{{"Meter_Req_Delay", ""}}, 931, {400}},
        {{{"Eth_Conn_Primary_DNS1", ""}}, 1036, {6, 7, 8, 9, 23, 27, 103, 104, 105, 106, 121, 122, 205, 222, 400}},
        {{{"Select_Protocol_Name", "PROFINET Slave"}, {"Eth_Conn_Secondary_DNS4", ""}},
         1036,
         {6, 7, 8, 9, 23, 27, 103, 104, 105, 106, 121, 122, 205, 222, 300, 400}},
    };
    for (const Group &group : groups) {
        // Every group meets every model, which tests both directions: the listed models must
        // report the id, and the others must pass with the same broken values. A model added to
        // productTypes() is picked up by itself and must then be entered in the lists of the
        // groups that check it.
        for (int type : productTypes()) {
            const bool checked = group.types.empty()
                || std::find(group.types.begin(), group.types.end(), type) != group.types.end();
            EXPECT_EQ(faultId(type, group.edits), checked ? group.textId : kPasses)
                << "type " << type << ": " << describe(group.edits);
        }
    }
}

// Everything broken at once: each OK shows the next fault once the one before is mended.
TEST_F(ParGenChecksTest, FirstFaultWins)
{
    struct Walk {
        int type;
        Edits fixed;  // part of the setting, never mended
        // Listed in the order the checks run, which is what the walk proves. The edits of one
        // entry must not switch off a check that a later entry waits for: DHCP on the second
        // interface, for example, would hide a gateway or DNS fault of that interface listed after
        // it.
        std::vector<Case> faults;
    };
    const Walk walks[] = {
        {7,
         {},
         {
             {489, {{"Ethernet_Interfaces_Eth0_IP1", "256"}}},
             {496, {{"Ethernet_Interfaces_Eth0_SM4", "256"}}},
             {501, {{"Ethernet_Interfaces_Eth0_En_DNS", "1"}, {"Ethernet_Interfaces_Eth0_DNS1", "256"}}},
             {507, {{"Ethernet_Interfaces_Eth1_IP2", "x"}}},
             {522, {{"Ethernet_Interfaces_Eth1_En_DHCP", "1"}, {"Ethernet_Interfaces_Eth1_HostName", ""}}},
             {523, {{"MQTT_Broker_Port", "65536"}}},
             {765, {{"MQTT_Broker_CA_Certificate", "ca.pem"}}},
             {524, {{"MQTT_Broker_Client_Persistence", "-1"}}},
             {546, {{"Modbus_TCP_Slave_IP1", "256"}}},
             {550, {{"Modbus_TCP_Slave_SM1", "256"}}},
             {558, {{"Modbus_TCP_Slave_Port", "10000"}}},
         }},
        {106,
         {{"Select_Product_Code", "QXH106-MSTP-B2"}},
         {
             {766, {{"Ethernet_Interfaces_Eth0_En_GAT", "1"}, {"Ethernet_Interfaces_Eth0_GAT1..4", "10.0.0.1"}}},
             {842, {{"HTTP_REST_En_User_Pass", "1"}}},
             {844, {{"HTTP_REST_Use_Custom_Cert", "1"}}},
             {861, {{"BACnet_Ser_NAME_STA", "a-b"}}},
             {866, {{"BACnet_Ser_Network", "0"}}},
         }},
        {300,
         {{"Select_Protocol_Name", "PROFINET Slave"}},
         {
             {903, {{"SandBox_Public_SSH_Key", ""}}},
             {749, {{"PROFINET_IP1", "256"}}},
             {757, {{"PROFINET_EN_GAT", "1"}, {"PROFINET_GAT1", "256"}}},
             {762, {{"PROFINET_NB_IN", "1439"}}},
             {763, {{"PROFINET_NB_OUT", "1439"}}},
         }},
    };
    for (const Walk &walk : walks) {
        // mended counts the faults already out of the way and runs one step past the last of them.
        // Type 7 has eleven: 0 expects 489, 1 expects 496, and 11 leaves nothing broken and
        // expects a pass.
        for (std::size_t mended = 0; mended <= walk.faults.size(); ++mended) {
            // A fault is mended by leaving its edits out, since check() starts from the valid
            // values each time. Only the fixed part is present in every round.
            Edits edits = walk.fixed;
            for (std::size_t i = mended; i < walk.faults.size(); ++i)
                edits.insert(edits.end(), walk.faults[i].edits.begin(), walk.faults[i].edits.end());
            // The size is compared first, because faults[mended] would lie past the end in the
            // last round.
            const int expected = mended < walk.faults.size() ? walk.faults[mended].textId : kPasses;
            EXPECT_EQ(faultId(walk.type, edits), expected) << "type " << walk.type << ": " << describe(edits);
        }
    }
}

TEST_F(ParGenChecksTest, MessagesComeFromTheTextTableWithTheirBound)
{
    struct Message {
        int type;
        Edits edits;
        int textId;
        const char *text;
    };
    tunnelPortShown = true;
    // Without this flag the two rows for fault 764 would find no fault at all.
    diagnosticShown = true;
    // The limit in the diagnostic message is worked out from the output bytes: 100 - 8 = 92, so 93
    // is refused. With 4 bytes the message prints the negative limit, -4, as it is; the address
    // refused there is the 0 of the valid values.
    const Message messages[] = {
        {0, {{"Ethernet_Interfaces_Eth0_IP2", "256"}}, 490,
         "Error Ethernet Interfaces!! (Ethernet 0) IP Address 2 must be between 0 and 255"},
        {23, {{"PROFINET_NB_IN", "1439"}}, 762, "Error PROFINET!! Number Bytes Input must be between 0 and 1438"},
        {23, {{"PROFINET_NB_OUT", "1439"}}, 763, "Error PROFINET!! Number Bytes Output must be between 0 and 1438"},
        {23, {{"PROFINET_ENABLE_DIAGNOSTIC", "1"}, {"PROFINET_NB_OUT", "4"}}, 764,
         "Error PROFINET!! Diagnosis Address must be between 0 and -4"},
        {23, {{"PROFINET_ENABLE_DIAGNOSTIC", "1"}, {"PROFINET_NB_OUT", "100"}, {"PROFINET_DIAGNOSTIC_ADDRESS", "93"}},
         764, "Error PROFINET!! Diagnosis Address must be between 0 and 92"},
        {200, {{"HTTP_REST_Client_En_Diagnostic", "1"}}, 873,
         "Error HTTP/REST Client!! Diagnostic Position must be between 0 and 1438"},
        {300, {{"SandBox_Public_SSH_Key", " "}}, 903,
         "Error SandBox!! Public SSH key cannot be empty, use the Generate New SSH Keys to generete them"},
        {27, {{"PROFINET_Master_NAME_STA", "A"}}, 789,
         "Error PROFINET Master!! Name of Station must be used only \"0\"..\"9\", \"a\"..\"z\", \"-\" and \".\" "
         "characters"},
    };
    for (const Message &m : messages) {
        const std::optional<ParGenFault> fault = check(m.type, m.edits);
        // Ends the test when there is no fault to read and prints the id that was expected.
        ASSERT_TRUE(fault) << m.textId;
        EXPECT_EQ(fault->textId, m.textId);
        EXPECT_EQ(fault->text, QString::fromUtf8(m.text));
    }

    // A language's text is read when the check fails, and only "%d" takes the bound.
    st.Lang_Strings.setText(523, QStringLiteral("Porta errata"));
    // The text holds a "%d" and a bare percent sign. Only the first is replaced, which gives
    // "0..1438 (100%)", so the text must not be handed to a printf-style formatter, which would
    // treat the second as a conversion too.
    st.Lang_Strings.setText(762, QStringLiteral("Byte d'ingresso: 0..%d (100%)"));
    // The default wording of 903 shows no number, yet a "%d" placed in its text is filled in all
    // the same, with 1438.
    st.Lang_Strings.setText(903, QStringLiteral("Chiave SSH mancante (%d)"));
    // value_or turns a missing fault into one with empty text, so the comparison fails in the
    // normal way and no empty optional is read.
    EXPECT_EQ(check(0, {{"MQTT_Broker_Port", "x"}}).value_or(ParGenFault{}).text, QStringLiteral("Porta errata"));
    EXPECT_EQ(check(23, {{"PROFINET_NB_IN", "x"}}).value_or(ParGenFault{}).text,
              QStringLiteral("Byte d'ingresso: 0..1438 (100%)"));
    EXPECT_EQ(check(300, {{"SandBox_Public_SSH_Key", ""}}).value_or(ParGenFault{}).text,
              QStringLiteral("Chiave SSH mancante (1438)"));
}

// A new project can be confirmed as it starts, except that the programmable unit needs its SSH key made first.
TEST_F(ParGenChecksTest, NewProjectOfEveryModelPasses)
{
    for (int type : productTypes()) {
        // The values come from fillNewProject and not from validValues(), which ties the defaults
        // of a new project to the limits of the checks: a change on either side can break this
        // test.
        ParGenValues values;
        fillNewProject(values, type, st.Settings);
        // Both fields count as shown, so the defaults for the port and the diagnostic address are
        // tested as well for the models that check them.
        const std::optional<ParGenFault> fault = checkParGen(values, {type, true, true});
        // Type 300 must fail with exactly 903. A pass or an earlier fault would be as wrong there
        // as any fault is for the other models.
        EXPECT_EQ(fault ? fault->textId : kPasses, type == 300 ? 903 : kPasses) << type;
    }
}
