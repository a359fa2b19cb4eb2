/*
 * Checks the key table, the writer and the reader of the parameter file through real files in
 * temporary directories. The tests chain the calls under test: fillNewProject or fullValues
 * prepares the values, writeParGen stores them, and the result is judged from raw bytes, from the
 * parsed tree or through readParGen. Type and protocol run through the whole chain, since together
 * they decide which groups of keys are written and read. Tests about untouched keys start from
 * untouchedValues, so a key that fill or read leaves alone can be told from one set to a default.
 */
#include "params/ParGenFile.h"

#include <algorithm>

#include <QSet>

#include <gtest/gtest.h>

#include "common/ProductIdentity.h"
#include "common/Text.h"
#include "support/TempProgramDir.h"

namespace {

// This must differ from every default, list item and text in the test files, or a check that a key
// was left alone would also pass for a key that was overwritten.
const QString Untouched = QStringLiteral("untouched");
// For type 300 this key's value selects further groups, so several tests have to set or compare it
// apart from the other keys.
const QString Protocol = QStringLiteral("Select_Protocol_Name");

QString latin1(const char *text)
{
    return QString::fromLatin1(text);
}

// Settings that differ from the built-in ones, so that a default taken from them shows where it came from.
ProgramSettings testSettings()
{
    ProgramSettings settings;
    // The eight octets of the two DNS servers are all different, so one digit in a result names
    // both server and position: "6" can only be the second octet of the second server, "2" only
    // the second octet of the first.
    settings.defaultDnsServer = QStringLiteral("1.2.3.4");
    settings.secondDnsServer = QStringLiteral("5.6.7.8");
    settings.defaultTimeServer = QStringLiteral("time.example");
    return settings;
}

// Every key holds a text that no read gives, so a key that a read leaves alone shows it.
ParGenValues untouchedValues()
{
    ParGenValues values;
    // Walking the whole table also fills keys of other product types, which is what lets a test
    // notice a write outside the type's own groups.
    for (const ParGenKey &key : parGenKeys())
        values.setValue(key.key, Untouched);
    return values;
}

// The names of the root's children, and whether anything but elements stands between them.
struct FileShape {
    // Names stand in document order and repeats are kept, so the list's size is the number of
    // children and its two ends are the first and last one written.
    QStringList names;
    bool onlyElements = true;
};

FileShape shapeOf(const QString &path)
{
    FileShape shape;
    pugi::xml_document document;
    // EXPECT is needed here because ASSERT returns without a value and works only in void
    // functions. A failed load is therefore reported, and the function still goes on to return a
    // shape.
    EXPECT_EQ(loadXmlFile(document, path), XmlRead::Loaded);
    for (const pugi::xml_node &child : rootElement(document).children()) {
        // Once one child is not an element the flag stays false, whatever follows it.
        shape.onlyElements = shape.onlyElements && child.type() == pugi::node_element;
        shape.names.append(QString::fromUtf8(child.name()));
    }
    return shape;
}

} // namespace

TEST(ParGenFile, KeyTable)
{
    const QList<ParGenKey> &keys = parGenKeys();
    // The count is asserted before the detailed checks, as the group sizes below add up to the
    // same 238. Adding a key means changing this number, its group's size and the two set sizes at
    // the end.
    ASSERT_EQ(keys.size(), 238);
    // Entry 0 belongs to group 1, entry 18 to group 19.
    const int groupSizes[] = {43, 6, 7, 2, 2, 15, 12, 6, 7, 15, 15, 25, 25, 19, 14, 1, 6, 13, 5};
    QList<int> counted(19, 0);
    QSet<QString> names;
    QSet<QString> controls;
    int group = 1;
    for (const ParGenKey &key : keys) {
        // Starting from 1 and comparing with the previous key's group proves both the order and
        // the lower bound. Groups must stay within 1 to 19, because group - 1 is the index into
        // the counters.
        EXPECT_GE(key.group, group) << "groups stand together in ascending order: " << key.key.toStdString();
        group = key.group;
        ++counted[key.group - 1];
        names.insert(key.key);
        controls.insert(key.control);
        const bool listed = key.form == ParGenForm::ItemText || key.form == ParGenForm::ItemIndex;
        // A key has a list exactly when its form needs one. The product code counts as listed
        // through its own flag, because its choices depend on the product type and are obtained
        // from parGenItems.
        EXPECT_EQ(listed, !key.items.isEmpty() || key.productCodeList) << key.key.toStdString();
    }
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(counted[i], groupSizes[i]) << "group " << i + 1;
    // Sets drop duplicates, so a size equal to the key count proves that no name and no control is
    // used twice.
    EXPECT_EQ(names.size(), 238);
    EXPECT_EQ(controls.size(), 238);

    // An address row stands for four keys and controls numbered 1 to 4, each with its own octet.
    const auto at = [&keys](const char *name) {
        const auto named = [name](const ParGenKey &key) { return key.key == latin1(name); };
        return *std::find_if(keys.begin(), keys.end(), named);
    };
    const ParGenKey ip3 = at("Ethernet_Interfaces_Eth1_IP3");
    EXPECT_EQ(ip3.control, QStringLiteral("E_Ethernet_Eth1_IP3"));
    // Octets count from 0 while names count from 1, so IP3 has octet 2.
    EXPECT_EQ(ip3.octet, 2);
    EXPECT_EQ(parGenNewProjectValue(ip3, 205, testSettings()), QStringLiteral("2"));
    EXPECT_EQ(parGenMissingValue(ip3, 205, testSettings()), QStringLiteral("0"));
    EXPECT_EQ(parGenNewProjectValue(at("Eth_Conn_Secondary_DNS4"), 205, testSettings()), QStringLiteral("8"));
    EXPECT_EQ(parGenMissingValue(at("Eth_Conn_Secondary_DNS4"), 205, testSettings()), QStringLiteral("4"));
    EXPECT_EQ(parGenItems(at("Select_Product_Code"), 205).size(), 10);
    // The order matters as well as the content, because this key is stored as a position in the
    // list: "1" stands for ODD.
    EXPECT_EQ(parGenItems(at("Meter_Par"), 205), (QStringList{latin1("NONE"), latin1("ODD"), latin1("EVEN")}));
}

TEST(ParGenFile, NewProjectFileOfEachProductType)
{
    struct Case {
        int type;
        const char *protocol;  // type 300 only
        int elements;
        const char *last;
    };
    // The counts and last names show where a protocol's groups go. Against the 61 elements of
    // "None", "MQTT Broker" adds 6 behind the protocol name, so the last name changes. "PROFINET
    // Slave" adds 31 in front of it, so the last name stays.
    const Case cases[] = {
        {205, "", 97, "BACnet_Master_Ser_Dev_Instance"},
        {0, "", 76, "Eth_Conn_Secondary_DNS4"},
        {4, "", 70, "ModbusM_CYCLIC"},
        {5, "", 71, "MODBUS_SLAVE_READ_END_LINE_RES"},
        {27, "", 90, "PROFINET_Master_NAME_STA"},
        {103, "", 92, "Modbus_TCP_Master_Cyclic"},
        {106, "", 102, "BACnet_Desc_Chars_Limit"},
        {222, "", 91, "PROFINET_DIAGNOSTIC_ADDRESS"},
        {300, "None", 61, "Select_Protocol_Name"},
        {300, "PROFINET Slave", 92, "Select_Protocol_Name"},
        {300, "MQTT Broker", 67, "MQTT_Broker2_Client_Persistence"},
        {300, "mqtt broker", 61, "Select_Protocol_Name"},  // the writer compares the protocol exactly
        {400, "", 88, "Meter_Extention_TimeOut"},
    };
    for (const Case &c : cases) {
        // A fresh directory per case keeps a file from an earlier case from standing in for one
        // that was not written.
        TempProgramDir dir;
        const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
        ParGenValues values;
        fillNewProject(values, c.type, testSettings());
        // The protocol has to be set after fillNewProject, which puts it back to "None". The
        // values of the other protocols' groups are already filled by then, so the writer finds
        // them.
        if (c.type == 300)
            values.setValue(Protocol, latin1(c.protocol));
        ASSERT_TRUE(writeParGen(path, values, c.type)) << c.type;

        const FileShape shape = shapeOf(path);
        EXPECT_EQ(shape.names.size(), c.elements) << c.type << c.protocol;
        // QList::value gives an empty string for an index outside the list, so an empty shape
        // fails these comparisons instead of reading out of range, even with index -1 for the last
        // name.
        EXPECT_EQ(shape.names.value(0), QStringLiteral("Select_Product_Code")) << c.type << c.protocol;
        EXPECT_EQ(shape.names.value(shape.names.size() - 1), latin1(c.last)) << c.type << c.protocol;
        EXPECT_TRUE(shape.onlyElements) << c.type << c.protocol;
        // The raw bytes show what the parsed tree may hide: no declaration, line break or
        // indentation comes before the first element.
        EXPECT_TRUE(dir.read(QStringLiteral("ParGen.xml")).startsWith("<Par_Gen><Select_Product_Code>")) << c.type;
    }
}

TEST(ParGenFile, NewProjectValues)
{
    TempProgramDir dir;
    const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
    ParGenValues values = untouchedValues();
    fillNewProject(values, 205, testSettings());
    ASSERT_TRUE(writeParGen(path, values, 205));
    pugi::xml_document document;
    ASSERT_EQ(loadXmlFile(document, path), XmlRead::Loaded);
    const pugi::xml_node root = rootElement(document);
    // Values are taken from the reloaded file and not from the map, so a mistake in filling and
    // one in writing both show. The nodes belong to the document, which must live as long as this
    // lambda is used.
    const auto stored = [&root](const char *name) { return elementText(root.child(name)); };
    EXPECT_EQ(stored("Select_Product_Code"), QStringLiteral("QXH205-IP-B2"));
    EXPECT_EQ(stored("Ethernet_Interfaces_Configuration"), QStringLiteral("Single Ethernet Interface"));
    EXPECT_EQ(stored("Ethernet_Interfaces_Internet"), QStringLiteral("Ethernet 0"));
    EXPECT_EQ(stored("Ethernet_Interfaces_Eth0_IP4"), QStringLiteral("206"));
    EXPECT_EQ(stored("Ethernet_Interfaces_Eth1_IP4"), QStringLiteral("207"));
    EXPECT_EQ(stored("Ethernet_Interfaces_Eth1_DNS1"), QStringLiteral("1"));
    EXPECT_EQ(stored("Eth_Conn_Primary_DNS2"), QStringLiteral("2"));
    EXPECT_EQ(stored("Eth_Conn_Secondary_DNS2"), QStringLiteral("6"));
    EXPECT_EQ(stored("NTP_Server_URL"), QStringLiteral("time.example"));
    EXPECT_EQ(stored("BACnet_Master_Ser_Baud"), QStringLiteral("0"));
    EXPECT_EQ(stored("HTTP_REST_Client_Diagnostic"), QString());
    EXPECT_EQ(values.value(QStringLiteral("Meter_Par")), Untouched) << "groups of other types are left alone";

    // A new project of the programmable unit starts every protocol's groups afresh, whatever was shown before.
    values = untouchedValues();
    // A protocol other than "None" is set first to prove that the fill resets it and does not use
    // it to choose the groups: the PROFINET and MQTT Broker2 keys below both get their defaults.
    values.setValue(Protocol, QStringLiteral("PROFINET Slave"));
    fillNewProject(values, 300, testSettings());
    EXPECT_EQ(values.value(Protocol), QStringLiteral("None"));
    EXPECT_EQ(values.value(QStringLiteral("PROFINET_NAME_STA")), QStringLiteral("devicename1"));
    EXPECT_EQ(values.value(QStringLiteral("Eth_Conn_Secondary_DNS1")), QStringLiteral("5"));
    EXPECT_EQ(values.value(QStringLiteral("MQTT_Broker2_Port")), QStringLiteral("1883"));
    EXPECT_EQ(values.value(QStringLiteral("MQTT_Broker2_Associated_Interface")), QStringLiteral("All"));
    EXPECT_EQ(values.value(QStringLiteral("SandBox_Init_Script")), QStringLiteral("0"));
    EXPECT_EQ(values.value(QStringLiteral("MQTT_Broker_Port")), Untouched);

    values = untouchedValues();
    fillNewProject(values, 0, testSettings());
    // The key was overwritten with an empty text, not skipped, or it would still hold the
    // untouched text.
    EXPECT_EQ(values.value(QStringLiteral("Select_Product_Code")), QString()) << "type 0 has no product codes";
}

TEST(ParGenFile, VersionCommentFollowsTheRoot)
{
    for (int type : productTypes()) {
        TempProgramDir dir;
        const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
        ParGenValues values;
        fillNewProject(values, type, testSettings());
        ASSERT_TRUE(writeParGen(path, values, type)) << type;
        // These four types expect 1.001 in the comment; the other product types expect 1.000.
        const bool newer = type == 4 || type == 7 || type == 103 || type == 222;
        const QByteArray comment = newer ? "<!--SW_VERSION = 1.001-->" : "<!--SW_VERSION = 1.000-->";
        // The check runs on bytes because both ends of the file matter: the version comment has to
        // be the very last thing, without a line break after it.
        const QByteArray bytes = dir.read(QStringLiteral("ParGen.xml"));
        EXPECT_TRUE(bytes.startsWith("<Par_Gen>")) << type << ": no declaration, nothing before the root";
        EXPECT_TRUE(bytes.endsWith("</Par_Gen>" + comment)) << type << bytes.right(60).constData();
    }
}

TEST(ParGenFile, ReadFallbacks)
{
    struct Case {
        int type;
        const char *file;
        const char *key;
        // An empty string differs from nullptr here: it means that the read did set the key, to an
        // empty text.
        const char *expected;  // nullptr: the read leaves the value as it was
    };
    // Fallbacks work key by key: with only IP1 and IP3 in the file, IP4 still becomes "10". An
    // absent element and an unusable text are separate cases, as Meter_Par gives "2" when absent
    // but "0" for "even". A number too large for 32 bits counts as no number, so 99999999999 gives
    // "7" and not "-1". For type 300 the protocol takes effect even when its element comes after
    // the ones it governs.
    const Case cases[] = {
        // Missing elements take the missing column, which need not be the new project's value.
        {205, "<Par_Gen/>", "Ethernet_Interfaces_Configuration", "Separate Ethernet Interfaces"},
        {205, "<Par_Gen/>", "Select_Product_Code", "QXH205-IP-B2"},
        {205, "<Par_Gen/>", "NTP_Server_URL", "time.example"},
        {205, "<Par_Gen/>", "Eth_Conn_Secondary_DNS2", "2"},  // the first DNS server, not the second
        {5, "<Par_Gen/>", "MODBUS_SLAVE_READ_INPUT_REGISTER", "1"},
        {205, "<Par_Gen><Ethernet_Interfaces_Eth0_IP1>172</Ethernet_Interfaces_Eth0_IP1>"
              "<Ethernet_Interfaces_Eth0_IP3>5</Ethernet_Interfaces_Eth0_IP3></Par_Gen>",
         "Ethernet_Interfaces_Eth0_IP4", "10"},
        {205, "<Par_Gen><Ethernet_Interfaces_Eth0_IP1>172</Ethernet_Interfaces_Eth0_IP1>"
              "<Ethernet_Interfaces_Eth0_IP3>5</Ethernet_Interfaces_Eth0_IP3></Par_Gen>",
         "Ethernet_Interfaces_Eth0_IP3", "5"},
        {205, "<Par_Gen><x><GSM_GPRS_APN>deep</GSM_GPRS_APN></x></Par_Gen>", "GSM_GPRS_APN", ""},
        // Texts are kept exactly; the first element of a name counts; the root may have any name.
        {205, "<Par_Gen><GSM_GPRS_APN> Z\xc3\xbcrich &amp; &lt;co&gt; </GSM_GPRS_APN></Par_Gen>", "GSM_GPRS_APN",
         " Z\xc3\xbcrich & <co> "},
        {205, "<Par_Gen><GSM_GPRS_APN>first</GSM_GPRS_APN><GSM_GPRS_APN>second</GSM_GPRS_APN></Par_Gen>",
         "GSM_GPRS_APN", "first"},
        {205, "<Settings><GSM_GPRS_APN>apn</GSM_GPRS_APN></Settings>", "GSM_GPRS_APN", "apn"},
        // A declaration or a comment before the root does not hide the file's values.
        {205, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Par_Gen><GSM_GPRS_APN>apn</GSM_GPRS_APN></Par_Gen>",
         "GSM_GPRS_APN", "apn"},
        {205, "<!-- kept by hand -->\n<Par_Gen><GSM_GPRS_APN>apn</GSM_GPRS_APN></Par_Gen>\n<!--SW_VERSION = 1.000-->",
         "GSM_GPRS_APN", "apn"},
        // Flags: exactly "1" or off.
        {205, "<Par_Gen><VPN_Enable>1</VPN_Enable></Par_Gen>", "VPN_Enable", "1"},
        {205, "<Par_Gen><VPN_Enable>yes</VPN_Enable></Par_Gen>", "VPN_Enable", "0"},
        {205, "<Par_Gen><VPN_Enable> 1</VPN_Enable></Par_Gen>", "VPN_Enable", "0"},
        {205, "<Par_Gen><VPN_Enable>01</VPN_Enable></Par_Gen>", "VPN_Enable", "0"},
        {5, "<Par_Gen><MODBUS_SLAVE_READ_END_LINE_RES/></Par_Gen>", "MODBUS_SLAVE_READ_END_LINE_RES", "0"},
        {205, "<Par_Gen><Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi></Par_Gen>", "Eth_Conn_DHCP_WiFi", "0"},
        // Item texts: the first item equal but for letter case, else item 0.
        {205, "<Par_Gen><VPN_Associated_Interface>ethernet 1</VPN_Associated_Interface></Par_Gen>",
         "VPN_Associated_Interface", "Ethernet 1"},
        {205, "<Par_Gen><VPN_Associated_Interface>Ethernet 2</VPN_Associated_Interface></Par_Gen>",
         "VPN_Associated_Interface", "Ethernet 0"},
        {205, "<Par_Gen><Select_Product_Code>qxh205-mstp-l4m-b2</Select_Product_Code></Par_Gen>",
         "Select_Product_Code", "QXH205-MSTP-L4M-B2"},
        {205, "<Par_Gen><Select_Product_Code>QXH206-IP-B2</Select_Product_Code></Par_Gen>", "Select_Product_Code",
         "QXH205-IP-B2"},
        {0, "<Par_Gen><Select_Product_Code>QXH000-B2</Select_Product_Code></Par_Gen>", "Select_Product_Code", ""},
        // Item indexes: a number in the list, "-1" outside it, the missing column's index for no number.
        {4, "<Par_Gen><ModbusM_BAUDRATE> +3</ModbusM_BAUDRATE></Par_Gen>", "ModbusM_BAUDRATE", "3"},
        {4, "<Par_Gen><ModbusM_BAUDRATE>8</ModbusM_BAUDRATE></Par_Gen>", "ModbusM_BAUDRATE", "-1"},
        {4, "<Par_Gen><ModbusM_BAUDRATE>9</ModbusM_BAUDRATE></Par_Gen>", "ModbusM_BAUDRATE", "-1"},
        {4, "<Par_Gen><ModbusM_BAUDRATE>-1</ModbusM_BAUDRATE></Par_Gen>", "ModbusM_BAUDRATE", "-1"},
        {4, "<Par_Gen><ModbusM_BAUDRATE>3 </ModbusM_BAUDRATE></Par_Gen>", "ModbusM_BAUDRATE", "7"},
        {4, "<Par_Gen><ModbusM_BAUDRATE>99999999999</ModbusM_BAUDRATE></Par_Gen>", "ModbusM_BAUDRATE", "7"},
        {106, "<Par_Gen><BACnet_Ser_Baudrate></BACnet_Ser_Baudrate></Par_Gen>", "BACnet_Ser_Baudrate", "3"},
        {400, "<Par_Gen><Meter_Par>even</Meter_Par></Par_Gen>", "Meter_Par", "0"},
        {400, "<Par_Gen/>", "Meter_Par", "2"},
        {400, "<Par_Gen><Meter_Par>1</Meter_Par></Par_Gen>", "Meter_Par", "1"},
        // Groups the file does not hold for the type, or for type 300 for the protocol just read, stay as they were.
        {205, "<Par_Gen><Meter_Baud>3</Meter_Baud></Par_Gen>", "Meter_Baud", nullptr},
        {300, "<Par_Gen><Select_Protocol_Name>mqtt BROKER</Select_Protocol_Name></Par_Gen>", "Select_Protocol_Name",
         "MQTT Broker"},
        {300, "<Par_Gen><Select_Protocol_Name>MQTT Broker</Select_Protocol_Name>"
              "<MQTT_Broker2_Port>1884</MQTT_Broker2_Port><PROFINET_NAME_STA>s</PROFINET_NAME_STA></Par_Gen>",
         "MQTT_Broker2_Port", "1884"},
        {300, "<Par_Gen><Select_Protocol_Name>MQTT Broker</Select_Protocol_Name>"
              "<MQTT_Broker2_Port>1884</MQTT_Broker2_Port><PROFINET_NAME_STA>s</PROFINET_NAME_STA></Par_Gen>",
         "PROFINET_NAME_STA", nullptr},
        {300, "<Par_Gen><PROFINET_NAME_STA>s</PROFINET_NAME_STA><Select_Protocol_Name>PROFINET Slave"
              "</Select_Protocol_Name></Par_Gen>",
         "PROFINET_NAME_STA", "s"},
        {300, "<Par_Gen><Select_Protocol_Name>Modbus</Select_Protocol_Name></Par_Gen>", "Eth_Conn_DHCP_Cable",
         nullptr},
    };
    for (const Case &c : cases) {
        TempProgramDir dir;
        dir.write(QStringLiteral("ParGen.xml"), c.file);
        ParGenValues values = untouchedValues();
        // A root without children still counts as loaded, so defaults for missing elements are a
        // normal result and not an error.
        ASSERT_EQ(readParGen(dir.filePath(QStringLiteral("ParGen.xml")), values, c.type, testSettings()),
                  XmlRead::Loaded)
            << c.file;
        const QString expected = c.expected ? QString::fromUtf8(c.expected) : Untouched;
        EXPECT_EQ(values.value(latin1(c.key)), expected) << c.type << " " << c.key << " in " << c.file;
    }
}

// Every key written for the type holds a value other than its new project's, the product code's list included.
ParGenValues fullValues(int type, const QString &protocol)
{
    ParGenValues values;
    // Numbering the texts makes each one unique, so two keys whose values were swapped would be
    // noticed.
    int n = 0;
    for (const ParGenKey &key : parGenKeys()) {
        // Keys outside the written groups stay absent from the result, and the round trip uses
        // contains() to tell which keys the file holds.
        if (!parGenGroupWritten(key.group, type, protocol))
            continue;
        const QString start = parGenNewProjectValue(key, type, testSettings());
        const QStringList items = parGenItems(key, type);
        QString value;
        switch (key.form) {
        case ParGenForm::Text:
            // Spaces at both ends, a letter outside ASCII and markup characters make the text
            // change if trimming, encoding or escaping goes wrong.
            value = QStringLiteral(" %1 \u00e4<&>\" ").arg(++n);
            break;
        case ParGenForm::Flag:
            value = start == u"1" ? QStringLiteral("0") : QStringLiteral("1");
            break;
        case ParGenForm::ItemText:
            // The next item is taken, wrapping at the end: item 0 of 10 leads to 1, item 9 to (9 +
            // 1) % 10 = 0. The list must not be empty because of the division, so a type without
            // product codes, such as 0, cannot be used here.
            value = key.key == Protocol ? protocol : items.value((items.indexOf(start) + 1) % items.size());
            break;
        case ParGenForm::ItemIndex:
            // The start must be a number. With three items, index 2 leads to (2 + 1) % 3 = 0, so
            // the result stays inside the list and is not read back as "-1".
            value = QString::number((toInt32(start).value() + 1) % items.size());
            break;
        }
        // This also catches a list with a single item, where the step wraps back to the start. The
        // protocol is exempt because the caller chooses it, and "None" is the new project's own
        // value.
        EXPECT_TRUE(value != start || key.key == Protocol) << key.key.toStdString();
        values.setValue(key.key, value);
    }
    return values;
}

TEST(ParGenFile, RoundTripOfAFullFile)
{
    struct Case {
        int type;
        const char *protocol;
    };
    for (const Case &c : {Case{205, ""}, Case{300, "None"}, Case{300, "PROFINET Slave"}, Case{300, "MQTT Broker"},
                         Case{400, ""}}) {
        const QString protocol = latin1(c.protocol);
        TempProgramDir dir;
        const QString first = dir.filePath(QStringLiteral("first.xml"));
        const QString second = dir.filePath(QStringLiteral("second.xml"));
        const ParGenValues written = fullValues(c.type, protocol);
        ASSERT_TRUE(writeParGen(first, written, c.type));

        ParGenValues read = untouchedValues();
        ASSERT_EQ(readParGen(first, read, c.type, testSettings()), XmlRead::Loaded);
        // All keys are compared, not just the written ones, so a read that touches a group outside
        // the file fails too.
        for (const ParGenKey &key : parGenKeys()) {
            QString expected = Untouched;
            if (key.key == u"Eth_Conn_DHCP_WiFi" && written.contains(key.key))
                expected = QStringLiteral("0");  // never read back
            else if (written.contains(key.key))
                expected = written.value(key.key);
            EXPECT_EQ(read.value(key.key), expected) << c.type << " " << c.protocol << " " << key.key.toStdString();
        }

        // Written again, the file is the same but for the Wi-Fi flag.
        ASSERT_TRUE(writeParGen(second, read, c.type));
        QByteArray bytes = dir.read(QStringLiteral("first.xml"));
        // The closing "<" ties the match to the complete value "1". Where the element is absent or
        // already "0", nothing is replaced.
        bytes.replace("<Eth_Conn_DHCP_WiFi>1<", "<Eth_Conn_DHCP_WiFi>0<");
        EXPECT_EQ(dir.read(QStringLiteral("second.xml")), bytes) << c.type << " " << c.protocol;
    }
}

TEST(ParGenFile, MissingDamagedAndUnsavableFiles)
{
    TempProgramDir dir;
    const ParGenValues before = untouchedValues();
    // The copy is compared as a whole after each failed read, so a change to any key counts.
    ParGenValues values = before;
    EXPECT_EQ(readParGen(dir.filePath(QStringLiteral("ParGen.xml")), values, 205, testSettings()), XmlRead::Missing);
    EXPECT_TRUE(values == before);

    // In order: an element left open, a root left open, an empty file and a comment without a
    // root. The empty file must be reported as damaged and not as missing. In the second case a
    // complete element precedes the damage, and its value must still not reach the caller.
    for (const QByteArray &bytes : {QByteArray("<Par_Gen><GSM_GPRS_APN>apn</Par_Gen>"),
                                    QByteArray("<Par_Gen><GSM_GPRS_APN>apn</GSM_GPRS_APN>"), QByteArray(),
                                    QByteArray("<!--SW_VERSION = 1.000-->")}) {
        // The same values serve all four rounds, which works only because a damaged file leaves
        // them unchanged.
        dir.write(QStringLiteral("ParGen.xml"), bytes);
        EXPECT_EQ(readParGen(dir.filePath(QStringLiteral("ParGen.xml")), values, 205, testSettings()),
                  XmlRead::Damaged)
            << bytes.constData();
        EXPECT_TRUE(values == before) << bytes.constData();
    }

    // The values are filled properly first, so that the missing folder is what makes the write
    // fail. The writer has to report this by returning false and not create the folders.
    fillNewProject(values, 205, testSettings());
    EXPECT_FALSE(writeParGen(dir.filePath(QStringLiteral("no/such/folder/ParGen.xml")), values, 205));
}
