/*
 * Builds network.json, vpn.json, SandBox.json and webserver.json from the settings in ParGen.xml.
 * For the first two, the project is read into one TNetwork, or fixed defaults are used when the
 * file does not exist, and both texts are written from that same value so that their interface
 * names agree. The port, SIM and address writers each emit a whole JSON value, so their caller
 * must write the member name, or open the array, first. Finished texts go to the run's
 * PendingFiles; nothing here saves them to disk.
 */
#include "output/NetworkFiles.h"

#include <utility>

#include <QByteArray>
#include <QDir>
#include <QStringList>

#include "common/CertificateText.h"
#include "common/JsonWriter.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "common/Text.h"
#include "params/ProductCodes.h"

namespace {

// One Ethernet port.
struct TEthernet {
    bool EnDHCP = false;
    QString IP; // dotted address
    QString SM; // dotted mask
    bool EnDNS = false;
    // Stays empty unless EnDNS is set, because readPort reads the DNS keys only then; GAT follows
    // EnGAT in the same way.
    QString DNS;
    bool EnGAT = false;
    QString GAT;
    // Read for every port, but written only with DHCP on.
    QString HostName;
};

// One SIM of the mobile modem: the card or the eSIM.
struct TSimStruct {
    bool EnabledSim = false;
    QString Pin;
    QString APN;
    QString User;
    QString Password;
    // Filled for both SIMs, though writeModem uses only the card's value.
    QString NetMode = QStringLiteral("all"); // or "lte_only"
};

// Associate_Interface holds the project's own text, such as "Ethernet 1", not a system interface
// name; writeVpn turns it into "eth0" or "eth1".
struct TVPNStruct {
    bool Enable_VPN = false;
    QString Associate_Interface;
};

// The settings behind network.json and vpn.json.
struct TNetwork {
    int Interface_Conf = 0; // 0 separate Ethernet interfaces, 1 one bridge over both ports
    TEthernet Eth0;
    TEthernet Eth1;
    QString Ntp_Server;
    // Also gates the eSIM: its keys are read only when both SimPresent and eSimPresent are true.
    bool SimPresent = false; // the options of the product code
    TSimStruct Sim;
    bool eSimPresent = false;
    TSimStruct eSim;
    bool VPNPresent = false;
    TVPNStruct VPN;

    // The modem's interface is up while the product has the modem and one of its SIMs is enabled.
    bool cellularActive() const { return SimPresent && (Sim.EnabledSim || eSim.EnabledSim); }
};

QString binFile(const QString &name)
{
    return QDir(state().Project_Dir).filePath(QStringLiteral("bin/") + name);
}

// 0 for the separate-interfaces text, in any letter case and with blanks around it; 1 (one bridged interface) for
// every other text, the empty one included.
int Conv_Interface_Mode(const QString &text)
{
    return trimText(text).toUpper() == u"SEPARATE ETHERNET INTERFACES" ? 0 : 1;
}

// A project without ParGen.xml. The DNS and gateway addresses are left empty, as both are off.
TNetwork Init_Network()
{
    TNetwork network;
    network.Interface_Conf = 1;
    network.Eth0.IP = QStringLiteral("192.168.2.206");
    network.Eth0.SM = QStringLiteral("255.255.255.0");
    network.Eth1.IP = QStringLiteral("192.168.2.207");
    network.Eth1.SM = QStringLiteral("255.255.255.0");
    network.Ntp_Server = state().Settings.defaultTimeServer;
    return network;
}

// An address stored as four keys (the name followed by 1 to 4), taken as stored; each missing part has its own
// default.
QString readAddress(const ProjectFileReader &parGen, const QByteArray &name, const QStringList &defaults)
{
    QStringList parts;
    // For port 0 the IP keys run from Ethernet_Interfaces_Eth0_IP1 to IP4. If only IP1 is stored,
    // as 10, the defaults 168, 0 and 10 fill the rest and the result is 10.168.0.10. A defaults
    // list shorter than four gives empty parts, not an out-of-range access.
    for (int i = 0; i < 4; ++i)
        parts.append(parGen.text((name + char('1' + i)).constData(), defaults.value(i)));
    return parts.join(u'.');
}

// The port is the character '0' or '1', not a number: it goes straight into the key names and the
// default host name. The last part keeps the default addresses of the two ports apart, .10 and
// .11.
TEthernet readPort(const ProjectFileReader &parGen, char port, const QString &lastPart)
{
    const QByteArray prefix = QByteArray("Ethernet_Interfaces_Eth") + port + '_';
    TEthernet eth;
    eth.EnDHCP = parGen.flag((prefix + "En_DHCP").constData());
    eth.IP = readAddress(
        parGen, prefix + "IP", {QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("0"), lastPart});
    eth.SM = readAddress(parGen, prefix + "SM",
        {QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("0")});
    eth.EnGAT = parGen.flag((prefix + "En_GAT").constData());
    if (eth.EnGAT) {
        eth.GAT = readAddress(parGen, prefix + "GAT",
            {QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("0"), QStringLiteral("1")});
    }
    eth.EnDNS = parGen.flag((prefix + "En_DNS").constData());
    if (eth.EnDNS)
        eth.DNS = readAddress(parGen, prefix + "DNS", state().Settings.defaultDnsServer.split(u'.'));
    eth.HostName = parGen.text((prefix + "HostName").constData(), QStringLiteral("Host_Eth") + QChar(port));
    return eth;
}

// The keys of a SIM: its switch, and the others named by the prefix followed by PIN, APN, USERNAME, PASSWORD and
// NETWORK_MODE.
TSimStruct readSim(const ProjectFileReader &parGen, const char *enableKey, const QByteArray &prefix)
{
    TSimStruct sim;
    sim.EnabledSim = parGen.flag(enableKey);
    sim.Pin = parGen.text((prefix + "PIN").constData());
    sim.APN = parGen.text((prefix + "APN").constData());
    sim.User = parGen.text((prefix + "USERNAME").constData());
    sim.Password = parGen.text((prefix + "PASSWORD").constData());
    // The match is exact, in letter case too, unlike the one in Conv_Interface_Mode; every other
    // text, or a missing key, leaves "all".
    if (parGen.text((prefix + "NETWORK_MODE").constData()) == u"4G Only")
        sim.NetMode = QStringLiteral("lte_only");
    return sim;
}

// The product code is decoded first because its options decide which keys count. SIM or VPN keys
// in the file of a product without that option are ignored, and the fields keep their defaults.
TNetwork Read_Network_ParGen(const ProjectFileReader &parGen)
{
    TNetwork network;
    const ProductOptions options = GetOptionsFormProductCode(parGen.text("Select_Product_Code"));
    network.SimPresent = options.modem;
    network.eSimPresent = options.eSIM;
    network.VPNPresent = options.vpn;
    network.Ntp_Server = parGen.text("NTP_Server_URL", state().Settings.defaultTimeServer);
    // A missing key takes the single-interface text, which converts to 1, the bridge.
    network.Interface_Conf = Conv_Interface_Mode(
        parGen.text("Ethernet_Interfaces_Configuration", QStringLiteral("Single Ethernet Interface")));
    network.Eth0 = readPort(parGen, '0', QStringLiteral("10"));
    network.Eth1 = readPort(parGen, '1', QStringLiteral("11"));
    if (network.SimPresent) {
        network.Sim = readSim(parGen, "GSM_GPRS_ENABLE_PHYSICAL_SIM", "GSM_GPRS_");
        if (network.eSimPresent)
            network.eSim = readSim(parGen, "GSM_GPRS_ENABLE_E_SIM", "GSM_GPRS_E_SIM_");
    }
    if (network.VPNPresent) {
        network.VPN.Enable_VPN = parGen.flag("VPN_Enable");
        network.VPN.Associate_Interface = parGen.text("VPN_Associated_Interface");
    }
    return network;
}

void writeAddress(JsonWriter &json, const QString &ip, const QString &sm)
{
    json.beginObject();
    json.name("ip").string(ip);
    json.name("sm").string(sm);
    json.endObject();
}

// The port's own address: its only address without DHCP, the one it falls back to without a lease with DHCP.
void writeAddresses(JsonWriter &json, const TEthernet &port)
{
    json.name("ip_addresses").beginArray();
    // With DHCP the array is still written, but empty.
    if (!port.EnDHCP)
        writeAddress(json, port.IP, port.SM);
    json.endArray();
    if (port.EnDHCP) {
        json.name("ip_if_no_lease");
        writeAddress(json, port.IP, port.SM);
    }
}

// "eth0" or "eth1" of separate interfaces.
void writeSeparatePort(JsonWriter &json, const TEthernet &port, int number, int gatewayMetric)
{
    json.beginObject();
    json.name("address_methods").beginArray().endArray();
    json.name("cellular").null();
    json.name("dhcp").boolean(port.EnDHCP);
    // A setting that is off is written as an empty string, so the member is present either way.
    json.name("dns").string(port.EnDNS ? port.DNS : QString());
    json.name("gateway").string(port.EnGAT ? port.GAT : QString());
    json.name("gateway_metric").integer(gatewayMetric);
    json.name("hostname").string(port.EnDHCP ? port.HostName : QString());
    json.name("if_name").string(number == 0 ? "eth0" : "eth1");
    writeAddresses(json, port);
    json.name("name").string(number == 0 ? "Ethernet 0" : "Ethernet 1");
    json.name("type").string("ethernet");
    json.endObject();
}

// "eth0-eth1", the bridge over both ports, set up as the first port.
void writeBridgedPorts(JsonWriter &json, const TEthernet &port, bool cellular)
{
    json.beginObject();
    // Only the bridge leaves this member out while the modem is down; a separate port writes it in
    // both cases.
    if (cellular)
        json.name("cellular").null();
    json.name("dhcp").boolean(port.EnDHCP);
    // With the modem up, the bridge's metric of 10 is above the modem's fixed 5, and the lower
    // metric is normally the preferred route. Without the modem the bridge has 5.
    json.name("gateway_metric").integer(cellular ? 10 : 5);
    json.name("hostname").string(port.EnDHCP ? port.HostName : QString());
    json.name("if_name").string("br0");
    json.name("dns").string(port.EnDNS ? port.DNS : QString());
    json.name("gateway").string(port.EnGAT ? port.GAT : QString());
    writeAddresses(json, port);
    json.name("name").string("Ethernet");
    json.name("type").string("ethernet");
    json.endObject();
}

void writeSim(JsonWriter &json, const char *type, const TSimStruct &sim)
{
    json.beginObject();
    json.name("type").string(type);
    json.name("apn").string(sim.APN);
    json.name("pin").string(sim.Pin);
    json.name("username").string(sim.User);
    json.name("password").string(sim.Password);
    json.endObject();
}

// "usb0", the modem. Its network mode is the card's, also while the eSIM is the active one.
void writeModem(JsonWriter &json, const TNetwork &network)
{
    json.beginObject();
    json.name("name").string("Cellular");
    json.name("type").string("cellular");
    json.name("if_name").string("usb0");
    json.name("ip_addresses").beginArray().endArray();
    json.name("ip_if_no_lease");
    writeAddress(json, QString(), QString());
    json.name("dhcp").boolean(true);
    json.name("hostname").string("");
    json.name("cellular").beginObject();
    // The number matches the order of the array below: 0 is the card, 1 the eSIM. The eSIM wins
    // when both are enabled. As writeNetwork calls this only with an active modem, 0 means that
    // the card is enabled.
    json.name("active_sim").integer(network.eSimPresent && network.eSim.EnabledSim ? 1 : 0);
    json.name("sim").beginArray();
    // The card's entry is written even when only the eSIM is enabled, which keeps the eSIM at
    // position 1.
    writeSim(json, "card", network.Sim);
    if (network.eSimPresent)
        writeSim(json, "esim", network.eSim);
    json.endArray();
    json.name("network_mode").string(network.Sim.NetMode);
    json.endObject();
    json.name("gateway_metric").integer(5);
    json.endObject();
}

// Goes by the product's modem option, not by an enabled SIM, so the name can be "Mobile Internet"
// while no "usb0" is written.
const char *combinationName(const TNetwork &network)
{
    if (network.SimPresent)
        return "Mobile Internet";
    return network.Interface_Conf == 0 ? "Separate Ethernet interfaces" : "Single Ethernet interface";
}

void writeNetwork(JsonWriter &json, const TNetwork &network)
{
    // Taken once, so that the Ethernet metrics and the presence of "usb0" follow the same
    // condition.
    const bool cellular = network.cellularActive();
    json.beginObject();
    json.name("interface_combination").beginObject();
    json.name("interfaces").beginObject();
    if (network.Interface_Conf == 0) {
        json.name("eth0");
        // Only eth0 steps back to 10 for an active modem; eth1 keeps 5.
        writeSeparatePort(json, network.Eth0, 0, cellular ? 10 : 5);
        json.name("eth1");
        writeSeparatePort(json, network.Eth1, 1, 5);
    } else {
        json.name("eth0-eth1");
        writeBridgedPorts(json, network.Eth0, cellular);
    }
    if (cellular) {
        json.name("usb0");
        writeModem(json, network);
    }
    json.endObject();
    json.name("name").string(combinationName(network));
    json.endObject();
    json.name("ntp_server").string(network.Ntp_Server);
    json.endObject();
}

// The LAN interface is "br0" without the VPN option, with bridged ports, or while the modem is
// active. Otherwise the project's text chooses, and anything but exactly "Ethernet 1", an empty
// text included, gives "eth0". For a product without the option the file is still written, with
// the VPN off.
void writeVpn(JsonWriter &json, const TNetwork &network)
{
    bool enabled = false;
    const char *lan = "br0";
    if (network.VPNPresent) {
        enabled = network.VPN.Enable_VPN;
        if (network.Interface_Conf == 0 && !network.cellularActive())
            lan = network.VPN.Associate_Interface == u"Ethernet 1" ? "eth1" : "eth0";
    }
    json.beginObject();
    json.name("vpn_enabled").boolean(enabled);
    json.name("vpn_lan_interface").string(lan);
    json.endObject();
}

struct WebserverCert {
    QString certificate;
    QString key;
};

// The converter's own certificate, which only the HTTP-server models (types 100-199) may replace.
WebserverCert Read_Webserver_ParGen(const ProjectFileReader &parGen)
{
    const int type = state().Product_Type;
    // The type is tested first, so a custom-certificate key in another model's project has no
    // effect. Both texts are then returned empty.
    if (type < 100 || type > 199 || !parGen.flag("HTTP_REST_Use_Custom_Cert"))
        return {};
    return {parGenCertificateText(parGen, QStringLiteral("HTTP_REST_TLS_Certificate")),
        parGenCertificateText(parGen, QStringLiteral("HTTP_REST_TLS_Key"))};
}

} // namespace

void Write_Network_Json(const ProjectFiles &files, PendingFiles &output)
{
    const ProjectFileReader &parGen = files.open(state().File_ParGen);
    const TNetwork network = parGen.exists() ? Read_Network_ParGen(parGen) : Init_Network();
    JsonWriter networkJson;
    writeNetwork(networkJson, network);
    // The writer is moved from here and must not be used again, so vpn.json gets its own.
    Save_Json_File(std::move(networkJson), binFile(QStringLiteral("network.json")), output);
    JsonWriter vpnJson;
    writeVpn(vpnJson, network);
    Save_Json_File(std::move(vpnJson), binFile(QStringLiteral("vpn.json")), output);
}

void Write_SandBox_Json(const ProjectFiles &files, PendingFiles &output)
{
    // Without ParGen.xml every key reads as missing: no key and no init script.
    const ProjectFileReader &parGen = files.open(state().File_ParGen);
    const QString key = parGen.text("SandBox_Public_SSH_Key");
    JsonWriter json;
    json.beginObject();
    // Without a stored key the member is left out altogether, while "run_init" is always written.
    if (!key.isEmpty())
        json.name("ssh_public_key").string(key);
    json.name("run_init").boolean(parGen.flag("SandBox_Init_Script"));
    json.endObject();
    Save_Json_File(std::move(json), binFile(QStringLiteral("SandBox.json")), output);
}

void Write_Webserver_Json(const ProjectFiles &files, PendingFiles &output)
{
    const WebserverCert cert = Read_Webserver_ParGen(files.open(state().File_ParGen));
    JsonWriter json;
    json.beginObject();
    // Without a custom certificate both members are written as empty strings.
    json.name("certificate").string(cert.certificate);
    json.name("key").string(cert.key);
    // The standard HTTPS and HTTP ports, fixed here and not read from the project.
    json.name("port").integer(443);
    json.name("insecure_port").integer(80);
    json.name("bind_local").boolean(false);
    json.endObject();
    Save_Json_File(std::move(json), binFile(QStringLiteral("webserver.json")), output);
}
