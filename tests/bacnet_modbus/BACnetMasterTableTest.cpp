/*
 * Checks how the rows of a project's BACnet_Master_Access.xml become entries of the packed master
 * table, and which rows or files stop the run. Project creates a temporary program folder with an
 * open project and writes its XML files; Packed then clears, fills and packs a table and lets a
 * test compare single bytes. Nothing is passed between the two: Fill_BACnet_Master_Table finds the
 * files through the program's shared state, so a Project must be alive, with its files written,
 * before a Packed or a direct fill. Refusals arrive as an OutputError, whose message is compared.
 * Two tests go beyond the bytes: one holds the refusals against the fault that
 * checkBACnetMasterLists finds in the same file, another calls the text parsers directly.
 */
#include "bacnet_modbus/BACnetMasterTable.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <QDir>

#include <gtest/gtest.h>

#include "bacnet_modbus/BACnetMasterAccessFile.h"
#include "bacnet_modbus/BACnetMasterChecks.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "support/TempProgramDir.h"

namespace {

using Bytes = std::vector<quint8>;

// An open project of the BACnet master model in a fresh program folder.
class Project {
public:
    Project() : m_state(205, m_dir.path())
    {
        m_state.Project_Dir = m_dir.filePath(QStringLiteral("PROJECTS/P"));
        // Runs after Project_Dir is set, so that the file paths it sets lie in this project's
        // folder, the one that write() fills.
        m_state.Set_Files();
    }
    // A second write under the same name has to replace the first: some tests rewrite the lists in
    // the same project and fill again.
    void write(const QString &name, const QByteArray &bytes) const
    {
        m_dir.write(QStringLiteral("PROJECTS/P/") + name, bytes);
    }
    // The code decides how the device column is read: with "-IP-" in it, as in QXH205-IP-B2, the
    // tests give IP addresses, and with QXH205-B2 station numbers from 0 to 254.
    void writeProductCode(const char *code) const
    {
        write(QStringLiteral("ParGen.xml"),
            QByteArray("<Par_Gen><Select_Product_Code>") + code + "</Select_Product_Code></Par_Gen>");
    }
    // Writes both list elements even when one has no rows, because a file that lacks either of
    // them counts as damaged.
    void writeLists(const QByteArray &readRows, const QByteArray &writeRows) const
    {
        write(QStringLiteral("BACnet_Master_Access.xml"),
            "<BACnet_Master_Access><BACnet_Read>" + readRows + "</BACnet_Read><BACnet_Write>" + writeRows
                + "</BACnet_Write></BACnet_Master_Access><!--SW_VERSION = 1.000-->");
    }

private:
    // Declared before m_state, which is built from its path; members are initialised in the order
    // of their declaration and destroyed in reverse, so the folder also outlives the state.
    TempProgramDir m_dir;
    ProgramState m_state;
};

// The table filled from the project and packed into a buffer that starts out non-zero.
struct Packed {
    int count = 0;
    // The 0xAA filling tells a zero that was packed from a byte that was not touched, and the 16
    // bytes beyond Size show whether packing runs past its end.
    Bytes image = Bytes(BACnet_Master_Table::Size + 16, 0xAA);

    // Takes no Project, but reads the files of the one that is open at this moment. A refused row
    // leaves the constructor as an OutputError, so tests of refusals call the fill themselves.
    Packed()
    {
        auto table = std::make_unique<BACnet_Master_Table>();
        Clear_BACnet_Master_Table(*table);
        count = Fill_BACnet_Master_Table(*table, ProjectFiles());
        EXPECT_EQ(Pack_BACnet_Master_Table(*table, 0, image), BACnet_Master_Table::Size);
    }
    // Entries lie one after another from the start of the image. The index is not checked and has
    // to stay within the table.
    Bytes entry(int index) const
    {
        const auto first = image.begin() + index * BACnet_Master_Table::EntrySize;
        return Bytes(first, first + BACnet_Master_Table::EntrySize);
    }
    // The bytes of one entry from an offset on.
    Bytes field(int index, int offset, int width) const
    {
        const Bytes bytes = entry(index);
        return Bytes(bytes.begin() + offset, bytes.begin() + offset + width);
    }
};

Bytes zeros(int count)
{
    // Round brackets ask for count bytes of value 0; braces would make a list of two elements.
    return Bytes(size_t(count), 0);
}

// Takes the head by value, so the left operand of the caller stays as it was. It lets an expected
// entry be written as its leading bytes plus the zeros that fill it up.
Bytes operator+(Bytes head, const Bytes &tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The rows carry nothing that belongs to one list alone, so they serve for the write list too.
QByteArray enabledReadRows(int count)
{
    QByteArray rows;
    for (int i = 0; i < count; ++i)
        rows += "<row Enable=\"Y\" IP_Address_Slave_ID=\"10.0.0.1\"/>";
    return rows;
}

} // namespace

TEST(BACnetMasterTable, EntriesOfAProjectByTheBytes)
{
    Project project;
    project.writeProductCode("QXH205-IP-B2");
    project.writeLists(
        // A routed read with every field set but the poll time; a disabled row; a row without Enable holding
        // proprietary numbers; a row without a property whose route, not enabled, has a byte that is no number.
        "<row Enable=\"Y\" IP_Address_Slave_ID=\"192.168.0.15\" Object_Type=\"Analog Input\" Instance=\"7\""
        " Property=\"Present Value (85)\" NumByte=\"4\" Enable_Destination=\"Y\" Destination_Network=\"5\""
        " Destination_Length=\"2\" Destination_Address=\"300\" MaxError=\"3\" Position=\"10\" StartBit=\"2\""
        " Swap=\"Y\" Mnemonic=\"m\"/>"
        "<row Enable=\"n\" IP_Address_Slave_ID=\"1.1.1.1\"/>"
        "<row IP_Address_Slave_ID=\" 10.0.0.1 \" Object_Type=\"200\" Instance=\"4294967295\" Property=\"600\""
        " Destination_Length=\"M3\" Destination_Address=\"10, 20 ,30\" PollTime=\"250\"/>"
        "<row Enable=\"Y\" IP_Address_Slave_ID=\"0.0.0.0\" Object_Type=\"positive integer value \""
        " Destination_Length=\" m3\" Destination_Address=\"10,x,30\"/>",
        // A write on change, not timed, routed to an address with its port; a timed write without a poll time
        // whose byte address fills the field's 8 bytes; a timed write every second.
        "<row Enable=\"Y\" IP_Address_Slave_ID=\"192.168.0.15\" Object_Type=\"Analog Output\" Data_Type=\"Real\""
        " Instance=\"1\" Property=\"Present Value (85)\" Priority=\"8\" NumByte=\"4\" Destination_Length=\"6\""
        " Destination_Address=\"192.168.0.15:47808\" OnChange=\"Y\" OnTimer=\"N\" PollTime=\"500\"/>"
        "<row Enable=\"Y\" IP_Address_Slave_ID=\"192.168.0.16\" OnTimer=\"Y\" Destination_Length=\"M9\""
        " Destination_Address=\"1,2,3,4,5,6,7,8\"/>"
        "<row Enable=\"Y\" IP_Address_Slave_ID=\"192.168.0.17\" OnTimer=\"y\" PollTime=\"1000\"/>");

    // In the first entry the route address 300 is 1 * 256 + 44 and gives 1, 44 after its length 2,
    // while the network 5 before it is stored low byte first as 5, 0. The missing poll time of
    // this read becomes 1000, that is 0xE8, 0x03. The 37 bytes written out and 11 zeros make 48
    // for the entry.
    const Packed packed;
    // Three rows from each list: the read row with Enable "n" is left out, while the one without
    // Enable counts as enabled.
    EXPECT_EQ(packed.count, 6);

    // Device lowest octet first; service, data type, priority, byte count, flags, start bit, options, reserved;
    // property, object type, error limit, position, poll time, instance, network, length, route high byte first.
    EXPECT_EQ(packed.entry(0),
        (Bytes {15, 0, 168, 192, 0, 0, 0, 0, 12, 0, 0, 4, 0x02, 2, 0x03, 0, 85, 0, 0, 0, 3, 0, 10, 0, 0xE8, 0x03, 0, 0,
             7, 0, 0, 0, 5, 0, 2, 1, 44}
            + zeros(11)));
    // The third row of the file is the second entry, so a disabled row leaves no gap. Property 600
    // is 2 * 256 + 88, stored as 88, 2; "M3" gives the length 3; a network that is not named
    // becomes 1.
    EXPECT_EQ(packed.entry(1),
        (Bytes {1, 0, 0, 10, 0, 0, 0, 0, 12, 0, 0, 0, 0x02, 0, 0, 0, 88, 2, 200, 0, 0, 0, 0, 0, 250, 0, 0, 0, 0xFF,
             0xFF, 0xFF, 0xFF, 1, 0, 3, 10, 20, 30}
            + zeros(10)));
    EXPECT_EQ(packed.field(2, 0, 4), zeros(4));
    // A property that is not given is 0. The type is found as 48 although its text is in lower
    // case and ends with a blank.
    EXPECT_EQ(packed.field(2, 16, 4), (Bytes {0, 0, 48, 0}));
    // The part "x" becomes 0 and keeps its place, so 30 stays the third byte. The row is not
    // refused for it, since its route is not enabled.
    EXPECT_EQ(packed.field(2, 34, 4), (Bytes {3, 10, 0, 30}));
    // The destination address in written order, its port high byte first.
    EXPECT_EQ(packed.entry(3),
        (Bytes {15, 0, 168, 192, 0, 0, 0, 0, 15, 4, 8, 4, 0x12, 0, 0, 0, 85, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0,
             0, 1, 0, 6, 192, 168, 0, 15, 186, 192}
            + zeros(7)));
    // Unlike a read, which falls back to 1000, a timed write without a poll time gets 0. The write
    // before it got 0 as well, although it names 500, because its OnTimer is "N".
    EXPECT_EQ(packed.field(4, 24, 4), zeros(4));
    // The length byte keeps the 9 of "M9" although eight address bytes follow it; the entry ends
    // with five zeros.
    EXPECT_EQ(packed.field(4, 34, 14), (Bytes {9, 1, 2, 3, 4, 5, 6, 7, 8} + zeros(5)));
    EXPECT_EQ(packed.field(5, 24, 4), (Bytes {0xE8, 0x03, 0, 0}));

    // Past the six entries the table has to be zero up to Size, and the 16 bytes behind it must
    // still hold the filling.
    const Bytes rest(
        packed.image.begin() + 6 * BACnet_Master_Table::EntrySize, packed.image.begin() + BACnet_Master_Table::Size);
    EXPECT_EQ(rest, zeros(int(rest.size())));
    EXPECT_EQ(Bytes(packed.image.end() - 16, packed.image.end()), Bytes(16, 0xAA));
}

TEST(BACnetMasterTable, StationAddressesWithoutIpInTheProductCode)
{
    Project project;
    // Without the IP part the device is a station number, held in the lowest byte of the same
    // four-byte field.
    project.writeProductCode("QXH205-B2");
    project.writeLists("<row IP_Address_Slave_ID=\"5\"/><row IP_Address_Slave_ID=\" 0 \"/>",
        "<row IP_Address_Slave_ID=\"254\" OnChange=\"Y\"/>");
    const Packed packed;
    ASSERT_EQ(packed.count, 3);
    // The flags byte at offset 12 is 0x04 here, where an IP read has 0x02.
    EXPECT_EQ(packed.field(0, 0, 13), (Bytes {5, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 0x04}));
    // Station 0 is a valid device and the blanks around it do not matter.
    EXPECT_EQ(packed.field(1, 0, 4), (Bytes {0, 0, 0, 0}));
    EXPECT_EQ(packed.field(2, 0, 4), (Bytes {254, 0, 0, 0}));
    // A write on change has 0x10 on top of the value for the kind of device: 0x04 becomes 0x14
    // here, as 0x02 becomes 0x12 with IP.
    EXPECT_EQ(packed.field(2, 12, 1), Bytes {0x14});

    // A station that the lists refuse stops the run in the lists' words, one beyond its byte too.
    for (const char *station : {"255", "256", "x", ""}) {
        project.writeLists(QByteArray("<row IP_Address_Slave_ID=\"") + station + "\"/>", "");
        auto table = std::make_unique<BACnet_Master_Table>();
        try {
            Fill_BACnet_Master_Table(*table, ProjectFiles());
            // Reached when nothing was thrown. It records the failure without leaving the loop, so
            // the remaining stations are still tried.
            ADD_FAILURE() << "station " << station << " was built";
        } catch (const OutputError &error) {
            // Compares the end alone, as the message begins with the row, section and file.
            EXPECT_TRUE(error.message.endsWith(QStringLiteral("Slave ID must be between 0 and 254.")))
                << error.message.toStdString();
        }
    }
}

// A value of an enabled row that the master window refuses stops the run with the reason the window gives for it,
// where the lists' rule lets less through than the field holds; a value that the rule lets through but the field
// cannot hold is told in the table's words.
TEST(BACnetMasterTable, RefusesWhatTheWindowRefusesInItsWords)
{
    using Edit = std::pair<int, const char *>; // column, text
    struct Case {
        int list;
        const char *productCode;
        // Applied in order to the first row of the chosen list. Columns count from 1, so column -
        // 1 is the index into the row.
        std::vector<Edit> edits;
        // The textId that checkBACnetMasterLists has to return for the same saved file.
        int windowText;
        const char *refusal; // what follows "row 1 of <section> in <file> holds "
    };
    namespace R = BACnetRead;
    namespace W = BACnetWrite;
    // The wrong values sit close to what is allowed: "M3" asks for three bytes and "1,2" gives
    // two; a plain "3" is not among the lengths 1, 2 and 6; priority 17 is one above 16; property
    // 511 is one below the proprietary numbers that start at 512; 65536 is the first number that
    // does not fit into 16 bits.
    const Case cases[] = {
        {BACnetReadList, "QXH205-IP-B2",
            {{R::EnableDestination, "Y"}, {R::DestinationNetwork, "5"}, {R::DestinationLength, "M3"},
                {R::DestinationAddress, "1,2"}},
            4388, "\"1,2\" as Destination_Address, which its window refuses: Destination Address has too few bytes."},
        {BACnetWriteList, "QXH205-IP-B2",
            {{W::EnableDestination, "Y"}, {W::DestinationNetwork, "5"}, {W::DestinationLength, "3"},
                {W::DestinationAddress, "5"}},
            4376, "\"3\" as Destination_Length, which its window refuses: Destination Lenght must be 1 or 2 or 6."},
        {BACnetReadList, "QXH205-IP-B2", {{R::ObjectType, "127"}}, 4340,
            "\"127\" as Object_Type, which its window refuses: Object Type is not correct. Select one from the list."},
        {BACnetWriteList, "QXH205-IP-B2", {{W::Property, "511"}}, 4351,
            "\"511\" as Property, which its window refuses: Property is not correct. Select one from the list."},
        {BACnetWriteList, "QXH205-IP-B2", {{W::Priority, "17"}}, 4353,
            "\"17\" as Priority, which its window refuses: Priority must be between 0 and 16."},
        {BACnetReadList, "QXH205-B2", {{R::Device, "255"}}, 4339,
            "\"255\" as IP_Address_Slave_ID, which its window refuses: Slave ID must be between 0 and 254."},
        {BACnetWriteList, "QXH205-IP-B2", {{W::Device, "10.0.1"}}, 4347,
            "\"10.0.1\" as IP_Address_Slave_ID, which its window refuses: IP Address is not correct."},
        // The lists take a proprietary property up to 4184303; the table holds 16 bits of it.
        {BACnetReadList, "QXH205-IP-B2", {{R::Property, "65536"}}, 1379,
            "\"65536\" as Property, which the converter's table cannot take: it must be between 512 and 65535."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.refusal);
        Project project;
        project.writeProductCode(c.productCode);
        // Fresh lists for each case, so that an edit of an earlier one cannot be the fault that is
        // found.
        BACnetMasterLists lists = freshBACnetMasterLists();
        // This row and the write row below have to pass the check as they stand; otherwise a fault
        // of theirs would be reported in place of the edited value.
        lists.read[0] = {"Y", "192.168.0.10", "Analog Input", "1", "Present Value (85)", "4", "N", "", "", "", "1000",
            "3", "0", "0", "N", "None", "N", "", "r1"};
        lists.write[0] = {"Y", "192.168.0.10", "Analog Output", "Real", "1", "Present Value (85)", "8", "4", "N", "",
            "", "", "Y", "N", "N", "1000", "3", "0", "0", "N", "None", "N", "", "w1"};
        // Compared as a string_view, because == on two char pointers would compare addresses. Both
        // rows get a station number, since an IP address in the list that is not under test would
        // be a fault of its own.
        if (std::string_view(c.productCode) == "QXH205-B2") {
            lists.read[0][R::Device - 1] = QStringLiteral("7");
            lists.write[0][W::Device - 1] = QStringLiteral("7");
        }
        AccessRows &rows = c.list == BACnetReadList ? lists.read : lists.write;
        for (const auto &[column, text] : c.edits)
            rows[0][column - 1] = QString::fromUtf8(text);
        const QString path = state().File_BACnet_Master_Access;
        ASSERT_TRUE(writeBACnetMasterAccess(lists, path));

        // Checks the lists as read back from the file and not those in memory, so the check and
        // the fill judge the same saved values.
        const std::optional<BACnetMasterFault> window
            = checkBACnetMasterLists(readBACnetMasterAccess(path).lists, readAppBACnetType().value_or(0));
        // Has to be fatal, as the next lines dereference the optional.
        ASSERT_TRUE(window);
        EXPECT_EQ(window->list, c.list);
        EXPECT_EQ(window->textId, c.windowText);

        auto table = std::make_unique<BACnet_Master_Table>();
        try {
            Fill_BACnet_Master_Table(*table, ProjectFiles());
            ADD_FAILURE() << "the table was built";
        } catch (const OutputError &error) {
            // The section and path go in through one arg call and the refusal is appended
            // afterwards, so a percent sign in either cannot be taken for a placeholder.
            EXPECT_EQ(error.message,
                QStringLiteral("The converter files cannot be written: row 1 of %1 in %2 holds ")
                        .arg(QLatin1StringView(c.list == BACnetReadList ? "BACnet_Read" : "BACnet_Write"), path)
                    + QString::fromUtf8(c.refusal));
        }
    }
}

TEST(BACnetMasterTable, DeviceAddressesAndCodes)
{
    // The first octet is the highest byte: 192 is 0xC0 and 15 is 0x0F. Packed low byte first, this
    // gives the 15, 0, 168, 192 seen in the entries.
    EXPECT_EQ(Parse_BACnet_Address(QStringLiteral("192.168.0.15"), BACnetIP), 0xC0A8000Fu);
    EXPECT_EQ(Parse_BACnet_Address(QStringLiteral(" 10 . 1 . 2 . 3 "), BACnetIP), 0x0A010203u);
    // With fewer than four parts the whole address is 0, whereas a part that is no number turns
    // into 0 by itself, as in "a.b.c.9".
    EXPECT_EQ(Parse_BACnet_Address(QStringLiteral("192.168.0"), BACnetIP), 0u);
    EXPECT_EQ(Parse_BACnet_Address(QStringLiteral(""), BACnetIP), 0u);
    EXPECT_EQ(Parse_BACnet_Address(QStringLiteral("a.b.c.9"), BACnetIP), 9u);
    // The fourth part is all that follows the third dot.
    EXPECT_EQ(Parse_BACnet_Address(QStringLiteral("10.1.2.3.4"), BACnetIP), 0x0A010200u);
    EXPECT_EQ(Parse_BACnet_Address(QStringLiteral("10.1.2.3\u00e9"), BACnetIP), 0x0A010200u);
    EXPECT_EQ(Parse_BACnet_Address(QStringLiteral("254"), BACnetMSTP), 254u);
    // The parser alone turns an empty station into 1; in a project the fill refuses an empty
    // station.
    EXPECT_EQ(Parse_BACnet_Address(QStringLiteral(""), BACnetMSTP), 1u);
    // A station that the lists' check takes ("7 " typed, or written so by the EDE import) is that station.
    EXPECT_EQ(Parse_BACnet_Address(QStringLiteral("7 "), BACnetMSTP), 7u);
    EXPECT_EQ(Parse_BACnet_Address(QStringLiteral(" 7\t"), BACnetMSTP), 7u);

    EXPECT_EQ(Code_BACnet_Property(QStringLiteral(" present value (85) ")), 85);
    EXPECT_EQ(Code_BACnet_Property(QStringLiteral("Mode (160)")), 160);
    EXPECT_EQ(Code_BACnet_Property(QStringLiteral("600")), 600);
    EXPECT_EQ(Code_BACnet_Property(QStringLiteral("")), 0);
    EXPECT_EQ(Code_BACnet_Object_Type(QStringLiteral("Positive Integer Value")), 48);
    EXPECT_EQ(Code_BACnet_Object_Type(QStringLiteral("Multi-State Value")), 19);
    EXPECT_EQ(Code_BACnet_Object_Type(QStringLiteral("200")), 200);
    // An unknown name gives 0, which is also the code of Analog Input, so the result cannot tell
    // the two apart.
    EXPECT_EQ(Code_BACnet_Object_Type(QStringLiteral("Door")), 0);
    EXPECT_EQ(Code_BACnet_Object_Type(QStringLiteral("binary \u0131nput")), 3); // a dotless i upper-cases to I
    EXPECT_EQ(Code_BACnet_Data_Type(QStringLiteral("object id")), 12);
    EXPECT_EQ(Code_BACnet_Data_Type(QStringLiteral("Enumerated")), 9);
    // Data types are known by name alone: a number gives 0 here, while object types and properties
    // take one.
    EXPECT_EQ(Code_BACnet_Data_Type(QStringLiteral("7")), 0);
}

TEST(BACnetMasterTable, WithoutTheProjectFileTheTableStaysEmpty)
{
    // Not used by name, but it has to exist so that the fill looks into a project folder, here one
    // without any file.
    Project project;
    const Packed packed;
    EXPECT_EQ(packed.count, 0);
    EXPECT_EQ(Bytes(packed.image.begin(), packed.image.begin() + BACnet_Master_Table::Size),
        zeros(BACnet_Master_Table::Size));
}

TEST(BACnetMasterTable, TheTableTakesAtMost1024EnabledRows)
{
    Project project;
    // The limit counts both lists together and enabled rows alone: 512 + 512 fits exactly, and the
    // disabled row adds nothing.
    project.writeLists(enabledReadRows(512) + "<row Enable=\"N\"/>", enabledReadRows(512));
    EXPECT_EQ(Packed().count, 1024);

    // One more write row makes 512 + 513 = 1025.
    project.writeLists(enabledReadRows(512), enabledReadRows(513));
    auto table = std::make_unique<BACnet_Master_Table>();
    try {
        Fill_BACnet_Master_Table(*table, ProjectFiles());
        ADD_FAILURE() << "1025 rows were taken";
    } catch (const OutputError &error) {
        EXPECT_TRUE(error.message.contains(QStringLiteral("BACnet_Master_Access.xml"))) << error.message.toStdString();
        EXPECT_TRUE(error.message.contains(QStringLiteral("1024"))) << error.message.toStdString();
    }
}

TEST(BACnetMasterTable, ADamagedProjectFileEndsTheRunNamingIt)
{
    // The first text breaks off before its closing tags; the other two are well-formed but lack
    // the write or the read list. A file that is absent, by contrast, gives an empty table without
    // an error.
    const QByteArray damaged[] = {
        "<BACnet_Master_Access><BACnet_Read>",
        "<BACnet_Master_Access><BACnet_Read/></BACnet_Master_Access>",
        "<BACnet_Master_Access><BACnet_Write/></BACnet_Master_Access>",
    };
    for (const QByteArray &content : damaged) {
        Project project;
        project.write(QStringLiteral("BACnet_Master_Access.xml"), content);
        auto table = std::make_unique<BACnet_Master_Table>();
        try {
            Fill_BACnet_Master_Table(*table, ProjectFiles());
            ADD_FAILURE() << content.constData();
        } catch (const OutputError &error) {
            EXPECT_TRUE(error.message.contains(QStringLiteral("BACnet_Master_Access.xml")))
                << error.message.toStdString();
        }
    }
}
