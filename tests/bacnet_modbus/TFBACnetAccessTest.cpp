/*
 * Drives the BACnet master access window through its real buttons and grids, and compares what the
 * user is told with what ends up in the project's access file and in the binary request table.
 * Each test opens a project in a ProgramFixture, writes the product code and then runs its steps
 * inside a handler that is called while the modal window is open. Answers to message boxes, file
 * choosers and nested dialogs are queued before the action that raises them, because that action
 * does not return until it is answered. Messages pile up in the fixture over several showings, so
 * their counts and indexes go on from one showing to the next. The later tests also write the same
 * lists to the file and fill the table from it, to hold the window's check and Create Bin to the
 * same rules.
 */
#include "bacnet_modbus/TFBACnetAccess.h"

#include <memory>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>

#include <gtest/gtest.h>

#include "app/Windows.h"
#include "bacnet_modbus/BACnetMasterAccessFile.h"
#include "bacnet_modbus/BACnetMasterTable.h"
#include "common/ListGrid.h"
#include "common/OutputError.h"
#include "common/ProjectFiles.h"
#include "support/ProgramFixture.h"

namespace {

// An EDE file of the project "Plant" whose object lines are the ones given.
QByteArray edeFile(const char *objects)
{
    // The header lines come first and the object lines follow in the order of the last header
    // line. For example "b;1200;Valve;1;3;Valve set;98;" is key b on device 1200, object name
    // Valve, type 1, instance 3, description "Valve set".
    return QByteArray("PROJECT_NAME;Plant;;;;;;\r\nVERSION_OF_REFERENCEFILE;1.0;;;;;;\r\n"
                      "TIMESTAMP_OF_LAST_CHANGE;10:00:00 01/02/2026;;;;;;\r\nAUTHOR_OF_LAST_CHANGE;Brivex;;;;;;\r\n"
                      "VERSION_OF_LAYOUT;2;;;;;;\r\n"
                      "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;\r\n"
                      "# keyname;device obj.-instance;object-name;object-type;object-instance;description;\r\n")
        + objects;
}

// Both paths are relative to the fixture's program folder, and their "P" has to match the project
// name that the tests give to ProgramFixture.
const QString ParGenFile = QStringLiteral("PROJECTS/P/ParGen.xml");
const QString AccessFile = QStringLiteral("PROJECTS/P/BACnet_Master_Access.xml");

// Returns the program's own window object, not a new one. A test can therefore show it twice, and
// can read App_BACnet_Type after it has closed.
TFBACnetAccess &windowOf(ProgramFixture &fixture)
{
    return *fixture.program().windows().FBACnetAccess;
}

// Call this before showModal: the window takes its BACnet type from this code when it is shown,
// and reports an error when the file is missing.
void writeProductCode(ProgramFixture &fixture, const char *code)
{
    fixture.dir.write(ParGenFile, QByteArray("<Par_Gen><Select_Product_Code>") + code
                                      + "</Select_Product_Code></Par_Gen>");
}

// Looks a grid up by its object name, "ACG1" for the read list and "ACG2" for the write list. The
// grid's own calls count rows and columns from 1, while its Qt model counts them from 0.
ListGrid &grid(QWidget &window, const char *name)
{
    auto *found = window.findChild<ListGrid *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// The hint shown while the pointer rests on an entry's cell.
QString hintOver(ListGrid &grid, int row, int column)
{
    // The first position is the centre of the cell in viewport coordinates and decides which entry
    // is asked for. The global position only says where the tip would be placed.
    QHelpEvent help(QEvent::ToolTip, grid.visualRect(grid.model()->index(row - 1, column - 1)).center(),
                    grid.viewport()->mapToGlobal(QPoint()));
    // sendEvent delivers the event at once, without an event loop, so the tip can be queried on
    // the next line.
    QCoreApplication::sendEvent(grid.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The 19 cells of a valid read entry in column order. Its route is disabled and its route cells
// are empty. The last cell holds a text, so the entry reaches to the end of the row, which the
// storage test relies on.
QStringList readRow(const char *device, const char *maxError = "3")
{
    return {"Y", device, "Analog Input", "1", "Present Value (85)", "4", "N", "", "", "", "1000",
            QString::fromLatin1(maxError), "0", "0", "N", "", "", "", "m"};
}

// The 24 cells of a valid write entry in column order. Every flag except Enable is "N", so a case
// that wants the poll time to be checked has to set OnTimer itself.
QStringList writeRow(const char *device)
{
    return {"Y", device, "Analog Output", "Real", "1", "Present Value (85)", "8", "4", "N", "", "", "", "N", "N", "N",
        "1000", "3", "0", "0", "N", "None", "N", "", "w"};
}

using Bytes = std::vector<quint8>;

// What Create Bin makes of the lists as the window saves them: entry 1 (the second enabled row), or the fault that
// stops it.
struct Built {
    // Stays 0 when the fill throws, because the assignment is then not reached.
    int count = 0;
    // Empty when there is a fault, so look at the fault before reading bytes from it.
    Bytes entry;
    // Holds the error that ended the fill, and is empty when the table was built.
    std::optional<OutputError> fault;
};

// Goes the whole way from lists to bytes: writes the access file, fills a new table from the open
// project and packs it. The file stays in the project folder afterwards, so a test that needs a
// project without one must remove it.
Built build(ProgramFixture &fixture, const BACnetMasterLists &lists)
{
    EXPECT_TRUE(writeBACnetMasterAccess(lists, fixture.dir.filePath(AccessFile)));
    Built built;
    auto table = std::make_unique<BACnet_Master_Table>();
    try {
        // The fill reads the file again through ProjectFiles, so the lists pass through the same
        // XML that a saved project would hold.
        built.count = Fill_BACnet_Master_Table(*table, ProjectFiles());
    } catch (const OutputError &error) {
        built.fault = error;
        return built;
    }
    Bytes image(BACnet_Master_Table::Size);
    Pack_BACnet_Master_Table(*table, 0, image);
    // Entry 1 covers the bytes from EntrySize up to twice EntrySize. It means something only if
    // the lists hold two enabled rows, the first being a filler.
    built.entry.assign(
        image.begin() + BACnet_Master_Table::EntrySize, image.begin() + 2 * BACnet_Master_Table::EntrySize);
    return built;
}

TEST(TFBACnetAccess, TheWindowFitsTheScreenWidth)
{
    // The wide layout is used once the screen has 16 pixels to spare: 1305 + 16 = 1321 fits on
    // 1321 but not on 1320, and 1420 + 16 = 1436 fits on 1440 but not on 1400. Otherwise the width
    // is 1000, or the screen less 16 where that is smaller, as in 800 - 16 = 784.
    const struct {
        int type, screen, width;
    } cases[] = {
        {205, 1920, 1305}, {205, 1366, 1305}, {205, 1321, 1305}, {205, 1320, 1000}, {205, 1280, 1000},
        {17, 1440, 1420},  {17, 1400, 1000},  {205, 1000, 984},  {205, 800, 784},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TFBACnetAccess::clientWidthFor(c.type, c.screen), c.width) << c.type << ' ' << c.screen;
}

TEST(TFBACnetAccess, NewProjectShowsEnabledEmptyListsAndOkWritesEmptySections)
{
    // The project has a product code but no access file. That is the normal state of a new
    // project, so opening the window must raise no message.
    ProgramFixture fixture(205, QStringLiteral("P"));
    writeProductCode(fixture, "QXH205-IP-B2");
    fixture.desktop.answerModal(QStringLiteral("FBACnetAccess"), [](QDialog &window) {
        // The offscreen screen is 800 pixels wide.
        EXPECT_EQ(window.width(), 784);
        EXPECT_EQ(window.height(), 337);
        EXPECT_EQ(window.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->currentWidget()->objectName(),
                  QStringLiteral("TS_BACnet_Read"));
        // Column numbers count from 1 here. The three hidden columns stand just before the last
        // one in both grids.
        const struct {
            const char *name;
            int columns;
            QList<int> hidden;
        } grids[] = {{"ACG1", 19, {16, 17, 18}}, {"ACG2", 24, {21, 22, 23}}};
        for (const auto &g : grids) {
            ListGrid &list = grid(window, g.name);
            ASSERT_EQ(list.lastRow(), 512);
            ASSERT_EQ(list.dataColumnCount(), g.columns);
            EXPECT_EQ(list.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("IP Address"));
            // A fresh row already holds "Y" in Enable yet does not count as in use. If it did, OK
            // would have 512 empty rows to check and save.
            for (int row = 1; row <= list.lastRow(); ++row) {
                EXPECT_EQ(list.cellText(row, 1), QStringLiteral("Y")) << g.name << row;
                EXPECT_FALSE(list.rowInUse(row)) << g.name << row;
            }
            // Every column is tested, so one that is hidden by mistake fails as well as one that
            // is wrongly shown.
            for (int column = 1; column <= g.columns; ++column)
                EXPECT_EQ(list.isDataColumnHidden(column), g.hidden.contains(column)) << g.name << column;
        }
        clickButton(window, "Btn_OK");
    });
    EXPECT_EQ(windowOf(fixture).showModal(), QDialog::Accepted);
    EXPECT_TRUE(fixture.desktop.messages().isEmpty());
    // Compares the whole file, which pins the indentation, the trailing version comment and the
    // absence of row elements for the 512 unused entries.
    EXPECT_EQ(fixture.dir.read(AccessFile), QByteArray("<BACnet_Master_Access>\n  <BACnet_Read />\n  <BACnet_Write />\n"
                                                       "</BACnet_Master_Access>\n<!--SW_VERSION = 1.000-->\n"));
}

// A fault is shown with its list and row and keeps the window open; the mended lists are saved and shown again.
TEST(TFBACnetAccess, FaultIsShownWithItsRowAndKeepsTheWindowOpen)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    writeProductCode(fixture, "QXH205-IP-B2");
    fixture.desktop.answerModal(QStringLiteral("FBACnetAccess"), [&](QDialog &window) {
        ListGrid &read = grid(window, "ACG1");
        // Row 1 is valid and only row 2 is at fault, so the message has to find the right row and
        // not just name the first one.
        read.setRowTexts(1, readRow("10.0.0.1"));
        read.setRowTexts(2, readRow("10.0.0.2", "65536"));
        // The answer must be waiting before the click, since the click opens the message box and
        // returns only after it is closed.
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        EXPECT_TRUE(window.isVisible());
        // The check comes before the save, so a refused list leaves no file behind, not even with
        // its valid first row.
        EXPECT_FALSE(fixture.dir.exists(AccessFile));
        ASSERT_EQ(fixture.desktop.messages().size(), 1);
        EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Error);
        EXPECT_EQ(fixture.desktop.messages()[0].textId, 4345);
        EXPECT_EQ(fixture.desktop.messages()[0].text,
                  QStringLiteral("Error in Read, row 2!! Max Err must be between 0 and 655535"));

        // Only the faulty cell is changed. The second OK succeeds because the grid kept every
        // other text through the refusal.
        read.setCellText(2, BACnetRead::MaxError, QStringLiteral("65535"));
        clickButton(window, "Btn_OK");
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(windowOf(fixture).showModal(), QDialog::Accepted);

    // The second showing loads the file that the first one saved. Comparing whole rows proves that
    // the empty cells in the middle come back too, and do not shift the cells after them.
    fixture.desktop.answerModal(QStringLiteral("FBACnetAccess"), [](QDialog &window) {
        ListGrid &read = grid(window, "ACG1");
        EXPECT_EQ(read.rowTexts(1), readRow("10.0.0.1"));
        EXPECT_EQ(read.rowTexts(2), readRow("10.0.0.2", "65535"));
        EXPECT_FALSE(read.rowInUse(3));
        EXPECT_EQ(hintOver(read, 1, BACnetRead::Property), QStringLiteral("4"));
    });
    // The handler clicks no button this time, and the window then counts as rejected.
    EXPECT_EQ(windowOf(fixture).showModal(), QDialog::Rejected);
}

// Without "-IP-" in the product code the device is an MS/TP station address; without a product code the window
// says so and works as BACnet/IP.
TEST(TFBACnetAccess, BACnetTypeFromTheProductCode)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    writeProductCode(fixture, "QXH205-MSTP-B2");
    fixture.desktop.answerModal(QStringLiteral("FBACnetAccess"), [&](QDialog &window) {
        ListGrid &read = grid(window, "ACG1");
        EXPECT_EQ(read.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Slave ID"));
        EXPECT_EQ(grid(window, "ACG2").model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Slave ID"));
        // 254 is the highest station address accepted and 255 the first one refused. Both sides of
        // the limit are tried in one showing, since a refusal leaves the window open.
        read.setRowTexts(1, readRow("255"));
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        ASSERT_EQ(fixture.desktop.messages().size(), 1);
        EXPECT_EQ(fixture.desktop.messages()[0].textId, 4339);
        read.setCellText(1, BACnetRead::Device, QStringLiteral("254"));
        clickButton(window, "Btn_OK");
    });
    EXPECT_EQ(windowOf(fixture).showModal(), QDialog::Accepted);
    // The type is 1 for an MS/TP product and 0 for BACnet/IP.
    EXPECT_EQ(windowOf(fixture).App_BACnet_Type, 1);

    // Only the product code is removed. The saved list still holds station 254, which is no IP
    // address, yet the single new message below shows that loading does not check the devices.
    QFile::remove(fixture.dir.filePath(ParGenFile));
    fixture.desktop.answerModal(QStringLiteral("FBACnetAccess"), [](QDialog &window) {
        EXPECT_EQ(grid(window, "ACG1").model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("IP Address"));
    });
    // This message comes up while the window is being shown, so its answer is queued outside the
    // handler. Showing without it would leave the message unanswered.
    fixture.desktop.answerMessage(MessageButton::Ok);
    windowOf(fixture).showModal();
    // The count includes the station address error of the first showing, so the new message is at
    // index 1.
    ASSERT_EQ(fixture.desktop.messages().size(), 2);
    EXPECT_EQ(fixture.desktop.messages()[1].textId, 4357);
    EXPECT_EQ(fixture.desktop.messages()[1].kind, MessageKind::Error);
    EXPECT_EQ(windowOf(fixture).App_BACnet_Type, 0);
}

// The grids keep the texts of their entries and nothing per cell: no table of item objects, and storage that grows
// with the entries in use, not with the 512 rows of 19 or 24 columns.
TEST(TFBACnetAccess, GridsStoreOnlyTheTextsTheirEntriesHold)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    writeProductCode(fixture, "QXH205-IP-B2");
    fixture.desktop.answerModal(QStringLiteral("FBACnetAccess"), [](QDialog &window) {
        // A QTableWidget would keep an item object for each cell, so finding none among the
        // window's children rules that kind of storage out.
        EXPECT_TRUE(window.findChildren<QTableWidget *>().isEmpty());
        EXPECT_EQ(grid(window, "ACG1").storedCellCount(), 512) << "a fresh entry stores only its Y";
        // One stored text per row: 512 for the "Y" cells, against 512 * 24 = 12288 if every cell
        // were stored.
        EXPECT_EQ(grid(window, "ACG2").storedCellCount(), 512);
    });
    windowOf(fixture).showModal();

    // A full read list: 512 entries whose last cell holds a text.
    ASSERT_TRUE(writeBACnetMasterAccess({AccessRows(512, readRow("10.0.0.1")), {}}, fixture.dir.filePath(AccessFile)));
    fixture.desktop.answerModal(QStringLiteral("FBACnetAccess"), [](QDialog &window) {
        ListGrid &read = grid(window, "ACG1");
        EXPECT_EQ(read.rowTexts(512), readRow("10.0.0.1"));
        // A row is stored up to its last text, with the empty cells before it included. The "m" in
        // column 19 therefore makes every row store all 19 cells.
        EXPECT_EQ(read.storedCellCount(), 512 * 19);
    });
    windowOf(fixture).showModal();
}

TEST(TFBACnetAccess, DeleteAndInsertActOnTheRowOfTheActivePage)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    writeProductCode(fixture, "QXH205-IP-B2");
    fixture.desktop.answerModal(QStringLiteral("FBACnetAccess"), [&](QDialog &window) {
        ListGrid &read = grid(window, "ACG1");
        ListGrid &write = grid(window, "ACG2");
        // The two lists get different addresses, 10.0.0.x and 10.0.1.x, so a button that acts on
        // the wrong page shows up in the texts.
        for (int row = 1; row <= 3; ++row) {
            read.setCellText(row, BACnetRead::Device, QStringLiteral("10.0.0.%1").arg(row));
            write.setCellText(row, BACnetWrite::Device, QStringLiteral("10.0.1.%1").arg(row));
        }
        read.selectCell(2, 3);
        // The first click is answered with No and must leave the row alone. The same click with
        // Yes then deletes it, so the answer is all that differs.
        fixture.desktop.answerMessage(MessageButton::No);
        clickButton(window, "Btn_DelRow");
        EXPECT_EQ(read.cellText(2, BACnetRead::Device), QStringLiteral("10.0.0.2"));
        fixture.desktop.answerMessage(MessageButton::Yes);
        clickButton(window, "Btn_DelRow");
        ASSERT_EQ(fixture.desktop.messages().size(), 2);
        EXPECT_EQ(fixture.desktop.messages()[1].textId, 4336);
        EXPECT_EQ(fixture.desktop.messages()[1].kind, MessageKind::Confirmation);
        EXPECT_EQ(fixture.desktop.messages()[1].text, QStringLiteral("Are you sure to delete the Row number 2"));
        EXPECT_EQ(read.cellText(2, BACnetRead::Device), QStringLiteral("10.0.0.3"));
        EXPECT_EQ(read.cellText(3, BACnetRead::Device), QString());

        // Page 1 is the write list. The read grid keeps its own selection on row 2, which the
        // insert must not use.
        window.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        write.selectCell(1, 2);
        // With "N" here, the old row 1 can be told from the fresh row that is inserted above it,
        // because a fresh row holds "Y".
        write.setCellText(1, BACnetWrite::Enable, QStringLiteral("N"));
        clickButton(window, "Btn_InsRow");
        // Joining all the cells gives just "Y" only if every other cell of the inserted row is
        // empty.
        EXPECT_EQ(write.rowTexts(1).join(QString()), QStringLiteral("Y"));
        EXPECT_EQ(write.cellText(2, BACnetWrite::Enable), QStringLiteral("N"));
        EXPECT_EQ(write.cellText(2, BACnetWrite::Device), QStringLiteral("10.0.1.1"));
        EXPECT_EQ(write.cellText(4, BACnetWrite::Device), QStringLiteral("10.0.1.3"));
        EXPECT_EQ(read.cellText(1, BACnetRead::Device), QStringLiteral("10.0.0.1"));
        // Still the two questions from the delete: inserting a row asks nothing.
        EXPECT_EQ(fixture.desktop.messages().size(), 2);
    });
    windowOf(fixture).showModal();
}

// A file that cannot be written is reported and the window stays open with the lists as they were.
TEST(TFBACnetAccess, FailedSaveIsReportedAndTheWindowStaysOpen)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    writeProductCode(fixture, "QXH205-IP-B2");
    // A folder under the file's own name makes the save fail without touching access rights. The
    // message count below also shows that opening the window over it raises no message.
    ASSERT_TRUE(QDir().mkpath(fixture.dir.filePath(AccessFile)));
    fixture.desktop.answerModal(QStringLiteral("FBACnetAccess"), [&](QDialog &window) {
        grid(window, "ACG1").setRowTexts(1, readRow("10.0.0.1"));
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        EXPECT_TRUE(window.isVisible());
        ASSERT_EQ(fixture.desktop.messages().size(), 1);
        EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Error);
        EXPECT_TRUE(fixture.desktop.messages()[0].text.contains(QStringLiteral("BACnet_Master_Access.xml")));
        // The entry is still in the grid after the failed save, so the user can correct the cause
        // and press OK again.
        EXPECT_EQ(grid(window, "ACG1").rowTexts(1), readRow("10.0.0.1"));
    });
    EXPECT_EQ(windowOf(fixture).showModal(), QDialog::Rejected);
}

// A file that cannot be read whole opens as fresh lists, with a word to the user; nothing of it is shown.
TEST(TFBACnetAccess, UnreadableFileOpensFreshListsAndSaysSo)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    writeProductCode(fixture, "QXH205-IP-B2");
    // The row element is complete but the elements around it are never closed. The reader must
    // drop the row it has already met, not show half a list.
    fixture.dir.write(AccessFile, "<BACnet_Master_Access><BACnet_Read><row IP_Address_Slave_ID=\"1.2.3.4\"/>");
    fixture.desktop.answerModal(QStringLiteral("FBACnetAccess"), [](QDialog &window) {
        EXPECT_FALSE(grid(window, "ACG1").rowInUse(1));
    });
    fixture.desktop.answerMessage(MessageButton::Ok);
    windowOf(fixture).showModal();
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    // This is a warning and not an error, since the window still opens and can be used.
    EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Warning);
    EXPECT_TRUE(fixture.desktop.messages()[0].text.contains(QStringLiteral("not well-formed")));
}

// Import EDE appends the chosen objects after the entries the grids hold; a cancelled import changes nothing.
TEST(TFBACnetAccess, ImportEdeAppendsToTheGrids)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    writeProductCode(fixture, "QXH205-MSTP-B2");
    // This one object of type 1 ends up in both lists, which lets a single import show where each
    // grid takes new entries.
    fixture.dir.write(QStringLiteral("ede/Plant.csv"), edeFile("b;1200;Valve;1;3;Valve set;98;\r\n"));
    fixture.desktop.answerModal(QStringLiteral("FBACnetAccess"), [&](QDialog &window) {
        ListGrid &read = grid(window, "ACG1");
        ListGrid &write = grid(window, "ACG2");
        // Only the read grid has an entry beforehand, so the import has to land in row 2 there but
        // in row 1 of the write grid.
        read.setRowTexts(1, readRow("7"));
        const BACnetMasterLists before{read.rowTexts(), write.rowTexts()};

        // An empty path stands for a cancelled file chooser. No answer for the import dialog is
        // queued yet, as the import has to stop before opening it.
        fixture.desktop.answerOpenFile(QString());
        clickButton(window, "Btn_Import_CSV");
        EXPECT_EQ(read.rowTexts(), before.read);
        EXPECT_EQ(write.rowTexts(), before.write);

        // Two answers are needed for one click, in the order they are used: first the file
        // chooser, then the import dialog, which opens inside the window's own modal loop.
        fixture.desktop.answerOpenFile(fixture.dir.filePath(QStringLiteral("ede/Plant.csv")));
        fixture.desktop.answerModal(QStringLiteral("FImportEDEFile"), [](QDialog &dialog) {
            // The dialog checks the device as the master window's BACnet type asks: a station address here.
            dialog.findChild<QLineEdit *>(QStringLiteral("E_ID_IP"))->setText(QStringLiteral("12"));
            clickButton(dialog, "Btn_OK");
        });
        clickButton(window, "Btn_Import_CSV");
        EXPECT_EQ(read.rowTexts(1), readRow("7"));
        EXPECT_EQ(read.cellText(2, BACnetRead::Device), QStringLiteral("12"));
        EXPECT_EQ(write.cellText(1, BACnetWrite::Device), QStringLiteral("12"));
        EXPECT_FALSE(read.rowInUse(3));
        EXPECT_TRUE(fixture.desktop.messages().isEmpty());
    });
    windowOf(fixture).showModal();
}

// An import after Insert Row fills the inserted row and then the rows after the last in use; the rows moved down by
// the insert are kept.
TEST(TFBACnetAccess, ImportEdeFillsAnInsertedRowAndPassesOverRowsInUse)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    writeProductCode(fixture, "QXH205-IP-B2");
    fixture.dir.write(QStringLiteral("ede/Two.csv"), edeFile("a;1200;ObjA;0;1;A;;N;\r\nb;1200;ObjB;0;2;B;;N;\r\n"));
    fixture.desktop.answerModal(QStringLiteral("FBACnetAccess"), [&](QDialog &window) {
        ListGrid &read = grid(window, "ACG1");
        // Three entries of 4 bytes each, placed at 0, 4 and 8, so the first free position after
        // them is 12.
        for (int row = 1; row <= 3; ++row) {
            QStringList cells = readRow("10.0.0.1");
            cells[BACnetRead::Mnemonic - 1] = QStringLiteral("m%1").arg(row);
            cells[BACnetRead::Position - 1] = QString::number(4 * (row - 1));
            read.setRowTexts(row, cells);
        }
        // Inserting at row 2 gives m1, an empty row, m2, m3. The gap is what the import is
        // expected to fill first.
        read.selectCell(2, BACnetRead::Device);
        clickButton(window, "Btn_InsRow");

        fixture.desktop.answerOpenFile(fixture.dir.filePath(QStringLiteral("ede/Two.csv")));
        fixture.desktop.answerModal(QStringLiteral("FImportEDEFile"), [](QDialog &dialog) {
            dialog.findChild<QLineEdit *>(QStringLiteral("E_ID_IP"))->setText(QStringLiteral("10.0.0.9"));
            clickButton(dialog, "Btn_OK");
        });
        clickButton(window, "Btn_Import_CSV");
        // The first object takes the gap in row 2 and the second goes to row 5, after m3. The
        // empty sixth text checks that nothing follows.
        const QStringList mnemonics = {"m1", "ObjA - A", "m2", "m3", "ObjB - B", ""};
        for (int row = 1; row <= mnemonics.size(); ++row)
            EXPECT_EQ(read.cellText(row, BACnetRead::Mnemonic), mnemonics[row - 1]) << row;
        // Positions go on from the end of the data in use, not from the neighbouring row: 8 + 4 =
        // 12 for the object in row 2, then 12 + 4 = 16 for the one in row 5.
        EXPECT_EQ(read.cellText(2, BACnetRead::Position), QStringLiteral("12"));
        EXPECT_EQ(read.cellText(5, BACnetRead::Position), QStringLiteral("16"));
        EXPECT_FALSE(grid(window, "ACG2").rowInUse(1));
        // OK runs the window's check over the imported rows as well, so they have to be valid
        // entries as they stand.
        clickButton(window, "Btn_OK");
    });
    EXPECT_EQ(windowOf(fixture).showModal(), QDialog::Accepted);
    EXPECT_TRUE(fixture.desktop.messages().isEmpty());

    // OK keeps all five rows, in the grid's order, and nothing after them.
    const BACnetMasterFileRead saved = readBACnetMasterAccess(fixture.dir.filePath(AccessFile));
    // The loop below compares six rows, so the outcome and the number of rows are asserted first.
    // Reading a cell with value() gives an empty text if a row is shorter than its last column.
    ASSERT_EQ(saved.outcome, BACnetMasterFileRead::Outcome::Loaded);
    const QStringList mnemonics = {"m1", "ObjA - A", "m2", "m3", "ObjB - B", ""};
    ASSERT_GE(saved.lists.read.size(), mnemonics.size());
    for (int row = 0; row < mnemonics.size(); ++row)
        EXPECT_EQ(saved.lists.read[row].value(BACnetRead::Mnemonic - 1), mnemonics[row]) << row + 1;
}

// A row's Enable is read alike by its tick, by the check of OK and by Create Bin: every text but "N" (in any letter
// case, blanks around it) enables the row. A row the window shows ticked is checked and built, one it shows
// unticked is neither.
TEST(TFBACnetAccess, EnableIsReadAlikeByTheTickTheCheckAndTheTable)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    writeProductCode(fixture, "QXH205-IP-B2");
    // Blanks and letter case are varied on both sides, and an empty or unknown text counts as
    // enabled.
    const struct {
        const char *enable;
        bool enabled;
    } cases[] = {{"Y", true}, {" y ", true}, {"", true}, {"x", true}, {"N", false}, {" n ", false}};
    fixture.desktop.answerModal(QStringLiteral("FBACnetAccess"), [&](QDialog &window) {
        ListGrid &read = grid(window, "ACG1");
        for (const auto &c : cases) {
            // A device that the check refuses and that the table cannot hold.
            QStringList row = readRow("10.0.0.300");
            row[BACnetRead::Enable - 1] = QString::fromLatin1(c.enable);
            read.setRowTexts(1, row);
            // The tick is asked from the model, which counts from 0, so index 0 is the row that
            // setRowTexts calls 1.
            const QVariant tick
                = read.model()->data(read.model()->index(0, BACnetRead::Enable - 1), Qt::CheckStateRole);
            EXPECT_EQ(tick.toInt() == Qt::Checked, c.enabled) << c.enable;
            const int deviceText = c.enabled ? 4338 : 0;
            // Calls the check directly instead of clicking OK. A disabled row passes the check,
            // and OK would then save and close the window before the remaining cases.
            EXPECT_EQ(checkShows(fixture.desktop, deviceText, [&] { return windowOf(fixture).Controllo_dati(); }),
                      deviceText)
                << c.enable;

            // The fault tells the two outcomes apart. The count is 0 either way, since an enabled
            // row stops the fill and a disabled one is not taken.
            const Built built = build(fixture, {AccessRows {row}, {}});
            EXPECT_EQ(built.fault.has_value(), c.enabled) << c.enable;
            EXPECT_EQ(built.count, 0) << c.enable;
        }
    });
    windowOf(fixture).showModal();
}

// Every number of a row goes into its field of the request table as it stands: the largest that a field holds is
// built byte for byte, the next one stops Create Bin with a message that names the row and the attribute, and the
// window's OK refuses it too, by the check of its cell or, where none checks it, by naming the list and the column.
TEST(TFBACnetAccess, EveryNumberFitsItsTableFieldOrIsRefused)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    writeProductCode(fixture, "QXH205-IP-B2");
    using namespace BACnetRead;
    namespace W = BACnetWrite;
    struct Case {
        // 0 is the read list and 1 the write list. The same number serves as the page index of the
        // tab control.
        int list;
        // Counts from 1, as the grids do, so it is lowered by one to index a list of cells.
        int column;
        const char *largest;
        // Either the first number out of range or a text that is no valid value. Both Create Bin
        // and OK must refuse it.
        const char *next;
        int offset; // in the entry
        Bytes bytes; // the largest, as the entry holds it
        int largestText; // what OK says of the largest: 0 nothing
        int nextText; // and of the next
        // These are set before the value under test, for cells that only make sense together, such
        // as an address that needs its length.
        std::vector<std::pair<int, const char *>> more = {}; // the row's other cells
        // When this is 0, the expected text is worked out from nextText in the loop below.
        int runText = 0; // what Create Bin says of the next, when not the text of a number out of range
    };
    constexpr int NotANumber = 2411;
    constexpr int InTheWindowsWords = 1324; // Create Bin gives the reason OK gives
    const std::vector<Case> cases = {
        {0, Device, "255.255.255.255", "256.255.255.255", 0, {0xFF, 0xFF, 0xFF, 0xFF}, 0, 4338, {}, InTheWindowsWords},
        {0, ObjectType, "1023", "1024", 18, {0xFF, 0x03}, 0, 4340, {}, InTheWindowsWords},
        {0, Instance, "4294967295", "4294967296", 28, {0xFF, 0xFF, 0xFF, 0xFF}, 0, 4341},
        {0, Property, "65535", "65536", 16, {0xFF, 0xFF}, 0, 1379},
        {0, NumByte, "255", "256", 11, {0xFF}, 0, 4343},
        {0, DestinationNetwork, "65535", "65536", 32, {0xFF, 0xFF}, 0, 1379},
        {0, DestinationLength, "255", "256", 34, {0xFF}, 0, 1379},
        {0, DestinationLength, "M255", "M256", 34, {0xFF}, 0, 1379},
        {0, DestinationAddress, "255", "256", 35, {0xFF}, 0, 1379, {{DestinationLength, "1"}}},
        {0, DestinationAddress, "65535", "65536", 35, {0xFF, 0xFF}, 0, 1379, {{DestinationLength, "2"}}},
        {0, DestinationAddress, "1,2,3,4,5,6,7,255", "1,2,3,4,5,6,7,256", 34, {8, 1, 2, 3, 4, 5, 6, 7, 0xFF}, 0, 1379,
            {{DestinationLength, "M8"}}},
        {0, DestinationAddress, "1,2,3,4,5,6,7,8", "1,2,3,4,5,6,7,8,9", 35, {1, 2, 3, 4, 5, 6, 7, 8}, 0, 1378,
            {{DestinationLength, "M8"}}},
        {0, PollTime, "100000000", "100000001", 24, {0x00, 0xE1, 0xF5, 0x05}, 0, 4344, {}, InTheWindowsWords},
        {0, MaxError, "65535", "65536", 20, {0xFF, 0xFF}, 0, 4345},
        {0, Position, "65535", "65536", 22, {0xFF, 0xFF}, 0, 1379},
        {0, Position, "0", "-1", 22, {0, 0}, 0, 1379},
        {0, StartBit, "255", "256", 13, {0xFF}, 0, 1379},
        {1, W::Priority, "16", "17", 10, {0x10}, 0, 4353, {}, InTheWindowsWords},
        {1, W::PollTime, "100000000", "100000001", 24, {0x00, 0xE1, 0xF5, 0x05}, 0, 4355, {{W::OnTimer, " y "}},
            InTheWindowsWords},
        // Texts the check refuses are refused by the table too, never built as a default.
        {0, Device, "10.0.0.1", "10.0.1", 0, {1, 0, 0, 10}, 0, 4338, {}, InTheWindowsWords},
        {0, Device, "10.0.0.1", "10.0.0.x", 0, {1, 0, 0, 10}, 0, 4338, {}, InTheWindowsWords},
        {0, ObjectType, "128", "127", 18, {0x80, 0}, 0, 4340, {}, InTheWindowsWords},
        {0, ObjectType, "Analog Value", "Door", 18, {2, 0}, 0, 4340, {}, InTheWindowsWords},
        {0, Instance, "0", "x", 28, {0, 0, 0, 0}, 0, 4341, {}, NotANumber},
        {0, Property, "512", "511", 16, {0, 2}, 0, 4342, {}, InTheWindowsWords},
        {0, Property, "Present Value (85)", "", 16, {85, 0}, 0, 4342, {}, InTheWindowsWords},
        {0, NumByte, "0", "", 11, {0}, 0, 4343, {}, NotANumber},
        {0, PollTime, "0", "soon", 24, {0, 0, 0, 0}, 0, 4344, {}, InTheWindowsWords},
        {0, MaxError, "0", "x", 20, {0, 0}, 0, 4345, {}, NotANumber},
        {0, Position, "0", "first", 22, {0, 0}, 0, 1375, {}, NotANumber},
        {0, StartBit, "0", "b", 13, {0}, 0, 1375, {}, NotANumber},
        // An enabled route is checked whole as the window checks it.
        {0, DestinationNetwork, "1", "0", 32, {1, 0}, 0, 4370,
            {{EnableDestination, "Y"}, {DestinationLength, "1"}, {DestinationAddress, "0"}}, InTheWindowsWords},
        {0, DestinationAddress, "7", "x", 34, {1, 7}, 0, 4372,
            {{EnableDestination, "Y"}, {DestinationNetwork, "1"}, {DestinationLength, "1"}}, InTheWindowsWords},
        {0, DestinationAddress, "1,2,3", "1,2,3,4", 34, {3, 1, 2, 3}, 0, 4384,
            {{EnableDestination, "Y"}, {DestinationNetwork, "1"}, {DestinationLength, "M3"}}, InTheWindowsWords},
        {0, DestinationAddress, "1,2,3", "1,2", 34, {3, 1, 2, 3}, 0, 4388,
            {{EnableDestination, "Y"}, {DestinationNetwork, "1"}, {DestinationLength, "M3"}}, InTheWindowsWords},
        {1, W::DestinationLength, "1", "3", 34, {1, 5}, 0, 4376,
            {{W::EnableDestination, "Y"}, {W::DestinationNetwork, "1"}, {W::DestinationAddress, "5"}},
            InTheWindowsWords},
        {1, W::Priority, "0", "high", 10, {0}, 0, 4353, {}, InTheWindowsWords},
        {1, W::PollTime, "0", "soon", 24, {0, 0, 0, 0}, 0, 4355, {{W::OnTimer, "Y"}}, InTheWindowsWords},
    };
    // Puts a valid entry in row 1 and the case in row 2, so the case becomes entry 1 of the table
    // and messages must name row 2. The other list stays fresh and cannot cause a fault of its
    // own.
    const auto listsOf = [](const Case &c, const char *value) {
        QStringList row = c.list == 0 ? readRow("10.0.0.2") : writeRow("10.0.0.2");
        for (const auto &[column, text] : c.more)
            row[column - 1] = QString::fromLatin1(text);
        // Written after the companion cells, so the value under test wins if both name the same
        // column.
        row[c.column - 1] = QString::fromLatin1(value);
        BACnetMasterLists lists = freshBACnetMasterLists();
        AccessRows &list = c.list == 0 ? lists.read : lists.write;
        list[0] = c.list == 0 ? readRow("10.0.0.1") : writeRow("10.0.0.1");
        list[1] = row;
        return lists;
    };

    // Filled in the order of the cases, so the window's loop can find each counterpart by index.
    QStringList refusals; // what Create Bin said of each next value
    for (const Case &c : cases) {
        const std::string name = std::to_string(c.list) + ' ' + std::to_string(c.column) + ' ' + c.next;
        const Built largest = build(fixture, listsOf(c, c.largest));
        // The text after the macro is evaluated only when the assertion fails, which is when a
        // fault exists to be read.
        ASSERT_FALSE(largest.fault) << name << ' ' << largest.fault->message.toStdString();
        EXPECT_EQ(
            Bytes(largest.entry.begin() + c.offset, largest.entry.begin() + c.offset + int(c.bytes.size())), c.bytes)
            << name;
        const Built next = build(fixture, listsOf(c, c.next));
        // Has to be an assertion that ends the test, since the lines below read the fault.
        ASSERT_TRUE(next.fault) << name;
        // Without a text of its own, a case expects 1377, a number out of range. The exception is
        // the address with nine values: OK answers it with 1378 and Create Bin with 1376.
        EXPECT_EQ(next.fault->textId, c.runText ? c.runText : c.nextText == 1378 ? 1376 : 1377) << name;
        // The blanks around the name make it match only as a separate word of the message.
        const QString section = QLatin1String(c.list == 0 ? " BACnet_Read " : " BACnet_Write ");
        EXPECT_TRUE(next.fault->message.contains(section) && next.fault->message.contains(QStringLiteral("row 2 of")))
            << name << ' ' << next.fault->message.toStdString();
        refusals.append(next.fault->message);
    }
    // The attribute is named as the file holds it.
    EXPECT_TRUE(build(fixture, listsOf(cases[14], "65536")).fault->message.contains(QStringLiteral(" as Position")));

    // The builds above left their last lists in the project. Without the file the window opens
    // with fresh lists, and the check after the loop can show that no refused OK has written one.
    QFile::remove(fixture.dir.filePath(AccessFile));
    QStringList told; // what OK said of each next value
    fixture.desktop.answerModal(QStringLiteral("FBACnetAccess"), [&](QDialog &window) {
        for (size_t k = 0; k < cases.size(); ++k) {
            const Case &c = cases[k];
            const std::string name = std::to_string(c.list) + ' ' + std::to_string(c.column) + ' ' + c.next;
            window.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(c.list);
            // Fills both grids completely, so nothing of the case before, which may have been in
            // the other list, is left to be refused in place of this one.
            const auto show = [&](const char *value) {
                const BACnetMasterLists lists = listsOf(c, value);
                grid(window, "ACG1").setRowTexts(lists.read);
                grid(window, "ACG2").setRowTexts(lists.write);
            };
            show(c.largest);
            // The largest value passes, so it goes through the check alone. Pressing OK would save
            // the lists and close the window in the middle of the loop.
            EXPECT_EQ(checkShows(fixture.desktop, c.largestText, [&] { return windowOf(fixture).Controllo_dati(); }),
                      c.largestText)
                << name;

            show(c.next);
            // The value is tried through OK itself here. The refusal keeps the window open for the
            // next case.
            const MessageRequest message = okRefusal(fixture.desktop, window);
            EXPECT_EQ(message.textId, c.nextText) << name;
            told.append(message.text);
            EXPECT_TRUE(message.text.startsWith(
                QLatin1String(c.list == 0 ? "Error in Read, row 2!!" : "Error in Write, row 2!!")))
                << name << ' ' << message.text.toStdString();
            if (c.runText == InTheWindowsWords) {
                // The reason after the window's "!!" mark ends what Create Bin says.
                const QString reason = message.text.sliced(message.text.indexOf(u"!!") + 2).trimmed();
                // If OK says "Error in Read, row 2!!" and then a reason, Create Bin's message must
                // end with that same reason and a full stop. A change to the wording of one side
                // alone fails here.
                EXPECT_TRUE(
                    refusals[qsizetype(k)].endsWith(QStringLiteral(", which its window refuses: ") + reason + u'.'))
                    << name << ' ' << refusals[qsizetype(k)].toStdString();
            }
        }
        EXPECT_FALSE(fixture.dir.exists(AccessFile));
    });
    windowOf(fixture).showModal();

    // The list and the column, as the window shows them.
    ASSERT_EQ(told.size(), qsizetype(cases.size()));
    // Case 15 is the position of -1. No check of its own covers that cell, so the message is put
    // together from the list, the column heading, the text in the cell and the range of the table
    // field.
    EXPECT_EQ(told[15],
        QStringLiteral("Error in Read, row 2!! [BACnet Read] Position holds \"-1\", which the "
                       "converter's table cannot take: it must be between 0 and 65535"));
    // Case 11 is the address with nine values. The column appears here under its heading "D Add",
    // whereas Create Bin names the attribute as the file holds it.
    EXPECT_EQ(told[11],
        QStringLiteral("Error in Read, row 2!! [BACnet Read] D Add holds more than 8 values, which "
                       "the converter's table cannot take"));
}

} // namespace
