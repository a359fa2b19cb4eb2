/*
 * Checks small helpers that parse or judge text, plus a few that read the program's state, mostly
 * with tables of input and expected result. A loop runs each table and names the failing input, so
 * one wrong row does not hide the rows after it. The helpers for the protocol name and the scan
 * values are not handed a state: they follow the ProgramState that the test has created, which
 * must therefore exist before they are called.
 */
#include "common/CommonChecks.h"

#include <array>

#include <gtest/gtest.h>

#include "common/ProgramState.h"
#include "support/TempProgramDir.h"

namespace {

using Bytes = std::array<int, 4>;

// Converts to UTF-8, which a failure message can print; the tables hold UTF-16 so that accented
// letters and other scripts can stand in them.
std::string shown(const char16_t *text)
{
    return QString::fromUtf16(text).toStdString();
}

} // namespace

TEST(CommonChecks, IsValidIp)
{
    struct Case {
        const char16_t *text;
        bool valid;
        std::array<const char16_t *, 4> parts;
    };
    // White space around a part is dropped, but not inside one: "192 ." gives "192", while "20 5"
    // is refused. A sign is accepted as long as the value stays within 0 to 255, so "-0" passes
    // and "-1" does not.
    const Case cases[] = {
        {u"192.168.2.205", true, {u"192", u"168", u"2", u"205"}},
        {u" 192 .\t168 . 2 . 205\r\n", true, {u"192", u"168", u"2", u"205"}},
        {u"010.0.0.255", true, {u"010", u"0", u"0", u"255"}},  // parts come back as written
        {u"+1.-0.0.0", true, {u"+1", u"-0", u"0", u"0"}},
        {u"192.168.2", false, {}},
        {u"192.168.2.", false, {}},
        {u"192.168.2.205.1", false, {}},
        {u"192.168.2.256", false, {}},
        {u"256.168.2.205", false, {}},
        {u"-1.168.2.205", false, {}},
        {u"192.168.2.205:80", false, {}},
        {u"192..2.205", false, {}},
        {u"192.168.2.20 5", false, {}},
        {u"a.b.c.d", false, {}},
        {u"", false, {}},
    };
    for (const Case &c : cases) {
        QString parts[4];
        EXPECT_EQ(Is_Valid_IP(QString::fromUtf16(c.text), parts[0], parts[1], parts[2], parts[3]), c.valid)
            << shown(c.text);
        // What the parts hold after a refusal is left open here, so callers should not rely on it.
        if (!c.valid)
            continue;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(parts[i], QString::fromUtf16(c.parts[i])) << shown(c.text) << " part " << i + 1;
    }
}

TEST(CommonChecks, StrToBool)
{
    struct Case {
        const char16_t *text;
        bool value;
    };
    // Only the word TRUE counts, in any letter case and with ASCII white space around it. The last
    // row starts with a no-break space, which QString::trimmed() would remove, so that function
    // alone would not pass here.
    const Case cases[] = {
        {u"TRUE", true},     {u"true", true},   {u"tRuE", true},     {u" True\t", true}, {u"\r\ntrue\n", true},
        {u"1", false},       {u"yes", false},   {u"T", false},       {u"", false},       {u"FALSE", false},
        {u"TRUE1", false},   {u"TR UE", false}, {u"truee", false},   {u"\u00a0true", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Str_To_Bool(QString::fromUtf16(c.text)), c.value) << shown(c.text);
}

TEST(CommonChecks, HasInvalidChars)
{
    struct Case {
        const char16_t *text;
        bool invalid;
    };
    // Only ASCII letters and digits are valid. U+0661 is an Arabic digit that QChar::isDigit()
    // accepts, yet it must be reported as invalid. An empty text contains nothing invalid and
    // gives false.
    const Case cases[] = {
        {u"devicename1", false}, {u"AZaz09", false},      {u"", false},
        {u"device name", true},  {u"device_name", true},  {u"device-1", true}, {u"dev.1", true},
        {u"Ger\u00e4t", true},   {u"\u0661", true},       {u"name\t", true},
        // The neighbours of the three ranges.
        {u"a/", true},           {u"a:", true},           {u"a@", true},     {u"a[", true},
        {u"a`", true},           {u"a{", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Has_Invalid_Chars(QString::fromUtf16(c.text)), c.invalid) << shown(c.text);
}

TEST(CommonChecks, IsValidUrl)
{
    struct Case {
        const char16_t *text;
        bool valid;
    };
    // The scheme may be missing, but if present it is http, https or ftp in any letter case. The
    // host is a dotted name whose last label has at least two letters ("a.bc" passes, "example.c"
    // does not), or four groups of one to three digits. A port has one to five digits. Letters
    // beyond ASCII pass in the path but not in the host, and blanks pass nowhere.
    const Case cases[] = {
        {u"http://example.com", true},
        {u"HTTPS://Example.COM/Path/To?x=1&y=%20", true},
        {u"ftp://files.example.org:21/pub/", true},
        {u"example.com", true},
        {u"my_host-1.sub.example.de", true},
        {u"a.bc", true},
        {u"http://example.com/\u00e4", true},
        {u"192.168.0.10", true},
        {u"http://999.1.1.1:8080/api", true},  // the groups' values are not limited
        {u"http://example.com:12345", true},
        {u"localhost", false},
        {u"http://localhost:8080", false},
        {u"example.c", false},
        {u"example.123", false},
        {u"http://example.com/a b", false},
        {u"http://example.com/a\tb", false},
        {u"http://user@example.com", false},
        {u"http://example.com:123456", false},
        {u"example.com:", false},
        {u"https//example.com", false},
        {u"mailto://example.com", false},
        {u"1.2.3", false},
        {u"1.2.3.4.5", false},
        {u"1234.1.1.1", false},
        {u"b\u00fccher.de", false},
        {u" example.com", false},
        {u"example.com\n", false},
        {u"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Is_Valid_URL(QString::fromUtf16(c.text)), c.valid) << shown(c.text);
}

TEST(CommonChecks, GetProtocolName)
{
    TempProgramDir dir;
    ProgramState st(205, dir.path());

    // Starts as Loaded so that the Missing expected below can only come from the call.
    XmlRead read = XmlRead::Loaded;
    EXPECT_EQ(Get_Protocol_Name(&read), QString()) << "no project open";
    EXPECT_EQ(read, XmlRead::Missing);

    st.Project_Dir = dir.filePath(QStringLiteral("PROJECTS/Plant"));
    // Has to follow the change of Project_Dir, as the file paths are derived from it; without this
    // call ParGen.xml would not be found in the new folder.
    st.Set_Files();
    EXPECT_EQ(readParGenValue("Select_Protocol_Name", &read), std::nullopt) << "no file";
    EXPECT_EQ(read, XmlRead::Missing);

    struct Case {
        const char *file;
        const char16_t *name;
        XmlRead read;
    };
    // The element is sought directly below the root, whatever the root is called: under <Other> it
    // is found, inside <g> it is not. An absent or empty element gives an empty name but still
    // counts as Loaded; only broken XML, such as the unclosed tag in the last row, is Damaged.
    const Case cases[] = {
        {"<ParGen><Select_Protocol_Name>MQTT Broker</Select_Protocol_Name></ParGen>", u"MQTT Broker", XmlRead::Loaded},
        {"<?xml version=\"1.0\"?>\n<Other><a>1</a><Select_Protocol_Name>PROFINET Slave</Select_Protocol_Name></Other>",
         u"PROFINET Slave", XmlRead::Loaded},
        {"<ParGen><a>1</a></ParGen>", u"", XmlRead::Loaded},
        {"<ParGen><Select_Protocol_Name/></ParGen>", u"", XmlRead::Loaded},
        {"<ParGen/>", u"", XmlRead::Loaded},
        {"<ParGen><g><Select_Protocol_Name>None</Select_Protocol_Name></g></ParGen>", u"", XmlRead::Loaded},
        {"<ParGen><Select_Protocol_Name>None</ParGen>", u"", XmlRead::Damaged},
    };
    for (const Case &c : cases) {
        // The same file is overwritten for each row, so the expected names also show that it is
        // read again on every call.
        dir.write(QStringLiteral("PROJECTS/Plant/ParGen.xml"), c.file);
        EXPECT_EQ(Get_Protocol_Name(&read), QString::fromUtf16(c.name)) << c.file;
        EXPECT_EQ(read, c.read) << c.file;
    }
}

TEST(CommonChecks, ScanValuesFollowTheProductType)
{
    TempProgramDir dir;
    // Only type 1 changes the form type; the unit 95 and the device code 22 are the same for all
    // four types.
    for (const int type : {205, 400, 0, 1}) {
        ProgramState st(type, dir.path());
        EXPECT_EQ(Get_Default_EngUnit(), 95) << type;
        EXPECT_EQ(Get_Scan_XML_Code_Dev(), 22) << type;
        EXPECT_EQ(Get_Scan_Form_Type(), type == 1 ? 1 : 0) << type;
    }
}

TEST(CommonChecks, ParseIpBytes)
{
    struct Case {
        const char16_t *text;
        // True means that the text was refused, the reverse of what Is_Valid_IP and Parse_IP_Port
        // return.
        bool error;
        Bytes bytes;
    };
    // A faulty part becomes 0 while the good ones are still delivered, so the bytes are filled
    // even on an error. The fourth byte takes whatever is left: "1.2" gives 1, 0, 0, 2, and in
    // "1.2.3.4.5" the rest "4.5" is no number and gives 0.
    const Case cases[] = {
        {u"1.2.3.4", false, {1, 2, 3, 4}},
        {u"010.-0.+3.255", false, {10, 0, 3, 255}},
        {u" 1. 2. 3. 4", false, {1, 2, 3, 4}},  // blanks before a part are allowed by the number rule
        {u"1.2.3.4 ", true, {1, 2, 3, 0}},
        {u"1 .2.3.4", true, {0, 2, 3, 4}},
        {u"1.2", true, {1, 0, 0, 2}},
        {u"1.2.3.4.5", true, {1, 2, 3, 0}},
        {u"256.0.0.1", true, {0, 0, 0, 1}},
        {u"...", true, {0, 0, 0, 0}},
        {u" ", true, {0, 0, 0, 0}},
        {u"", true, {99, 99, 99, 99}},  // the bytes are left as they were
    };
    for (const Case &c : cases) {
        // 99 appears in no other expected result, so bytes that were never touched can be told
        // from bytes set to 0.
        quint8 b[4] = {99, 99, 99, 99};
        EXPECT_EQ(Parse_IP_Bytes(QString::fromUtf16(c.text), b[0], b[1], b[2], b[3]), c.error) << shown(c.text);
        EXPECT_EQ((Bytes{b[0], b[1], b[2], b[3]}), c.bytes) << shown(c.text);
    }
}

TEST(CommonChecks, ParseIpPort)
{
    struct Case {
        const char16_t *text;
        bool valid;
        Bytes bytes;
        int port;
    };
    const Case cases[] = {
        {u"192.168.0.10:47808", true, {192, 168, 0, 10}, 47808},
        {u" 192 . 168 .\t0 . 10 : 47808 ", true, {192, 168, 0, 10}, 47808},
        {u"1.2.3.4:0", true, {1, 2, 3, 4}, 0},
        {u"1.2.3.4:65535", true, {1, 2, 3, 4}, 65535},
        {u"192.168.0.10", false, {}, 0},
        {u"192.168.0.10:65536", false, {}, 0},
        {u"192.168.0.10:-1", false, {}, 0},
        {u"192.168.0:47808", false, {}, 0},
        {u"192.168.0.10:", false, {}, 0},
        {u"192.168.0.10:80:81", false, {}, 0},
        {u"192.168.0.10.1:80", false, {}, 0},
        {u"192.168.256.10:80", false, {}, 0},
        {u"", false, {}, 0},
    };
    for (const Case &c : cases) {
        // Filled with 7 so that the zeros expected after a refusal prove that the outputs were
        // cleared.
        quint8 b[4] = {7, 7, 7, 7};
        quint16 port = 7;
        EXPECT_EQ(Parse_IP_Port(QString::fromUtf16(c.text), b[0], b[1], b[2], b[3], port), c.valid) << shown(c.text);
        EXPECT_EQ((Bytes{b[0], b[1], b[2], b[3]}), c.bytes) << shown(c.text);
        EXPECT_EQ(port, c.port) << shown(c.text);
    }
}

TEST(CommonChecks, DecimalSeparator)
{
    const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
    // Guards the last check, which is about a locale whose separator is neither point nor comma
    // and expects the comma for it. If Qt's locale data used one of the two, that check would
    // prove nothing.
    ASSERT_NE(arabic.decimalPoint(), QStringLiteral("."));
    ASSERT_NE(arabic.decimalPoint(), QStringLiteral(","));

    EXPECT_EQ(Get_Decimal_Separator(QLocale(QLocale::English, QLocale::UnitedStates)), u'.');
    EXPECT_EQ(Get_Decimal_Separator(QLocale(QLocale::German, QLocale::Germany)), u',');
    EXPECT_EQ(Get_Decimal_Separator(arabic), u',');
}

TEST(CommonChecks, PortNamesAscendByNumber)
{
    const QStringList names = {QStringLiteral("ttyS10"), QStringLiteral("COM10"), QStringLiteral("ttyS2"),
                               QStringLiteral("COM2"),   QStringLiteral("COM1"),  QStringLiteral("ttyUSB0"),
                               QStringLiteral("ttyS0"),  QStringLiteral("COM02")};
    // The prefix is compared first, then the number by value, so ttyS2 precedes ttyS10. COM02 and
    // COM2 have the same number; their text decides, since COM2 comes first in the input and would
    // stay there if ties kept their order.
    const QStringList sorted = {QStringLiteral("COM1"),  QStringLiteral("COM02"), QStringLiteral("COM2"),
                                QStringLiteral("COM10"), QStringLiteral("ttyS0"), QStringLiteral("ttyS2"),
                                QStringLiteral("ttyS10"), QStringLiteral("ttyUSB0")};
    EXPECT_EQ(sortedPortNames(names), sorted);

    // Whatever ports this machine has, they come back in that order.
    const QStringList ports = Get_COM_Ports();
    // Sorting a sorted list must change nothing, which also holds on a machine without ports.
    EXPECT_EQ(ports, sortedPortNames(ports));
}
