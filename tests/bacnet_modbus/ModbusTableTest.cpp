#include "bacnet_modbus/ModbusTable.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "support/TempProgramDir.h"

namespace {

using Bytes = std::vector<quint8>;

// An open project of a Modbus master model in a fresh program folder.
class Project {
public:
    explicit Project(int type) : m_state(type, m_dir.path())
    {
        m_state.Project_Dir = m_dir.filePath(QStringLiteral("PROJECTS/P"));
        m_state.Set_Files();
        m_state.Lang_Strings.Load_Default_Strings(m_state.Settings.factoryCredential);
    }
    void writeLists(const char *name, const QByteArray &readRows, const QByteArray &writeRows) const
    {
        m_dir.write(QStringLiteral("PROJECTS/P/") + QLatin1String(name),
            "<r><Modbus_Read>" + readRows + "</Modbus_Read><Modbus_Write>" + writeRows + "</Modbus_Write></r>");
    }
    void writeTcp(const QByteArray &readRows, const QByteArray &writeRows) const
    {
        writeLists("ModbusTCPM_SetAccess.xml", readRows, writeRows);
    }
    void writeSerial(const QByteArray &readRows, const QByteArray &writeRows) const
    {
        writeLists("ModbusM_SetAccess.xml", readRows, writeRows);
    }

private:
    TempProgramDir m_dir;
    ProgramState m_state;
};

// The table filled from the project and packed into a buffer that starts out non-zero.
struct Packed {
    int count = 0;
    Bytes image = Bytes(Modbus_Table::Size + 16, 0xAA);

    explicit Packed(bool tcp)
    {
        auto table = std::make_unique<Modbus_Table>();
        Clear_Modbus_Table(*table);
        count = tcp ? Fill_Modbus_Table_TCP(*table, ProjectFiles()) : Fill_Modbus_Table_RTU(*table, ProjectFiles());
        EXPECT_EQ(Pack_Modbus_Table(*table, 0, image), Modbus_Table::Size);
    }
    // The 32 bytes of an entry in hexadecimal.
    QByteArray entry(int index) const
    {
        return QByteArray(
            reinterpret_cast<const char *>(image.data()) + index * Modbus_Table::EntrySize, Modbus_Table::EntrySize)
            .toHex();
    }
    bool zeroFrom(int index) const
    {
        for (size_t i = size_t(index) * Modbus_Table::EntrySize; i < Modbus_Table::Size; ++i) {
            if (image[i] != 0)
                return false;
        }
        return true;
    }
};

// The fault that the fill raises, or -1 when it raises none.
int faultOf(bool tcp, QString *message = nullptr)
{
    try {
        Packed packed(tcp);
    } catch (const OutputError &error) {
        if (message)
            *message = error.message;
        return error.textId;
    }
    return -1;
}

// A TCP write row on 1.2.3.4:502, slave 1, poll time 100, error limit 2, of a type and number of points.
QByteArray tcpWrite(const char *type, const char *points)
{
    return QByteArray("<row IP_Address=\"1.2.3.4\" Port=\"502\" Slave_ID=\"1\" Type=\"") + type
        + "\" Address=\"0\" NPoint=\"" + points
        + "\" PollTime=\"100\" OnChange=\"N\" MaxError=\"2\" Position=\"0\" Bit=\"0\"/>";
}

// A serial read row of slave 17 with the given conversion attributes.
QByteArray serialRead(const char *conversion)
{
    return QByteArray("<row Enable=\"Y\" Slave_ID=\"17\" Type=\"Input Register\" Address=\"5\" NPoint=\"2\""
                      " PollTime=\"250\" MaxError=\"1\" Position=\"20\" Bit=\"0\" Swap=\"y\" SwapWord=\"Y\""
                      " Index_Topic=\"\" ")
        + conversion + "/>";
}

// The read rows first, each field at its place; the TCP master takes a row unless its Enable says otherwise.
TEST(ModbusTable, TcpEntries)
{
    Project project(103);
    project.writeTcp(
        "<row Enable=\"Y\" IP_Address=\"192.168.1.125\" Port=\"502\" Slave_ID=\"1\" Type=\"Holding Register\""
        " Address=\"100\" NPoint=\"125\" PollTime=\"1000\" MaxError=\"3\" Position=\"10\" Bit=\"0\" Swap=\"Y\""
        " SwapWord=\"y\" Index_Topic=\"-1\" Mnemonic=\"m\"/>"
        "<row Enable=\"N\" IP_Address=\"9.9.9.9\" Slave_ID=\"9\" Type=\"Coil Status\" Address=\"0\" NPoint=\"1\""
        " PollTime=\"1\" MaxError=\"0\"/>"
        // No port: 502. The swap of a TCP read row counts only as "Y".
        "<row Enable=\" y \" IP_Address=\"10.0.0.1\" Slave_ID=\"2\" Type=\"Coil Status\" Address=\"0\""
        " NPoint=\"2000\" PollTime=\"500\" MaxError=\"0\" Position=\"1249\" Bit=\"7\" Swap=\"y\"/>",
        "<row Enable=\"Y\" IP_Address=\"192.168.1.125\" Port=\"1502\" Slave_ID=\"3\" Type=\"Coil Status\""
        " Address=\"16\" NPoint=\"1\" MaxError=\"x\" OnChange=\"Y\" OnCMD=\"y\" Swap=\"Y\" SwapWord=\"N\""
        " Position=\"7\" Bit=\"3\"/>"
            + tcpWrite("Coil Status", "16") + tcpWrite("holding register", "1") + tcpWrite("Holding Register", "10")
            + tcpWrite("Input Register", "3") + "<row Enable=\"N\" IP_Address=\"x\"/>");
    const Packed packed(true);
    EXPECT_EQ(packed.count, 7);
    const char *expected[] = {
        "0a000000e8030000010364007d00f6017d01a8c0ffff0000030000000000fa0c",
        "e1040700f401000002010000d007f6010100000a00000000000000000000fa00",
        // Write rows: a missing poll time and an error limit that is no number give 0.
        "0700030000000000030510000100de057d01a8c0000000000000000000000115",
        "0000000064000000010f00001000f60104030201000000000200000000000200",
        "0000000064000000010600000100f60104030201000000000200000000000200",
        "0000000064000000011000000a00f60104030201000000000200000000001400",
        "0000000064000000010000000300f60104030201000000000200000000000600",
    };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(packed.entry(i), QByteArray(expected[i])) << i;
    EXPECT_TRUE(packed.zeroFrom(7));
}

// A type is read as the windows' check reads it, trimmed and in any case: a row checked as coils is built as coils.
TEST(ModbusTable, TheTypeIsReadTrimmedAsTheCheckReadsIt)
{
    Project project(103);
    project.writeTcp("", tcpWrite(" Coil Status ", "16") + tcpWrite("coil status", "16"));
    const Packed packed(true);
    ASSERT_EQ(packed.count, 2);
    // Function 15, 16 points, 2 bytes of data.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(packed.entry(i), QByteArray("0000000064000000010f00001000f60104030201000000000200000000000200")) << i;
}

// The serial master takes only rows whose Enable is exactly "Y"; its entries carry no address or port, and its
// write entries no byte count.
TEST(ModbusTable, SerialEntriesAndTheirConversion)
{
    Project project(4);
    project.writeSerial(serialRead("Float_Conv=\"Y\" Operation=\"X 256\" Endian=\"LITTLE\" Signed=\"Y\"")
            + serialRead("Float_Conv=\"Y\" Operation=\"X 256\" Signed=\"Y\"")
            + serialRead("Float_Conv=\"y\" Endian=\"little\"")
            + serialRead("Float_Conv=\"N\" Operation=\"X 10\" Endian=\"LITTLE\" Signed=\"y\"")
            + serialRead("Operation=\": 0.008\" Endian=\"LITTLE\"")
            + "<row Enable=\" y \" Slave_ID=\"1\"/><row Slave_ID=\"1\"/>",
        "<row Enable=\"Y\" Slave_ID=\"9\" Type=\"Holding Register\" Address=\"300\" NPoint=\"4\" PollTime=\"0\""
        " OnChange=\"y\" OnCMD=\"Y\" MaxError=\"0\" Position=\"8\" Bit=\"0\" Swap=\"N\" SwapWord=\"n\""
        " Index_Topic=\"5\" Float_Conv=\"N\" Signed=\"Y\"/>");
    const Packed packed(false);
    EXPECT_EQ(packed.count, 6);
    const char *common = "14000000fa0000001104050002000000000000000000000001000000";
    const char *conversions[] = {"070a040c", "040a040c", "0300040c", "0400040c", "0000040c"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(packed.entry(i), QByteArray(common) + conversions[i]) << i;
    EXPECT_EQ(packed.entry(5), QByteArray("080000000000000009102c010400000000000000050000000000000004000011"));
    EXPECT_TRUE(packed.zeroFrom(6));
}

TEST(ModbusTable, OperationCodes)
{
    const char *operations[] = {"NONE", ": 10", ": 100", ": 1000", ": 10000", "X 10", "x 100", "X 1000", "X 10000",
        ": 256", "X 256", ": 0.08", "X 0.08", ": 0.008", "X 0.008"};
    Project project(4);
    QByteArray rows;
    for (const char *operation : operations)
        rows += serialRead((QByteArray("Float_Conv=\"Y\" Operation=\"") + operation + "\"").constData());
    rows += serialRead("Float_Conv=\"Y\" Operation=\" X 10\"");
    project.writeSerial(rows, {});
    const Packed packed(false);
    for (int code = 0; code <= 15; ++code)
        EXPECT_EQ(packed.image[size_t(code * 32 + 29)], code == 15 ? 0 : code) << code;
}

TEST(ModbusTable, NoFileGivesAnEmptyTable)
{
    for (const int type : {4, 103}) {
        Project project(type);
        const Packed packed(type == 103);
        EXPECT_EQ(packed.count, 0);
        EXPECT_TRUE(packed.zeroFrom(0));
        EXPECT_EQ(packed.image[Modbus_Table::Size], 0xAA); // nothing beyond the table
    }
}

// A table holds 1024 entries; one more taken row ends the run instead of overrunning it.
TEST(ModbusTable, TooManyRowsEndTheRun)
{
    const QByteArray row = serialRead("OnChange=\"N\"");
    for (const int extra : {0, 1}) {
        Project project(4);
        QByteArray rows;
        for (int i = 0; i < 512; ++i)
            rows += row;
        project.writeSerial(rows, rows + (extra ? row : QByteArray()));
        QString message;
        EXPECT_EQ(faultOf(false, &message), extra ? 2409 : -1);
        if (extra) {
            EXPECT_TRUE(message.contains(QStringLiteral("1024"))) << message.toStdString();
        }
    }
}

// A row that lacks what its entry needs, or holds a text where its entry needs a number, ends the run with a
// message naming the file, the row and the attribute.
TEST(ModbusTable, DamagedRowsEndTheRun)
{
    const QByteArray good = "IP_Address=\"1.2.3.4\" Slave_ID=\"1\" Type=\"Coil Status\" Address=\"0\" NPoint=\"1\""
                            " PollTime=\"1\" MaxError=\"0\" OnChange=\"Y\"";
    const struct {
        bool tcp;
        QByteArray read;
        QByteArray write;
        int textId;
        const char *named;
    } cases[] = {
        {true, "<row " + good + "/>", "<row " + good + "/>", -1, ""},
        {true, "<row Slave_ID=\"1\" Type=\"t\" Address=\"0\" NPoint=\"1\" PollTime=\"1\" MaxError=\"0\"/>", {}, 2410,
            "IP_Address"},
        {true,
            "<row IP_Address=\"1.2.3\" Slave_ID=\"1\" Type=\"t\" Address=\"0\" NPoint=\"1\" PollTime=\"1\""
            " MaxError=\"0\"/>",
            {}, 2411, "IP_Address"},
        {true, "<row " + good + "/><row " + QByteArray(good).replace("NPoint=\"1\"", "NPoint=\"ten\"") + "/>", {}, 2411,
            "ten"},
        {true, {}, "<row IP_Address=\"1.2.3.4\" Slave_ID=\"1\" NPoint=\"1\" Address=\"0\"/>", 2410, "Type"},
        // The serial master needs OnChange, poll time and error limit in its write rows; the TCP master does not.
        {true, {}, "<row IP_Address=\"1.2.3.4\" Slave_ID=\"1\" Type=\"t\" NPoint=\"1\" Address=\"0\"/>", -1, ""},
        {false, {},
            "<row Enable=\"Y\" Slave_ID=\"1\" Type=\"t\" NPoint=\"1\" Address=\"0\" PollTime=\"1\""
            " MaxError=\"0\"/>",
            2410, "OnChange"},
        {false, {}, "<row Enable=\"Y\" " + QByteArray(good).replace("PollTime=\"1\"", "PollTime=\"\"") + "/>", 2411,
            "PollTime"},
        // A row that is not taken is not read.
        {false, "<row Enable=\"N\"/>", "<row/>", -1, ""},
    };
    for (const auto &c : cases) {
        Project project(c.tcp ? 103 : 4);
        (project.*(c.tcp ? &Project::writeTcp : &Project::writeSerial))(c.read, c.write);
        QString message;
        EXPECT_EQ(faultOf(c.tcp, &message), c.textId) << c.read.constData() << c.write.constData();
        EXPECT_TRUE(message.contains(QLatin1String(c.named))) << message.toStdString();
        if (c.textId > 0) {
            EXPECT_TRUE(message.contains(QLatin1String(c.tcp ? "ModbusTCPM_SetAccess.xml" : "ModbusM_SetAccess.xml")));
        }
    }
}

TEST(ModbusTable, ADamagedFileEndsTheRun)
{
    {
        Project project(103);
        project.writeLists("ModbusTCPM_SetAccess.xml", "<row", {});
        EXPECT_EQ(faultOf(true), 87);
    }
    Project project(4);
    project.writeLists("ModbusM_SetAccess.xml", {}, {});
    EXPECT_EQ(faultOf(false), -1);
}

} // namespace
