// Writes the seed inputs of every harness into fuzz/seeds/<harness>/, from the fixtures the tests use and from the
// program's own writers, so that each harness starts from whole files of its format, and the dictionary of
// ParGen.xml (its 238 element names and the texts of its lists) as fuzz/dicts/pargen.dict:
//   build/fuzz/fuzz/fuzz_seed_writer fuzz
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringEncoder>
#include <QtEndian>

#include <pugixml.hpp>

#include "FuzzSupport.h"
#include "app/SettingsFile.h"
#include "bacnet_modbus/BACnetMasterAccessFile.h"
#include "bacnet_modbus/BACnetSlaveFile.h"
#include "bacnet_modbus/ModbusMasterAccessFile.h"
#include "common/ProductIdentity.h"
#include "common/ProgramState.h"
#include "common/Windows1252.h"
#include "mbus/MBusNetworkFile.h"
#include "params/ParGenFile.h"
#include "params/ProductCodes.h"
#include "platform/IcmpEcho.h"
#include "profinet/ProfinetMasterAccessFile.h"
#include "profinet/SlaveGsdmlExport.h"
#include "profinet/gsdml/TGSDML.h"
#include "profinet/network/ProfinetNetworkFile.h"
#include "services/FtpClientFile.h"
#include "services/HttpClientFile.h"
#include "services/HttpServerFile.h"
#include "services/MqttBridgesFile.h"
#include "services/MqttBrokerFile.h"
#include "services/MqttTopicRulesFile.h"
#include "support/MBusTestFrames.h"

namespace {

// Set by main before writeSeeds runs. seed() resolves its paths against it, and a default QDir is
// the working directory, so a seed written earlier would land there.
QDir g_seeds;

// A dictionary entry: the text in quotes, with quotes, backslashes and bytes outside printable ASCII as \xNN.
QByteArray dictEntry(const QByteArray &text)
{
    QByteArray entry = "\"";
    for (const char byte : text) {
        // Where char is signed, bytes from 0x80 up are negative and the first comparison catches
        // them; where it is unsigned, the second does. The cast to quint8 then keeps number() from
        // printing a minus sign. A line feed becomes \x0a, padded to two digits, and the two UTF-8
        // bytes of a u umlaut become \xc3\xbc.
        if (byte < 0x20 || byte > 0x7e || byte == '"' || byte == '\\')
            entry += "\\x" + QByteArray::number(quint8(byte), 16).rightJustified(2, '0');
        else
            entry += byte;
    }
    return entry + "\"\n";
}

// Builds the whole dictionary in memory, in the order of parGenKeys(), and leaves the writing to
// main. The texts go in as UTF-8 without XML escaping, so a list item that holds an ampersand
// appears with the plain character.
QByteArray parGenDictionary()
{
    QByteArray dictionary
        = "# ParGen.xml: the element of each key and the texts of the lists (written by fuzz_seed_writer)\n";
    // Several keys can offer the same list text; the set holds the unescaped texts already added,
    // so that each appears once.
    QSet<QByteArray> seen;
    const auto add = [&](const QByteArray &text) {
        // A list may hold a blank item, which would become an entry of two quotes with nothing to
        // insert.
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
    // mkpath succeeds when the folder is already there, so the first seed of a harness creates it
    // and later ones pass through. A seed of the same name is replaced, both from an earlier run
    // and within this one, so names must differ within a harness. Seeds that are no longer written
    // are not removed from the folder.
    g_seeds.mkpath(harness);
    QFile file(g_seeds.filePath(harness + u'/' + name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fuzz::fuzzFault("cannot write the seed", file.fileName());
}

// The program's own writer saved the seed's file; a save that fails stops the seed writer.
void mustSave(const SaveResult &saved)
{
    if (!saved)
        fuzz::fuzzFault("a seed file could not be written");
}

// What a writer saved into the program folder.
QByteArray written(const QString &name)
{
    // readFile returns an empty array for a file it cannot open, so the callers pass the save
    // through mustSave first; otherwise a failed save could turn into an empty seed.
    return fuzz::readFile(fuzz::programFile(name));
}

QByteArray typeByte(int productType)
{
    // The counterpart of productTypeOf: the byte is the position of the type in productTypes(),
    // and the harness side takes it modulo the size of the list. The type must be in the list,
    // since indexOf gives -1 for one that is not and the byte would then choose another type. A
    // change in the order of the list changes what existing seeds select, so they have to be
    // written again.
    return QByteArray(1, char(productTypes().indexOf(productType)));
}

QByteArray parGenOf(int productType)
{
    // Asking for a type ends the state of any other type, so a reference kept from an earlier call
    // with another type is no longer valid. The state of this type stays current after the
    // function returns.
    const ProgramState &state = fuzz::programState(productType);
    ParGenValues values;
    fillNewProject(values, productType, state.Settings);
    // This is the name of the certificate that the run's program folder holds under
    // PROJECTS/P/Certificates, so the two have to change together.
    values.setValue(QStringLiteral("HTTP_REST_TLS_Certificate"), QStringLiteral("server.pem"));
    // Replaces whatever protocol fillNewProject left, for this one type.
    if (productType == 300)
        values.setValue(QStringLiteral("Protocol"), QStringLiteral("MQTT Broker"));
    // The writers here share the one name seed.xml in the program folder. Its content has to be
    // read back before the next writer runs, or it is overwritten.
    mustSave(writeParGen(fuzz::programFile(QStringLiteral("seed.xml")), values, productType));
    return written(QStringLiteral("seed.xml"));
}

QByteArray bacnetMasterAccess()
{
    BACnetMasterLists lists = freshBACnetMasterLists();
    // The cells are positional, so adding or dropping one shifts all that follow. The first row
    // fills almost all of its cells and its last one has blanks at both ends and the characters
    // XML must escape; the second starts with N and leaves several cells blank.
    lists.read[0] = {"Y", "192.168.1.20", "Analog Input", "7", "Present Value (85)", "4", "Y", "12", "2", "1,2", "1000",
        "3", "10", "0", "Y", "None", "N", "", " Mnemonic <&\"> "};
    lists.read[1] = {"N", "192.168.1.21", "Binary Input", "1", "Present Value (85)", "1", "N", "", "", "", "500", "3",
        "14", "0", "N", "None", "N", "", "bi"};
    lists.write[0] = {"Y", "192.168.1.20", "Analog Output", "Real", "9", "Present Value (85)", "8", "4", "N", "", "",
        "", "Y", "N", "Y", "500", "3", "20", "0", "N", "None", "N", "", "w"};
    mustSave(writeBACnetMasterAccess(lists, fuzz::programFile(QStringLiteral("seed.xml"))));
    return written(QStringLiteral("seed.xml"));
}

QByteArray bacnetSlave()
{
    // Built by hand with three read rows and two write rows of eight empty cells. The last row of
    // each list is never filled, so the writer is also given a blank row.
    BACnetSlaveLists lists {AccessRows(3, QStringList(8)), AccessRows(2, QStringList(8))};
    lists.read[0] = {"Analog Input", "62", "10", "", "4", "Y", "N", "Temperature_Boiler_1"};
    // The name carries a semicolon, quotes and markup characters, so the saved file contains
    // escaped text.
    lists.read[1] = {"Binary Value", "95", "14", "3", "", "N", "N", "Pump;\"on\" <&>"};
    lists.write[0] = {"Multi State Output", "95", "0", "", "4", "N", "Y", "Mode"};
    mustSave(writeBACnetSlave(lists, fuzz::programFile(QStringLiteral("seed.xml"))));
    return written(QStringLiteral("seed.xml"));
}

// The lists of a Modbus master as its window saves them, after the byte that chooses the master (0 TCP, 1 serial),
// with a row the serial table builder reads the conversion of.
QByteArray modbusMasterAccess(ModbusMaster master)
{
    const bool tcp = master == ModbusMaster::Tcp;
    ModbusMasterLists lists = freshModbusMasterLists(master);
    // All three rows are first written in the TCP form, with the address and the port as their
    // second and third cells; the serial form is derived from them below.
    QStringList read = {"Y", "192.168.1.125", "502", "1", "Holding Register", "0", "125", "1000", "3", "0", "", "N",
        "Y", "", " Mnemonic <&\"> "};
    QStringList status
        = {"N", "10.0.0.2", "503", "2", "Coil Status", "7", "2000", "500", "0", "1249", "7", "Y", "N", "", "c"};
    QStringList write
        = {"Y", "192.168.1.125", "502", "1", "Holding Register", "8", "2", "0", "Y", "N", "0", "4", "", "N", "N", "w"};
    if (!tcp) {
        // Removes two cells starting at index 1, so "Y", address, "502", "1" becomes "Y", "1". The
        // loop goes through pointers to change the rows themselves, and it must run before they
        // are copied into the lists.
        for (QStringList *row : {&read, &status, &write})
            row->remove(1, 2);
    }
    lists.read[0] = read;
    lists.read[1] = status;
    lists.write[0] = write;
    const QString path = fuzz::programFile(QStringLiteral("seed.xml"));
    mustSave(writeModbusMasterAccess(master, lists, path, {}, tcp ? 103 : 4));
    QByteArray file = written(QStringLiteral("seed.xml"));
    // The conversion attributes are added to the saved text, not through the lists. The search
    // text must match byte for byte what the writer produces for the mnemonic of the write row:
    // replace() changes nothing when it finds no match, so that name and this text belong
    // together.
    if (!tcp)
        file.replace(
            "Mnemonic=\"w\"", "Mnemonic=\"w\" Float_Conv=\"Y\" Operation=\"X 256\" Endian=\"LITTLE\" Signed=\"Y\"");
    // The array is built from a count and a character because a zero byte in a plain string
    // literal would end the string.
    return QByteArray(1, tcp ? '\0' : '\1') + file;
}

QByteArray profinetMasterAccess()
{
    ProfinetMasterList rows = freshProfinetMasterList();
    // Only the first two slots of the fresh list are replaced; the remaining ones go to the writer
    // as freshProfinetMasterList made them. The first mnemonic has outer blanks and markup
    // characters, the second is plain text.
    rows[0] = {"Y", "192.168.1.10", "0", "10", "0", "20", "100", "io-device-1", "10", "20", " Mnemonic <&\"> "};
    rows[1] = {"N", "192.168.1.11", "10", "4", "20", "8", "500", "io-device-2", "4", "8", "second"};
    mustSave(writeProfinetMasterAccess(rows, fuzz::programFile(QStringLiteral("seed.xml"))));
    return written(QStringLiteral("seed.xml"));
}

// The three files of the MQTT windows as they save them (broker, rules, bridges), and the broker's settings.
QByteArray mqttProject()
{
    // The three saves below go to this same path, one after the other. Each result is copied into
    // its own array before the next save replaces the file.
    const QString path = fuzz::programFile(QStringLiteral("seed.xml"));
    TUser user;
    user.fUserName = QStringLiteral("ann");
    user.fPassword = QStringLiteral("pw");
    user.TopicList = {{"Y", "plant/#", "ReadWrite", "m"}, {"N", "off", "Deny", ""}};
    // Given neither a name nor a password, and placed ahead of the named user in the list that is
    // saved.
    TUser anonymous;
    anonymous.TopicList = {{"Y", "public/$TIME$", "Read", ""}};
    mustSave(Save_MQTT_Broker(path, {anonymous, user}, 5));
    const QByteArray broker = written(QStringLiteral("seed.xml"));

    TopicRules rules;
    rules.publish = {{"plant/t", "Y", "1", "Float", "4", "10", "", "N", "", "{\"t\":$VALUE$}", "Y", "N", "Y", "500",
                      "", "N", "N", "m"}};
    rules.subscribe = {{"plant/set", "", "2", "Int", "2", "20", "", "", "", "", "N", "raw", "$VALUE$", "N", "N", ""}};
    mustSave(Save_MQTT_Set_Topic(path, rules, 4));
    const QByteArray topics = written(QStringLiteral("seed.xml"));

    TBridge bridge;
    // The bridge names the certificate present in the program folder, server.pem, like the
    // ParGen.xml and HTTP client seeds do.
    bridge.cells = {"remote.example", "8883", "MQTTV311", "Y", "60", "N", "conv", "u", "p", "Y", "N", "server.pem",
                    "", "", ""};
    bridge.Topics_List = {{"Y", "local/", "remote/", "BOTH", "QoS1", "t"}};
    mustSave(Save_MQTT_Bridges(path, {bridge}, 5));
    const QByteArray bridges = written(QStringLiteral("seed.xml"));

    // Must equal the separator in splitParts, line breaks included, or the harness would see one
    // single part. The parts are joined in the order broker, rules, bridges, settings; since the
    // broker file comes first, it is the part that is written again in each encoding.
    const QByteArray separator = "\n--8<--\n";
    return broker + separator + topics + separator + bridges + separator
        + "<Par_Gen><MQTT_Broker_Port>1883</MQTT_Broker_Port>"
          "<MQTT_Broker_Associated_Interface>eth0</MQTT_Broker_Associated_Interface></Par_Gen>";
}

// Two nodes as the network editor saves them: one by its primary address with every data-block item and a VIF
// text, one by its secondary address, disabled, read by position.
QByteArray mbusNetwork()
{
    TVariabile flow;
    flow.Enable = true;
    // Mixes characters that XML escapes with a degree sign, which takes two bytes in UTF-8.
    flow.Description = QStringLiteral("Flow <&\"> \u00b0C");
    flow.Type_Of_Data = 21;
    flow.Dimension = 7;
    flow.Length = 5;
    flow.VIF_ASCII = QStringLiteral("kWh");
    flow.Scale = true;
    // The largest value an unsigned 32-bit number holds; one more would wrap to 0.
    flow.Storage_Number = 4294967295u;
    flow.Position = 1;
    TVariabile timePoint;
    timePoint.Enable = true;
    timePoint.Description = QStringLiteral("Date");
    timePoint.Type_Of_Data = 20;
    timePoint.TP_Mod_Regs = true;
    timePoint.Position = 2;
    TNodo heat;
    heat.Enable = true;
    heat.Description = QStringLiteral("Heat");
    heat.Node_ID_Primary = 5;
    heat.Node_ID_Secondary = 12345678;
    heat.Node_State = 1;
    heat.Ident_Num = 1;
    heat.Enable_MS = 1;
    heat.MSD_Length = 4;
    heat.Enable_AN = 1;
    heat.Reset_App_Code = QStringLiteral("80");
    heat.Var_List = {flow, timePoint};
    // Starts as a full copy, so this node keeps the description, both addresses and both variables
    // of the first and differs only in the four fields set below. A field added to the first node
    // above this line reaches both.
    TNodo water = heat;
    water.Enable = false;
    water.Node_ID_Type = 1;
    water.Var_List_Type = 1;
    water.Cut_After = 249;
    mustSave(writeMBusNetwork({heat, water}, fuzz::programFile(QStringLiteral("seed.xml"))));
    return written(QStringLiteral("seed.xml"));
}

// A network of one device built from the converter's own description, with a module's parameter chosen, then the
// description itself as the harness's second part.
QByteArray profinetNetwork(const QByteArray &separator)
{
    const QByteArray description = slaveGsdml(23, SlaveParams {});
    // The trailing slash is needed: the file name is appended directly to this text below.
    const QString folder = fuzz::programFile(QStringLiteral("GSDML/"));
    QDir().mkpath(folder);
    fuzz::writeFile(folder + QStringLiteral("GSDML-A.xml"), description);
    auto gsdml = std::make_unique<TGSDML>();
    // The description has to be on disk first, because decoding takes a folder and a file name,
    // not the bytes.
    if (!gsdml->Decode_GSDML(folder, QStringLiteral("GSDML-A.xml")))
        fuzz::fuzzFault("the converter's own description does not decode");
    auto device = std::make_shared<TPROFINET_Device>();
    device->FDeviceNameID = QStringLiteral("IDT_NAME_DAP1");
    device->FDeviceName = QStringLiteral("MQTTBrokerDevice");
    // Ownership passes to the device here and gsdml is null afterwards, so decoding has to be
    // finished. ReadInfoFromGSDML comes after it because the device needs a description to read
    // from.
    device->Assign_GSDML(std::move(gsdml));
    device->ReadInfoFromGSDML();
    device->FIPAddress = QStringLiteral("192.168.1.20");
    device->FUpdateTime = 1;
    // Nothing in this function adds slots, so this path relies on the calls above having filled
    // them. It needs a second slot whose first subslot has a parameter record with at least one
    // parameter; a change to the converter's own description can move or remove it.
    device->SlotList.at(1).SubSlotList.at(0).ParametersList.at(0).Parameters_List.at(0).FValue = QStringLiteral("1");
    mustSave(Save_PROFINET_Netword_Project({device}, fuzz::programFile(QStringLiteral("seed.xml"))));
    // The description is appended exactly as it was decoded, so the second part matches the device
    // in the first.
    return written(QStringLiteral("seed.xml")) + separator + description;
}

// Two clients as the clients window saves them, cut to their first rules: the reader takes fewer rule slots than
// the writer writes, and a short seed keeps each run of the harness fast.
QByteArray httpClients()
{
    // Two default clients. Their Rules_List already has slots, which is why rules are assigned by
    // index below and not appended.
    QList<TClient> clients(2);
    clients[0].FEnable = true;
    clients[0].FURL = QStringLiteral("https://api.example:8443");
    clients[0].FEnableTLS = true;
    clients[0].FServerCert = QStringLiteral("server.pem");
    clients[0].FClientKeyPass = QStringLiteral("pw");
    clients[0].FMnemonic = QStringLiteral("api \"<&>\"");
    // A reference into the list of the first client, as is post further down. Resizing that list
    // while they are in use would leave them dangling.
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
    // Copies the complete read rule with its headers and parameters, then changes only what makes
    // it a write rule. Anything set on the first rule after this line would not reach the second.
    post = rule;
    post.FReadOpt = QStringLiteral("Write");
    post.FMethod = QStringLiteral("POST");
    post.FOnChange = true;
    post.FTemplateType = QStringLiteral("raw");
    clients[1].FURL = QStringLiteral("http://10.0.0.9");
    clients[1].FClientKeyPass = QStringLiteral("");
    mustSave(Save_HTTP_REST_Client_Configuration(fuzz::programFile(QStringLiteral("seed.xml")), clients, 205));

    pugi::xml_document document;
    const QByteArray full = written(QStringLiteral("seed.xml"));
    // parse_ws_pcdata keeps text made only of whitespace, which the default flags drop, so a value
    // of blanks survives the round trip. The default flags leave out comments and the declaration,
    // so neither is in the shortened file.
    document.load_buffer(full.constData(), size_t(full.size()), pugi::parse_default | pugi::parse_ws_pcdata);
    // The cut is made on the saved XML and not on the clients, so what is left is still the
    // writer's own layout. A child without a Rules_List gives a null node, and the inner loop then
    // does nothing.
    for (pugi::xml_node client : document.document_element().child("Clients_List").children()) {
        pugi::xml_node rules = client.child("Rules_List");
        int kept = 0;
        for (pugi::xml_node rule = rules.child("Rule"); rule;) {
            // Fetched before the removal, since a removed node can no longer be asked for its
            // sibling.
            const pugi::xml_node next = rule.next_sibling("Rule");
            // The count goes up before the comparison, so rules one to three stay and the fourth
            // is the first to go. That keeps both filled rules and one untouched slot.
            if (++kept > 3)
                rules.remove_child(rule);
            rule = next;
        }
    }
    // Collects the output in memory. pugixml may deliver a document in several pieces, so write()
    // appends to what is already there.
    struct Bytes : pugi::xml_writer {
        QByteArray bytes;
        void write(const void *data, size_t size) override
        {
            bytes.append(static_cast<const char *>(data), qsizetype(size));
        }
    } out;
    // Saved without a declaration; declaredAs puts its own in front for the encoding seeds.
    document.save(out, "  ", pugi::format_indent | pugi::format_no_declaration);
    return out.bytes;
}

QByteArray httpServer()
{
    QList<QStringList> rows = freshHttpServerRows();
    // The three rows cover different paths: one with a leading slash and a template, one with a
    // blank inside it in a row marked N, and one without a leading slash that uses further
    // punctuation.
    rows[0] = {QStringLiteral("Y"), QStringLiteral("/status/temperature"), QStringLiteral("GET"),
        QStringLiteral("{\"t\":$VALUE$}"), QStringLiteral("m")};
    rows[1] = {QStringLiteral("N"), QStringLiteral("bad one"), QString(), QString(), QString()};
    rows[2]
        = {QStringLiteral("Y"), QStringLiteral("~user/f_1.json;rev=2"), QStringLiteral("POST"), QString(), QString()};
    mustSave(Save_HTTP_REST_Server(fuzz::programFile(QStringLiteral("seed.xml")), rows, 103));
    return written(QStringLiteral("seed.xml"));
}

// Two servers of a few rules each: a whole file of 512 slots per server is too large a seed.
QByteArray ftpServers()
{
    QList<Ftp::TServer> servers(2);
    servers[0].FEnable = true;
    servers[0].FFTPType = QStringLiteral("FTP / FTPS");
    servers[0].FHostmane = QStringLiteral("ftp.example.com");
    servers[0].FPort = QStringLiteral("2121");
    servers[0].FUsername = QStringLiteral("u");
    servers[0].FPassword = QStringLiteral("p\"<&>");
    servers[0].FEnableTLS = true;
    servers[0].FServerCert = QStringLiteral("server.pem");
    // A reference to the first rule slot of this server; it has to be filled completely before it
    // is copied into the third slot below. The second slot between them stays at its defaults.
    Ftp::TRule &rule = servers[0].Rules_List[0];
    rule.FReadOpt = true;
    rule.FPath = QStringLiteral("/in");
    rule.FFilename = QStringLiteral("a.csv");
    rule.FOnTimer = true;
    rule.FTime = QStringLiteral("1000");
    rule.FTemplate = QStringLiteral("$VALUE$");
    servers[0].Rules_List[2] = rule;
    servers[0].Rules_List[2].FTemplateType = QStringLiteral("json");
    servers[1].FHostmane = QStringLiteral("x");
    // Text where a number is expected, so that the seeds also hold a port that does not parse.
    servers[1].FPort = QStringLiteral("abc");
    for (Ftp::TServer &server : servers)
        server.Rules_List.resize(3);
    mustSave(Save_FTP_Client_Configuration(fuzz::programFile(QStringLiteral("seed.xml")), servers));
    return written(QStringLiteral("seed.xml"));
}

// The encodings an XML file may declare that the program's one reader takes apart: UTF-8, UTF-16 and UTF-32 in
// either byte order, with their byte-order mark or known by their first characters, ISO-8859-1, Windows-1252 and,
// for all the others, a code page the system converts.
enum class Declared { Utf8, Wide, Latin1, Windows1252, SystemCodePage };
// One row of the table below. The kind picks the branch in declaredAs, while the two last fields
// matter to a Wide row alone and keep their defaults elsewhere.
struct DeclaredEncoding {
    Declared kind;
    const char *name; // as the declaration writes it
    // Becomes the file name of the seed, so it must be unique in the table and differ from the
    // other seed names of the harnesses that use it; otherwise one file would replace the other.
    const char *seedName;
    QStringConverter::Encoding wide = QStringConverter::Utf8; // the byte order and width of a Wide one
    bool marked = false; // a Wide one written after its byte-order mark
};
// UTF-16 and UTF-32 each appear twice under the same declared name, where the byte-order mark
// tells the order, and twice without a mark under a name that states the order. A row added here
// adds one seed to every harness served by seedEachEncoding, twelve at present.
constexpr DeclaredEncoding kDeclaredEncodings[] = {
    {Declared::Utf8, "UTF-8", "encoding_utf8"},
    {Declared::Wide, "UTF-16", "encoding_utf16", QStringConverter::Utf16LE, true},
    {Declared::Wide, "UTF-16", "encoding_utf16be", QStringConverter::Utf16BE, true},
    {Declared::Wide, "UTF-16LE", "encoding_utf16le_unmarked", QStringConverter::Utf16LE, false},
    {Declared::Wide, "UTF-16BE", "encoding_utf16be_unmarked", QStringConverter::Utf16BE, false},
    {Declared::Wide, "UTF-32", "encoding_utf32", QStringConverter::Utf32LE, true},
    {Declared::Wide, "UTF-32", "encoding_utf32be", QStringConverter::Utf32BE, true},
    {Declared::Wide, "UTF-32LE", "encoding_utf32le_unmarked", QStringConverter::Utf32LE, false},
    {Declared::Wide, "UTF-32BE", "encoding_utf32be_unmarked", QStringConverter::Utf32BE, false},
    {Declared::Latin1, "ISO-8859-1", "encoding_latin1"},
    {Declared::Windows1252, "windows-1252", "encoding_windows1252"},
    {Declared::SystemCodePage, "ISO-8859-15", "encoding_latin9"},
};

// An XML file of the program written again in the encoding, declaring it, with a comment of letters beyond ASCII
// before the root (a code page that lacks one writes "?"). A declaration the file had gives way to the new one.
QByteArray declaredAs(const QByteArray &xml, const DeclaredEncoding &encoding)
{
    // The file given must be UTF-8 or plain ASCII, whatever its own declaration says, because it
    // is decoded as UTF-8 here.
    QString text = QString::fromUtf8(xml);
    // Removes everything through the end of the declaration: in <?xml version="1.0"?><a/> the
    // closing mark is found at index 19, so 21 characters go and <a/> is left. The test looks at
    // the very first characters, so a declaration after a blank or a line break would stay in the
    // text.
    if (text.startsWith(QStringLiteral("<?xml")))
        text.remove(0, text.indexOf(QStringLiteral("?>")) + 2);
    // The encoding name is filled in before the file's text is joined on, so a percent sign
    // followed by a digit in the file is not taken for a placeholder.
    text = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n<!-- Gr\u00fc\u00dfe \u20ac -->")
               .arg(QLatin1StringView(encoding.name))
        + text;
    // Of the encodings in the table only ISO-8859-1 has no euro sign; the other letters of the
    // comment exist in all of them. Every kind returns from its own branch except SystemCodePage,
    // which leaves the switch for the lookup by name below.
    switch (encoding.kind) {
    case Declared::Utf8:
        return text.toUtf8();
    case Declared::Wide:
        // The same encoding value serves both forms: the flag alone decides whether the mark is
        // written ahead of the text.
        return QStringEncoder(
            encoding.wide, encoding.marked ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default)
            .encode(text);
    case Declared::Latin1:
        return QStringEncoder(QStringConverter::Latin1).encode(text);
    case Declared::Windows1252:
        return encodeWindows1252(text);
    case Declared::SystemCodePage:
        break;
    }
    QStringEncoder codePage(encoding.name);
    // An encoder for a name the system does not know is invalid, and its result could not serve as
    // a seed, so the run stops here and names the encoding.
    if (!codePage.isValid())
        fuzz::fuzzFault("the system converts no code page", QString::fromLatin1(encoding.name));
    return codePage.encode(text);
}

// The harness's input with its first XML file in each encoding the reader knows, so that every harness that reads
// XML starts from the reader's conversions as well: what stands before the file (the bytes that choose a type or
// a master) and after it (the harness's further parts) stays as it is.
void seedEachEncoding(const QString &harness, const QByteArray &before, const QByteArray &xml, const QByteArray &after = {})
{
    for (const DeclaredEncoding &encoding : kDeclaredEncodings)
        seed(harness, QString::fromLatin1(encoding.seedName), before + declaredAs(xml, encoding) + after);
}

QByteArray icmpMessage(quint8 type, quint16 identifier, quint16 sequence)
{
    // The eight bytes of an ICMP echo header. Type goes to byte 0, identifier to bytes 4 and 5,
    // sequence to 6 and 7, both in network order: 17 is stored as 00 11. The code and the checksum
    // in bytes 1 to 3 stay zero.
    QByteArray message(8, '\0');
    message[0] = char(type);
    qToBigEndian(identifier, message.data() + 4);
    qToBigEndian(sequence, message.data() + 6);
    return message + QByteArray(icmp::payload);
}

QByteArray ipPacket(quint32 source, const QByteArray &message)
{
    // An IPv4 header without options. The 0x45 means version 4 and a length of five 32-bit words,
    // 5 * 4 = 20, so it has to agree with the size of this array. Bytes 8 and 9 are the time to
    // live and protocol 1, ICMP. The total length and the header checksum stay zero.
    QByteArray header(20, '\0');
    header[0] = char(0x45);
    header[8] = 64;
    header[9] = 1;
    qToBigEndian(source, header.data() + 12);
    // The destination is the loopback address in each packet; only the source varies by caller.
    qToBigEndian(quint32(0x7f000001), header.data() + 16);
    return header + message;
}

// A small description with a part of every kind the reader knows: access point with interface, ports, timing and
// slots, modules with submodules, IO data, records with constants and F-parameters, value and diagnosis lists,
// categories, graphics and texts in two languages.
QByteArray gsdmlDescription()
{
    // The text has to begin with the declaration, with no line break after the opening
    // parenthesis, because declaredAs looks for it at the first character. Its characters must
    // stay ASCII, since the file declares ISO-8859-1 but declaredAs decodes it as UTF-8. Items
    // point to each other by ID, such as "M 1", "SM 1", "V_Mode" and "G1", so an ID changes in
    // both places. Five text ids have a primary text; others, such as T_IF, refer to none, and the
    // German list translates T_DAP alone.
    return R"(<?xml version="1.0" encoding="iso-8859-1"?>
<!-- seed -->
<ISO15745Profile xmlns="http://www.profibus.com/GSDML/2003/11/DeviceProfile">
 <ProfileHeader><ProfileIdentification>PROFINET Device Profile</ProfileIdentification><ProfileRevision>1.00</ProfileRevision>
  <ISO15745Reference><ISO15745Part>4</ISO15745Part><ProfileTechnology>GSDML</ProfileTechnology></ISO15745Reference>
  <IASInterfaceType>PNIO</IASInterfaceType></ProfileHeader>
 <ProfileBody>
  <DeviceIdentity VendorID="0x0493" DeviceID="0x0002"><InfoText TextId="T_Info"/><VendorName Value="Brivex"/></DeviceIdentity>
  <DeviceFunction><Family MainFamily="Gateway" ProductFamily="Converters"/></DeviceFunction>
  <ApplicationProcess>
   <DeviceAccessPointList>
    <DeviceAccessPointItem ID="DAP 1" ModuleIdentNumber="0x00000001" PNIO_Version="V2.4" PhysicalSlots="0..4"
      MinDeviceInterval="32" FixedInSlots="0" NumberOfImplicitAR="1" SharedDeviceSupported="true">
     <ModuleInfo CategoryRef="C_Head"><Name TextId="T_DAP"/><InfoText TextId="T_DAP_Info"/>
      <VendorName Value="Brivex"/><OrderNumber Value="QXH-1"/><Family MainFamily="Gateway" ProductFamily="X"/></ModuleInfo>
     <CertificationInfo ConformanceClass="B" ApplicationClass="" NetloadClass="I"/>
     <SubslotList><SubslotItem SubslotNumber="32768" TextId="T_IF"/><SubslotItem SubslotNumber="32769" TextId="T_P1"/></SubslotList>
     <IOConfigData MaxInputLength="1440" MaxOutputLength="1440"/>
     <UseableModules><ModuleItemRef ModuleItemTarget="M 1" AllowedInSlots="1..4"/></UseableModules>
     <ARVendorBlock><Request API="0" APStructureIdentifier="1"/></ARVendorBlock>
     <VirtualSubmoduleList>
      <VirtualSubmoduleItem ID="DAP sub" SubmoduleIdentNumber="0x0001" MayIssueProcessAlarm="false"><IOData/>
       <RecordDataList><ParameterRecordDataItem Index="0x7B" Length="4"><Name TextId="T_Rec"/>
        <Const ByteOffset="1" Data="0x01,0x02"/><Ref ID="R1" ByteOffset="0" DataType="Unsigned8" DefaultValue="1"
         AllowedValues="0..3" ValueItemTarget="V_Mode" TextId="T_Ref"/></ParameterRecordDataItem></RecordDataList>
       <ModuleInfo><Name TextId="T_DAP"/><InfoText TextId="T_DAP_Info"/></ModuleInfo></VirtualSubmoduleItem>
     </VirtualSubmoduleList>
     <SystemDefinedSubmoduleList>
      <InterfaceSubmoduleItem ID="IF" SubmoduleIdentNumber="0x8000" SubslotNumber="32768" TextId="T_IF"
        SupportedRT_Classes="RT_CLASS_1" SupportedProtocols="SNMP;LLDP">
       <General><DCP_FlashOnceSignalUnit TextId="T_Flash"/></General>
       <ApplicationRelations NumberOfAR="1"><TimingProperties SendClock="32" ReductionRatio="1 2 4 8 16 32 64 128 256 512"/></ApplicationRelations>
       <MediaRedundancy SupportedRole="Client"/>
      </InterfaceSubmoduleItem>
      <PortSubmoduleItem ID="P1" SubmoduleIdentNumber="0x8001" SubslotNumber="32769" TextId="T_P1" MaxPortTxDelay="160">
       <MAUTypeList><MAUTypeItem Value="16"/></MAUTypeList></PortSubmoduleItem>
     </SystemDefinedSubmoduleList>
     <Graphics><GraphicItemRef Type="DeviceSymbol" GraphicItemTarget="G1"/></Graphics>
     <AssetManagement/>
     <ApplicationRelations><TimingProperties/></ApplicationRelations>
     <SystemRedundancy DeviceType="R1"/>
     <SlotList><SlotItem SlotNumber="1" TextId="T_Slot"/></SlotList>
    </DeviceAccessPointItem>
   </DeviceAccessPointList>
   <ModuleList>
    <ModuleItem ID="M 1" ModuleIdentNumber="0x00000032">
     <ModuleInfo><Name TextId="T_Mod"/><InfoText TextId="T_Mod_Info"/></ModuleInfo>
     <VirtualSubmoduleList><VirtualSubmoduleItem ID="S 1" SubmoduleIdentNumber="0x0001" PROFIsafeSupported="true">
      <IOData F_IO_StructureDescVersion="1"><Input Consistency="All items consistency"><DataItem DataType="Float32+Status8" TextId="T_In"/>
        <DataItem DataType="Unsigned8" UseAsBits="true" TextId="T_Bits"><BitDataItem BitOffset="0" TextId="T_B0"/></DataItem>
        <Channel Number="0"><Data BitOffset="0" BitLength="8"/><Quality BitOffset="8" Format="Q"/></Channel></Input>
       <Output><DataItem DataType="Unsigned16" TextId="T_Out"/></Output></IOData>
      <RecordDataList>
       <F_ParameterRecordDataItem F_ParamDescCRC="0x1234" Index="100"><F_Check_iPar DefaultValue="NoCheck"/><F_SIL DefaultValue="SIL3"/>
        <F_CRC_Length DefaultValue="3-Byte-CRC"/><F_Block_ID DefaultValue="1"/><F_Par_Version DefaultValue="1"/>
        <F_Source_Add DefaultValue="1"/><F_Dest_Add DefaultValue="2"/><F_WD_Time DefaultValue="150"/><F_Par_CRC DefaultValue="0"/>
        <F_iPar_CRC DefaultValue="0xFFFFFFFF"/></F_ParameterRecordDataItem>
       <ParameterRecordDataItem Index="1" Length="2"><Const Data="255, 0x7f"/></ParameterRecordDataItem></RecordDataList>
      <IsochroneMode T_DC_Base="8"/><SlotCluster Count="2"/>
      <PROFIenergy ProfileVersion="V1.2"><EnergySavingModeList><EnergySavingModeItem ID="1" PowerConsumption="1.5"/></EnergySavingModeList>
       <MeasurementList><MeasurementItem Number="1"><MeasurementValue ID="1"/></MeasurementItem></MeasurementList></PROFIenergy>
      <ReportingSystemEvents><Observer TypeObserver="DigitalInput"/></ReportingSystemEvents>
     </VirtualSubmoduleItem></VirtualSubmoduleList>
     <UseableSubmodules><SubmoduleItemRef SubmoduleItemTarget="SM 1" AllowedInSubslots="1..3"/></UseableSubmodules>
    </ModuleItem>
   </ModuleList>
   <SubmoduleList><SubmoduleItem ID="SM 1" SubmoduleIdentNumber="2"><IOData/></SubmoduleItem><PortSubmoduleItem ID="P9" SubslotNumber="2"/></SubmoduleList>
   <ValueList><ValueItem ID="V_Mode"><Help TextId="T_Help"/><Assignments><Assign Content="0" TextId="T_Off"/><Assign Content="1" TextId="T_On"/></Assignments></ValueItem></ValueList>
   <ChannelDiagList>
    <ChannelDiagItem ErrorType="16"><Name TextId="T_Diag"/><ExtChannelDiagList><ExtChannelDiagItem ErrorType="1"><Name TextId="T_Ext"/>
     <ExtChannelAddValue><DataItem Id="1" DataType="Unsigned8"/></ExtChannelAddValue></ExtChannelDiagItem></ExtChannelDiagList></ChannelDiagItem>
    <SystemDefinedChannelDiagItem ErrorType="0x8000"><ExtChannelDiagList><ProfileExtChannelDiagItem API="1" ErrorType="2"/></ExtChannelDiagList></SystemDefinedChannelDiagItem>
    <ProfileChannelDiagItem API="0x3A00" ErrorType="0x9000"><Name TextId="T_Diag"/></ProfileChannelDiagItem>
   </ChannelDiagList>
   <ChannelProcessAlarmList><ChannelProcessAlarmItem Reason="1"><Name TextId="T_Alarm"/></ChannelProcessAlarmItem></ChannelProcessAlarmList>
   <UnitDiagTypeList><UnitDiagTypeItem UserStructureIdentifier="0x1000"><Ref ValueItemTarget="V_Mode" ByteOffset="0x10"/></UnitDiagTypeItem></UnitDiagTypeList>
   <LogBookEntryList><LogBookEntryItem Status="1"><ErrorCode2Value><Name TextId="T_Log"/></ErrorCode2Value></LogBookEntryItem></LogBookEntryList>
   <GraphicsList><GraphicItem ID="G1" GraphicFile="GSDML-0493-0002-Brivex"/></GraphicsList>
   <CategoryList><CategoryItem ID="C_Head" TextId="T_Cat"/><!-- between --><CategoryItem ID="C_Mod" TextId="T_CatM"/></CategoryList>
   <ExternalTextList>
    <PrimaryLanguage><Text TextId="T_DAP" Value="Head"/><Text TextId="T_DAP_Info" Value="The head module"/>
     <Text TextId="T_Mod" Value="Module"/><Text TextId="T_Mod_Info" Value="A module"/><Text TextId="T_Cat" Value="Heads"/></PrimaryLanguage>
    <Language xml:lang="de"><Text TextId="T_DAP" Value="Kopf"/></Language>
   </ExternalTextList>
  </ApplicationProcess>
 </ProfileBody>
</ISO15745Profile>
)";
}

// The files that several seeds share are made once at the top and reused. The helpers overwrite
// one common file and switch the current program state as they go, so what counts is the bytes
// they return, not what they leave in the folder.
void writeSeeds()
{
    // Has to be the same text as in splitParts and mqttProject; it is also handed to
    // profinetNetwork, whose result is cut at it further down.
    const QByteArray separator = "\n--8<--\n";
    const QByteArray master = bacnetMasterAccess();
    const QByteArray clients = httpClients();
    const QByteArray server = httpServer();
    const QByteArray ftp = ftpServers();
    const QByteArray certificate = "-----BEGIN CERTIFICATE-----\r\nMIIB/+x\r\n-----END CERTIFICATE-----";
    // One ParGen.xml seed per distinct file (many models write the same keys), and a project of each model that the
    // output driver has a branch for.
    QSet<QByteArray> parGens;
    const QByteArray parGen205 = parGenOf(205);
    seedEachEncoding(QStringLiteral("pargen"), typeByte(205), parGen205);
    // The output harness takes six parts in this order: ParGen.xml after its type byte, BACnet
    // lists, HTTP clients, certificate, HTTP server, FTP servers. The seeds inside the loop repeat
    // the order, so both places change together.
    seedEachEncoding(QStringLiteral("output"), typeByte(205), parGen205,
        separator + master + separator + clients + separator + certificate + separator + server + separator + ftp);
    for (const int type : productTypes()) {
        const QByteArray parGen = parGenOf(type);
        const QString name = QStringLiteral("type%1").arg(type);
        // The comparison leaves out the type byte. When two types produce identical files, the
        // first one in the list gets the seed and the second gets none here.
        if (!parGens.contains(parGen)) {
            parGens.insert(parGen);
            seed(QStringLiteral("pargen"), name, typeByte(type) + parGen);
        }
        // These seeds are written even when the same ParGen.xml came up before, because here the
        // type byte in front matters as well.
        if (QList<int> {0, 4, 5, 7, 9, 23, 103, 122, 205, 222, 300, 400}.contains(type))
            seed(QStringLiteral("output"), name,
                typeByte(type) + parGen + separator + master + separator + clients + separator + certificate + separator
                    + server + separator + ftp);
        // The first and last codes of each model: every variant and option part appears among them.
        const QStringList codes = productCodes(type);
        // value() returns an empty string for an index outside the list, so a type without codes
        // gives two empty strings, which the test below skips. With a single code both entries are
        // equal and the same seed is written twice. The code is the file name too.
        for (const QString &code : {codes.value(0), codes.value(codes.size() - 1)}) {
            if (!code.isEmpty())
                seed(QStringLiteral("product_code"), code, code.toUtf8());
        }
    }
    seed(QStringLiteral("bacnet_master"), QStringLiteral("lists"), master);
    seedEachEncoding(QStringLiteral("bacnet_master"), {}, master);
    const QByteArray slave = bacnetSlave();
    // The same file follows two different leading bytes, so the two seeds differ in that one
    // choice alone.
    seed(QStringLiteral("bacnet_slave"), QStringLiteral("lists"), QByteArray(1, '\0') + slave);
    seed(QStringLiteral("bacnet_slave"), QStringLiteral("long_names"), QByteArray(1, '\1') + slave);
    seedEachEncoding(QStringLiteral("bacnet_slave"), QByteArray(1, '\0'), slave);
    const QByteArray tcpMaster = modbusMasterAccess(ModbusMaster::Tcp);
    seed(QStringLiteral("modbus_master"), QStringLiteral("tcp"), tcpMaster);
    seed(QStringLiteral("modbus_master"), QStringLiteral("serial"), modbusMasterAccess(ModbusMaster::Serial));
    // The first byte chooses the master and is split off, so that only the XML behind it is
    // converted.
    seedEachEncoding(QStringLiteral("modbus_master"), tcpMaster.first(1), tcpMaster.sliced(1));
    const QByteArray profinetMaster = profinetMasterAccess();
    seed(QStringLiteral("profinet_master"), QStringLiteral("slaves"), profinetMaster);
    seedEachEncoding(QStringLiteral("profinet_master"), {}, profinetMaster);
    const QByteArray parGen23 = parGenOf(23);
    seed(QStringLiteral("slave_gsdml"), QStringLiteral("type23"), parGen23);
    seedEachEncoding(QStringLiteral("slave_gsdml"), {}, parGen23);
    const QByteArray network = profinetNetwork(separator);
    seed(QStringLiteral("profinet_network"), QStringLiteral("one_device"), network);
    // The first separator ends the network file. The part from there on starts with the separator
    // itself, so it can be passed on unchanged and the description keeps its own encoding.
    const qsizetype networkEnd = network.indexOf(separator);
    seedEachEncoding(QStringLiteral("profinet_network"), {}, network.first(networkEnd), network.sliced(networkEnd));
    // Written by hand so that the station name needs decoding: the entities stand for A&B <"x">
    // followed by a tab character.
    seed(QStringLiteral("slave_gsdml"), QStringLiteral("reserved_name"),
        "<Par_Gen><PROFINET_NB_IN>100</PROFINET_NB_IN><PROFINET_NB_OUT>200</PROFINET_NB_OUT>"
        "<PROFINET_NAME_STA>A&amp;B &lt;\"x\"&gt;&#9;</PROFINET_NAME_STA></Par_Gen>");
    const QByteArray editorNetwork = mbusNetwork();
    seed(QStringLiteral("mbus_network"), QStringLiteral("editor"), editorNetwork);
    seedEachEncoding(QStringLiteral("mbus_network"), {}, editorNetwork);
    // The older form with one address, and attributes of the scan that the editor does not read.
    const QByteArray olderForm
        = "<M-Bus_Network><Nodo ID=\"7\" Node_ID_Type=\"1\" Descrizione=\"scan\" Manufacturer=\"ABC\">"
          "<Variabile Enable=\"1\" Desc=\"E\" Type=\"0\" Fun_Field=\"0\" Dim=\"2\" EngUnit=\"95\"/>"
          "</Nodo></M-Bus_Network><!--SW_VERSION = 1.000-->";
    // Written by hand, with the version comment after the root element, and given to both M-Bus
    // network harnesses.
    seed(QStringLiteral("mbus_network"), QStringLiteral("older_form"), olderForm);
    seed(QStringLiteral("mbus_scan_append"), QStringLiteral("editor"), editorNetwork);
    seedEachEncoding(QStringLiteral("mbus_scan_append"), {}, editorNetwork);
    seed(QStringLiteral("mbus_scan_append"), QStringLiteral("older_form"), olderForm);
    // What an earlier scan saved, laid out by its writer.
    seed(QStringLiteral("mbus_scan_append"), QStringLiteral("scan"),
        "<M-Bus_Network>\n  <Nodo Enable_Node=\"1\" ID_Primary=\"5\" ID_Secondary=\"12345678\" Node_ID_Type=\"0\" "
        "Descrizione=\"ABB\" Send_SND_NKE=\"0\" Reset_App=\"0\" Cut_After=\"2\">\n    <Variabile Enable=\"1\" "
        "Position=\"1\" Desc=\"Volume m3 (U0S0T0)\" Type=\"3\" VIF_ASCII=\"\" Fun_Field=\"0\" Length=\"0\" "
        "ModReg=\"1\" Dim=\"2\" Unit=\"0\" StoNumber=\"0\" Tariff=\"0\" VIFE=\"0\" ModScale=\"0\" BCDtoINT=\"0\" "
        "SWAP=\"0\"/>\n  </Nodo>\n</M-Bus_Network>\n");
    seed(QStringLiteral("http_client"), QStringLiteral("clients"), clients);
    seedEachEncoding(QStringLiteral("http_client"), {}, clients);
    seed(QStringLiteral("http_server"), QStringLiteral("endpoints"), server);
    seedEachEncoding(QStringLiteral("http_server"), {}, server);
    seed(QStringLiteral("ftp_client"), QStringLiteral("servers"), ftp);
    seedEachEncoding(QStringLiteral("ftp_client"), {}, ftp);
    const QByteArray mqtt = mqttProject();
    seed(QStringLiteral("mqtt"), QStringLiteral("project"), typeByte(5) + mqtt);
    // As with the network file above, only the first part, the broker's, is converted; the rules,
    // bridges and settings follow as they are. The type byte goes in front separately.
    const qsizetype brokerEnd = mqtt.indexOf(separator);
    seedEachEncoding(QStringLiteral("mqtt"), typeByte(5), mqtt.first(brokerEnd), mqtt.sliced(brokerEnd));

    // Ends the state the calls above left if it is of another type, and opens project P again. The
    // values set below are for the saved file only: the next programState call would put the
    // project name back to P.
    ProgramState &state = fuzz::programState(205);
    state.Project_Name = QStringLiteral("Plant 1");
    state.Last_IP_Address = QStringLiteral("10.0.0.5");
    state.Language_Name = QStringLiteral("Deutsch");
    state.Enable_Internet = true;
    state.Enable_Auto_Size = true;
    mustSave(writeSettingsFile(state));
    // No path is passed to the settings writer; its file is expected in the program folder, which
    // the state was created with.
    const QByteArray settings = written(QString::fromLatin1(SettingsFileName));
    seed(QStringLiteral("settings_xml"), QStringLiteral("settings"), settings);
    seedEachEncoding(QStringLiteral("settings_xml"), {}, settings);

    seed(QStringLiteral("settings_ini"), QStringLiteral("all_keys"),
        "[Maker]\nWebServer=https://www.brivex.com\n[Converter]\nFactoryCredential=admin\n"
        "CaFile=/etc/brivex/converters.pem\n[Network]\nTimeServer=pool.ntp.org\nDnsServer=8.8.8.8\n"
        "SecondDnsServer=8.8.4.4\n[Tools]\nKeyTool=/usr/bin/ssh-keygen\n[Update]\n"
        "FirmwareFolder=/opt/brivex/SitaraFW\nProgram=/opt/brivex/Net_Update_Tls\n");
    // Complements the seed with all keys by its form: CRLF line ends, a quoted value, a comment
    // line and blanks around the equals sign.
    seed(QStringLiteral("settings_ini"), QStringLiteral("quoted"),
        "[Maker]\r\nWebServer=\"http://maker.example:8080/\"\r\n; a comment\r\n[Network]\r\nDnsServer = 1.1.1.1\r\n");

    // Has an indented line, a placeholder inside a text and numbers far apart, with the highest on
    // the last line.
    seed(QStringLiteral("language"), QStringLiteral("crlf"),
        "STR0 = Cancel\r\nSTR1 = OK\r\nSTR18 = Error in row %d\r\n  STR4599 = last\r\nSTR4600 = beyond\r\n");
    // The literal is split after \x9F because a hex escape takes every hex digit that follows, and
    // the letter e is one. The bytes spell the German word for greetings. Line ends are mixed, a
    // lone carriage return among them, and one value is itself an equals sign.
    seed(QStringLiteral("language"), QStringLiteral("utf8_bom"),
        "\xEF\xBB\xBFSTR12 = Gr\xC3\xBC\xC3\x9F"
        "e\nSTR13=no blank\rSTR14 = = \nnot a line\n");
    // The lengths are given because the text is full of zero bytes, at which a plain string would
    // end: ten characters of two bytes make 20. The digit 2 is written as \x32 since directly
    // after \0 it would be read as part of an octal escape. The line reads STR2 = x.
    seed(QStringLiteral("language"), QStringLiteral("utf16le"),
        QByteArray("\xFF\xFE", 2) + QByteArray("S\0T\0R\0\x32\0 \0=\0 \0x\0\r\0\n\0", 20));

    // Shared by the first two seeds below. The author line differs between them, so it is added
    // separately, and the column lines come after it.
    const QByteArray preamble = "PROJECT_NAME; Brivex-QXH009-Plant;;;;;;\r\nVERSION_OF_REFERENCEFILE;1.0;;;;;;\r\n"
                                "TIMESTAMP_OF_LAST_CHANGE;10:00:00 01/02/2026;;;;;;\r\n";
    const QByteArray header = "VERSION_OF_LAYOUT;2;;;;;;\r\n"
                              "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;\r\n"
                              "# keyname;device obj.-instance;object-name;object-type;object-instance;"
                              "description;unit-code;\r\n";
    // The rows are deliberately uneven: the device row stands between objects and has no unit, and
    // the last row has neither a description nor a unit. The leading byte is the harness's own and
    // no part of the text.
    seed(QStringLiteral("ede"), QStringLiteral("exported"),
        QByteArray(1, '\1') + preamble + "AUTHOR_OF_LAST_CHANGE;Brivex;;;;;;\r\n" + header
            + "1200_a;1200;Boiler;0;7;Boiler temp;62;\r\n1200_d;1200;Device;8;1200;The device;;\r\n"
              "1200_b;1200;Valve;1;3;Valve set;98;\r\n1200_c;1200;Bits;39;2;;;\r\n");
    // Three rows of falling length: the first fills the extra columns to the end, the second stops
    // partway through them, and the third breaks off after its fourth field.
    seed(QStringLiteral("ede"), QStringLiteral("korvante"),
        QByteArray(1, '\2') + preamble + "AUTHOR_OF_LAST_CHANGE;Korvante GmbH;;;;;;\r\n"
            + "# mandatory;mandatory\r\n# keyname;device\r\n"
              "k;1;Full;1;5;desc;0;extra;0;100;Y;20;3;40;5;y;N;Y;500;600;Y;y;8;\"10.0.0.7\"\r\n"
              "k;1;Short;0;5;desc;0;extra;0;100;N;20;3\r\nk;1;Bare;2\r\n");
    // Uses tabs and plain line feeds in place of semicolons and CRLF, and has a single comment
    // line with no preamble above the rows.
    seed(QStringLiteral("ede"), QStringLiteral("tab_separated"),
        QByteArray(1, '\0') + "# mandatory\tmandatory\tmandatory\tmandatory\tmandatory\n"
            + "a\t5\tInput\t0\t1\tx\t\nb\t5\tOutput\t1\t2\ty\t\n");

    const QByteArray description = gsdmlDescription();
    seed(QStringLiteral("gsdml"), QStringLiteral("description"), description);
    seedEachEncoding(QStringLiteral("gsdml"), {}, description);

    seed(QStringLiteral("version_answer"), QStringLiteral("answer"), "VER. 1.002");
    seed(QStringLiteral("version_answer"), QStringLiteral("bare"), " 1.000 \r\n");

    const quint32 converter = 0xc0a802cd;
    // Twelve bytes ahead of each message: an address, the identifier, the sequence number and the
    // address again, in network order. The identifier 0x4d2e and the sequence 17 are repeated in
    // the messages below; changing them in one place only would give replies that do not belong to
    // the request.
    QByteArray head(12, '\0');
    qToBigEndian(converter, head.data());
    qToBigEndian(quint16(0x4d2e), head.data() + 4);
    qToBigEndian(quint16(17), head.data() + 6);
    qToBigEndian(converter, head.data() + 8);
    // This message comes without an IP header; the next seed wraps the same message in one, so
    // both forms of a received reply are covered.
    seed(QStringLiteral("icmp_reply"), QStringLiteral("ping_reply"), head + icmpMessage(0, 0x4d2e, 17));
    seed(QStringLiteral("icmp_reply"), QStringLiteral("raw_reply"),
        head + ipPacket(converter, icmpMessage(0, 0x4d2e, 17)));
    // left(28) applies to the inner packet alone: 20 bytes of IP header and the 8 bytes that head
    // the echo request, without its payload.
    seed(QStringLiteral("icmp_reply"), QStringLiteral("unreachable"),
        head + ipPacket(converter, icmpMessage(3, 0, 0) + ipPacket(0x7f000001, icmpMessage(8, 0x4d2e, 17)).left(28)));

    // Made-up meters of the tests; scripts/fuzz.sh adds the real frames of the shared corpus at run time.
    const auto frame = [](const MBusBytes &block, quint8 address) {
        const MBusBytes bytes = mbusLongFrame(address, {0x78, 0x56, 0x34, 0x12}, 0x0442, 7, block);
        // Copied with an explicit size, as a frame may contain zero bytes.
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
    // Four parts: text from the line, two frames and a closing text. The frame named more_follow
    // comes before the one with the records, so the answer spans both.
    seed(QStringLiteral("mbus_reply"), QStringLiteral("two_frames"),
         "\n\rAnalyzer_Mode Enabled!\n\r" + separator + moreFollow + separator + records + separator + "NO_SLAVE\n\r");
    seed(QStringLiteral("mbus_reply"), QStringLiteral("acknowledge"), "\xE5" + separator + records);
    // On the serial line: a frame in three pieces, a quiet moment, an acknowledgement; and frames without a pause
    // for longer than the answer buffer.
    seed(QStringLiteral("mbus_serial_reply"), QStringLiteral("pieces"),
        records.first(4) + separator + records.sliced(4, 20) + separator + records.sliced(24) + separator + separator
            + "\xE5");
    // The division rounds down, so the copies are whole frames and never exceed 4096 bytes
    // together. A frame of 70 bytes would be repeated 58 times, giving 4060. For any frame of up
    // to 2048 bytes the total stays above 2048.
    seed(QStringLiteral("mbus_serial_reply"), QStringLiteral("no_pause"), records.repeated(2 * 2048 / records.size()));

    // Heard telegrams: the module (0 Telit), the key, the telegram and the Telit module's two trailing bytes. The
    // encrypted ones are the example telegrams of meter 12345678 of the shared corpus.
    const auto heard = [](const char *keyHex, const char *telegramHex) {
        // The key's 32 hex digits become 16 bytes, so after the module byte the telegram starts at
        // offset 17. A key of another length would shift it.
        return QByteArray(1, '\0') + QByteArray::fromHex(keyHex) + QByteArray::fromHex(telegramHex) + "\x00\x50";
    };
    seed(QStringLiteral("wmbus_telegram"), QStringLiteral("mode5"),
         heard("0102030405060708090A0B0C0D0E0F11", "2E4493157856341233037A2A0020255923C95AAA26D1B2E7493B013EC4A6F6D"
                                                  "3529B520EDFF0EA6DEFC99D6D69EBF3"));
    seed(QStringLiteral("wmbus_telegram"), QStringLiteral("mode7"),
         heard("000102030405060708090A0B0C0D0E0F", "434493157856341233038C2075900F002C25B30A000021924D4F2FB66E017A750"
                                                  "02007109058475F4BC91DF878B80A1B0F98B629024AAC727942BFC549233C014082"
                                                  "9B93"));
    seed(QStringLiteral("wmbus_telegram"), QStringLiteral("long_header"),
         heard("00000000000000000000000000000000", "1D44931578563412330372214365872D2C0207090000000413443322112F"));
}

} // namespace

int main(int argc, char *argv[])
{
    // Wrong usage returns 2 after a message, while a seed or dictionary that cannot be written
    // aborts through fuzzFault.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <the fuzz folder>\n", argv[0]);
        return 2;
    }
    // This variable has the same name as the namespace. fuzz::fuzzFault below still compiles,
    // because a name in front of :: is looked up among namespaces and types and not among
    // variables.
    const QDir fuzz(QString::fromLocal8Bit(argv[1]));
    g_seeds = QDir(fuzz.filePath(QStringLiteral("seeds")));
    writeSeeds();
    // Needed before the open below, since QFile does not create folders. The seeds folder needs no
    // such line: seed() makes it along with the folder of each harness.
    fuzz.mkpath(QStringLiteral("dicts"));
    QFile dictionary(fuzz.filePath(QStringLiteral("dicts/pargen.dict")));
    if (!dictionary.open(QIODevice::WriteOnly | QIODevice::Truncate) || dictionary.write(parGenDictionary()) < 0)
        fuzz::fuzzFault("cannot write the dictionary");
    return 0;
}
