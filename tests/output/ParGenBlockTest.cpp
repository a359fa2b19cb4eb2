/*
 * Builds the parameter block for different program types and compares its bytes with expected
 * values at literal offsets. A Project sets up a temporary program directory and the program
 * state, and its type number decides which settings are read from ParGen.xml. Its build step runs
 * the defaults and then the fill on an OutputBuffers, and the small readers below pick bytes, text
 * and little-endian numbers out of the result. Packing, which adds the checksum and copies the
 * block into an output buffer, is a separate last step that only the first two tests run.
 */
#include "output/ParGenBlock.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "support/TempProgramDir.h"

namespace {

using Element = std::pair<const char *, const char *>;

// A program of one model with an open project; the project holds a ParGen.xml only when one is written.
class Project
{
public:
    explicit Project(int type) : m_state(type, m_dir.path())
    {
        m_state.Project_Dir = m_dir.filePath(QStringLiteral("PROJECTS/Plant"));
        m_state.Set_Files();
        // The eight octets of the two servers are all different, so a fallback taken from the
        // wrong server or the wrong position shows up in the comparison.
        m_state.Settings.defaultDnsServer = QStringLiteral("1.2.3.4");
        m_state.Settings.secondDnsServer = QStringLiteral("5.6.7.8");
    }

    // A ParGen.xml whose root holds these elements, in this order.
    void writeParGen(std::initializer_list<Element> elements) const
    {
        // Names and texts go in as raw bytes without XML escaping, so a test must pass text that
        // is already valid inside an element. Non-ASCII text has to be given as UTF-8 bytes.
        QByteArray xml = "<Par_Gen>";
        for (const auto &[name, text] : elements)
            xml += QByteArray("<") + name + ">" + text + "</" + name + ">";
        xml += "</Par_Gen><!--SW_VERSION = 1.000-->";
        writeRaw(xml);
    }
    // Stores the bytes unchanged, which lets a test write a document that writeParGen cannot
    // produce, such as one with an unclosed element.
    void writeRaw(const QByteArray &bytes) const { m_dir.write(QStringLiteral("PROJECTS/Plant/ParGen.xml"), bytes); }

    // The block as a run of the output driver builds it before the tables and the load addresses.
    void build(OutputBuffers &buffers) const
    {
        // The order matters: the fill writes only the fields that the program type and the file
        // call for, and every other field must already hold its default. Run the other way round,
        // the defaults would wipe the filled values.
        ParGen_Block_Defaults(buffers);
        ParGen_Block_Fill(buffers, ProjectFiles());
    }
    OutputBuffers built() const
    {
        // Each call starts from new buffers, so a test can rewrite ParGen.xml and call this again
        // without values left over from the previous build.
        OutputBuffers buffers;
        build(buffers);
        return buffers;
    }

private:
    // Must stay declared before m_state: members are initialised in declaration order, and the
    // constructor passes m_dir.path() to m_state. Destruction runs in reverse, so the state goes
    // before the directory object.
    TempProgramDir m_dir;
    ProgramState m_state;
};

QByteArray bytes(const OutputBuffers &buffers, int offset, int count)
{
    // Copies the bytes out, so the result stays valid after a temporary OutputBuffers is gone, as
    // in bytes(project.built(), 48, 4). The range is not checked; offset plus count must stay
    // within the block.
    return QByteArray(reinterpret_cast<const char *>(buffers.ParGen_Block.data()) + offset, count);
}

// A text field as it must stand in the block: the text, then zeros up to the field's size.
QByteArray field(const char *text, int size)
{
    QByteArray expected(text);
    // The explicit fill byte is needed because a plain resize leaves the added bytes
    // uninitialised. A text longer than the size would be cut here without a zero at its end.
    expected.resize(size, '\0');
    return expected;
}

QByteArray octets(std::initializer_list<int> values)
{
    // Takes int values so that callers can list octets above 127 without a cast; each is narrowed
    // to one byte, so 255 becomes 0xFF.
    QByteArray out;
    for (int value : values)
        out += char(value);
    return out;
}

quint32 u32(const OutputBuffers &buffers, int offset)
{
    return loadU32(buffers.ParGen_Block, offset);
}

quint16 u16(const OutputBuffers &buffers, int offset)
{
    // Low byte first. The shift binds tighter than the OR, so the bytes 0xF6 0x01 give 246 | 256 =
    // 502.
    return quint16(buffers.ParGen_Block[offset] | buffers.ParGen_Block[offset + 1] << 8);
}

quint8 u8(const OutputBuffers &buffers, int offset)
{
    return buffers.ParGen_Block[offset];
}

// The defaults, built from the table of the block's fields rather than by the code under test.
std::array<quint8, OutputBuffers::ParGenBlockSize> defaultBlock()
{
    // The braces zero the whole block, so only the fields with a default other than zero are
    // listed. A test that expects more copies this array and changes just the fields its settings
    // touch.
    std::array<quint8, OutputBuffers::ParGenBlockSize> block {};
    storeU32(block, 0, 250000);
    storeU32(block, 4, 250000);
    storeU32(block, 12, 9600);
    storeU32(block, 44, 0x00ffffff);  // 255.255.255.0
    storeU32(block, 48, 0xffffffff);
    storeU16(block, 52, 10000);
    storeU16(block, 54, 10001);
    storeU16(block, 56, 10001);
    // One byte per port from 436 to 443. All eight are set, although the rate, parity and stop bit
    // fields before them have room for six ports.
    for (int port = 0; port < 8; ++port)
        block[436 + port] = 8;
    return block;
}

} // namespace

TEST(ParGenBlock, DefaultsWithoutProjectFile)
{
    Project project(205);
    OutputBuffers buffers;
    buffers.ParGen_Block.fill(0xAA);  // an earlier run leaves nothing behind
    project.build(buffers);
    EXPECT_EQ(buffers.ParGen_Block, defaultBlock()) << "no version text and nothing filled without ParGen.xml";

    // A marker value around the target area shows whether packing writes outside it. Packing at
    // 100 must fill 100 to 2147 and return 2148, the position just after the block.
    std::fill(buffers.Bank1_Buffer.begin(), buffers.Bank1_Buffer.end(), quint8(0xEE));
    EXPECT_EQ(ParGen_Block_Pack(buffers, 100, buffers.Bank1_Buffer), 2148);
    auto expected = defaultBlock();
    // The sum by field: 2 x 355 for the two 250000 values, 165 for 9600, 765 and 1020 for the two
    // masks, 55 + 56 + 56 for the three ports and 8 x 8 for the data bits. The checksum goes into
    // the last four bytes and is not part of its own sum.
    storeU32(expected, 2044, 2891);  // the bytes of the fixed values, masks and data bits add up to 2891
    // Packing also writes the checksum into ParGen_Block itself, not just into the copy.
    EXPECT_EQ(buffers.ParGen_Block, expected);
    EXPECT_EQ(buffers.Bank1_Buffer[99], 0xEE);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffers.Bank1_Buffer.begin() + 100));
    EXPECT_EQ(buffers.Bank1_Buffer[2148], 0xEE);
}

TEST(ParGenBlock, ChecksumTakesEveryByteUnsigned)
{
    Project project(205);
    OutputBuffers buffers;
    // With 0xFF everywhere, a sum over signed chars would count each byte as -1. Unsigned, the
    // 2044 bytes before the checksum field give 521220, and the old 0xFF bytes in that field must
    // not count.
    buffers.ParGen_Block.fill(0xFF);
    EXPECT_EQ(ParGen_Block_Pack(buffers, 0, buffers.Bank1_Buffer), 2048);
    EXPECT_EQ(u32(buffers, 2044), 2044u * 255u);
    EXPECT_EQ(loadU32(buffers.Bank1_Buffer, 2044), 2044u * 255u);
}

TEST(ParGenBlock, BacnetMasterFromProductCodeAlone)
{
    Project project(205);
    project.writeParGen({{"Select_Product_Code", "QXH205-B2"}});
    const auto buffers = project.built();
    auto expected = defaultBlock();
    expected[96] = 0x04;
    storeU32(expected, 40, 0x0500a8c0);  // 192.168.0.5
    storeU32(expected, 48, 0xffffffff);  // the enable key is missing
    storeU16(expected, 58, 47808);
    // Eleven characters without the terminator; the rest of the 16-byte field is already zero in
    // the default block.
    for (int i = 0; i < 11; ++i)
        expected[80 + i] = quint8("devicename1"[i]);
    storeU32(expected, 264, 2000);
    for (int i = 0; i < 5; ++i)
        expected[1644 + i] = quint8("1.000"[i]);
    EXPECT_EQ(buffers.ParGen_Block, expected);
}

TEST(ParGenBlock, BacnetMasterFilled)
{
    Project project(205);
    project.writeParGen({
        {"Select_Product_Code", "QXH205-L4M-B2"},
        {"Eth_Conn_Device_Name", "A-device-name-of-forty-characters-long.."},
        {"Eth_Conn_DHCP_Cable", "1"},
        {"Eth_Conn_DHCP_WiFi", "0"},
        {"Eth_Conn_Enable_DNS", "1"},
        {"Eth_Conn_Primary_DNS1", "9"},
        {"Eth_Conn_Primary_DNS2", "300"},
        {"Eth_Conn_Primary_DNS3", "x"},
        {"Eth_Conn_Secondary_DNS4", "-1"},
        {"BACnet_Master_IP1", "10"},
        {"BACnet_Master_IP2", "1"},
        {"BACnet_Master_IP3", "2"},
        {"BACnet_Master_IP4", "3"},
        {"BACnet_Master_SM3", "0"},
        {"BACnet_Master_GAT1", "10"},
        {"BACnet_Master_EN_GAT", "1"},
        {"BACnet_Master_Port", "47809"},
        {"BACnet_Master_IP_Device_Name", "Hall-7-north-side"},
        {"BACnet_Master_Dev_Instance", "4194302"},
        {"BACnet_Master_TimeOut_Polling", "3000"},
        {"BACnet_Master_Send_IAm", "60"},
    });
    const auto buffers = project.built();
    EXPECT_EQ(u8(buffers, 96), 0x04);
    // Address, mask and gateway lie one after the other, four octets each. Only some octets are in
    // the file, so the others show the fallback per octet: the mask takes 0 for its third octet
    // and the gateway 10 for its first.
    EXPECT_EQ(bytes(buffers, 40, 12), octets({10, 1, 2, 3, 255, 255, 0, 0, 10, 168, 0, 1}));
    EXPECT_EQ(u16(buffers, 58), 47809);
    // The 17 characters are cut to 15 so that the 16-byte field still ends in a zero.
    EXPECT_EQ(bytes(buffers, 80, 16), field("Hall-7-north-si", 16));
    EXPECT_EQ(u32(buffers, 308), 4194302u);
    EXPECT_EQ(u32(buffers, 264), 3000u);
    EXPECT_EQ(u32(buffers, 1764), 60u);

    // The device section: the name cut to 31 characters, DHCP on the cable only, and the DNS servers, whose
    // missing or unreadable octets come from the program's settings and whose octets keep their low 8 bits.
    EXPECT_EQ(bytes(buffers, 1300, 32), field("A-device-name-of-forty-characte", 32));
    EXPECT_EQ(u16(buffers, 1256), 0x0001);
    // 9 is taken as given, 300 keeps its low 8 bits (300 - 256 = 44), "x" is no number and falls
    // back to 3, and the missing fourth octet falls back to 4. For the second server, -1 becomes
    // 255.
    EXPECT_EQ(bytes(buffers, 1420, 4), octets({9, 44, 3, 4}));
    EXPECT_EQ(bytes(buffers, 1340, 4), octets({5, 6, 7, 255}));
    EXPECT_EQ(bytes(buffers, 1644, 8), field("1.000", 8));
}

TEST(ParGenBlock, DeviceSectionWithoutDnsLeavesTheServersEmpty)
{
    Project project(103);
    project.writeParGen({
        {"Eth_Conn_Device_Name", ""},
        {"Eth_Conn_DHCP_WiFi", "1"},
        {"Eth_Conn_Enable_DNS", "0"},
        {"Eth_Conn_Primary_DNS1", "9"},
    });
    const auto buffers = project.built();
    // Bit 0 stands for the cable and bit 1 for WiFi, so WiFi alone gives 2.
    EXPECT_EQ(u16(buffers, 1256), 0x0002);
    // With DNS off, neither the 9 from the file nor the fallback servers from the settings may
    // reach the block.
    EXPECT_EQ(bytes(buffers, 1420, 4), octets({0, 0, 0, 0}));
    EXPECT_EQ(bytes(buffers, 1340, 4), octets({0, 0, 0, 0}));
    EXPECT_EQ(bytes(buffers, 1300, 32), field("", 32));
    // The version text depends on the program type, not on the file: writeParGen ends each file
    // with 1.000, yet type 103 must give 1.001.
    EXPECT_EQ(bytes(buffers, 1644, 8), field("1.001", 8));
}

TEST(ParGenBlock, NameTexts)
{
    // One byte per character, the low 8 bits of its UTF-16 unit; an empty element is an empty name, not the
    // default one.
    Project project(205);
    project.writeParGen({{"Eth_Conn_Device_Name", "Zon\xC3\xA9\xE2\x82\xAC"}, {"BACnet_Master_IP_Device_Name", ""}});
    const auto buffers = project.built();
    // The name is decoded from UTF-8 first and then narrowed: U+00E9 becomes 0xE9 and U+20AC
    // becomes 0xAC. Copying the UTF-8 bytes would give five bytes after "Zon" instead of two.
    EXPECT_EQ(bytes(buffers, 1300, 32), field("Zon\xE9\xAC", 32));
    EXPECT_EQ(bytes(buffers, 80, 16), field("", 16));
}

TEST(ParGenBlock, NumberTextsAndFieldWidths)
{
    struct Case {
        const char *text;  // nullptr: no element
        quint32 timeOut;   // 32-bit field at 32, default 1000
        quint8 octet;      // 8-bit field at 40, default 192
    };
    // The same text goes into a 32-bit and an 8-bit field. A readable number is narrowed to the
    // field, so 2500 (0x9C4) leaves 0xC4 = 196 in the octet. Leading space and a sign are
    // accepted; empty text, trailing letters, hex notation and 4294967296, which exceeds 32 bits,
    // give the default.
    const Case cases[] = {
        {"2500", 2500, 196},          {" 42", 42, 42},  {"+7", 7, 7},       {"-1", 0xffffffff, 255},
        {"", 1000, 192},              {"12a", 1000, 192}, {"0x10", 1000, 192}, {"4294967296", 1000, 192},
        {"2147483647", 0x7fffffff, 255}, {"300", 300, 44}, {nullptr, 1000, 192},
    };
    for (const Case &c : cases) {
        Project project(103);
        if (c.text)
            project.writeParGen({{"Modbus_TCP_Master_TimeOut", c.text}, {"Modbus_TCP_Master_IP1", c.text}});
        else
            project.writeParGen({});
        const auto buffers = project.built();
        EXPECT_EQ(u32(buffers, 32), c.timeOut) << (c.text ? c.text : "missing");
        EXPECT_EQ(u8(buffers, 40), c.octet) << (c.text ? c.text : "missing");
        EXPECT_EQ(u32(buffers, 36), 100u);
    }

    Project port(7);
    port.writeParGen({{"Modbus_TCP_Slave_Port", "70000"}});
    const auto buffers = port.built();
    // One key fills both 16-bit port fields, and a value too large for them wraps: 70000 - 65536 =
    // 4464.
    EXPECT_EQ(u16(buffers, 54), 70000 & 0xffff);
    EXPECT_EQ(u16(buffers, 56), 70000 & 0xffff);
}

TEST(ParGenBlock, GatewayEnableRules)
{
    // Every IP set keeps its gateway only on "1"; the BACnet master's drops it only on "0" or a missing key.
    struct Case {
        const char *enable;  // nullptr: no element
        bool keptByOthers;
        bool keptByBacnetMaster;
    };
    // The empty text and "yes" separate the two rules: neither is "1", so the other types drop the
    // gateway, and neither is "0", so the BACnet master keeps it.
    const Case cases[] = {
        {"1", true, true}, {"0", false, false}, {nullptr, false, false}, {"", false, true}, {"yes", false, true},
    };
    const std::pair<int, const char *> sets[] = {
        {205, "BACnet_Master_EN_GAT"}, {103, "Modbus_TCP_Master_EN_GAT"}, {7, "Modbus_TCP_Slave_EN_GAT"},
        {9, "BACnet_EN_GAT"},          {222, "PROFINET_EN_GAT"},          {400, "Ethernet_EN_GAT"},
    };
    for (const auto &[type, key] : sets) {
        for (const Case &c : cases) {
            Project project(type);
            if (c.enable)
                project.writeParGen({{key, c.enable}});
            else
                project.writeParGen({});
            const bool kept = type == 205 ? c.keptByBacnetMaster : c.keptByOthers;
            EXPECT_EQ(bytes(project.built(), 48, 4), kept ? octets({192, 168, 0, 1}) : octets({255, 255, 255, 255}))
                << type << " " << (c.enable ? c.enable : "missing");
        }
    }
}

TEST(ParGenBlock, BacnetSlaveAddressMode)
{
    // BACnet/IP when the code holds "-IP-" (letter case counts) or there is no code at all.
    struct Case {
        const char *code;  // nullptr: no element
        bool ip;
    };
    // A missing code and an empty code are different cases: the missing one selects BACnet/IP,
    // while the empty one is a code without "-IP-" and selects the serial line.
    for (const Case &c : {Case{"QXH009-IP-B2", true}, Case{nullptr, true}, Case{"QXH009-MSTP-B2", false},
                          Case{"QXH009-ip-B2", false}, Case{"", false}}) {
        Project project(9);
        if (c.code)
            project.writeParGen({{"Select_Product_Code", c.code}});
        else
            project.writeParGen({});
        const auto buffers = project.built();
        const char *name = c.code ? c.code : "missing";
        EXPECT_EQ(bytes(buffers, 40, 4), c.ip ? octets({192, 168, 0, 5}) : octets({0, 0, 0, 0})) << name;
        EXPECT_EQ(u16(buffers, 58), c.ip ? 47808 : 0) << name;
        EXPECT_EQ(u32(buffers, 308), c.ip ? 1u : 0u) << name;
        // The two modes exclude each other: on IP the serial rate at 412 stays zero, and on the
        // serial line the address, port and device instance stay zero.
        EXPECT_EQ(u32(buffers, 412), c.ip ? 0u : 57600u) << name;
        EXPECT_EQ(u8(buffers, 257), c.ip ? 0 : 1) << name;
        EXPECT_EQ(bytes(buffers, 80, 16), field("devicename1", 16)) << name;
    }
}

TEST(ParGenBlock, BacnetSlaveOnMstp)
{
    Project project(9);
    project.writeParGen({
        {"Select_Product_Code", "QXH009-MSTP-L4M-B2"},
        {"BACnet_IP1", "10"},
        {"BACnet_NAME_STA", "ip-name"},
        {"BACnet_Ser_Baudrate", "4"},
        {"BACnet_Ser_Parity", "1"},
        {"BACnet_Ser_ID", "127"},
        {"BACnet_Ser_NAME_STA", "mstp-name"},
        {"BACnet_Ser_Max_Master", "127"},
        {"BACnet_Ser_Max_Info_Frames", "3"},
        {"BACnet_Ser_DEV_IDE", "260001"},
        {"BACnet_Ser_Network", "2001"},
    });
    const auto buffers = project.built();
    // BACnet_IP1 is in the file, but on the serial line the IP keys must not be read, and the name
    // must come from the serial key rather than from "ip-name".
    EXPECT_EQ(bytes(buffers, 40, 12), octets({0, 0, 0, 0, 255, 255, 255, 0, 255, 255, 255, 255}))
        << "the field-side address keeps its defaults";
    // Port 3 carries the line and port 0 a copy; ODD is stored as 2. Stop and data bits keep their defaults.
    EXPECT_EQ(u32(buffers, 412), 76800u);
    // The line fields are arrays indexed by port: rates at 400 + 4 x port, parities at 424 + port,
    // stop bits at 430 + port and data bits at 436 + port. Port 3 therefore has its rate at 412
    // and its parity at 427.
    EXPECT_EQ(u32(buffers, 400), 76800u);
    EXPECT_EQ(u8(buffers, 427), 2);
    EXPECT_EQ(u8(buffers, 424), 2);
    EXPECT_EQ(bytes(buffers, 430, 14), octets({0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, 8}));
    EXPECT_EQ(bytes(buffers, 80, 16), field("mstp-name", 16));
    EXPECT_EQ(bytes(buffers, 256, 3), octets({127, 127, 3}));
    EXPECT_EQ(u32(buffers, 300), 260001u);
    EXPECT_EQ(u16(buffers, 270), 2001);
    EXPECT_EQ(u16(buffers, 58), 0);
    EXPECT_EQ(u32(buffers, 308), 0u);
}

TEST(ParGenBlock, BacnetSlaveMstpRatesAndParities)
{
    struct Case {
        const char *baud;
        const char *parity;
        quint32 rate;
        quint8 code;
    };
    // The rate is a position in a list. A number outside the list, such as 6 or -1, gives 9600,
    // but text that is no number gives the default position, 57600. Parities 1 and 2 are both
    // stored as 2, and unreadable text as 0.
    for (const Case &c : {Case{"0", "0", 9600, 0}, Case{"5", "2", 115200, 2}, Case{"6", "1", 9600, 2},
                          Case{"-1", "x", 9600, 0}, Case{"x", "", 57600, 0}}) {
        Project project(9);
        project.writeParGen({{"Select_Product_Code", "QXH009-MSTP-B2"},
                             {"BACnet_Ser_Baudrate", c.baud},
                             {"BACnet_Ser_Parity", c.parity}});
        const auto buffers = project.built();
        EXPECT_EQ(u32(buffers, 412), c.rate) << c.baud;
        EXPECT_EQ(u8(buffers, 427), c.code) << c.parity;
    }
}

TEST(ParGenBlock, BacnetDescriptionLimit)
{
    struct Case {
        int type;
        bool file;
        const char *limit;  // nullptr: no element
        bool before;
        bool after;
    };
    // The flag lies outside the block and changes only for type 9 with a file, where "1" sets it
    // and anything else, even a missing key, clears it. Without a file, or for type 205, the value
    // from before must survive, so the defaults must not reset it either.
    const Case cases[] = {
        {9, true, "1", false, true},   {9, true, "0", true, false},   {9, true, nullptr, true, false},
        {9, true, "true", true, false}, {9, false, nullptr, true, true}, {9, false, nullptr, false, false},
        {205, true, "1", false, false},
    };
    for (const Case &c : cases) {
        Project project(c.type);
        if (c.file && c.limit)
            project.writeParGen({{"BACnet_Desc_Chars_Limit", c.limit}});
        else if (c.file)
            project.writeParGen({});
        OutputBuffers buffers;
        buffers.BACnet_Desc_Limit = c.before;
        project.build(buffers);
        EXPECT_EQ(buffers.BACnet_Desc_Limit, c.after) << c.type << " " << c.file << " " << (c.limit ? c.limit : "-");
    }
}

TEST(ParGenBlock, ModbusSerialMaster)
{
    Project project(4);
    // No file has been written yet, so this build shows the defaults alone.
    EXPECT_EQ(bytes(project.built(), 40, 4), octets({0, 0, 0, 0})) << "the fixed address comes only with a file";

    project.writeParGen({
        {"ModbusM_SERIAL", "0"},
        {"ModbusM_BAUDRATE", "3"},
        {"ModbusM_PARITY", "2"},
        {"ModbusM_STOPBITS", "1"},
        {"ModbusM_TIMEOUT", "250"},
        {"Ethernet_Interfaces_Eth0_IP1", "10"},
    });
    auto buffers = project.built();
    EXPECT_EQ(u8(buffers, 97), 0x01);
    EXPECT_EQ(u32(buffers, 400), 9600u);
    EXPECT_EQ(u8(buffers, 424), 2);
    // The file holds a choice, not a count: "1" is stored as 2 and, further down, "0" as 0.
    EXPECT_EQ(u8(buffers, 430), 2);
    EXPECT_EQ(u8(buffers, 436), 8);
    EXPECT_EQ(u32(buffers, 32), 250u);
    EXPECT_EQ(u32(buffers, 36), 100u);
    // The Ethernet key in the file must have no effect, because this type uses a fixed address.
    EXPECT_EQ(bytes(buffers, 40, 12), octets({169, 254, 0, 2, 255, 255, 255, 0, 255, 255, 255, 255}));
    EXPECT_EQ(bytes(buffers, 1300, 32), field("", 32)) << "no device section";
    EXPECT_EQ(bytes(buffers, 1644, 8), field("1.001", 8));

    // RS485, or no choice at all, leaves the flags clear; a position outside the list gives 9600 baud.
    project.writeParGen({{"ModbusM_SERIAL", "1"}, {"ModbusM_BAUDRATE", "8"}, {"ModbusM_STOPBITS", "0"}});
    buffers = project.built();
    EXPECT_EQ(u8(buffers, 97), 0);
    EXPECT_EQ(u32(buffers, 400), 9600u);
    EXPECT_EQ(u8(buffers, 430), 0);
    // An empty root still counts as a file, so the fallbacks apply: a missing rate gives 115200,
    // unlike the 9600 for a position outside the list.
    project.writeParGen({});
    buffers = project.built();
    EXPECT_EQ(u8(buffers, 97), 0);
    EXPECT_EQ(u32(buffers, 400), 115200u);
    EXPECT_EQ(u32(buffers, 32), 1000u);
}

TEST(ParGenBlock, InputRegisterBit)
{
    // The Modbus slave sets it when the box is cleared, the Modbus TCP slave when it is ticked.
    struct Case {
        int type;
        const char *key;
        const char *text;  // nullptr: no element
        quint8 flags;
    };
    const Case cases[] = {
        {5, "MODBUS_SLAVE_READ_INPUT_REGISTER", "1", 0x00},
        {5, "MODBUS_SLAVE_READ_INPUT_REGISTER", "0", 0x40},
        {5, "MODBUS_SLAVE_READ_INPUT_REGISTER", nullptr, 0x00},
        {7, "Modbus_TCP_Slave_Read_Input_Register", "1", 0x40},
        {7, "Modbus_TCP_Slave_Read_Input_Register", "0", 0x00},
        {7, "Modbus_TCP_Slave_Read_Input_Register", nullptr, 0x00},
    };
    for (const Case &c : cases) {
        Project project(c.type);
        if (c.text)
            project.writeParGen({{c.key, c.text}});
        else
            project.writeParGen({});
        EXPECT_EQ(u8(project.built(), 97), c.flags) << c.type << " " << (c.text ? c.text : "missing");
    }

    // The serial choice sets bit 0 and the cleared box sets 0x40; the two must be combined in the
    // same byte, not overwrite each other.
    Project slave(5);
    slave.writeParGen({{"MODBUS_SLAVE_SERIAL", "0"}, {"MODBUS_SLAVE_READ_INPUT_REGISTER", "0"}});
    EXPECT_EQ(u8(slave.built(), 97), 0x41) << "both flags";
}

TEST(ParGenBlock, ModbusSerialSlave)
{
    Project project(5);
    project.writeParGen({{"MODBUS_SLAVE_BAUDRATE", "0"}, {"MODBUS_SLAVE_PARITY", "1"}, {"MODBUS_SLAVE_STOPBITS", "1"}});
    const auto buffers = project.built();
    // Position 0 is 1200 baud in this list, whereas the BACnet serial list starts at 9600.
    EXPECT_EQ(u32(buffers, 400), 1200u);
    EXPECT_EQ(u8(buffers, 424), 1) << "the Modbus line keeps ODD as 1";
    EXPECT_EQ(u8(buffers, 430), 2);
    EXPECT_EQ(u32(buffers, 24), 10u);
    EXPECT_EQ(bytes(buffers, 40, 12), octets({169, 254, 0, 2, 255, 255, 255, 0, 255, 255, 255, 255}));
    EXPECT_EQ(bytes(buffers, 1644, 8), field("1.000", 8));
}

TEST(ParGenBlock, ModbusTcpSlave)
{
    Project project(7);
    project.writeParGen({{"Modbus_TCP_Slave_IP4", "77"}, {"Eth_Conn_Device_Name", "gw"}});
    const auto buffers = project.built();
    // Only the last octet is in the file; the first three come from the fallback 192.168.0.5.
    EXPECT_EQ(bytes(buffers, 40, 12), octets({192, 168, 0, 77, 255, 255, 255, 0, 255, 255, 255, 255}));
    EXPECT_EQ(u16(buffers, 54), 502);
    EXPECT_EQ(u16(buffers, 56), 502);
    EXPECT_EQ(bytes(buffers, 1300, 32), field("gw", 32));
    EXPECT_EQ(bytes(buffers, 1644, 8), field("1.001", 8));
}

TEST(ParGenBlock, ProgrammableUnitWithoutProfinetKeepsTheDefaults)
{
    // The lower-case "profinet slave" shows that the protocol name is compared with letter case.
    // The null entry stands for a file without the element.
    const std::initializer_list<const char *> protocols = {"MQTT Broker", "None", "profinet slave", nullptr};
    for (const char *protocol : protocols) {
        Project project(300);
        if (protocol)
            project.writeParGen(
                {{"Select_Protocol_Name", protocol}, {"PROFINET_IP1", "10"}, {"Eth_Conn_Device_Name", "x"}});
        else
            project.writeParGen({{"PROFINET_IP1", "10"}});
        // Comparing the whole block proves that neither the PROFINET address nor the device name
        // gets in; the version text is the only change a file makes here.
        auto expected = defaultBlock();
        for (int i = 0; i < 5; ++i)
            expected[1644 + i] = quint8("1.000"[i]);
        EXPECT_EQ(project.built().ParGen_Block, expected) << (protocol ? protocol : "missing");
    }
}

TEST(ParGenBlock, ProfinetDevice)
{
    const auto check = [](int type, std::initializer_list<Element> elements) {
        Project project(type);
        project.writeParGen(elements);
        const auto buffers = project.built();
        EXPECT_EQ(bytes(buffers, 40, 12), octets({192, 168, 0, 5, 255, 255, 255, 0, 255, 255, 255, 255})) << type;
        // The 32 characters are cut to 31 to leave room for the closing zero.
        EXPECT_EQ(bytes(buffers, 1012, 32), field("station-name-of-thirty-one-char", 32)) << type;
        // Only the output count is in the file, so the field at 116 shows its fallback of 1438
        // next to the 64 that was read.
        EXPECT_EQ(u32(buffers, 116), 1438u) << type;
        EXPECT_EQ(u32(buffers, 120), 64u) << type;
        EXPECT_EQ(bytes(buffers, 1300, 32), field("unit", 32)) << type;
    };
    const Element common[] = {{"PROFINET_NAME_STA", "station-name-of-thirty-one-chars"},
                              {"PROFINET_NB_OUT", "64"},
                              {"Eth_Conn_Device_Name", "unit"}};
    // The elements are passed one by one because an initializer_list cannot be made from an array.
    // These three types need no protocol name, while type 300 must have one to give the same
    // block.
    for (int type : {23, 122, 222})
        check(type, {common[0], common[1], common[2]});
    check(300, {{"Select_Protocol_Name", "PROFINET Slave"}, common[0], common[1], common[2]});
}

TEST(ParGenBlock, MbusMaster)
{
    Project project(400);
    project.writeParGen({{"Ethernet_SM4", "128"}});
    auto buffers = project.built();
    EXPECT_EQ(bytes(buffers, 40, 12), octets({192, 168, 0, 10, 255, 255, 255, 128, 255, 255, 255, 255}));
    // This line is port 2, so its rate is at 400 + 2 x 4 = 408, its parity at 426, its stop bits
    // at 432 and its data bits at 438.
    EXPECT_EQ(u32(buffers, 408), 2400u);
    EXPECT_EQ(u8(buffers, 426), 2);
    EXPECT_EQ(u8(buffers, 432), 1);
    EXPECT_EQ(u8(buffers, 438), 8);
    EXPECT_EQ(u8(buffers, 1774), 1);
    EXPECT_EQ(u32(buffers, 1548), 0x80000u);
    EXPECT_EQ(u32(buffers, 1768), 0u);
    EXPECT_EQ(u8(buffers, 1772), 0);
    EXPECT_EQ(u32(buffers, 400), 0u) << "port 0 keeps its default";

    project.writeParGen({{"Meter_Baud", "7"}, {"Meter_Par", "0"}, {"Meter_Extention_TimeOut", "5000"}});
    buffers = project.built();
    EXPECT_EQ(u32(buffers, 408), 38400u);
    EXPECT_EQ(u8(buffers, 426), 0);
    EXPECT_EQ(u32(buffers, 1768), 5000u);

    // Position 7 is still in the list, with 38400 baud; 8 is outside it and gives 2400, the same
    // as a missing key.
    project.writeParGen({{"Meter_Baud", "8"}, {"Meter_Par", "x"}});
    buffers = project.built();
    EXPECT_EQ(u32(buffers, 408), 2400u);
    EXPECT_EQ(u8(buffers, 426), 2) << "a parity that is no number takes the default";
}

TEST(ParGenBlock, DamagedFileEndsTheRun)
{
    Project project(205);
    // BACnet_Master_Port is closed by the wrong end tag, so the document is not well formed. The
    // fill must throw here instead of carrying on with the defaults as it does when there is no
    // file.
    project.writeRaw("<Par_Gen><BACnet_Master_Port>1</Par_Gen>");
    OutputBuffers buffers;
    ParGen_Block_Defaults(buffers);
    EXPECT_THROW(ParGen_Block_Fill(buffers, ProjectFiles()), OutputError);
}
