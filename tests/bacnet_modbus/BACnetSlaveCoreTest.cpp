/*
 * Checks the rules for the two lists of BACnet_Slave.xml, read and write, and how the lists are
 * saved and loaded. The tests put rows of eight text cells into otherwise empty lists and pass
 * them to checkBACnetSlaveLists, which returns the first fault or nothing. One test also saves the
 * same lists and has Fill_BACnet_Slave_Table build from the file, to show that check and table
 * agree on what is refused. The rest cover the length proposed for a new write row, the exact text
 * of the saved file, and reading files that are incomplete, damaged or absent. The fixture has to
 * load the default strings first, because fault messages are compared word for word.
 */
#include "bacnet_modbus/BACnetSlaveChecks.h"
#include "bacnet_modbus/BACnetSlaveFile.h"

#include <memory>

#include <QDir>

#include <gtest/gtest.h>

#include "bacnet_modbus/BACnetSlaveTable.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "support/TempProgramDir.h"

namespace {

// Stands for "no fault" where a textId is expected; it works because no fault in these tables has
// the id 0.
constexpr int kPasses = 0;

// Data Type, Eng. Unit, Position, Start Bit, Length, Swap, Swap Word, Mnemonic.
QStringList row(const char *type, const char *unit, const char *position, const char *bit, const char *length,
    const char *mnemonic = "m")
{
    // Both swap cells are fixed to "N"; a test that needs another value writes out its eight
    // cells.
    return {type, unit, position, bit, length, "N", "N", mnemonic};
}

class BACnetSlaveCoreTest : public ::testing::Test {
protected:
    // Loads the texts before any check runs, since the messages are built from them.
    BACnetSlaveCoreTest() { st.Lang_Strings.Load_Default_Strings(st.Settings.factoryCredential); }

    // Lists of full size with eight empty cells in each row, so tests can set rows by index
    // without growing them. The check passes over rows left like this.
    static BACnetSlaveLists emptyLists()
    {
        return {AccessRows(BACnetSlaveRows, QStringList(8)), AccessRows(BACnetSlaveRows, QStringList(8))};
    }

    // Declared before st, which is built from its path.
    TempProgramDir dir;
    ProgramState st {9, dir.path()};
};

} // namespace

TEST_F(BACnetSlaveCoreTest, EachRowAgainstTheRulesOfItsList)
{
    // The last byte is Position + Length - 1 and may be at most 1499: 1496 with 4 ends on 1499 and
    // passes, 1498 with 4 ends on 1501, and 1401 with 100 ends on 1500, one too far. A binary
    // object takes one bit, so it may sit at 1499, but it needs a Start Bit.
    const struct {
        bool write;
        QStringList row;
        // The id depends on the list as well as on the rule: an Analog Value with Length 5 gives
        // 2638 in the read list and 2650 in the write list.
        int textId;
    } cases[] = {
        {false, row("Analog Input", "62", "10", "", "4"), kPasses},
        {false, row("Analog Input", "abc", "10", "", "4"), 2633},
        {false, row("Analog Input", "65536", "10", "", "4"), 2633},
        {false, row("Analog Input", "-1", "10", "", "4"), 2633},
        {false, row("Analog Input", "65535", "10", "", "4"), kPasses},
        {false, row("Analog Input", "0", "1500", "", "1"), 2634},
        {false, row("Analog Input", "0", "", "", "1"), 2634},
        {false, row("Binary Input", "0", "1499", "3", ""), kPasses}, // one bit: its last byte is its Position
        {false, row("Binary Value", "0", "0", "", "1"), 2645},
        {false, row("Analog Input", "0", "1498", "", "4"), 2646},
        {false, row("Analog Input", "0", "1496", "", "4"), kPasses},
        {false, row("Analog Input", "0", "0", "", "5"), 2635},
        {false, row("Analog Input", "0", "0", "", ""), 2635},
        {false, row("Positive Integer Value", "0", "0", "", "0"), 2636},
        {false, row("Large Analog Value", "0", "0", "", "8"), kPasses},
        {false, row("Large Analog Value", "0", "0", "", "9"), 2637},
        {false, row("Analog Value", "0", "0", "", "5"), 2638},
        {false, row("Multi State Input", "0", "0", "", "5"), 2639},
        {false, row("Multi State Value", "0", "0", "", "5"), 2640},
        {false, row("Life Safety Point", "0", "0", "", "3"), 2641},
        {false, row("Life Safety Zone", "0", "0", "", "2"), kPasses},
        {false, row("Access Door", "0", "0", "", "2"), 2643},
        {false, row("Accumulator", "0", "0", "", "5"), 2644},
        // No range for the Length, but a whole number.
        {false, row("Integer Value", "0", "0", "", "2"), kPasses},
        {false, row("Integer Value", "0", "0", "", ""), 2668},
        {false, row("Integer Value", "0", "1401", "", "100"), 2646},
        // A Data Type is read as the converter's table reads it: in any letter case, and a binary object is one bit
        // in either list.
        {false, row("analog input", "0", "0", "", "9"), 2635},
        {false, row("BINARY VALUE", "0", "0", "", ""), 2645},
        {false, row(" Analog Input", "0", "0", "", "9"), kPasses}, // no object of the table: no Length check
        {false, row("Binary Out", "0", "0", "7", "9"), kPasses}, // a write type in the read list: no Length check
        {true, row("Analog Out", "0", "0", "", "4"), kPasses},
        {true, row("Analog Out", "x", "0", "", "4"), 2647},
        {true, row("Analog Out", "0", "1500", "", "4"), 2648},
        {true, row("Analog Out", "0", "0", "", "5"), 2649},
        {true, row("Analog Value", "0", "0", "", "5"), 2650},
        {true, row("Positive Integer Value", "0", "0", "", "5"), 2651},
        {true, row("Large Analog Value", "0", "0", "", "9"), 2652},
        {true, row("Integer Value", "0", "0", "", ""), 2653},
        {true, row("Multi State Output", "0", "0", "", "5"), 2654},
        {true, row("Multi State Value", "0", "0", "", "5"), 2655},
        {true, row("Access Door", "0", "0", "", "2"), 2656},
        {true, row("Binary Out", "0", "0", "", ""), 2657},
        {true, row("Binary Out", "0", "1499", "7", ""), kPasses},
        {true, row("Binary Input", "0", "1499", "", ""), 2657},
        {true, row("Analog Out", "0", "1497", "", "4"), 2658},
    };
    for (const auto &c : cases) {
        // Starts from empty lists, so the row under test is the first and only one that can fail.
        BACnetSlaveLists lists = emptyLists();
        (c.write ? lists.write : lists.read)[0] = c.row;
        // The second argument chooses the limit for the number of rows; with a single row it has
        // no effect here.
        const std::optional<BACnetSlaveFault> fault = checkBACnetSlaveLists(lists, false);
        EXPECT_EQ(fault ? fault->textId : kPasses, c.textId) << c.write << ' ' << c.row.join('|').toStdString();
    }
}

TEST_F(BACnetSlaveCoreTest, MessagesNameTheRowAndTheListsAreCheckedInOrder)
{
    BACnetSlaveLists lists = emptyLists();
    // Two rows are wrong, the second read row and the first write row. The read list is examined
    // first, so its fault is the one returned although the other stands higher in its own list.
    lists.read[0] = row("Analog Input", "0", "0", "", "4");
    lists.read[1] = row("Analog Input", "0", "1500", "", "4");
    lists.write[0] = row("Analog Out", "x", "0", "", "4");
    std::optional<BACnetSlaveFault> fault = checkBACnetSlaveLists(lists, false);
    ASSERT_TRUE(fault);
    // Rows count from 1 in messages: index 1 is row 2.
    EXPECT_EQ(fault->message, QStringLiteral("Error row 2!! [BACnet in Read] Position must be between 0 and 1499"));

    // A row without a Data Type that holds anything fails on it; emptied, it is passed over and the rows below it are
    // examined.
    lists.read[1][0] = QStringLiteral("  ");
    lists.read[2] = row("Analog Input", "x", "0", "", "4");
    fault = checkBACnetSlaveLists(lists, false);
    ASSERT_TRUE(fault);
    // The Position of this row is still 1500, but the missing Data Type is reported before it.
    EXPECT_EQ(fault->textId, 2699);
    EXPECT_EQ(fault->message, QStringLiteral("Error row 2!! [BACnet in Read] Data Type must be selected"));
    // The swap cells do not count as content: with "Y" and "N" left in them and blanks as its
    // type, the row is still taken as empty.
    lists.read[1] = QStringList {"  ", "", "", "", "", "Y", "N", ""};
    fault = checkBACnetSlaveLists(lists, false);
    ASSERT_TRUE(fault);
    // The empty row keeps its number, so the row below it is still called row 3.
    EXPECT_EQ(fault->message, QStringLiteral("Error row 3!! [BACnet in Read] Eng. Unit must be between 0 and 65535"));
}

// Every row the converter's table refuses, the check refuses first and names: a list the window saves always builds.
TEST_F(BACnetSlaveCoreTest, TheCheckRefusesWhatTheTableRefuses)
{
    // Project_Dir comes before Set_Files, which sets the path of the slave file used below; the
    // folder has to exist before the lists can be written into it.
    st.Project_Dir = dir.filePath(QStringLiteral("PROJECTS/P"));
    st.Set_Files();
    ASSERT_TRUE(QDir().mkpath(st.Project_Dir));
    const struct {
        bool write;
        QStringList row;
        const char *message; // nullptr: the check passes and the table is built
    } cases[] = {
        {false, row("Integer Value", "0", "3", "", ""), "Error row 2!! [BACnet in Read] Length must be a whole number"},
        {false, row("integer value", "0", "3", "", "four"),
            "Error row 2!! [BACnet in Read] Length must be a whole number"},
        {false, row("Datetime Value", "0", "3", "", " "),
            "Error row 2!! [BACnet in Read] Length must be a whole number"},
        {false, row("Binary Input", "0", "3", "1", "x"),
            "Error row 2!! [BACnet in Read] Length must be a whole number"},
        {true, row("Octet String", "0", "3", "", ""), "Error row 2!! [BACnet in Write] Length must be a whole number"},
        {true, row("Characterstring Value", "0", "3", "", ""),
            "Error row 2!! [BACnet in Write] Length must be a whole number"},
        {true, row("Binary Out", "0", "3", "1", "1.0"),
            "Error row 2!! [BACnet in Write] Length must be a whole number"},
        {false, row("Analog Input", "0", "3", "", "x"),
            "Error row 2!! [BACnet in Read] Length with variable \"Analog Input\" must be between 1 and 4"},
        {false, row("Analog Input", "0", "1.5", "", "4"),
            "Error row 2!! [BACnet in Read] Position must be between 0 and 1499"},
        {true, row("Analog Out", "", "3", "", "4"),
            "Error row 2!! [BACnet in Write] Eng. Unit must be between 0 and 65535"},
        // A binary object without a Length is one bit; a type the converter does not know makes no object.
        {false, row("Binary Input", "0", "3", "1", ""), nullptr},
        {true, row("Binary Value", "0", "3", "1", " "), nullptr},
        {false, row("No Such Type", "0", "3", "", ""), nullptr},
    };
    for (const auto &c : cases) {
        BACnetSlaveLists lists = emptyLists();
        // A valid first row in both lists puts the case on row 2, so a wrong row number would
        // show.
        lists.read[0] = row("Analog Input", "0", "0", "", "4");
        lists.write[0] = row("Analog Out", "0", "0", "", "4");
        (c.write ? lists.write : lists.read)[1] = c.row;
        const std::optional<BACnetSlaveFault> fault = checkBACnetSlaveLists(lists, false);
        // No fault is compared as an empty text, which lets one line cover both the passing and
        // the failing cases.
        EXPECT_EQ(fault ? fault->message.toStdString() : std::string(), c.message ? c.message : "")
            << c.row.join('|').toStdString();
        // The window shows the entry the fault names.
        if (fault) {
            EXPECT_EQ(fault->list, c.write ? BACnetSlaveWriteList : BACnetSlaveReadList);
            EXPECT_EQ(fault->row, 2);
        }

        // Saved even when the check has found a fault, because the table has to be offered the
        // same row to show that it refuses it too.
        ASSERT_TRUE(writeBACnetSlave(lists, st.File_BACnet_Slave));
        auto table = std::make_unique<BACnet_Slave_Table>();
        bool built = true;
        try {
            Fill_BACnet_Slave_Table(*table, false, 0x80000, ProjectFiles());
        } catch (const OutputError &) {
            // An OutputError is the table's way to refuse. Any other exception is not caught here
            // and fails the test.
            built = false;
        }
        // Holds in both directions: a row the check refuses must not build, and a row it passes
        // must.
        EXPECT_EQ(built, c.message == nullptr) << c.row.join('|').toStdString();
    }
}

TEST_F(BACnetSlaveCoreTest, BothListsTogetherHoldAtMostTheLimitOfTheNameChoice)
{
    // The limit is 1000 rows for both lists together with long names and 2000 without: 600 + 400
    // and 1100 + 900 reach it exactly and pass, while 1100 + 901 is one too many.
    const struct {
        int read, write;
        bool longNames;
        int textId;
    } cases[] = {
        {600, 500, true, 2659},
        {600, 400, true, kPasses},
        {1100, 900, false, kPasses},
        {1100, 901, false, 2659},
    };
    for (const auto &c : cases) {
        BACnetSlaveLists lists = emptyLists();
        // The rows are all alike, with the same Position and Mnemonic, so neither overlap nor a
        // repeated name counts as a fault.
        for (int index = 0; index < c.read; ++index)
            lists.read[index] = row("Analog Input", "0", "0", "", "4");
        for (int index = 0; index < c.write; ++index)
            lists.write[index] = row("Binary Out", "0", "0", "0", "");
        const std::optional<BACnetSlaveFault> fault = checkBACnetSlaveLists(lists, c.longNames);
        EXPECT_EQ(fault ? fault->textId : kPasses, c.textId) << c.read << '+' << c.write;
        if (fault) {
            // The message names the limit but no row, as the fault belongs to the sum of both
            // lists.
            EXPECT_EQ(fault->message,
                QStringLiteral("Error!! Too many Requests. Max requests ")
                    + (c.longNames ? QStringLiteral("1000") : QStringLiteral("2000")));
        }
    }
}

// Needs no fixture, as the function is given nothing but the type.
TEST(BACnetSlaveDefaults, LengthOfANewWriteChoice)
{
    // The type is matched in any letter case. Analog Input belongs to the read list and gets no
    // proposal, the same as an empty type.
    const struct {
        const char *type;
        const char *length; // nullptr: the cell is left alone
    } cases[] = {
        {"Analog Out", "4"},
        {"Analog Value", "4"},
        {"Positive Integer Value", "4"},
        {"Integer Value", "4"},
        {"Multi State Output", "4"},
        {"multi state value", "4"},
        {"Large Analog Value", "8"},
        {"Binary Out", "1"},
        {"Binary Value", "1"},
        {"Access Door", "1"},
        {"Octet String", "1"},
        {"Analog Input", nullptr},
        {"", nullptr},
    };
    for (const auto &c : cases) {
        const std::optional<QString> length = defaultWriteLength(QString::fromLatin1(c.type));
        // An empty optional and an empty text are different answers: the first leaves the cell as
        // it is, the second would clear it.
        EXPECT_EQ(length, c.length ? std::optional<QString>(QString::fromLatin1(c.length)) : std::nullopt) << c.type;
    }
}

TEST_F(BACnetSlaveCoreTest, FileHoldsTheRowsWithADataTypeInColumnOrder)
{
    BACnetSlaveLists lists = emptyLists();
    // The blanks around the Mnemonic are there to show that they survive both saving and loading.
    lists.read[0] = {"Analog Input", "62", "10", "", "4", "Y", "N", " Temp "};
    lists.read[2] = row("Analog Input", "0", "20", "", "4"); // after an empty Data Type: saved as the second row
    lists.write[0] = {"Binary Out", "95", "0", "3", "", "N", "Y", "Valve"};
    const QString path = dir.filePath(QStringLiteral("BACnet_Slave.xml"));
    ASSERT_TRUE(writeBACnetSlave(lists, path));
    // Compares every byte, so the order of the attributes, the indentation, empty attributes and
    // the closing version comment are all fixed by this test.
    EXPECT_EQ(dir.read(QStringLiteral("BACnet_Slave.xml")),
        QByteArray("<BACnet_to_Modbus>\n"
                   "  <BACnet_in_Read>\n"
                   "    <row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"10\" Bit=\"\" Length=\"4\" "
                   "Swap=\"Y\" SwapWord=\"N\" Mnemonic=\" Temp \" />\n"
                   "    <row Data_Type=\"Analog Input\" Eng_Unit=\"0\" Position=\"20\" Bit=\"\" Length=\"4\" "
                   "Swap=\"N\" SwapWord=\"N\" Mnemonic=\"m\" />\n"
                   "  </BACnet_in_Read>\n"
                   "  <BACnet_in_Write>\n"
                   "    <row Data_Type=\"Binary Out\" Eng_Unit=\"95\" Position=\"0\" Bit=\"3\" Length=\"\" "
                   "Swap=\"N\" SwapWord=\"Y\" Mnemonic=\"Valve\" />\n"
                   "  </BACnet_in_Write>\n"
                   "</BACnet_to_Modbus>\n"
                   "<!--SW_VERSION = 1.000-->\n"));

    // The second argument is the number of rows that each list gets, whatever the file holds; the
    // rows behind the saved ones are filled with empty cells.
    const BACnetSlaveFileRead read = readBACnetSlave(path, 1000);
    EXPECT_EQ(read.outcome, XmlRead::Loaded);
    ASSERT_EQ(read.lists.read.size(), 1000);
    EXPECT_EQ(read.lists.read[0], lists.read[0]);
    // The gap at index 1 was not saved, so the row that stood at index 2 comes back one place
    // higher. Rows are thus renumbered by saving and loading.
    EXPECT_EQ(read.lists.read[1], lists.read[2]);
    // A filler row has empty swap cells, unlike a row from the file that lacks these attributes,
    // which gets "N" in both.
    EXPECT_EQ(read.lists.read[2], QStringList(8));
    EXPECT_EQ(read.lists.write[0], lists.write[0]);
}

TEST_F(BACnetSlaveCoreTest, ReadingFillsWhatIsMissingAndKeepsNothingOfADamagedFile)
{
    // Three read rows for lists of two, and no write list at all.
    dir.write(QStringLiteral("a.xml"),
        "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\"/>"
        "<row/><row/></BACnet_in_Read></BACnet_to_Modbus>");
    BACnetSlaveFileRead read = readBACnetSlave(dir.filePath(QStringLiteral("a.xml")), 2);
    EXPECT_EQ(read.outcome, XmlRead::Loaded);
    EXPECT_EQ(read.lists.read[0], QStringList({"Analog Input", "", "", "", "", "N", "N", ""}));
    // The third row finds no place and is counted as dropped, although it is empty.
    EXPECT_EQ(read.droppedRead, 1);
    EXPECT_EQ(read.droppedWrite, 0);
    // A missing write list still counts as loaded and gives empty rows, where the master's file
    // would be refused for it.
    EXPECT_EQ(read.lists.write, AccessRows(2, QStringList(8)));

    dir.write(QStringLiteral("b.xml"), "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\"/>");
    read = readBACnetSlave(dir.filePath(QStringLiteral("b.xml")), 2);
    EXPECT_EQ(read.outcome, XmlRead::Damaged);
    // The row that stood before the break is not kept, so a caller does not get half a list.
    EXPECT_EQ(read.lists.read, AccessRows(2, QStringList(8)));

    read = readBACnetSlave(dir.filePath(QStringLiteral("none.xml")), 2);
    // An absent file gives the same empty lists as a damaged one; the outcome is what tells them
    // apart.
    EXPECT_EQ(read.outcome, XmlRead::Missing);
    EXPECT_EQ(read.lists.read, AccessRows(2, QStringList(8)));
}
