/*
 * Runs the writers of network.json, vpn.json, SandBox.json and webserver.json against a temporary
 * project and compares the saved bytes whole, so member order and escaping count as much as
 * values. A test makes a Project, writes ParGen.xml and any certificate files into it, passes the
 * writers to saveWritten and reads the results from the bin folder. Neither the writers nor
 * Load_Cert_Text are handed the project, so the Project object has to be alive while they run.
 * Faults in the project's files or in a certificate name surface as OutputError, whose text is
 * checked where it matters.
 */
#include "output/NetworkFiles.h"

#include <utility>
#include <vector>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "common/CertificateText.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "common/TextWith.h"
#include "support/SavedOutput.h"
#include "support/TempProgramDir.h"

namespace {

using Keys = std::vector<std::pair<const char *, const char *>>;

// An open project of a product type in a fresh program folder, with its bin folder, and settings that differ from
// the built-in ones, so that a default taken from them shows where it came from.
class Project {
public:
    // m_state is built from the path of m_dir, and Set_Files is called only once Project_Dir is
    // set. The bin folder is made here because a save does not make it; FaultsEndTheRun removes it
    // again to see that fail.
    explicit Project(int type) : m_state(type, m_dir.path())
    {
        m_state.Settings.defaultTimeServer = QStringLiteral("time.example");
        m_state.Settings.defaultDnsServer = QStringLiteral("1.2.3.4");
        m_state.Project_Dir = m_dir.filePath(QStringLiteral("PROJECTS/Plant"));
        m_state.Set_Files();
        EXPECT_TRUE(QDir().mkpath(m_state.Project_Dir + QStringLiteral("/bin")));
    }

    QString path(const QString &relative) const { return QDir(m_state.Project_Dir).filePath(relative); }
    void write(const QString &relative, const QByteArray &bytes) const
    {
        m_dir.write(QStringLiteral("PROJECTS/Plant/") + relative, bytes);
    }
    // Keys and values go into the XML as they are, without escaping, so a value must not hold
    // characters such as < or &. A key left out of the list has no element at all, which is a
    // different case from a key with an empty value.
    void writeParGen(const Keys &keys) const
    {
        QByteArray xml = "<Par_Gen>";
        for (const auto &[key, value] : keys)
            xml += QByteArray("<") + key + ">" + value + "</" + key + ">";
        write(QStringLiteral("ParGen.xml"), xml + "</Par_Gen>");
    }
    // FaultsEndTheRun takes an empty result to mean that nothing was saved.
    QByteArray bin(const char *file) const
    {
        return m_dir.read(QStringLiteral("PROJECTS/Plant/bin/") + QString::fromLatin1(file));
    }

private:
    // Must stay before m_state: members are initialised in the order of their declaration, and the
    // state needs the folder's path.
    TempProgramDir m_dir;
    ProgramState m_state;
};

// Gives the expected JSON the CR LF that ends a saved file.
QByteArray line(const char *json)
{
    return QByteArray(json) + "\r\n";
}

} // namespace

TEST(NetworkFiles, WithoutParGenEveryFileHoldsItsDefaults)
{
    Project project(103);
    // No ParGen.xml is written here, so each value is a default. The time server is the one set in
    // Project's constructor, which shows that it comes from the settings.
    saveWritten(ProjectFiles(), Write_Network_Json, Write_SandBox_Json, Write_Webserver_Json);
    EXPECT_EQ(project.bin("network.json"),
        line(R"({"interface_combination":{"interfaces":{"eth0-eth1":{"dhcp":false,"gateway_metric":5,)"
             R"("hostname":"","if_name":"br0","dns":"","gateway":"","ip_addresses":[{"ip":"192.168.2.206",)"
             R"("sm":"255.255.255.0"}],"name":"Ethernet","type":"ethernet"}},"name":"Single Ethernet interface"},)"
             R"("ntp_server":"time.example"})"));
    // Write_Network_Json makes this file as well; vpn.json has no writer of its own.
    EXPECT_EQ(project.bin("vpn.json"), line(R"({"vpn_enabled":false,"vpn_lan_interface":"br0"})"));
    EXPECT_EQ(project.bin("SandBox.json"), line(R"({"run_init":false})"));
    EXPECT_EQ(project.bin("webserver.json"),
        line(R"({"certificate":"","key":"","port":443,"insecure_port":80,"bind_local":false})"));
}

TEST(NetworkFiles, SeparateInterfacesWithAndWithoutDhcp)
{
    Project project(205);
    // eth0 takes DHCP, so its host name and its address for a missing lease count, and its gateway does not (off);
    // eth1 is fixed, each missing address part taking its own default (the DNS server's from the settings).
    project.writeParGen({
        {"Select_Product_Code", "QXH205-IP-B2"},
        {"NTP_Server_URL", "ntp.example"},
        {"Ethernet_Interfaces_Configuration", " separate ethernet interfaces"},
        {"Ethernet_Interfaces_Eth0_En_DHCP", "1"},
        {"Ethernet_Interfaces_Eth0_IP1", "10"},
        {"Ethernet_Interfaces_Eth0_IP2", "0"},
        {"Ethernet_Interfaces_Eth0_IP3", "0"},
        {"Ethernet_Interfaces_Eth0_IP4", "5"},
        {"Ethernet_Interfaces_Eth0_SM3", "0"},
        {"Ethernet_Interfaces_Eth0_En_GAT", "0"},
        {"Ethernet_Interfaces_Eth0_GAT1", "10"},
        {"Ethernet_Interfaces_Eth0_HostName", "plc-a"},
        {"Ethernet_Interfaces_Eth1_En_DHCP", "0"},
        {"Ethernet_Interfaces_Eth1_IP1", "172"},
        {"Ethernet_Interfaces_Eth1_IP2", "16"},
        {"Ethernet_Interfaces_Eth1_IP3", "1"},
        {"Ethernet_Interfaces_Eth1_En_GAT", "1"},
        {"Ethernet_Interfaces_Eth1_GAT1", "172"},
        {"Ethernet_Interfaces_Eth1_GAT2", "16"},
        {"Ethernet_Interfaces_Eth1_En_DNS", "1"},
        {"Ethernet_Interfaces_Eth1_DNS1", "9"},
        {"Ethernet_Interfaces_Eth1_HostName", "plc-b"},
    });
    // The configuration was written with a leading blank and in small letters and still selects
    // separate interfaces.
    saveWritten(ProjectFiles(), Write_Network_Json);
    EXPECT_EQ(project.bin("network.json"),
        line(R"({"interface_combination":{"interfaces":{)"
             R"("eth0":{"address_methods":[],"cellular":null,"dhcp":true,"dns":"","gateway":"",)"
             R"("gateway_metric":5,"hostname":"plc-a","if_name":"eth0","ip_addresses":[],)"
             R"("ip_if_no_lease":{"ip":"10.0.0.5","sm":"255.255.0.0"},"name":"Ethernet 0","type":"ethernet"},)"
             R"("eth1":{"address_methods":[],"cellular":null,"dhcp":false,"dns":"9.2.3.4","gateway":"172.16.0.1",)"
             R"("gateway_metric":5,"hostname":"","if_name":"eth1","ip_addresses":[{"ip":"172.16.1.11",)"
             R"("sm":"255.255.255.0"}],"name":"Ethernet 1","type":"ethernet"}},)"
             R"("name":"Separate Ethernet interfaces"},"ntp_server":"ntp.example"})"));
    // The product code has no VPN option, so the interface stays br0 even though the Ethernet
    // interfaces are separate.
    EXPECT_EQ(project.bin("vpn.json"), line(R"({"vpn_enabled":false,"vpn_lan_interface":"br0"})"));
}

TEST(NetworkFiles, MobileInternet)
{
    struct Case {
        const char *what;
        Keys keys;
        const char *network;
    };
    // The combination is named Mobile Internet in each case, also in the second, which has no
    // usb0: the name follows the L4M in the product code and not the enabled SIMs. Where usb0 is
    // present it has gateway metric 5, and eth0 or the bridge goes from 5 to 10. active_sim is the
    // index into the sim list, 1 for the eSIM. An unknown configuration such as Bridge gives the
    // single interface, and an unknown network mode gives all.
    const Case cases[] = {
        {"separate interfaces, only the eSIM enabled: the modem's network mode is still the card's",
            {{"Select_Product_Code", "QXH205-MSTP-L4M-E-VPN-B2"},
                {"Ethernet_Interfaces_Configuration", "Separate Ethernet Interfaces"},
                {"GSM_GPRS_ENABLE_PHYSICAL_SIM", "0"}, {"GSM_GPRS_PIN", "1234"}, {"GSM_GPRS_APN", "card.apn"},
                {"GSM_GPRS_USERNAME", "cu"}, {"GSM_GPRS_PASSWORD", "cp"}, {"GSM_GPRS_NETWORK_MODE", "4G Only"},
                {"GSM_GPRS_ENABLE_E_SIM", "1"}, {"GSM_GPRS_E_SIM_PIN", "9999"}, {"GSM_GPRS_E_SIM_APN", "esim.apn"},
                {"GSM_GPRS_E_SIM_USERNAME", "eu"}, {"GSM_GPRS_E_SIM_PASSWORD", "ep"},
                {"GSM_GPRS_E_SIM_NETWORK_MODE", "All"}},
            R"({"interface_combination":{"interfaces":{)"
            R"("eth0":{"address_methods":[],"cellular":null,"dhcp":false,"dns":"","gateway":"","gateway_metric":10,)"
            R"("hostname":"","if_name":"eth0","ip_addresses":[{"ip":"192.168.0.10","sm":"255.255.255.0"}],)"
            R"("name":"Ethernet 0","type":"ethernet"},)"
            R"("eth1":{"address_methods":[],"cellular":null,"dhcp":false,"dns":"","gateway":"","gateway_metric":5,)"
            R"("hostname":"","if_name":"eth1","ip_addresses":[{"ip":"192.168.0.11","sm":"255.255.255.0"}],)"
            R"("name":"Ethernet 1","type":"ethernet"},)"
            R"("usb0":{"name":"Cellular","type":"cellular","if_name":"usb0","ip_addresses":[],)"
            R"("ip_if_no_lease":{"ip":"","sm":""},"dhcp":true,"hostname":"","cellular":{"active_sim":1,"sim":[)"
            R"({"type":"card","apn":"card.apn","pin":"1234","username":"cu","password":"cp"},)"
            R"({"type":"esim","apn":"esim.apn","pin":"9999","username":"eu","password":"ep"}],)"
            R"("network_mode":"lte_only"},"gateway_metric":5}},)"
            R"("name":"Mobile Internet"},"ntp_server":"time.example"})"},
        {"one interface, the card disabled: no modem interface",
            {{"Select_Product_Code", "QXH004-L4M-B2"}, {"Ethernet_Interfaces_Eth0_En_DHCP", "1"},
                {"GSM_GPRS_ENABLE_PHYSICAL_SIM", "0"}},
            R"({"interface_combination":{"interfaces":{"eth0-eth1":{"dhcp":true,"gateway_metric":5,)"
            R"("hostname":"Host_Eth0","if_name":"br0","dns":"","gateway":"","ip_addresses":[],)"
            R"("ip_if_no_lease":{"ip":"192.168.0.10","sm":"255.255.255.0"},"name":"Ethernet","type":"ethernet"}},)"
            R"("name":"Mobile Internet"},"ntp_server":"time.example"})"},
        {"one interface, the card enabled; an eSIM without the option and a mode in other letter case count not",
            {{"Select_Product_Code", "qxh004-l4m-b2"}, {"Ethernet_Interfaces_Configuration", "Bridge"},
                {"GSM_GPRS_ENABLE_PHYSICAL_SIM", "1"}, {"GSM_GPRS_NETWORK_MODE", "4g Only"},
                {"GSM_GPRS_ENABLE_E_SIM", "1"}},
            R"({"interface_combination":{"interfaces":{"eth0-eth1":{"cellular":null,"dhcp":false,"gateway_metric":10,)"
            R"("hostname":"","if_name":"br0","dns":"","gateway":"","ip_addresses":[{"ip":"192.168.0.10",)"
            R"("sm":"255.255.255.0"}],"name":"Ethernet","type":"ethernet"},)"
            R"("usb0":{"name":"Cellular","type":"cellular","if_name":"usb0","ip_addresses":[],)"
            R"("ip_if_no_lease":{"ip":"","sm":""},"dhcp":true,"hostname":"","cellular":{"active_sim":0,"sim":[)"
            R"({"type":"card","apn":"","pin":"","username":"","password":""}],"network_mode":"all"},)"
            R"("gateway_metric":5}},"name":"Mobile Internet"},"ntp_server":"time.example"})"},
    };
    for (const Case &c : cases) {
        // A new folder for each case, so that a network.json from the case before cannot be
        // mistaken for this one's.
        Project project(205);
        project.writeParGen(c.keys);
        saveWritten(ProjectFiles(), Write_Network_Json);
        EXPECT_EQ(project.bin("network.json"), line(c.network)) << c.what;
    }
}

TEST(NetworkFiles, VpnFollowsTheProductOptionAndTheInterface)
{
    // The code and the configuration are in each case's ParGen.xml; vpn holds the keys that are
    // added to those two.
    struct Case {
        const char *code;
        const char *configuration;
        Keys vpn;
        const char *json;
    };
    const char *separate = "Separate Ethernet Interfaces";
    const char *single = "Single Ethernet Interface";
    // Without VPN in the product code the answer is false and br0, whatever the keys say. With it,
    // VPN_Enable counts only as 1, so true leaves the VPN off. The interface name is compared
    // exactly: "Ethernet 1" gives eth1, while "ethernet 1", an empty name and a missing key give
    // eth0. A single interface gives br0 in place of either. The interface is worked out even when
    // the VPN is off, as the fourth case shows with eth0.
    const Case cases[] = {
        {"QXH004-L4M-B2", separate, {{"VPN_Enable", "1"}, {"VPN_Associated_Interface", "Ethernet 1"}},
            R"({"vpn_enabled":false,"vpn_lan_interface":"br0"})"},
        {"QXH004-L4M-VPN-B2", separate, {{"VPN_Enable", "1"}, {"VPN_Associated_Interface", "Ethernet 1"}},
            R"({"vpn_enabled":true,"vpn_lan_interface":"eth1"})"},
        {"QXH004-L4M-VPN-B2", separate, {{"VPN_Enable", "1"}, {"VPN_Associated_Interface", "ethernet 1"}},
            R"({"vpn_enabled":true,"vpn_lan_interface":"eth0"})"},
        {"QXH004-L4M-VPN-B2", separate, {{"VPN_Enable", "0"}, {"VPN_Associated_Interface", "Ethernet 0"}},
            R"({"vpn_enabled":false,"vpn_lan_interface":"eth0"})"},
        {"QXH004-L4M-VPN-B2", separate, {{"VPN_Enable", "true"}, {"VPN_Associated_Interface", ""}},
            R"({"vpn_enabled":false,"vpn_lan_interface":"eth0"})"},
        {"QXH004-L4M-VPN-B2", separate, {}, R"({"vpn_enabled":false,"vpn_lan_interface":"eth0"})"},
        {"QXH004-L4M-VPN-B2", single, {{"VPN_Enable", "1"}, {"VPN_Associated_Interface", "Ethernet 1"}},
            R"({"vpn_enabled":true,"vpn_lan_interface":"br0"})"},
        // The modem's interface serves the VPN whenever it is up.
        {"QXH004-L4M-VPN-B2", separate,
            {{"VPN_Enable", "1"}, {"VPN_Associated_Interface", "Ethernet 1"}, {"GSM_GPRS_ENABLE_PHYSICAL_SIM", "1"}},
            R"({"vpn_enabled":true,"vpn_lan_interface":"br0"})"},
    };
    for (const Case &c : cases) {
        // The model stays the same for each case, so the differences come from ParGen.xml alone.
        Project project(4);
        Keys keys = {{"Select_Product_Code", c.code}, {"Ethernet_Interfaces_Configuration", c.configuration}};
        // The case's own keys go after the two common ones; an empty list leaves just those two.
        keys.insert(keys.end(), c.vpn.begin(), c.vpn.end());
        project.writeParGen(keys);
        saveWritten(ProjectFiles(), Write_Network_Json);
        EXPECT_EQ(project.bin("vpn.json"), line(c.json)) << c.code << " " << c.configuration << " " << c.json;
    }
}

TEST(NetworkFiles, SandBoxLeavesOutAnEmptyKey)
{
    struct Case {
        Keys keys;
        const char *json;
    };
    // The slash of the key is escaped in the file, as in any other JSON text. An empty key and a
    // missing one both leave out ssh_public_key, rather than writing it as an empty string.
    const Case cases[] = {
        {{{"SandBox_Public_SSH_Key", "ssh-ed25519 AAAA/x+y user@pc"}, {"SandBox_Init_Script", "1"}},
            R"({"ssh_public_key":"ssh-ed25519 AAAA\/x+y user@pc","run_init":true})"},
        {{{"SandBox_Public_SSH_Key", ""}, {"SandBox_Init_Script", "1"}}, R"({"run_init":true})"},
        {{{"SandBox_Init_Script", "0"}}, R"({"run_init":false})"},
    };
    for (const Case &c : cases) {
        Project project(300);
        project.writeParGen(c.keys);
        saveWritten(ProjectFiles(), Write_SandBox_Json);
        EXPECT_EQ(project.bin("SandBox.json"), line(c.json)) << c.json;
    }
}

TEST(NetworkFiles, CertificateFileBecomesOneLine)
{
    Project project(103);
    // The text number and its arguments for the message of a refused name. No name is refused in
    // this test, so the entry has no effect on the results.
    const TextWith entry {114, {QStringLiteral("ParGen.xml"), QStringLiteral("HTTP_REST_TLS_Key")}};
    // Each line ends in the two characters backslash and n, whichever line break the file has, and
    // a last line without a break gets one too. In A\rB\r\r\n the lone CR ends A, the next CR ends
    // B, and the CR LF ends an empty line, which gives three in all. An empty file stays empty.
    // The UTF-16 case names its length of 8 bytes because a plain literal would stop at the first
    // zero byte.
    const std::pair<QByteArray, QString> cases[] = {
        {"A\r\nB\r\n", QStringLiteral("A\\nB\\n")}, {"A\nB", QStringLiteral("A\\nB\\n")},
        {"A\rB\r\r\n", QStringLiteral("A\\nB\\n\\n")}, {"", QString()},
        {"\xEF\xBB\xBFK\xC3\xA9", QStringLiteral("K\u00e9\\n")},
        {QByteArray("\xFF\xFEK\0\r\0\n\0", 8), QStringLiteral("K\\n")},
        {"\x80\xE9", QStringLiteral("\u20ac\u00e9\\n")}, // no byte-order mark: the Windows code page
    };
    for (const auto &[bytes, text] : cases) {
        project.write(QStringLiteral("Certificates/key.pem"), bytes);
        EXPECT_EQ(Load_Cert_Text(QStringLiteral("key.pem"), entry), text) << bytes.toStdString();
    }
    // No name, no file and no text.
    EXPECT_EQ(Load_Cert_Text(QString(), entry), QString());
}

TEST(NetworkFiles, WebserverTakesTheCustomCertificateOfTheHttpServerModels)
{
    // The backslash is doubled on the way: Load_Cert_Text turns the key file K into K, backslash,
    // n, and the JSON text then escapes that backslash. The slash in MIIB/+x gets its own escape.
    const char *custom = R"({"certificate":"-----BEGIN CERTIFICATE-----\\nMIIB\/+x\\n-----END CERTIFICATE-----\\n",)"
                         R"("key":"K\\n","port":443,"insecure_port":80,"bind_local":false})";
    const char *builtIn = R"({"certificate":"","key":"","port":443,"insecure_port":80,"bind_local":false})";
    struct Case {
        int type;
        const char *useCustom;
        const char *json;
    };
    // Types 103 and 122 take the custom certificate when the setting is 1. Type 103 with 0, and
    // types 205 and 200 even with 1, write the built-in values.
    for (const Case &c : {Case {103, "1", custom}, Case {122, "1", custom}, Case {103, "0", builtIn},
             Case {205, "1", builtIn}, Case {200, "1", builtIn}}) {
        Project project(c.type);
        // Both files and their names are there in every case, so only the type and the setting can
        // make the difference.
        project.write(QStringLiteral("Certificates/server.pem"),
            "-----BEGIN CERTIFICATE-----\r\nMIIB/+x\r\n-----END CERTIFICATE-----\r\n");
        // There is no line break after K, yet the expected key ends in one.
        project.write(QStringLiteral("Certificates/server.key"), "K");
        project.writeParGen({{"HTTP_REST_Use_Custom_Cert", c.useCustom}, {"HTTP_REST_TLS_Certificate", "server.pem"},
            {"HTTP_REST_TLS_Key", "server.key"}});
        saveWritten(ProjectFiles(), Write_Webserver_Json);
        EXPECT_EQ(project.bin("webserver.json"), line(c.json)) << c.type << " " << c.useCustom;
    }
}

// A name that is not one of a file of the project's Certificates folder itself ends the run, telling why; a path or
// a link is never followed, so no file elsewhere is read.
TEST(NetworkFiles, CertificateNamesOutsideTheFolderAreTold)
{
    const TextWith entry {114, {QStringLiteral("ParGen.xml"), QStringLiteral("HTTP_REST_TLS_Certificate")}};
    // Expects the name to be refused with text 114, followed by the sentence for the reason, which
    // names the Certificates folder. The project is used only to build that path; Load_Cert_Text
    // finds the folder by itself, so the project passed must be the one that is open.
    const auto expectTold = [&](const Project &project, const QString &name, int reason) {
        try {
            Load_Cert_Text(name, entry);
            ADD_FAILURE() << "read " << name.toStdString();
        } catch (const OutputError &error) {
            EXPECT_EQ(error.textId, 114);
            EXPECT_EQ(error.message,
                QStringLiteral("The converter files cannot be written: in ParGen.xml, HTTP_REST_TLS_Certificate names "
                               "the certificate or key file \"%1\". ")
                        .arg(name)
                    + composedText({reason, {QDir::toNativeSeparators(project.path(QStringLiteral("Certificates")))}}))
                << name.toStdString();
        }
    };
    // The text numbers of the two reasons: a plain name with no file behind it, and a name that is
    // a path or leads through a link.
    constexpr int NoSuchFile = 118;
    constexpr int PathOrLink = 119;
    // Stands for a place outside the project. Its id_key really exists, so a refusal cannot come
    // from a missing file.
    TempProgramDir elsewhere;
    elsewhere.write(QStringLiteral("id_key"), "SECRET\n");
    {
        // Kept in a block of its own, so that this project is gone before the next one is opened.
        Project linked(103);
        // A Certificates folder that leads elsewhere is not the project's own.
        ASSERT_TRUE(QFile::link(elsewhere.path(), linked.path(QStringLiteral("Certificates"))));
        // The name is plain and the file can be reached through the linked folder, so only the
        // check of the folder itself can refuse it.
        expectTold(linked, QStringLiteral("id_key"), PathOrLink);
    }
    Project project(103);
    // Without a Certificates folder no name is there.
    expectTold(project, QStringLiteral("ok.pem"), NoSuchFile);
    // Real files beside and below the Certificates folder: names that lead to them must be refused
    // for their form, not because nothing is there.
    project.write(QStringLiteral("secret.pem"), "SECRET\n");
    project.write(QStringLiteral("Certificates/sub/inner.pem"), "SECRET\n");
    project.write(QStringLiteral("Certificates/ok.pem"), "OK\n");
    ASSERT_TRUE(QFile::link(
        elsewhere.filePath(QStringLiteral("id_key")), project.path(QStringLiteral("Certificates/link.pem"))));
    // This link stays inside the folder and leads to an accepted file, and is refused all the
    // same.
    ASSERT_TRUE(QFile::link(
        project.path(QStringLiteral("Certificates/ok.pem")), project.path(QStringLiteral("Certificates/inside.pem"))));
    // The target does not exist, yet the reason expected is the link. The link therefore has to be
    // looked for before existence, since an existence test follows the link and would report a
    // missing file.
    ASSERT_TRUE(QFile::link(
        elsewhere.filePath(QStringLiteral("gone")), project.path(QStringLiteral("Certificates/dangling.pem"))));
    // Both kinds of slash make a name a path, on any platform, and so do the full paths of files
    // that exist, even that of ok.pem itself. The names . and .. are told as paths, whereas the
    // folder sub, a plain name, is told as no file. Blanks are not trimmed.
    const std::pair<QString, int> cases[] = {
        {QStringLiteral("gone.pem"), NoSuchFile},
        {QStringLiteral("OK.PEM"), NoSuchFile}, // letter case counts
        {QStringLiteral("sub"), NoSuchFile}, // a folder
        {QStringLiteral(" ok.pem"), NoSuchFile},
        {QStringLiteral("../secret.pem"), PathOrLink},
        {QStringLiteral("..\\secret.pem"), PathOrLink},
        {QStringLiteral("sub/inner.pem"), PathOrLink},
        {QStringLiteral("sub\\inner.pem"), PathOrLink},
        {QStringLiteral("./ok.pem"), PathOrLink},
        {QStringLiteral(".."), PathOrLink},
        {QStringLiteral("."), PathOrLink},
        {project.path(QStringLiteral("secret.pem")), PathOrLink},
        {project.path(QStringLiteral("Certificates/ok.pem")), PathOrLink},
        {QStringLiteral("link.pem"), PathOrLink},
        {QStringLiteral("inside.pem"), PathOrLink}, // a link is never followed, wherever it leads
        {QStringLiteral("dangling.pem"), PathOrLink},
    };
    for (const auto &[name, reason] : cases)
        expectTold(project, name, reason);
    // The plain name still works with all those links and folders beside it.
    EXPECT_EQ(Load_Cert_Text(QStringLiteral("ok.pem"), entry), QStringLiteral("OK\\n"));
}

TEST(NetworkFiles, FaultsEndTheRun)
{
    Project project(205);
    // The elements are left open, so the file is not well-formed; the writers throw rather than
    // fall back on the defaults of a missing ParGen.xml.
    project.write(QStringLiteral("ParGen.xml"), "<Par_Gen><Select_Product_Code>");
    EXPECT_THROW(saveWritten(ProjectFiles(), Write_Network_Json), OutputError);
    EXPECT_THROW(saveWritten(ProjectFiles(), Write_SandBox_Json), OutputError);
    EXPECT_TRUE(project.bin("network.json").isEmpty());

    // ParGen.xml is now readable and merely empty, so the missing bin folder is the one thing left
    // that can stop the run.
    project.write(QStringLiteral("ParGen.xml"), "<Par_Gen/>");
    QDir(project.path(QStringLiteral("bin"))).removeRecursively();
    try {
        saveWritten(ProjectFiles(), Write_Network_Json);
        ADD_FAILURE() << "wrote without a bin folder";
    } catch (const OutputError &error) {
        // The message names the converter file that could not be made.
        EXPECT_TRUE(error.message.contains(QStringLiteral("network.json"))) << error.message.toStdString();
    }
}
