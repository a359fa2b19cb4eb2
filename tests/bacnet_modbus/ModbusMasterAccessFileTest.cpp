/*
 * The tests pin down how lists of Modbus requests travel between memory and XML. Sample rows are
 * put into fresh lists, written to a temporary directory, compared with the expected file text and
 * read back; handwritten XML covers defaults, damaged files and too many rows. A read returns an
 * outcome together with lists, fault details and drop counts, so the outcome is asserted before
 * loaded rows are compared. Cells are held in column order, and the serial master lacks the
 * address and port columns, which shifts its later cells by two.
 */
#include "bacnet_modbus/ModbusMasterAccessFile.h"

#include <gtest/gtest.h>

#include "support/TempProgramDir.h"

namespace {

constexpr ModbusMaster Tcp = ModbusMaster::Tcp;
constexpr ModbusMaster Serial = ModbusMaster::Serial;

// The cells stand in field order, and the 16th, hidden cell for the stored topic index is left
// off, so the writer has to accept a row shorter than a fresh one. The blanks and markup
// characters in the last cell test trimming and escaping.
QStringList tcpRead()
{
    return {"Y", "192.168.1.125", "502", "1", "Holding Register", "0", "10", "1000", "3", "0", "", "N", "Y", "",
        " Boiler <&\"> "};
}

// The empty text in the third cell from the end is Swap. It has to survive as an empty attribute
// and not turn into the "N" that a missing attribute gives.
QStringList tcpWrite()
{
    return {"N", "10.0.0.2", "503", "2", "Coil Status", "7", "1", "0", "Y", "N", "0", "5", "3", "", "N", "w"};
}

// Thirteen cells, since address and port do not exist here. Slave 17 therefore sits at index 1,
// where a TCP row has its address.
QStringList serialRead()
{
    return {"Y", "17", "Input Status", "100", "16", "500", "0", "2", "4", "Y", "N", "", "s"};
}

QStringList serialWrite()
{
    return {"Y", "18", "Holding Register", "1", "2", "0", "N", "Y", "0", "6", "", "N", "N", ""};
}

TEST(ModbusMasterAccessFile, VersionFollowsTheMasterAndTheProductType)
{
    // Neither input decides alone: type 4 gives 1.000 for TCP but 1.001 for serial, and serial
    // gives 1.000 for type 101 but 1.001 for type 103.
    const struct {
        ModbusMaster master;
        int type;
        const char *version;
    } cases[] = {
        {Tcp, 103, "1.001"},
        {Tcp, 4, "1.000"},
        {Tcp, 205, "1.000"},
        {Serial, 4, "1.001"},
        {Serial, 101, "1.000"},
        {Serial, 201, "1.000"},
        {Serial, 103, "1.001"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(modbusFileVersion(c.master, c.type), QLatin1String(c.version)) << c.type;
}

// The TCP file: attributes in the writer's order, cells untrimmed, the read topic stored as its index (-1 while
// the topic list is empty), an entry without an address left out.
TEST(ModbusMasterAccessFile, TcpFileRoundTrip)
{
    TempProgramDir dir;
    const QString path = dir.filePath(QStringLiteral("ModbusTCPM_SetAccess.xml"));
    ModbusMasterLists lists = freshModbusMasterLists(Tcp);
    lists.read[0] = tcpRead();
    lists.read[2] = tcpRead();
    // Field numbers start at 1 and list indexes at 0, hence the subtraction. A single blank counts
    // as no address, so this row is left out although its other cells are filled.
    lists.read[2][ModbusRead::IpAddress - 1] = QStringLiteral(" ");
    lists.read[3] = tcpRead(); // after entries without an address: saved second
    lists.write[0] = tcpWrite();
    ASSERT_TRUE(writeModbusMasterAccess(Tcp, lists, path, {}, 103));
    // The raw text is compared because a round trip alone would not notice a changed attribute
    // order or root name. In the last cell <, & and the quote are escaped while > stays as it is.
    EXPECT_EQ(QString::fromUtf8(dir.read(QStringLiteral("ModbusTCPM_SetAccess.xml"))),
        QString::fromUtf8(
            "<PROFINET_Master_to_Modbus_TCP_Master>\n"
            "  <Modbus_Read>\n"
            "    <row Enable=\"Y\" IP_Address=\"192.168.1.125\" Port=\"502\" Slave_ID=\"1\""
            " Type=\"Holding Register\" Address=\"0\" NPoint=\"10\" PollTime=\"1000\" MaxError=\"3\""
            " Position=\"0\" Bit=\"\" Swap=\"N\" SwapWord=\"Y\" Index_Topic=\"-1\""
            " Mnemonic=\" Boiler &lt;&amp;&quot;> \" />\n"
            "    <row Enable=\"Y\" IP_Address=\"192.168.1.125\" Port=\"502\" Slave_ID=\"1\""
            " Type=\"Holding Register\" Address=\"0\" NPoint=\"10\" PollTime=\"1000\" MaxError=\"3\""
            " Position=\"0\" Bit=\"\" Swap=\"N\" SwapWord=\"Y\" Index_Topic=\"-1\""
            " Mnemonic=\" Boiler &lt;&amp;&quot;> \" />\n"
            "  </Modbus_Read>\n"
            "  <Modbus_Write>\n"
            "    <row Enable=\"N\" IP_Address=\"10.0.0.2\" Port=\"503\" Slave_ID=\"2\" Type=\"Coil Status\""
            " Address=\"7\" NPoint=\"1\" PollTime=\"0\" OnChange=\"Y\" OnCMD=\"N\" MaxError=\"0\""
            " Position=\"5\" Bit=\"3\" Swap=\"\" SwapWord=\"N\" Mnemonic=\"w\" />\n"
            "  </Modbus_Write>\n"
            "</PROFINET_Master_to_Modbus_TCP_Master>\n"
            "<!--SW_VERSION = 1.001-->\n"));

    const ModbusMasterFileRead read = readModbusMasterAccess(Tcp, path, {});
    ASSERT_EQ(read.outcome, ModbusMasterFileRead::Outcome::Loaded);
    ModbusMasterLists expected = freshModbusMasterLists(Tcp);
    // This appends the 16th cell. The reader puts "=" before the stored text, so -1 becomes "=-1".
    expected.read[0] = tcpRead() << "=-1"; // the topic index as stored
    // Gaps are not kept: the entry saved from index 3 comes back at index 1, directly after the
    // first.
    expected.read[1] = expected.read[0];
    expected.write[0] = tcpWrite();
    EXPECT_EQ(read.lists.read, expected.read);
    EXPECT_EQ(read.lists.write, expected.write);
}

// The serial file has no address and port; it stores no topic index while the Topic column is hidden.
TEST(ModbusMasterAccessFile, SerialFileRoundTrip)
{
    TempProgramDir dir;
    const QString path = dir.filePath(QStringLiteral("ModbusM_SetAccess.xml"));
    ModbusMasterLists lists = freshModbusMasterLists(Serial);
    lists.read[0] = serialRead();
    lists.write[0] = serialWrite();
    // The topic list is empty as in the TCP test, yet Index_Topic must come out empty here and not
    // as -1.
    ASSERT_TRUE(writeModbusMasterAccess(Serial, lists, path, {}, 4));
    EXPECT_EQ(QString::fromUtf8(dir.read(QStringLiteral("ModbusM_SetAccess.xml"))),
        QString::fromUtf8("<EtherNetIP_to_Modbus>\n"
                          "  <Modbus_Read>\n"
                          "    <row Enable=\"Y\" Slave_ID=\"17\" Type=\"Input Status\" Address=\"100\" NPoint=\"16\""
                          " PollTime=\"500\" MaxError=\"0\" Position=\"2\" Bit=\"4\" Swap=\"Y\" SwapWord=\"N\""
                          " Index_Topic=\"\" Mnemonic=\"s\" />\n"
                          "  </Modbus_Read>\n"
                          "  <Modbus_Write>\n"
                          "    <row Enable=\"Y\" Slave_ID=\"18\" Type=\"Holding Register\" Address=\"1\" NPoint=\"2\""
                          " PollTime=\"0\" OnChange=\"N\" OnCMD=\"Y\" MaxError=\"0\" Position=\"6\" Bit=\"\""
                          " Swap=\"N\" SwapWord=\"N\" Mnemonic=\"\" />\n"
                          "  </Modbus_Write>\n"
                          "</EtherNetIP_to_Modbus>\n"
                          "<!--SW_VERSION = 1.001-->\n"));

    const ModbusMasterFileRead read = readModbusMasterAccess(Serial, path, {});
    ASSERT_EQ(read.outcome, ModbusMasterFileRead::Outcome::Loaded);
    // The hidden columns: the topic index as stored, no kept attribute.
    EXPECT_EQ(read.lists.read[0], serialRead() + QStringList({"=", "", "", "", ""}));
    // Five empty cells follow the 14 visible ones, giving the full 19 columns of a serial write
    // row. A row read from a file is thus as wide as the list, even where the file had nothing to
    // keep.
    EXPECT_EQ(read.lists.write[0], serialWrite() + QStringList(5));
    EXPECT_EQ(read.lists.read[1], freshModbusMasterLists(Serial).read[1]);
}

TEST(ModbusMasterAccessFile, TopicIndexes)
{
    // The name "a" occurs twice so that the lookup by name has to settle on the first match, index
    // 0. Indexes count from 0, so 3 is just past the end and gives an empty topic, as -1 does.
    const QStringList topics = {"a", "b", "a"};
    EXPECT_EQ(Get_Topic_From_Index(topics, 1), QStringLiteral("b"));
    EXPECT_EQ(Get_Topic_From_Index(topics, -1), QString());
    EXPECT_EQ(Get_Topic_From_Index(topics, 3), QString());
    EXPECT_EQ(Get_Index_From_Topic(topics, QStringLiteral("a")), 0);
    EXPECT_EQ(Get_Index_From_Topic(topics, QStringLiteral("c")), -1);

    // A stored index names its topic when the list holds one.
    TempProgramDir dir;
    // The root is named r, which shows that the reader does not insist on the writer's root name.
    // The empty Modbus_Write element is needed, because a file without that section is refused.
    dir.write(QStringLiteral("m.xml"),
        "<r><Modbus_Read><row Slave_ID=\"1\" Type=\"t\" Address=\"0\" NPoint=\"1\" PollTime=\"1\" MaxError=\"0\""
        " Position=\"0\" Bit=\"\" Index_Topic=\"1\" Mnemonic=\"\"/></Modbus_Read><Modbus_Write/></r>");
    const ModbusMasterFileRead read = readModbusMasterAccess(Serial, dir.filePath(QStringLiteral("m.xml")), topics);
    ASSERT_EQ(read.outcome, ModbusMasterFileRead::Outcome::Loaded);
    // Topic is field 14 but serial column 12, so the cell is at index 11. Indexing by the field
    // number itself would hit the wrong cell.
    EXPECT_EQ(read.lists.read[0][modbusColumn(Serial, ModbusRead::Topic) - 1], QStringLiteral("b"));
}

TEST(ModbusMasterAccessFile, MissingAttributesReadTheirDefaults)
{
    TempProgramDir dir;
    // The read row lacks Enable, Swap, SwapWord and Index_Topic; the write row lacks Enable,
    // OnCMD, Swap and SwapWord.
    dir.write(QStringLiteral("m.xml"),
        "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>"
        "<row IP_Address=\"1.2.3.4\" Port=\"502\" Slave_ID=\"1\" Type=\"Coil Status\" Address=\"0\" NPoint=\"1\""
        " PollTime=\"1\" MaxError=\"0\" Position=\"0\" Bit=\"0\" Mnemonic=\"m\"/>"
        "</Modbus_Read><Modbus_Write>"
        "<row IP_Address=\"1.2.3.4\" Port=\"502\" Slave_ID=\"1\" Type=\"Coil Status\" Address=\"0\" NPoint=\"1\""
        " PollTime=\"1\" OnChange=\"Y\" MaxError=\"0\" Position=\"0\" Bit=\"0\" Mnemonic=\"m\"/>"
        "</Modbus_Write></PROFINET_Master_to_Modbus_TCP_Master>");
    const ModbusMasterFileRead read = readModbusMasterAccess(Tcp, dir.filePath(QStringLiteral("m.xml")), {});
    ASSERT_EQ(read.outcome, ModbusMasterFileRead::Outcome::Loaded);
    // A missing Enable reads as "Y" for this master and a missing swap as "N". The missing topic
    // index becomes "=0", unlike the "=-1" of a saved row without a topic, and the topic cell
    // stays empty because no topics were passed.
    EXPECT_EQ(read.lists.read[0],
        QStringList(
            {"Y", "1.2.3.4", "502", "1", "Coil Status", "0", "1", "1", "0", "0", "0", "N", "N", "", "m", "=0"}));
    EXPECT_EQ(read.lists.write[0],
        QStringList(
            {"Y", "1.2.3.4", "502", "1", "Coil Status", "0", "1", "1", "Y", "N", "0", "0", "0", "N", "N", "m"}));
}

// A file is read whole or not at all; the lists then come back fresh.
TEST(ModbusMasterAccessFile, DamagedFilesGiveFreshLists)
{
    // The rest of a row after the place of Slave_ID, so that a row can be built with or without
    // it. Enable is "Y" on purpose: a disabled serial row may lack attributes without making the
    // file faulty.
    const QByteArray tail
        = " Enable=\"Y\" Type=\"t\" Address=\"0\" NPoint=\"1\" PollTime=\"1\" MaxError=\"0\" Position=\"0\" Bit=\"\""
          " Mnemonic=\"\"/>";
    const struct {
        const char *name;
        QByteArray file;
        ModbusMasterFileRead::Outcome outcome;
    } cases[] = {
        {"not XML", "<r><Modbus_Read>", ModbusMasterFileRead::Outcome::Damaged},
        {"no write section", "<r><Modbus_Read/></r>", ModbusMasterFileRead::Outcome::NoSections},
        {"no slave ID",
            "<r><Modbus_Read><row Slave_ID=\"1\"" + tail + "<row" + tail + "</Modbus_Read><Modbus_Write/></r>",
            ModbusMasterFileRead::Outcome::MissingAttribute},
    };
    for (const auto &c : cases) {
        TempProgramDir dir;
        dir.write(QStringLiteral("m.xml"), c.file);
        const ModbusMasterFileRead read = readModbusMasterAccess(Serial, dir.filePath(QStringLiteral("m.xml")), {});
        EXPECT_EQ(read.outcome, c.outcome) << c.name;
        // In the last case the first row is complete, so this also proves that rows read before
        // the fault are discarded.
        EXPECT_EQ(read.lists.read, freshModbusMasterLists(Serial).read) << c.name;
    }

    TempProgramDir dir;
    dir.write(QStringLiteral("m.xml"),
        "<r><Modbus_Read><row Slave_ID=\"1\"" + tail + "<row" + tail + "</Modbus_Read><Modbus_Write/></r>");
    const ModbusMasterFileRead read = readModbusMasterAccess(Serial, dir.filePath(QStringLiteral("m.xml")), {});
    EXPECT_EQ(read.faultSection, QStringLiteral("Modbus_Read"));
    // Rows are counted from 1 within their section, so the second row, the one without Slave_ID,
    // is row 2.
    EXPECT_EQ(read.faultRow, 2);
    EXPECT_EQ(read.faultAttribute, QStringLiteral("Slave_ID"));
}

TEST(ModbusMasterAccessFile, RowsBeyondTheListAreCountedNotRead)
{
    TempProgramDir dir;
    QByteArray rows;
    // Two rows more than a list holds. Each row carries its own number as slave ID, so the last
    // one kept can be recognised. The same text serves both sections, and the read section
    // tolerates the OnChange that belongs to writes.
    for (int row = 1; row <= ModbusListRows + 2; ++row)
        rows += "<row Slave_ID=\"" + QByteArray::number(row)
            + "\" Type=\"t\" Address=\"0\" NPoint=\"1\" PollTime=\"1\" MaxError=\"0\" Position=\"0\" Bit=\"\""
              " OnChange=\"N\" Mnemonic=\"\"/>";
    dir.write(QStringLiteral("m.xml"),
        "<r><Modbus_Read>" + rows + "</Modbus_Read><Modbus_Write>" + rows + "</Modbus_Write></r>");
    const ModbusMasterFileRead read = readModbusMasterAccess(Serial, dir.filePath(QStringLiteral("m.xml")), {});
    ASSERT_EQ(read.outcome, ModbusMasterFileRead::Outcome::Loaded);
    // Surplus rows do not spoil the file: the outcome stays Loaded, and each section reports its
    // own count, here 514 - 512 = 2.
    EXPECT_EQ(read.droppedRead, 2);
    EXPECT_EQ(read.droppedWrite, 2);
    ASSERT_EQ(read.lists.read.size(), ModbusListRows);
    // Slave 512 in the last row shows that the surplus was cut from the end. It also shows that
    // reading does not check ranges, as a slave ID above 247 is refused by the separate list
    // check.
    EXPECT_EQ(read.lists.read.last()[modbusColumn(Serial, ModbusRead::SlaveId) - 1], QStringLiteral("512"));
}

} // namespace
