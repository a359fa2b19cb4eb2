/*
 * Drives the window that edits the read and write lists of BACnet objects kept in
 * BACnet_Slave.xml. A test sets up a ProgramFixture, queues a script with answerModal and then
 * calls showModal, which runs the script on the open window; results, messages and the saved file
 * are checked inside the script or after it. Answers to message boxes are queued in the same way,
 * before the step that raises the message. The last test also sends the lists through the builder
 * of the converter's object table and holds the window's limits against those of the table.
 */
#include "bacnet_modbus/TFBACnetSlaveSetAccess.h"

#include <memory>
#include <optional>
#include <vector>

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "app/Windows.h"
#include "bacnet_modbus/BACnetSlaveFile.h"
#include "bacnet_modbus/BACnetSlaveTable.h"
#include "common/ListGrid.h"
#include "common/OutputError.h"
#include "common/ProjectFiles.h"
#include "support/ProgramFixture.h"

namespace {

// Both paths are relative to the fixture's directory and lie in the folder of project P, the name
// that each fixture here is opened with.
const QString ParGenFile = QStringLiteral("PROJECTS/P/ParGen.xml");
const QString SlaveFile = QStringLiteral("PROJECTS/P/BACnet_Slave.xml");

// Takes the window from the program's own set instead of building one, so a second showModal in a
// test runs on the window that the first one used.
TFBACnetSlaveSetAccess &windowOf(ProgramFixture &fixture)
{
    return *fixture.program().windows().FBACnetSlaveSetAccess;
}

// Finds a list by its object name and reports a wrong name together with that name; the name must
// belong to an existing list, because the result is dereferenced.
ListGrid &grid(QWidget &window, const char *name)
{
    auto *found = window.findChild<ListGrid *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// Page 0 carries the read list and page 1 the write list. The row buttons work on the current
// page, so a test has to switch the page before it clicks them.
void showPage(QWidget &window, int page)
{
    window.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(page);
}

// Gives the eight cells of a row in column order. The fourth cell, the start bit, is empty and the
// length is 4; the binary rows further down do the opposite and give a start bit but no length.
QStringList analogInput(const char *position, const char *mnemonic = "t")
{
    return {"Analog Input", "62", position, "", "4", "N", "N", mnemonic};
}

// Sets the project's switch for long names. The window takes it into account at each showing, so a
// test may rewrite it between two calls of showModal.
void writeLongNames(ProgramFixture &fixture, const char *flag)
{
    fixture.dir.write(
        ParGenFile, QByteArray("<Par_Gen><BACnet_Desc_Chars_Limit>") + flag + "</BACnet_Desc_Chars_Limit></Par_Gen>");
}

} // namespace

// The project has no slave file yet, which must count as two empty lists and not as a damaged
// file; hence the check that no message came up.
TEST(TFBACnetSlaveSetAccess, NewProjectShowsEmptyListsAndOkWritesEmptySections)
{
    ProgramFixture fixture(9, QStringLiteral("P"));
    // The script is only stored here and runs inside showModal further down, so its checks see the
    // window as the user would.
    fixture.desktop.answerModal(QStringLiteral("FBACnetSlaveSetAccess"), [](QDialog &window) {
        EXPECT_EQ(window.size(), QSize(850, 337));
        // The lists are ListGrid views, so a QTableWidget among the window's children would mean
        // that a page is built from another kind of table.
        EXPECT_TRUE(window.findChildren<QTableWidget *>().isEmpty());
        EXPECT_EQ(window.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->currentWidget()->objectName(),
            QStringLiteral("TS_BACnet_in_Read"));
        for (const char *name : {"ACG_BACnet_in_Read", "ACG_BACnet_in_Write"}) {
            ListGrid &list = grid(window, name);
            EXPECT_EQ(list.lastRow(), 2000);
            EXPECT_EQ(list.dataColumnCount(), 8);
            // Rows exist without stored cells: 2000 rows of 8 columns would make 16000 cells, and
            // an untouched list must keep none of them.
            EXPECT_EQ(list.storedCellCount(), 0);
            // The model counts header sections from 0, so section 6 is the seventh column.
            EXPECT_EQ(list.model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Swap Word"));
            EXPECT_EQ(list.columnKind(6), ListGrid::ColumnKind::CheckBox);
        }
        clickButton(window, "Btn_OK");
    });
    EXPECT_EQ(windowOf(fixture).showModal(), QDialog::Accepted);
    EXPECT_TRUE(fixture.desktop.messages().isEmpty());
    // The whole file is compared byte for byte: both sections are written even when empty, and the
    // version comment stands after the root element.
    EXPECT_EQ(fixture.dir.read(SlaveFile),
        QByteArray("<BACnet_to_Modbus>\n  <BACnet_in_Read />\n  <BACnet_in_Write />\n"
                   "</BACnet_to_Modbus>\n<!--SW_VERSION = 1.000-->\n"));
}

// A fault keeps the window open and the file untouched; the mended lists are saved and shown again.
TEST(TFBACnetSlaveSetAccess, FaultIsShownAndTheMendedListsAreSaved)
{
    ProgramFixture fixture(9, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FBACnetSlaveSetAccess"), [&](QDialog &window) {
        ListGrid &read = grid(window, "ACG_BACnet_in_Read");
        read.setRowTexts(1, analogInput("0"));
        // The entry is 4 bytes long, so from position 1498 it would end at 1502. The later 1496
        // ends at exactly 1500 and passes, which fixes the limit from both sides.
        read.setRowTexts(2, analogInput("1498"));
        // The answer must be waiting before the click, because the message is raised and answered
        // while the click is still being handled.
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        EXPECT_TRUE(window.isVisible());
        // The check comes before the save, so a refused OK must not even create the file.
        EXPECT_FALSE(fixture.dir.exists(SlaveFile));
        // Guards the index into messages() below. A failed ASSERT leaves only this lambda, and the
        // test itself goes on after showModal.
        ASSERT_EQ(fixture.desktop.messages().size(), 1);
        EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Error);
        EXPECT_EQ(fixture.desktop.messages()[0].text,
            QStringLiteral("Error row 2!! [BACnet in Read] Too many bytes to save starting from the Position "
                           "indicate"));
        read.setCellText(2, BACnetSlave::Position, QStringLiteral("1496"));
        clickButton(window, "Btn_OK");
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(windowOf(fixture).showModal(), QDialog::Accepted);

    // The second showing proves the round trip through the file. Its script presses no button, so
    // showModal ends with Rejected.
    fixture.desktop.answerModal(QStringLiteral("FBACnetSlaveSetAccess"), [](QDialog &window) {
        ListGrid &read = grid(window, "ACG_BACnet_in_Read");
        EXPECT_EQ(read.rowTexts(1), analogInput("0"));
        EXPECT_EQ(read.rowTexts(2), analogInput("1496"));
        EXPECT_FALSE(read.rowInUse(3));
    });
    EXPECT_EQ(windowOf(fixture).showModal(), QDialog::Rejected);
}

// With long names each list holds 1000 entries; rows beyond them are named and not kept.
TEST(TFBACnetSlaveSetAccess, LongNamesHalveTheListsAndExtraRowsAreReported)
{
    ProgramFixture fixture(9, QStringLiteral("P"));
    writeLongNames(fixture, "1");
    // The file is written directly, without the window, since a list of 1000 rows could not hold
    // the 1200 needed here. The write section stays empty.
    ASSERT_TRUE(writeBACnetSlave({AccessRows(1200, analogInput("0")), {}}, fixture.dir.filePath(SlaveFile)));
    fixture.desktop.answerModal(QStringLiteral("FBACnetSlaveSetAccess"), [](QDialog &window) {
        ListGrid &read = grid(window, "ACG_BACnet_in_Read");
        EXPECT_EQ(read.lastRow(), 1000);
        EXPECT_EQ(grid(window, "ACG_BACnet_in_Write").lastRow(), 1000);
        EXPECT_EQ(read.rowTexts(1000), analogInput("0"));
    });
    // This answer is for the message about the 200 rows left out, which showModal raises without a
    // click from the script.
    fixture.desktop.answerMessage(MessageButton::Ok);
    windowOf(fixture).showModal();
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].textId, 2664);
    EXPECT_EQ(fixture.desktop.messages()[0].text,
        QDir::toNativeSeparators(fixture.dir.filePath(SlaveFile))
            + QStringLiteral(" holds more rows than the 1000 of a list: 200 read and 0 write rows are not "
                             "shown, and OK does not keep them."));

    // The first showing ended without OK, so the file still holds 1200 rows, and row 1200 is there
    // again once the lists are back at 2000.
    writeLongNames(fixture, "0");
    fixture.desktop.answerModal(QStringLiteral("FBACnetSlaveSetAccess"), [](QDialog &window) {
        EXPECT_EQ(grid(window, "ACG_BACnet_in_Read").lastRow(), 2000);
        EXPECT_EQ(grid(window, "ACG_BACnet_in_Read").rowTexts(1200), analogInput("0"));
    });
    windowOf(fixture).showModal();
    // The count is still 1: with room for all rows the second showing must not report anything.
    EXPECT_EQ(fixture.desktop.messages().size(), 1);
}

// A double click on a unit opens the picker with the cell's code; OK there puts the picker's code into the cell.
TEST(TFBACnetSlaveSetAccess, DoubleClickOnAUnitOpensThePicker)
{
    ProgramFixture fixture(9, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FBACnetSlaveSetAccess"), [&](QDialog &window) {
        showPage(window, 1);
        ListGrid &write = grid(window, "ACG_BACnet_in_Write");
        write.setCellText(1, BACnetSlave::EngUnit, QStringLiteral("62"));
        // The picker opens modally inside the double click, so its script is queued first, from
        // within the script of the outer window.
        fixture.desktop.answerModal(QStringLiteral("FBACnet_Eng_Unit"), [](QDialog &picker) {
            auto *code = picker.findChild<QLineEdit *>(QStringLiteral("E_Selected_EU"));
            EXPECT_EQ(code->text(), QStringLiteral("62"));
            code->setText(QStringLiteral("95"));
            clickButton(picker, "Btn_OK");
        });
        Q_EMIT write.cellDoubleClicked(1, BACnetSlave::EngUnit);
        EXPECT_EQ(write.cellText(1, BACnetSlave::EngUnit), QStringLiteral("95"));

        // Cancel must leave the 95 of the first round in the cell; a picker that wrote its code
        // back in any case would go unnoticed if the cell were not checked again below.
        fixture.desktop.answerModal(
            QStringLiteral("FBACnet_Eng_Unit"), [](QDialog &picker) { clickButton(picker, "Btn_Cancel"); });
        Q_EMIT write.cellDoubleClicked(1, BACnetSlave::EngUnit);
        Q_EMIT write.cellDoubleClicked(1, BACnetSlave::Mnemonic); // no picker for another column
        EXPECT_EQ(write.cellText(1, BACnetSlave::EngUnit), QStringLiteral("95"));
    });
    windowOf(fixture).showModal();
    // Two and not three: the double click on the Mnemonic column must not have opened a picker.
    EXPECT_EQ(fixture.desktop.modalWindows().count(QStringLiteral("FBACnet_Eng_Unit")), 2);
}

// A new Data Type of a write entry sets its Length; the read list has no such default.
TEST(TFBACnetSlaveSetAccess, WriteTypeChoiceSetsTheLength)
{
    ProgramFixture fixture(9, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FBACnetSlaveSetAccess"), [](QDialog &window) {
        ListGrid &read = grid(window, "ACG_BACnet_in_Read");
        ListGrid &write = grid(window, "ACG_BACnet_in_Write");
        write.setCellText(3, BACnetSlave::DataType, QStringLiteral("Large Analog Value"));
        EXPECT_EQ(write.cellText(3, BACnetSlave::Length), QStringLiteral("8"));
        // The second type follows on the same row, so the new default must replace the 8 that is
        // already there and not just fill an empty cell.
        write.setCellText(3, BACnetSlave::DataType, QStringLiteral("Binary Out"));
        EXPECT_EQ(write.cellText(3, BACnetSlave::Length), QStringLiteral("1"));
        // The Length is set before the type, so a default applied to the read list by mistake
        // would turn the 2 into 8 and show up.
        read.setCellText(3, BACnetSlave::Length, QStringLiteral("2"));
        read.setCellText(3, BACnetSlave::DataType, QStringLiteral("Large Analog Value"));
        EXPECT_EQ(read.cellText(3, BACnetSlave::Length), QStringLiteral("2"));
    });
    windowOf(fixture).showModal();
}

// A row copied on one page is pasted only on that page.
TEST(TFBACnetSlaveSetAccess, PasteNeedsACopyOnTheSamePage)
{
    ProgramFixture fixture(9, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FBACnetSlaveSetAccess"), [&](QDialog &window) {
        ListGrid &read = grid(window, "ACG_BACnet_in_Read");
        ListGrid &write = grid(window, "ACG_BACnet_in_Write");
        read.setRowTexts(1, analogInput("7"));
        read.selectCell(1, 1);
        clickButton(window, "Btn_CopyRow");
        showPage(window, 1);
        write.selectCell(2, 1);
        // The refused paste raises a message, which needs its answer before the click.
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_PasteRow");
        ASSERT_EQ(fixture.desktop.messages().size(), 1);
        EXPECT_EQ(fixture.desktop.messages()[0].textId, 1302);
        EXPECT_FALSE(write.rowInUse(2));

        showPage(window, 0);
        read.selectCell(4, 1);
        // The refusal must not have dropped the copy: back on the read page, the same copied row
        // still goes into row 4.
        clickButton(window, "Btn_PasteRow");
        EXPECT_EQ(read.rowTexts(4), analogInput("7"));
    });
    windowOf(fixture).showModal();
}

// A file that cannot be read gives empty lists and says so; a save that fails is told and keeps the window open.
TEST(TFBACnetSlaveSetAccess, DamagedFileAndFailedSaveAreReported)
{
    ProgramFixture fixture(9, QStringLiteral("P"));
    // Neither element is closed, so the text is not well-formed XML and cannot be parsed.
    fixture.dir.write(SlaveFile, "<BACnet_to_Modbus><BACnet_in_Read>");
    fixture.desktop.answerModal(QStringLiteral("FBACnetSlaveSetAccess"), [&](QDialog &window) {
        // The damaged file is reported before the window appears, so the message is already in the
        // list when the script starts.
        ASSERT_EQ(fixture.desktop.messages().size(), 1);
        EXPECT_EQ(fixture.desktop.messages()[0].textId, 2663);
        EXPECT_EQ(grid(window, "ACG_BACnet_in_Read").storedCellCount(), 0);

        // The file's place is taken by a folder, which no save can replace.
        QFile::remove(fixture.dir.filePath(SlaveFile));
        QDir().mkpath(fixture.dir.filePath(SlaveFile));
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        ASSERT_EQ(fixture.desktop.messages().size(), 2);
        EXPECT_EQ(fixture.desktop.messages()[1].textId, 2665);
        EXPECT_TRUE(window.isVisible());
    });
    // Meant for the first message, 2663, which comes up before the script runs; the answer queued
    // inside the script is for the failed save, 2665.
    fixture.desktop.answerMessage(MessageButton::Ok);
    EXPECT_EQ(windowOf(fixture).showModal(), QDialog::Rejected);
}

// Every number of a row goes into its field of the object table as it stands: the largest that a field holds is
// built byte for byte, the next one stops Create Bin with a message that names the row and the attribute, and the
// window's OK refuses it too, by the check of its cell or, where none checks it, by naming the list and the column.
TEST(TFBACnetSlaveSetAccess, EveryNumberFitsItsTableFieldOrIsRefused)
{
    ProgramFixture fixture(9, QStringLiteral("P"));
    using namespace BACnetSlave;
    // One numeric column at its upper limit: the largest value must arrive unchanged in the packed
    // table, and the next one, greater by 1, must be refused by the builder and by the window.
    struct Case {
        // 0 is the read list and 1 the write list, the same numbers as the pages, so the value
        // also serves showPage.
        int list;
        QStringList row; // the row whose column takes the values
        // Counted from 1, as in the grid, hence the minus 1 where the row is indexed.
        int column;
        const char *largest;
        const char *next;
        int offset; // in the entry
        // Two digits stand for one byte, so half the size of this text is the number of bytes to
        // compare: "ffffffff" covers 4 bytes.
        QByteArray bytes; // the largest, as the entry holds it, in hexadecimal
        // Position differs from the others: the window refuses even its largest table value,
        // because the check of the cell is stricter than the four-byte field.
        int largestText; // what OK says of the largest: 0 nothing
        int nextText; // and of the next
    };
    const QStringList integerValue = {"Integer Value", "0", "0", "", "4", "N", "N", "i"};
    const QStringList binaryInput = {"Binary Input", "0", "0", "0", "", "N", "N", "b"};
    const QStringList binaryOut = {"Binary Out", "0", "0", "0", "", "N", "N", "b"};
    // Each limit follows from the width of the field: 65535 is the last number that fits the two
    // bytes at offset 4, and 255 the last that fits the single byte at offset 6 or 14.
    const std::vector<Case> cases = {
        {0, analogInput("0"), Position, "4294967295", "4294967296", 0, "ffffffff", 2634, 2634},
        {0, analogInput("0"), EngUnit, "65535", "65536", 4, "ffff", 0, 2633},
        // An Integer Value of the read list and a binary object have no Length range of their own.
        {0, integerValue, Length, "255", "256", 6, "ff", 0, 1379},
        {0, binaryInput, StartBit, "255", "256", 14, "ff", 0, 1379},
        {1, binaryOut, Length, "255", "256", 6, "ff", 0, 1379},
    };
    // Puts the row under test second, behind a valid row of the same list, so that the "row 2" of
    // the messages and entry 1 of the table can be told from the first. The other list stays
    // empty.
    const auto listsOf = [](const Case &c, const char *value) {
        BACnetSlaveLists lists {AccessRows(2000, QStringList(ColumnCount)), AccessRows(2000, QStringList(ColumnCount))};
        AccessRows &list = c.list == 0 ? lists.read : lists.write;
        list[0] = c.list == 0 ? analogInput("100") : QStringList {"Analog Out", "0", "100", "", "4", "N", "N", "a"};
        list[1] = c.row;
        list[1][c.column - 1] = QString::fromLatin1(value);
        return lists;
    };
    // Create Bin's object table from the lists as the window saves them; nothing when it stops, with the fault.
    const auto built = [&](const BACnetSlaveLists &lists, OutputError *fault = nullptr) -> std::optional<QByteArray> {
        // The lists go by way of the saved file, because the builder is handed the project files
        // and no lists.
        EXPECT_TRUE(writeBACnetSlave(lists, fixture.dir.filePath(SlaveFile)));
        auto table = std::make_unique<BACnet_Slave_Table>();
        try {
            Fill_BACnet_Slave_Table(*table, false, 0x80000, ProjectFiles());
        } catch (const OutputError &error) {
            // The error is copied out, as the caught object does not outlive its handler.
            if (fault)
                *fault = error;
            return std::nullopt;
        }
        std::vector<quint8> image(BACnet_Slave_Table::ImageSize);
        Pack_BACnet_Slave_Table(*table, false, 0, image);
        // The size is passed explicitly so that zero bytes do not end the copy; the result owns
        // its bytes and outlives the image.
        return QByteArray(reinterpret_cast<const char *>(image.data()), qsizetype(image.size()));
    };

    for (const Case &c : cases) {
        const std::string name = std::to_string(c.list) + ' ' + std::to_string(c.column) + ' ' + c.next;
        const std::optional<QByteArray> largest = built(listsOf(c, c.largest));
        ASSERT_TRUE(largest) << name;
        // Entry 1, after the object of row 1: the second row of its list.
        EXPECT_EQ(largest->mid(BACnet_Slave_Table::EntrySize + c.offset, c.bytes.size() / 2).toHex(), c.bytes) << name;
        // The two bytes at offset 12 read as 2, low byte first, which ties the entry to the second
        // row of its list.
        EXPECT_EQ(largest->mid(BACnet_Slave_Table::EntrySize + 12, 2).toHex(), QByteArray("0200")) << name;
        OutputError fault;
        EXPECT_FALSE(built(listsOf(c, c.next), &fault)) << name;
        EXPECT_EQ(fault.textId, 1377) << name;
        // The builder names the XML section here, while the window's own messages name the list by
        // its title, as in [BACnet in Read].
        const QString section = QLatin1String(c.list == 0 ? "row 2 of BACnet_in_Read " : "row 2 of BACnet_in_Write ");
        EXPECT_TRUE(fault.message.contains(section)) << name << ' ' << fault.message.toStdString();
    }

    QStringList told; // what OK said of each next value
    fixture.desktop.answerModal(QStringLiteral("FBACnetSlaveSetAccess"), [&](QDialog &window) {
        for (const Case &c : cases) {
            const std::string name = std::to_string(c.list) + ' ' + std::to_string(c.column) + ' ' + c.next;
            showPage(window, c.list);
            // Both lists are set for each value, so the bad row of an earlier case cannot remain
            // in the other list and be reported instead.
            const auto show = [&](const char *value) {
                const BACnetSlaveLists lists = listsOf(c, value);
                grid(window, "ACG_BACnet_in_Read").setRowTexts(lists.read);
                grid(window, "ACG_BACnet_in_Write").setRowTexts(lists.write);
            };
            show(c.largest);
            // The check is called directly and not through OK, because an OK that finds no fault
            // would close the window before the remaining cases have run.
            EXPECT_EQ(
                checkShows(fixture.desktop, c.largestText, [&] { return windowOf(fixture).Controllo_dati(); }),
                c.largestText)
                << name;

            show(c.next);
            const MessageRequest message = okRefusal(fixture.desktop, window);
            EXPECT_EQ(message.textId, c.nextText) << name;
            EXPECT_TRUE(message.text.startsWith(QStringLiteral("Error row 2!!"))) << name;
            told.append(message.text);
        }
    });
    windowOf(fixture).showModal();

    // The texts below are picked by the index of their case, so each case must have added exactly
    // one.
    ASSERT_EQ(told.size(), qsizetype(cases.size()));
    // No check of the cell itself covers these two lengths, so the refusal comes from the range of
    // the table field and has to name the list, the column and the limits.
    EXPECT_EQ(told[2], QStringLiteral("Error row 2!! [BACnet in Read] Length holds \"256\", which the converter's "
                                      "table cannot take: it must be between 0 and 255"));
    EXPECT_EQ(told[4], QStringLiteral("Error row 2!! [BACnet in Write] Length holds \"256\", which the converter's "
                                      "table cannot take: it must be between 0 and 255"));
}
