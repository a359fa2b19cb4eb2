// Writes the seed inputs of every harness into fuzz/seeds/<harness>/, from the fixtures the tests use and from the
// program's own writers, so that each harness starts from whole files of its format, and the dictionary of
// ParGen.xml (its 238 element names and the texts of its lists) as fuzz/dicts/pargen.dict:
//   build/fuzz/fuzz/fuzz_seed_writer fuzz
#include <QDir>
#include <QFile>
#include <QSet>
#include <QtEndian>

#include <pugixml.hpp>

#include "FuzzSupport.h"
#include "app/SettingsFile.h"
#include "bacnet_modbus/BACnetMasterAccessFile.h"
#include "bacnet_modbus/BACnetSlaveFile.h"
#include "common/ProductIdentity.h"
#include "common/ProgramState.h"
#include "params/ParGenFile.h"
#include "params/ProductCodes.h"
#include "platform/IcmpEcho.h"
#include "services/HttpClientFile.h"

namespace {

QDir g_seeds;

// A dictionary entry: the text in quotes, with quotes, backslashes and bytes outside printable ASCII as \xNN.
QByteArray dictEntry(const QByteArray &text)
{
    QByteArray entry = "\"";
    for (const char byte : text) {
        if (byte < 0x20 || byte > 0x7e || byte == '"' || byte == '\\')
            entry += "\\x" + QByteArray::number(quint8(byte), 16).rightJustified(2, '0');
        else
            entry += byte;
    }
    return entry + "\"\n";
}

QByteArray parGenDictionary()
{
    QByteArray dictionary
        = "# ParGen.xml: the element of each key and the texts of the lists (written by fuzz_seed_writer)\n";
    QSet<QByteArray> seen;
    const auto add = [&](const QByteArray &text) {
        if (!text.isEmpty() && !seen.contains(text)) {
            seen.insert(text);
            dictionary += dictEntry(text);
        }
    };
    add("<Par_Gen>");
    add("</Par_Gen>");
    for (const ParGenKey &key : parGenKeys()) {
        add("<" + key.element + ">");
        add("</" + key.element + ">");
        for (const QString &item : key.items)
            add(item.toUtf8());
    }
    return dictionary;
}

void seed(const QString &harness, const QString &name, const QByteArray &bytes)
{
    g_seeds.mkpath(harness);
    QFile file(g_seeds.filePath(harness + u'/' + name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fuzz::fuzzFault("cannot write the seed", file.fileName());
}

// What a writer saved into the program folder.
QByteArray written(const QString &name)
{
    return fuzz::readFile(fuzz::programFile(name));
}

QByteArray typeByte(int productType)
{
    return QByteArray(1, char(productTypes().indexOf(productType)));
}

QByteArray parGenOf(int productType)
{
    const ProgramState &state = fuzz::programState(productType);
    ParGenValues values;
    fillNewProject(values, productType, state.Settings);
    values.setValue(QStringLiteral("HTTP_REST_TLS_Certificate"), QStringLiteral("server.pem"));
    if (productType == 300)
        values.setValue(QStringLiteral("Protocol"), QStringLiteral("MQTT Broker"));
    writeParGen(fuzz::programFile(QStringLiteral("seed.xml")), values, productType);
    return written(QStringLiteral("seed.xml"));
}

QByteArray bacnetMasterAccess()
{
    BACnetMasterLists lists = freshBACnetMasterLists();
    lists.read[0] = {"Y", "192.168.1.20", "Analog Input", "7", "Present Value (85)", "4", "Y", "12", "2", "1,2", "1000",
        "3", "10", "0", "Y", "None", "N", "", " Mnemonic <&\"> "};
    lists.read[1] = {"N", "192.168.1.21", "Binary Input", "1", "Present Value (85)", "1", "N", "", "", "", "500", "3",
        "14", "0", "N", "None", "N", "", "bi"};
    lists.write[0] = {"Y", "192.168.1.20", "Analog Output", "Real", "9", "Present Value (85)", "8", "4", "N", "", "",
        "", "Y", "N", "Y", "500", "3", "20", "0", "N", "None", "N", "", "w"};
    writeBACnetMasterAccess(lists, fuzz::programFile(QStringLiteral("seed.xml")));
    return written(QStringLiteral("seed.xml"));
}

QByteArray bacnetSlave()
{
    BACnetSlaveLists lists{SlaveRows(3, QStringList(8)), SlaveRows(2, QStringList(8))};
    lists.read[0] = {"Analog Input", "62", "10", "", "4", "Y", "N", "Temperature_Boiler_1"};
    lists.read[1] = {"Binary Value", "95", "14", "3", "", "N", "N", "Pump;\"on\" <&>"};
    lists.write[0] = {"Multi State Output", "95", "0", "", "4", "N", "Y", "Mode"};
    writeBACnetSlave(lists, fuzz::programFile(QStringLiteral("seed.xml")));
    return written(QStringLiteral("seed.xml"));
}

// Two clients as the clients window saves them, cut to their first rules: the reader takes fewer rule slots than
// the writer writes, and a short seed keeps each run of the harness fast.
QByteArray httpClients()
{
    QList<TClient> clients(2);
    clients[0].FEnable = true;
    clients[0].FURL = QStringLiteral("https://api.example:8443");
    clients[0].FEnableTLS = true;
    clients[0].FServerCert = QStringLiteral("server.pem");
    clients[0].FClientKeyPass = QStringLiteral("pw");
    clients[0].FMnemonic = QStringLiteral("api \"<&>\"");
    TRule &rule = clients[0].Rules_List[0];
    rule.FReadOpt = QStringLiteral("Read");
    rule.FMethod = QStringLiteral("GET");
    rule.FPath = QStringLiteral("/v1/values");
    rule.FTimeOut = QStringLiteral("5");
    rule.FOnTimer = true;
    rule.FTime = QStringLiteral("1000");
    rule.FTemplateType = QStringLiteral("json");
    rule.FTemplate = QStringLiteral("{\"v\":[$1]}");
    rule.Headers_List = {{true, QStringLiteral("Accept"), QStringLiteral("application/json"), QString()}};
    rule.Parameters_List = {{false, QStringLiteral("id"), QStringLiteral("7"), QStringLiteral("m")}};
    TRule &post = clients[0].Rules_List[1];
    post = rule;
    post.FReadOpt = QStringLiteral("Write");
    post.FMethod = QStringLiteral("POST");
    post.FOnChange = true;
    post.FTemplateType = QStringLiteral("raw");
    clients[1].FURL = QStringLiteral("http://10.0.0.9");
    clients[1].FClientKeyPass = QStringLiteral("");
    Save_HTTP_REST_Client_Configuration(fuzz::programFile(QStringLiteral("seed.xml")), clients, 205);

    pugi::xml_document document;
    const QByteArray full = written(QStringLiteral("seed.xml"));
    document.load_buffer(full.constData(), size_t(full.size()), pugi::parse_default | pugi::parse_ws_pcdata);
    for (pugi::xml_node client : document.document_element().child("Clients_List").children()) {
        pugi::xml_node rules = client.child("Rules_List");
        int kept = 0;
        for (pugi::xml_node rule = rules.child("Rule"); rule;) {
            const pugi::xml_node next = rule.next_sibling("Rule");
            if (++kept > 3)
                rules.remove_child(rule);
            rule = next;
        }
    }
    struct Bytes : pugi::xml_writer {
        QByteArray bytes;
        void write(const void *data, size_t size) override
        {
            bytes.append(static_cast<const char *>(data), qsizetype(size));
        }
    } out;
    document.save(out, "  ", pugi::format_indent | pugi::format_no_declaration);
    return out.bytes;
}

QByteArray icmpMessage(quint8 type, quint16 identifier, quint16 sequence)
{
    QByteArray message(8, '\0');
    message[0] = char(type);
    qToBigEndian(identifier, message.data() + 4);
    qToBigEndian(sequence, message.data() + 6);
    return message + QByteArray(icmp::payload);
}

QByteArray ipPacket(quint32 source, const QByteArray &message)
{
    QByteArray header(20, '\0');
    header[0] = char(0x45);
    header[8] = 64;
    header[9] = 1;
    qToBigEndian(source, header.data() + 12);
    qToBigEndian(quint32(0x7f000001), header.data() + 16);
    return header + message;
}

void writeSeeds()
{
    const QByteArray separator = "\n--8<--\n";
    const QByteArray master = bacnetMasterAccess();
    const QByteArray clients = httpClients();
    const QByteArray certificate = "-----BEGIN CERTIFICATE-----\r\nMIIB/+x\r\n-----END CERTIFICATE-----";
    // One ParGen.xml seed per distinct file (many models write the same keys), and a project of each model that the
    // output driver has a branch for.
    QSet<QByteArray> parGens;
    for (const int type : productTypes()) {
        const QByteArray parGen = parGenOf(type);
        const QString name = QStringLiteral("type%1").arg(type);
        if (!parGens.contains(parGen)) {
            parGens.insert(parGen);
            seed(QStringLiteral("pargen"), name, typeByte(type) + parGen);
        }
        if (QList<int> {0, 4, 5, 7, 9, 23, 103, 122, 205, 222, 300, 400}.contains(type))
            seed(QStringLiteral("output"), name,
                typeByte(type) + parGen + separator + master + separator + clients + separator + certificate);
        // The first and last codes of each model: every variant and option part appears among them.
        const QStringList codes = productCodes(type);
        for (const QString &code : {codes.value(0), codes.value(codes.size() - 1)}) {
            if (!code.isEmpty())
                seed(QStringLiteral("product_code"), code, code.toUtf8());
        }
    }
    seed(QStringLiteral("bacnet_master"), QStringLiteral("lists"), master);
    const QByteArray slave = bacnetSlave();
    seed(QStringLiteral("bacnet_slave"), QStringLiteral("lists"), QByteArray(1, '\0') + slave);
    seed(QStringLiteral("bacnet_slave"), QStringLiteral("long_names"), QByteArray(1, '\1') + slave);
    seed(QStringLiteral("http_client"), QStringLiteral("clients"), clients);

    ProgramState &state = fuzz::programState(205);
    state.Project_Name = QStringLiteral("Plant 1");
    state.Last_IP_Address = QStringLiteral("10.0.0.5");
    state.Language_Name = QStringLiteral("Deutsch");
    state.Enable_Internet = true;
    state.Enable_Auto_Size = true;
    writeSettingsFile(state);
    seed(QStringLiteral("settings_xml"), QStringLiteral("settings"), written(QString::fromLatin1(SettingsFileName)));

    seed(QStringLiteral("settings_ini"), QStringLiteral("all_keys"),
        "[Maker]\nWebServer=https://www.brivex.com\n[Converter]\nFactoryCredential=admin\n"
        "CaFile=/etc/brivex/converters.pem\n[Network]\nTimeServer=pool.ntp.org\nDnsServer=8.8.8.8\n"
        "SecondDnsServer=8.8.4.4\n[Tools]\nKeyTool=/usr/bin/ssh-keygen\n[Update]\n"
        "FirmwareFolder=/opt/brivex/SitaraFW\nProgram=/opt/brivex/Net_Update_Tls\n");
    seed(QStringLiteral("settings_ini"), QStringLiteral("quoted"),
        "[Maker]\r\nWebServer=\"http://maker.example:8080/\"\r\n; a comment\r\n[Network]\r\nDnsServer = 1.1.1.1\r\n");

    seed(QStringLiteral("language"), QStringLiteral("crlf"),
        "STR0 = Cancel\r\nSTR1 = OK\r\nSTR18 = Error in row %d\r\n  STR4599 = last\r\nSTR4600 = beyond\r\n");
    seed(QStringLiteral("language"), QStringLiteral("utf8_bom"),
        "\xEF\xBB\xBFSTR12 = Gr\xC3\xBC\xC3\x9F"
        "e\nSTR13=no blank\rSTR14 = = \nnot a line\n");
    seed(QStringLiteral("language"), QStringLiteral("utf16le"),
        QByteArray("\xFF\xFE", 2) + QByteArray("S\0T\0R\0\x32\0 \0=\0 \0x\0\r\0\n\0", 20));

    const QByteArray preamble = "PROJECT_NAME; Brivex-QXH009-Plant;;;;;;\r\nVERSION_OF_REFERENCEFILE;1.0;;;;;;\r\n"
                                "TIMESTAMP_OF_LAST_CHANGE;10:00:00 01/02/2026;;;;;;\r\n";
    const QByteArray header = "VERSION_OF_LAYOUT;2;;;;;;\r\n"
                              "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;\r\n"
                              "# keyname;device obj.-instance;object-name;object-type;object-instance;"
                              "description;unit-code;\r\n";
    seed(QStringLiteral("ede"), QStringLiteral("exported"),
        QByteArray(1, '\1') + preamble + "AUTHOR_OF_LAST_CHANGE;Brivex;;;;;;\r\n" + header
            + "1200_a;1200;Boiler;0;7;Boiler temp;62;\r\n1200_d;1200;Device;8;1200;The device;;\r\n"
              "1200_b;1200;Valve;1;3;Valve set;98;\r\n1200_c;1200;Bits;39;2;;;\r\n");
    seed(QStringLiteral("ede"), QStringLiteral("korvante"),
        QByteArray(1, '\2') + preamble + "AUTHOR_OF_LAST_CHANGE;Korvante GmbH;;;;;;\r\n"
            + "# mandatory;mandatory\r\n# keyname;device\r\n"
              "k;1;Full;1;5;desc;0;extra;0;100;Y;20;3;40;5;y;N;Y;500;600;Y;y;8;\"10.0.0.7\"\r\n"
              "k;1;Short;0;5;desc;0;extra;0;100;N;20;3\r\nk;1;Bare;2\r\n");
    seed(QStringLiteral("ede"), QStringLiteral("tab_separated"),
        QByteArray(1, '\0') + "# mandatory\tmandatory\tmandatory\tmandatory\tmandatory\n"
            + "a\t5\tInput\t0\t1\tx\t\nb\t5\tOutput\t1\t2\ty\t\n");

    seed(QStringLiteral("version_answer"), QStringLiteral("answer"), "VER. 1.002");
    seed(QStringLiteral("version_answer"), QStringLiteral("bare"), " 1.000 \r\n");

    const quint32 converter = 0xc0a802cd;
    QByteArray head(12, '\0');
    qToBigEndian(converter, head.data());
    qToBigEndian(quint16(0x4d2e), head.data() + 4);
    qToBigEndian(quint16(17), head.data() + 6);
    qToBigEndian(converter, head.data() + 8);
    seed(QStringLiteral("icmp_reply"), QStringLiteral("ping_reply"), head + icmpMessage(0, 0x4d2e, 17));
    seed(QStringLiteral("icmp_reply"), QStringLiteral("raw_reply"),
        head + ipPacket(converter, icmpMessage(0, 0x4d2e, 17)));
    seed(QStringLiteral("icmp_reply"), QStringLiteral("unreachable"),
        head + ipPacket(converter, icmpMessage(3, 0, 0) + ipPacket(0x7f000001, icmpMessage(8, 0x4d2e, 17)).left(28)));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <the fuzz folder>\n", argv[0]);
        return 2;
    }
    const QDir fuzz(QString::fromLocal8Bit(argv[1]));
    g_seeds = QDir(fuzz.filePath(QStringLiteral("seeds")));
    writeSeeds();
    fuzz.mkpath(QStringLiteral("dicts"));
    QFile dictionary(fuzz.filePath(QStringLiteral("dicts/pargen.dict")));
    if (!dictionary.open(QIODevice::WriteOnly | QIODevice::Truncate) || dictionary.write(parGenDictionary()) < 0)
        fuzz::fuzzFault("cannot write the dictionary");
    return 0;
}
