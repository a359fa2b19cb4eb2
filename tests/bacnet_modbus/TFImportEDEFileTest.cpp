/*
 * Drives the import of BACnet objects from an EDE file into the read and write lists of the
 * master. An import runs through the open dialog for the file, then the import dialog with its
 * grid of objects, and ends in rows merged into the fixture's lists. Since importInto returns only
 * when this is over, the tests queue the file name, the script and the message answers before the
 * call. What counts afterwards is the return value, the two lists, the messages and the folder
 * remembered in state().
 */
#include "bacnet_modbus/TFImportEDEFile.h"

#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "app/Windows.h"
#include "common/ListGrid.h"
#include "common/ProgramState.h"
#include "support/ProgramFixture.h"

namespace {

// Objects: an Analog Input (not commandable), an Analog Output (commandable), a Device object (not imported).
const QByteArray SampleFile = "PROJECT_NAME; Brivex-QXH009-Plant;;;;;;\r\n"
                              "VERSION_OF_REFERENCEFILE;1.0;;;;;;\r\n"
                              "TIMESTAMP_OF_LAST_CHANGE;10:00:00 01/02/2026;;;;;;\r\n"
                              "AUTHOR_OF_LAST_CHANGE;Brivex;;;;;;\r\n"
                              "VERSION_OF_LAYOUT;2;;;;;;\r\n"
                              "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;\r\n"
                              "# keyname;device obj.-instance;object-name;object-type;object-instance;description;\r\n"
                              "a;1200;Boiler;0;7;Boiler temp;62;\r\n"
                              "d;1200;Device;8;1200;;;\r\n"
                              "b;1200;Valve;1;3;Valve set;98;\r\n";

// Both lists have their full number of rows from the start, and an import fills free ones among
// them. Filling the Device cell alone is enough to make a row count as taken.
BACnetMasterLists emptyLists()
{
    return {AccessRows(BACnetListRows, QStringList(BACnetRead::ColumnCount)),
            AccessRows(BACnetListRows, QStringList(BACnetWrite::ColumnCount))};
}

// The framework builds a new object for each test, so no test sees the rows, the messages or the
// typed address of another.
class ImportEdeTest : public ::testing::Test
{
protected:
    // The members are initialised before this body runs, although they are declared at the end of
    // the class, so the directory is ready for the file.
    ImportEdeTest() { fx.dir.write(QStringLiteral("ede/Plant.csv"), SampleFile); }

    TFImportEDEFile &dialog() { return *fx.program().windows().FImportEDEFile; }
    QString samplePath() const { return fx.dir.filePath(QStringLiteral("ede/Plant.csv")); }

    // Runs the import of the sample file with the script driving the dialog; the messages shown meanwhile are
    // answered with OK.
    bool runImport(int bacnetType, ScriptedPlatform::ModalScript script, int messages = 0)
    {
        // The order of use is the file dialog, the import dialog and then the messages; all
        // answers have to be in place before importInto starts.
        fx.desktop.answerOpenFile(samplePath());
        fx.desktop.answerModal(QStringLiteral("FImportEDEFile"), std::move(script));
        for (int message = 0; message < messages; ++message)
            fx.desktop.answerMessage(MessageButton::Ok);
        // The result tells whether rows were merged and not whether the dialog was accepted: OK
        // with nothing selected gives false.
        return dialog().importInto(bacnetType, lists);
    }

    // Collects the text numbers in the order shown, so one comparison covers both which messages
    // came up and how many.
    QList<int> messageIds() const
    {
        QList<int> ids;
        for (const MessageRequest &message : fx.desktop.messages())
            ids.append(message.textId);
        return ids;
    }

    ProgramFixture fx{205, QStringLiteral("P")};
    BACnetMasterLists lists = emptyLists();
};

ListGrid &gridOf(QDialog &window)
{
    auto *grid = window.findChild<ListGrid *>(QStringLiteral("ACG"));
    EXPECT_NE(grid, nullptr);
    return *grid;
}

// The one field serves both kinds of address: a dotted IP address for type 0 and a plain number
// for type 1.
void typeAddress(QDialog &window, const QString &address)
{
    auto *edit = window.findChild<QLineEdit *>(QStringLiteral("E_ID_IP"));
    ASSERT_NE(edit, nullptr);
    edit->setText(address);
}

// Ticks or clears a check box of the grid as the user's click does.
void clickCheckBox(ListGrid &grid, int row, int column, bool ticked)
{
    // The tests count rows and columns from 1 and the model from 0, so row 2, column 3 becomes the
    // index (1, 2).
    grid.model()->setData(grid.model()->index(row - 1, column - 1), ticked ? Qt::Checked : Qt::Unchecked,
                         Qt::CheckStateRole);
}

TEST_F(ImportEdeTest, ShowsTheKeptObjectsAndMergesThemOnOk)
{
    const bool merged = runImport(0, [](QDialog &window) {
        ListGrid &grid = gridOf(window);
        // The Device line stands between the other two in the file, so the Valve in row 2 also
        // shows that a skipped object leaves no gap.
        EXPECT_EQ(grid.lastRow(), 2);
        // The third cell marks the object for the write list and starts from whether it can be
        // commanded: N for the Boiler and Y for the Valve.
        EXPECT_EQ(grid.rowTexts(1), (QStringList{"Y", "Y", "N", "Boiler", "0", "7", "Boiler temp", "N", "N", "N"}));
        EXPECT_EQ(grid.rowTexts(2), (QStringList{"Y", "Y", "Y", "Valve", "1", "3", "Valve set", "Y", "N", "N"}));
        EXPECT_FALSE(window.findChild<QCheckBox *>(QStringLiteral("CB_Modbus_Reg_Integrity"))->isVisible());
        typeAddress(window, QStringLiteral("192.168.1.20"));
        clickButton(window, "Btn_OK");
    });
    EXPECT_TRUE(merged);
    // The mnemonic joins the object's name and its description with a dash.
    EXPECT_EQ(lists.read.at(0).at(BACnetRead::Mnemonic - 1), "Boiler - Boiler temp");
    // Positions are handed out in turn, so the second read row starts at 4, behind the first.
    EXPECT_EQ(lists.read.at(1).at(BACnetRead::Position - 1), "4");
    // The Valve is the second read row but the first write row, as the Boiler is not written; the
    // next write row stays free.
    EXPECT_EQ(lists.write.at(0).at(BACnetWrite::Device - 1), "192.168.1.20");
    EXPECT_EQ(lists.write.at(0).at(BACnetWrite::Mnemonic - 1), "Valve - Valve set");
    EXPECT_TRUE(lists.write.at(1).at(BACnetWrite::Device - 1).isEmpty());
    // The open dialog started in the empty folder; the next one starts in the chosen file's folder.
    ASSERT_EQ(fx.desktop.fileDialogs().size(), 1);
    EXPECT_EQ(fx.desktop.fileDialogs().at(0).filter, "BACnet EDE File (*.csv)");
    // The folder is stored with a slash at its end.
    EXPECT_EQ(state().Last_EDE_Dir, fx.dir.filePath(QStringLiteral("ede")) + u'/');
}

TEST_F(ImportEdeTest, WriteOfAnObjectOnlyReadIsRefused)
{
    runImport(0, [](QDialog &window) {
        ListGrid &grid = gridOf(window);
        // The window turns this tick back at once with a message, whose answer is the 1 passed at
        // the end of runImport.
        clickCheckBox(grid, 1, 3, true);
        EXPECT_EQ(grid.cellText(1, 3), "N");
        clickCheckBox(grid, 2, 3, false);  // a commandable object may leave the write list
        // A double click on a swap title sets every row from row 1's state.
        emit grid.horizontalHeader()->sectionDoubleClicked(9 - 1);
        // Row 1 held N, so the double click turns both rows to Y.
        EXPECT_EQ(grid.cellText(1, 9), "Y");
        EXPECT_EQ(grid.cellText(2, 9), "Y");
        typeAddress(window, QStringLiteral("10.0.0.1"));
        clickButton(window, "Btn_OK");
    }, 1);
    // A single message: taking the Valve off the write list must not raise one.
    ASSERT_EQ(messageIds(), QList<int>{4513});
    EXPECT_EQ(fx.desktop.messages().at(0).text, "Error line 1!! The Variable is only in read");
    EXPECT_TRUE(lists.write.at(0).at(BACnetWrite::Device - 1).isEmpty());
    EXPECT_EQ(lists.read.at(0).at(BACnetRead::Swap - 1), "Y");
    EXPECT_EQ(lists.read.at(1).at(BACnetRead::Swap - 1), "Y");
}

TEST_F(ImportEdeTest, UnselectAllThenOkMergesNothing)
{
    // A copy of both lists from before the import, compared as a whole afterwards, so that a
    // change in any cell would be seen.
    const BACnetMasterLists before = lists;
    const bool merged = runImport(0, [](QDialog &window) {
        clickButton(window, "Btn_Unselect_All");
        EXPECT_EQ(gridOf(window).cellText(2, 1), "N");
        typeAddress(window, QStringLiteral("10.0.0.1"));
        clickButton(window, "Btn_OK");
        // The dialog itself closes as accepted; it is importInto that returns false, because no
        // object was left to merge.
        EXPECT_EQ(window.result(), QDialog::Accepted);
    });
    EXPECT_FALSE(merged);
    EXPECT_EQ(lists.read, before.read);
    EXPECT_EQ(lists.write, before.write);
}

TEST_F(ImportEdeTest, AWrongAddressKeepsTheDialogOpen)
{
    struct Case {
        int bacnetType;
        const char *wrong;
        int message;
        const char *right;
    };
    const Case cases[] = {{0, "192.168.1.256", 4516, "192.168.1.1"}, {0, "", 4516, "0.0.0.0"},
                          {1, "255", 4517, "254"}, {1, "1.2.3.4", 4517, " 0 "}};
    for (const Case &test : cases) {
        // The messages of all rounds add up in the same desktop, so the count from before the
        // import is kept and exactly one more is expected.
        const qsizetype shown = fx.desktop.messages().size();
        const bool merged = runImport(test.bacnetType, [&test, this, shown](QDialog &window) {
            typeAddress(window, QString::fromLatin1(test.wrong));
            clickButton(window, "Btn_OK");
            EXPECT_TRUE(window.isVisible()) << test.wrong;
            ASSERT_EQ(fx.desktop.messages().size(), shown + 1);
            EXPECT_EQ(fx.desktop.messages().constLast().textId, test.message) << test.wrong;
            typeAddress(window, QString::fromLatin1(test.right));
            clickButton(window, "Btn_OK");
            EXPECT_FALSE(window.isVisible()) << test.right;
        }, 1);
        EXPECT_TRUE(merged) << test.right;
    }
}

TEST_F(ImportEdeTest, TheAddressIsKeptForTheNextImport)
{
    // Cancel must keep the typed address too, although it drops the import itself.
    runImport(0, [](QDialog &window) {
        typeAddress(window, QStringLiteral("10.1.1.1"));
        clickButton(window, "Btn_Cancel");
    });
    runImport(0, [](QDialog &window) {
        EXPECT_EQ(window.findChild<QLineEdit *>(QStringLiteral("E_ID_IP"))->text(), "10.1.1.1");
    });
    EXPECT_TRUE(lists.read.at(0).at(BACnetRead::Device - 1).isEmpty());  // Cancel merges nothing
}

TEST_F(ImportEdeTest, AFileWithoutObjectsIsReportedAndTheDialogNotShown)
{
    fx.dir.write(QStringLiteral("ede/Empty.csv"), "PROJECT_NAME;x\r\nonly two lines\r\n");
    fx.desktop.answerOpenFile(fx.dir.filePath(QStringLiteral("ede/Empty.csv")));
    fx.desktop.answerMessage(MessageButton::Ok);
    // No script is queued for the import dialog, because with no object found it must not open.
    EXPECT_FALSE(dialog().importInto(0, lists));
    ASSERT_EQ(fx.desktop.messages().size(), 1);
    EXPECT_TRUE(fx.desktop.messages().at(0).text.contains(QStringLiteral("no BACnet object")));
    EXPECT_TRUE(fx.desktop.modalWindows().isEmpty());
    // The folder is remembered although the file gave nothing to import.
    EXPECT_EQ(state().Last_EDE_Dir, fx.dir.filePath(QStringLiteral("ede")) + u'/');
}

TEST_F(ImportEdeTest, CancelledOpenDialogOrMissingFileDoesNothing)
{
    // An empty name stands for a cancelled file dialog, after which no folder may be remembered.
    fx.desktop.answerOpenFile(QString());
    EXPECT_FALSE(dialog().importInto(0, lists));
    EXPECT_TRUE(state().Last_EDE_Dir.isEmpty());
    fx.desktop.answerOpenFile(fx.dir.filePath(QStringLiteral("gone/Missing.csv")));
    // A missing file is passed over without a message, unlike the file without objects, which is
    // reported.
    EXPECT_FALSE(dialog().importInto(0, lists));
    EXPECT_TRUE(fx.desktop.messages().isEmpty());
    EXPECT_TRUE(fx.desktop.modalWindows().isEmpty());
    // The folder of a chosen file is remembered even when the file is missing.
    EXPECT_EQ(state().Last_EDE_Dir, fx.dir.filePath(QStringLiteral("gone")) + u'/');
}

// A list without room for every imported row keeps the dialog open and merges nothing until the user imports
// fewer objects.
TEST_F(ImportEdeTest, TooFewFreeRowsKeepTheDialogOpen)
{
    // Takes all read rows but the last. The sample brings two read rows, so the first would fit
    // and the second finds no place.
    for (int row = 0; row < BACnetListRows - 1; ++row)
        lists.read[row][BACnetRead::Device - 1] = QStringLiteral("10.0.0.9");
    EXPECT_TRUE(runImport(0, [this](QDialog &window) {
        typeAddress(window, QStringLiteral("10.0.0.1"));
        clickButton(window, "Btn_OK");
        EXPECT_TRUE(window.isVisible());
        ASSERT_EQ(fx.desktop.messages().size(), 1);
        EXPECT_EQ(fx.desktop.messages().at(0).textId, 4522);
        EXPECT_EQ(fx.desktop.messages().at(0).text,
                  QStringLiteral("The list BACnet Read has too few free rows: row 2 of the import finds none. "
                                 "Nothing was imported; delete rows or import fewer objects."));
        // The last row was free and could have taken the first object, but it must still be empty:
        // the room for all rows is checked before the first is merged.
        EXPECT_TRUE(lists.read.at(BACnetListRows - 1).at(BACnetRead::Device - 1).isEmpty());
        clickCheckBox(gridOf(window), 2, 1, false);  // the second object is not imported
        clickButton(window, "Btn_OK");
        EXPECT_FALSE(window.isVisible());
    }, 1));
    // 7 is the instance of the Boiler, which got the one free row.
    EXPECT_EQ(lists.read.at(BACnetListRows - 1).at(BACnetRead::Instance - 1), "7");
    // Rows are filled in place, so the list must not have grown.
    EXPECT_EQ(lists.read.size(), BACnetListRows);
    // The Valve was taken out of the import as a whole, so it must not reach the write list
    // either, although that list had room.
    EXPECT_TRUE(lists.write.at(0).at(BACnetWrite::Device - 1).isEmpty());
}

} // namespace
