#include "output/NetworkFiles.h"

#include <utility>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFileReader.h"
#include "common/Text.h"
#include "common/Windows1252.h"
#include "output/JsonTree.h"
#include "params/ProductCodes.h"

namespace {

// One Ethernet port.
struct TEthernet {
    bool EnDHCP = false;
    QString IP; // dotted address
    QString SM; // dotted mask
    bool EnDNS = false;
    QString DNS;
    bool EnGAT = false;
    QString GAT;
    QString HostName;
};

// One SIM of the mobile modem: the card or the eSIM.
struct TSimStruct {
    bool EnabledSim = false;
    QString Pin;
    QString APN;
    QString User;
    QString Password;
    QString NetMode = QStringLiteral("all"); // or "lte_only"
};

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
    for (int i = 0; i < 4; ++i)
        parts.append(parGen.text((name + char('1' + i)).constData(), defaults.value(i)));
    return parts.join(u'.');
}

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
    if (parGen.text((prefix + "NETWORK_MODE").constData()) == u"4G Only")
        sim.NetMode = QStringLiteral("lte_only");
    return sim;
}

TNetwork Read_Network_ParGen(const ProjectFileReader &parGen)
{
    TNetwork network;
    const ProductOptions options = GetOptionsFormProductCode(parGen.text("Select_Product_Code"));
    network.SimPresent = options.modem;
    network.eSimPresent = options.eSIM;
    network.VPNPresent = options.vpn;
    network.Ntp_Server = parGen.text("NTP_Server_URL", state().Settings.defaultTimeServer);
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

JsonValue address(const QString &ip, const QString &sm)
{
    JsonValue object = JsonValue::object();
    object.add(QStringLiteral("ip"), JsonValue::string(ip));
    object.add(QStringLiteral("sm"), JsonValue::string(sm));
    return object;
}

// The port's own address: its only address without DHCP, the one it falls back to without a lease with DHCP.
void addAddresses(JsonValue &interface, const TEthernet &port)
{
    JsonValue addresses = JsonValue::array();
    if (!port.EnDHCP)
        addresses.append(address(port.IP, port.SM));
    interface.add(QStringLiteral("ip_addresses"), std::move(addresses));
    if (port.EnDHCP)
        interface.add(QStringLiteral("ip_if_no_lease"), address(port.IP, port.SM));
}

// "eth0" or "eth1" of separate interfaces.
JsonValue separatePort(const TEthernet &port, int number, int gatewayMetric)
{
    JsonValue interface = JsonValue::object();
    interface.add(QStringLiteral("address_methods"), JsonValue::array());
    interface.add(QStringLiteral("cellular"), JsonValue::null());
    interface.add(QStringLiteral("dhcp"), JsonValue::boolean(port.EnDHCP));
    interface.add(QStringLiteral("dns"), JsonValue::string(port.EnDNS ? port.DNS : QString()));
    interface.add(QStringLiteral("gateway"), JsonValue::string(port.EnGAT ? port.GAT : QString()));
    interface.add(QStringLiteral("gateway_metric"), JsonValue::integer(gatewayMetric));
    interface.add(QStringLiteral("hostname"), JsonValue::string(port.EnDHCP ? port.HostName : QString()));
    interface.add(QStringLiteral("if_name"), JsonValue::string(QStringLiteral("eth%1").arg(number)));
    addAddresses(interface, port);
    interface.add(QStringLiteral("name"), JsonValue::string(QStringLiteral("Ethernet %1").arg(number)));
    interface.add(QStringLiteral("type"), JsonValue::string(QStringLiteral("ethernet")));
    return interface;
}

// "eth0-eth1", the bridge over both ports, set up as the first port.
JsonValue bridgedPorts(const TEthernet &port, bool cellular)
{
    JsonValue interface = JsonValue::object();
    if (cellular)
        interface.add(QStringLiteral("cellular"), JsonValue::null());
    interface.add(QStringLiteral("dhcp"), JsonValue::boolean(port.EnDHCP));
    interface.add(QStringLiteral("gateway_metric"), JsonValue::integer(cellular ? 10 : 5));
    interface.add(QStringLiteral("hostname"), JsonValue::string(port.EnDHCP ? port.HostName : QString()));
    interface.add(QStringLiteral("if_name"), JsonValue::string(QStringLiteral("br0")));
    interface.add(QStringLiteral("dns"), JsonValue::string(port.EnDNS ? port.DNS : QString()));
    interface.add(QStringLiteral("gateway"), JsonValue::string(port.EnGAT ? port.GAT : QString()));
    addAddresses(interface, port);
    interface.add(QStringLiteral("name"), JsonValue::string(QStringLiteral("Ethernet")));
    interface.add(QStringLiteral("type"), JsonValue::string(QStringLiteral("ethernet")));
    return interface;
}

JsonValue simEntry(const QString &type, const TSimStruct &sim)
{
    JsonValue entry = JsonValue::object();
    entry.add(QStringLiteral("type"), JsonValue::string(type));
    entry.add(QStringLiteral("apn"), JsonValue::string(sim.APN));
    entry.add(QStringLiteral("pin"), JsonValue::string(sim.Pin));
    entry.add(QStringLiteral("username"), JsonValue::string(sim.User));
    entry.add(QStringLiteral("password"), JsonValue::string(sim.Password));
    return entry;
}

// "usb0", the modem. Its network mode is the card's, also while the eSIM is the active one.
JsonValue modem(const TNetwork &network)
{
    JsonValue cellular = JsonValue::object();
    cellular.add(
        QStringLiteral("active_sim"), JsonValue::integer(network.eSimPresent && network.eSim.EnabledSim ? 1 : 0));
    JsonValue sims = JsonValue::array();
    sims.append(simEntry(QStringLiteral("card"), network.Sim));
    if (network.eSimPresent)
        sims.append(simEntry(QStringLiteral("esim"), network.eSim));
    cellular.add(QStringLiteral("sim"), std::move(sims));
    cellular.add(QStringLiteral("network_mode"), JsonValue::string(network.Sim.NetMode));

    JsonValue interface = JsonValue::object();
    interface.add(QStringLiteral("name"), JsonValue::string(QStringLiteral("Cellular")));
    interface.add(QStringLiteral("type"), JsonValue::string(QStringLiteral("cellular")));
    interface.add(QStringLiteral("if_name"), JsonValue::string(QStringLiteral("usb0")));
    interface.add(QStringLiteral("ip_addresses"), JsonValue::array());
    interface.add(QStringLiteral("ip_if_no_lease"), address(QString(), QString()));
    interface.add(QStringLiteral("dhcp"), JsonValue::boolean(true));
    interface.add(QStringLiteral("hostname"), JsonValue::string(QString()));
    interface.add(QStringLiteral("cellular"), std::move(cellular));
    interface.add(QStringLiteral("gateway_metric"), JsonValue::integer(5));
    return interface;
}

QString combinationName(const TNetwork &network)
{
    if (network.SimPresent)
        return QStringLiteral("Mobile Internet");
    return network.Interface_Conf == 0 ? QStringLiteral("Separate Ethernet interfaces")
                                       : QStringLiteral("Single Ethernet interface");
}

JsonValue networkTree(const TNetwork &network)
{
    const bool cellular = network.cellularActive();
    JsonValue interfaces = JsonValue::object();
    if (network.Interface_Conf == 0) {
        interfaces.add(QStringLiteral("eth0"), separatePort(network.Eth0, 0, cellular ? 10 : 5));
        interfaces.add(QStringLiteral("eth1"), separatePort(network.Eth1, 1, 5));
    } else {
        interfaces.add(QStringLiteral("eth0-eth1"), bridgedPorts(network.Eth0, cellular));
    }
    if (cellular)
        interfaces.add(QStringLiteral("usb0"), modem(network));

    JsonValue combination = JsonValue::object();
    combination.add(QStringLiteral("interfaces"), std::move(interfaces));
    combination.add(QStringLiteral("name"), JsonValue::string(combinationName(network)));
    JsonValue root = JsonValue::object();
    root.add(QStringLiteral("interface_combination"), std::move(combination));
    root.add(QStringLiteral("ntp_server"), JsonValue::string(network.Ntp_Server));
    return root;
}

JsonValue vpnTree(const TNetwork &network)
{
    bool enabled = false;
    QString lan = QStringLiteral("br0");
    if (network.VPNPresent) {
        enabled = network.VPN.Enable_VPN;
        if (network.Interface_Conf == 0 && !network.cellularActive())
            lan = network.VPN.Associate_Interface == u"Ethernet 1" ? QStringLiteral("eth1") : QStringLiteral("eth0");
    }
    JsonValue root = JsonValue::object();
    root.add(QStringLiteral("vpn_enabled"), JsonValue::boolean(enabled));
    root.add(QStringLiteral("vpn_lan_interface"), JsonValue::string(lan));
    return root;
}

struct WebserverCert {
    QString certificate;
    QString key;
};

// The converter's own certificate, which only the HTTP-server models (types 100-199) may replace.
WebserverCert Read_Webserver_ParGen(const ProjectFileReader &parGen)
{
    const int type = state().Product_Type;
    if (type < 100 || type > 199 || !parGen.flag("HTTP_REST_Use_Custom_Cert"))
        return {};
    return {Load_Cert_Text(parGen.text("HTTP_REST_TLS_Certificate")), Load_Cert_Text(parGen.text("HTTP_REST_TLS_Key"))};
}

// The file of a certificate name, when the name is that of a file of the project's Certificates folder itself:
// neither a path nor a link, nor in a folder that is a link.
QString certificateFile(const QString &name)
{
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == u"." || name == u".."
        || QDir::isAbsolutePath(name))
        return {};
    const QString folder = QDir(state().Project_Dir).filePath(QStringLiteral("Certificates"));
    const QFileInfo file(QDir(folder).filePath(name));
    if (!file.isFile() || file.isSymLink() || QFileInfo(folder).isSymLink())
        return {};
    return file.filePath();
}

} // namespace

void Write_Network_Json()
{
    const ProjectFileReader parGen(state().File_ParGen);
    const TNetwork network = parGen.exists() ? Read_Network_ParGen(parGen) : Init_Network();
    Save_Json_File(networkTree(network), binFile(QStringLiteral("network.json")));
    Save_Json_File(vpnTree(network), binFile(QStringLiteral("vpn.json")));
}

void Write_SandBox_Json()
{
    // Without ParGen.xml every key reads as missing: no key and no init script.
    const ProjectFileReader parGen(state().File_ParGen);
    const QString key = parGen.text("SandBox_Public_SSH_Key");
    JsonValue root = JsonValue::object();
    if (!key.isEmpty())
        root.add(QStringLiteral("ssh_public_key"), JsonValue::string(key));
    root.add(QStringLiteral("run_init"), JsonValue::boolean(parGen.flag("SandBox_Init_Script")));
    Save_Json_File(root, binFile(QStringLiteral("SandBox.json")));
}

void Write_Webserver_Json()
{
    const WebserverCert cert = Read_Webserver_ParGen(ProjectFileReader(state().File_ParGen));
    JsonValue root = JsonValue::object();
    root.add(QStringLiteral("certificate"), JsonValue::string(cert.certificate));
    root.add(QStringLiteral("key"), JsonValue::string(cert.key));
    root.add(QStringLiteral("port"), JsonValue::integer(443));
    root.add(QStringLiteral("insecure_port"), JsonValue::integer(80));
    root.add(QStringLiteral("bind_local"), JsonValue::boolean(false));
    Save_Json_File(root, binFile(QStringLiteral("webserver.json")));
}

QString Load_Cert_Text(const QString &fileName)
{
    QString text = fileName;
    if (const QString path = certificateFile(fileName); !path.isEmpty()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            throw OutputError {
                QStringLiteral("The certificate file %1 cannot be read.").arg(QDir::toNativeSeparators(path))};
        }
        // Lines end at CR LF, a lone CR or a lone LF; every line, the last one included, gets its line end.
        text = decodeTextFile(file.readAll());
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        if (!text.isEmpty() && !text.endsWith(u'\n'))
            text += u'\n';
    }
    // The converter takes the text as one line, its line ends written as "\" and "n".
    text.remove(u'\r');
    return text.replace(u'\n', QStringLiteral("\\n"));
}
