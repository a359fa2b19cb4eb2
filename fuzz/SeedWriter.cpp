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
#include "bacnet_modbus/ModbusMasterAccessFile.h"
#include "common/ProductIdentity.h"
#include "common/ProgramState.h"
#include "params/ParGenFile.h"
#include "params/ProductCodes.h"
#include "platform/IcmpEcho.h"
#include "services/HttpClientFile.h"
#include "support/MBusTestFrames.h"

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
    BACnetSlaveLists lists {AccessRows(3, QStringList(8)), AccessRows(2, QStringList(8))};
    lists.read[0] = {"Analog Input", "62", "10", "", "4", "Y", "N", "Temperature_Boiler_1"};
    lists.read[1] = {"Binary Value", "95", "14", "3", "", "N", "N", "Pump;\"on\" <&>"};
    lists.write[0] = {"Multi State Output", "95", "0", "", "4", "N", "Y", "Mode"};
    writeBACnetSlave(lists, fuzz::programFile(QStringLiteral("seed.xml")));
    return written(QStringLiteral("seed.xml"));
}

// The lists of a Modbus master as its window saves them, after the byte that chooses the master (0 TCP, 1 serial),
// with a row the serial table builder reads the conversion of.
QByteArray modbusMasterAccess(ModbusMaster master)
{
    const bool tcp = master == ModbusMaster::Tcp;
    ModbusMasterLists lists = freshModbusMasterLists(master);
    QStringList read = {"Y", "192.168.1.125", "502", "1", "Holding Register", "0", "125", "1000", "3", "0", "", "N",
        "Y", "", " Mnemonic <&\"> "};
    QStringList status
        = {"N", "10.0.0.2", "503", "2", "Coil Status", "7", "2000", "500", "0", "1249", "7", "Y", "N", "", "c"};
    QStringList write
        = {"Y", "192.168.1.125", "502", "1", "Holding Register", "8", "2", "0", "Y", "N", "0", "4", "", "N", "N", "w"};
    if (!tcp) {
        for (QStringList *row : {&read, &status, &write})
            row->remove(1, 2);
    }
    lists.read[0] = read;
    lists.read[1] = status;
    lists.write[0] = write;
    const QString path = fuzz::programFile(QStringLiteral("seed.xml"));
    writeModbusMasterAccess(master, lists, path, {}, tcp ? 103 : 4);
    QByteArray file = written(QStringLiteral("seed.xml"));
    if (!tcp)
        file.replace(
            "Mnemonic=\"w\"", "Mnemonic=\"w\" Float_Conv=\"Y\" Operation=\"X 256\" Endian=\"LITTLE\" Signed=\"Y\"");
    return QByteArray(1, tcp ? '\0' : '\1') + file;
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
    seed(QStringLiteral("modbus_master"), QStringLiteral("tcp"), modbusMasterAccess(ModbusMaster::Tcp));
    seed(QStringLiteral("modbus_master"), QStringLiteral("serial"), modbusMasterAccess(ModbusMaster::Serial));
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

    // Made-up meters of the tests; scripts/fuzz.sh adds the real frames of the shared corpus at run time.
    const auto frame = [](const MBusBytes &block, quint8 address) {
        const MBusBytes bytes = mbusLongFrame(address, {0x78, 0x56, 0x34, 0x12}, 0x0442, 7, block);
        return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    };
    const QByteArray records = frame({0x04, 0x13, 0x44, 0x33, 0x22, 0x11, 0xC4, 0x8A, 0x01, 0x96, 0x3B, 0x01, 0x00,
                                      0x00, 0x00, 0x0C, 0x14, 0x78, 0x56, 0x34, 0xF2, 0x04, 0x6D, 0x1E, 0x0A, 0x2F,
                                      0x11, 0x02, 0xFD, 0xC8, 0xFC, 0x01, 0xE8, 0x03, 0x0D, 0xFC, 0x03, 0x6C, 0x2F,
                                      0x68, 0x24, 0x02, 0x41, 0x42, 0x0D, 0x13, 0xC4, 0x78, 0x56, 0x34, 0x12, 0x2F,
                                      0x0F, 0x01, 0x02},
                                     5);
    const QByteArray moreFollow = frame({0x02, 0xFB, 0x00, 0x7B, 0x00, 0x1F}, 5);
    seed(QStringLiteral("mbus_frame"), QStringLiteral("records"), records);
    seed(QStringLiteral("mbus_frame"), QStringLiteral("more_follow"), moreFollow);
    seed(QStringLiteral("mbus_reply"), QStringLiteral("two_frames"),
         "\n\rAnalyzer_Mode Enabled!\n\r" + separator + moreFollow + separator + records + separator + "NO_SLAVE\n\r");
    seed(QStringLiteral("mbus_reply"), QStringLiteral("acknowledge"), "\xE5" + separator + records);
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
