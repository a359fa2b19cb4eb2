/*
 * Tests the list of slaves from its checks through its XML file to the window that edits it. The
 * helpers build lists from one good entry with a few columns changed, so a case shows just what
 * matters to it. The window tests queue a function on the fixture's desktop, which runs while
 * showModal has the window open and there fills the grid and clicks buttons. OK checks the list
 * and writes the file only when nothing is wrong, and the next showing reads that file back.
 */
#include "profinet/ProfinetMasterAccessFile.h"

#include <utility>
#include <vector>

#include <QDialog>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "app/TFTessaraneFirmWare.h"
#include "app/Windows.h"
#include "common/ListGrid.h"
#include "common/ProgramState.h"
#include "profinet/ProfinetMasterChecks.h"
#include "profinet/TFPROFINET_Master_Access.h"
#include "support/ProgramFixture.h"
#include "support/TempProgramDir.h"

namespace {

using namespace ProfinetMaster;
using Edits = std::vector<std::pair<int, const char *>>; // column, text

// An entry that passes every check.
QStringList goodRow(const char *ip = "192.168.1.10")
{
    // The texts stand in column order. The 10 in fourth place and the 20 in sixth are the input
    // and output bytes that this entry adds to the sums.
    return {"Y", ip, "0", "10", "0", "20", "100", "io-device-1", "10", "20", "first"};
}

// Works on its own copy of the row, so one good row can serve many cases. Columns count from 1 and
// the list from 0: Num Input is column 4 and is stored at index 3.
QStringList edited(QStringList row, const Edits &edits)
{
    for (const auto &[column, text] : edits)
        row[column - 1] = QString::fromUtf8(text);
    return row;
}

// Lays the entries over a fresh list from the top; the places after them stay enabled and empty. A
// list holds ten entries, so no more than ten may be given.
ProfinetMasterList listOf(const QList<QStringList> &entries)
{
    ProfinetMasterList rows = freshProfinetMasterList();
    for (qsizetype i = 0; i < entries.size(); ++i)
        rows[i] = entries[i];
    return rows;
}

ListGrid &gridOf(QDialog &window)
{
    auto *grid = window.findChild<ListGrid *>(QStringLiteral("ACG"));
    // An ASSERT would not compile here, because it returns without a value and this function
    // returns a reference.
    EXPECT_NE(grid, nullptr);
    return *grid;
}

// Relative to the program folder of the fixture; P is the project name that the window tests pass
// to it.
const QString MasterFile = QStringLiteral("PROJECTS/P/PROFINET_Master.xml");

} // namespace

TEST(ProfinetMasterChecks, RowsAndByteSums)
{
    TempProgramDir dir;
    ProgramState st {27, dir.path()};
    // The longest name that passes and the shortest that is refused.
    const std::string name31(31, 'n');
    const std::string name32(32, 'n');
    // The sums are tried on both sides of their limit: 1000 + 438 = 1438 input bytes pass, 1000 +
    // 439 = 1439 are refused with 1948. Cases with a later bad Time Poll show where checking
    // stops: if the entry before it is reported, the check ended there; if 1943 comes from row 3,
    // the entry before it was passed over.
    const struct {
        const char *what;
        QList<QStringList> entries;
        // Rows count from 1. Row 0 with a textId is a fault of the whole list, that is, of a byte
        // sum that no single entry is to blame for.
        int row; // 0 with textId 0: passes
        int textId;
    } cases[] = {
        {"a good entry", {goodRow()}, 0, 0},
        {"an empty list", {}, 0, 0},
        {"a bad IP address", {goodRow(), edited(goodRow(), {{IpAddress, "192.168.1.256"}})}, 2, 1938},
        {"an IP address of three parts", {edited(goodRow(), {{IpAddress, "10.0.1"}})}, 1, 1938},
        {"Start Input below 0", {edited(goodRow(), {{StartInput, "-1"}})}, 1, 1939},
        {"Num Input not a number", {edited(goodRow(), {{NumInput, "ten"}})}, 1, 1940},
        {"Start Output above 65535", {edited(goodRow(), {{StartOutput, "65536"}})}, 1, 1941},
        {"Num Output empty", {edited(goodRow(), {{NumOutput, ""}})}, 1, 1942},
        {"Time Poll 0", {edited(goodRow(), {{TimePoll, "0"}})}, 1, 1943},
        {"Time Poll at its limits",
            {edited(goodRow(), {{TimePoll, "1"}}), edited(goodRow(), {{TimePoll, "100000000"}})}, 0, 0},
        {"Time Poll above its limit", {edited(goodRow(), {{TimePoll, "100000001"}})}, 1, 1943},
        {"no name of station", {edited(goodRow(), {{NameOfStation, "  "}})}, 1, 1944},
        {"a name of 31 characters", {edited(goodRow(), {{NameOfStation, name31.c_str()}})}, 0, 0},
        {"a name of 32 characters", {edited(goodRow(), {{NameOfStation, name32.c_str()}})}, 1, 1945},
        {"PROFINET Num Input", {edited(goodRow(), {{ProfinetNumInput, "70000"}})}, 1, 1946},
        {"PROFINET Num Output", {edited(goodRow(), {{ProfinetNumOutput, "-5"}})}, 1, 1947},
        {"the first fault of an entry", {edited(goodRow(), {{StartInput, "x"}, {TimePoll, "0"}})}, 1, 1939},
        {"a disabled entry is not checked", {edited(goodRow(), {{Enable, "N"}, {IpAddress, "bad"}})}, 0, 0},
        {"a lower-case y enables", {edited(goodRow(), {{Enable, "y"}, {IpAddress, "bad"}})}, 1, 1938},
        {"an entry without address that holds anything fails on it",
            {goodRow(), edited(goodRow(), {{IpAddress, " "}}), edited(goodRow(), {{TimePoll, "0"}})}, 2, 1938},
        {"a disabled one too",
            {goodRow(), edited(goodRow(), {{Enable, "N"}, {IpAddress, ""}}), edited(goodRow(), {{TimePoll, "0"}})}, 2,
            1938},
        {"an entry of its tick alone is passed over",
            {goodRow(), edited(freshProfinetMasterList()[0], {{Enable, "N"}}), edited(goodRow(), {{TimePoll, "0"}})},
            3, 1943},
        {"inputs of 1438 bytes", {edited(goodRow(), {{NumInput, "1000"}}), edited(goodRow(), {{NumInput, "438"}})}, 0,
            0},
        {"inputs of 1439 bytes", {edited(goodRow(), {{NumInput, "1000"}}), edited(goodRow(), {{NumInput, "439"}})}, 0,
            1948},
        {"outputs of 1439 bytes", {edited(goodRow(), {{NumOutput, "1439"}})}, 0, 1949},
        {"both sums too large: the inputs are told", {edited(goodRow(), {{NumInput, "1439"}, {NumOutput, "1439"}})}, 0,
            1948},
        {"disabled entries do not count",
            {edited(goodRow(), {{NumInput, "1000"}}), edited(goodRow(), {{Enable, "N"}, {NumInput, "1000"}})}, 0, 0},
        {"entries after an empty one count",
            {edited(goodRow(), {{NumInput, "1000"}}), freshProfinetMasterList()[0],
                edited(goodRow(), {{NumInput, "1000"}})},
            0, 1948},
    };
    for (const auto &c : cases) {
        // listOf fills the case up to ten entries, so each case also shows that the untouched
        // entries behind it raise no fault.
        const std::optional<ProfinetMasterFault> fault = checkProfinetMasterList(listOf(c.entries));
        if (c.textId == 0) {
            EXPECT_FALSE(fault.has_value()) << c.what << ": " << (fault ? fault->textId : 0);
            // There is no fault to look into, so the comparisons below must not be reached.
            continue;
        }
        // Has to be an ASSERT, since the next lines read the fault's members.
        ASSERT_TRUE(fault.has_value()) << c.what;
        EXPECT_EQ(fault->row, c.row) << c.what;
        EXPECT_EQ(fault->textId, c.textId) << c.what;
    }

    // The messages as the user reads them.
    EXPECT_EQ(checkProfinetMasterList(listOf({goodRow(), edited(goodRow(), {{TimePoll, "0"}})}))->message,
        QStringLiteral("Error row 2!! Poll Time must be between 1 and 100000000"));
    // A fault of a sum belongs to no row, so its message goes without the row number that the one
    // above carries.
    EXPECT_EQ(checkProfinetMasterList(listOf({edited(goodRow(), {{NumInput, "1439"}})}))->message,
        QStringLiteral("Error!! The Total Number of Input Bytes must be between 0 and 1438"));
}

// Compares the file byte for byte and then reads it back, so a change in either the writer or the
// reader shows up here.
TEST(ProfinetMasterAccessFile, RoundTripAndWhatTheFileKeeps)
{
    TempProgramDir dir;
    ProgramState st {27, dir.path()};
    st.SW_Version = QStringLiteral("1.001"); // the comment names the product's version
    const QString path = dir.filePath(QStringLiteral("PROFINET_Master.xml"));

    // Disabled entries are kept; an entry without an address is not, and the entries after it are.
    const ProfinetMasterList rows
        = listOf({goodRow(), edited(goodRow("10.0.0.2"), {{Enable, "N"}, {Mnemonic, " <&\"> "}}),
            edited(goodRow(), {{IpAddress, " "}}), goodRow("10.0.0.4")});
    ASSERT_TRUE(writeProfinetMasterAccess(rows, path));
    // The exact text fixes the root name, the order of the attributes, the indentation and the
    // version comment after the root. In the second mnemonic the characters <, & and the quote are
    // escaped, the > is not, and the blanks at both ends survive.
    EXPECT_EQ(dir.read(QStringLiteral("PROFINET_Master.xml")),
        QByteArray("<EtherNetIP_Master_Access>\n"
                   "  <row Enable=\"Y\" IP_Address=\"192.168.1.10\" Start_Input=\"0\" Num_Input=\"10\" "
                   "Start_Output=\"0\" Num_Output=\"20\" Time_Poll=\"100\" PROFINET_Name_of_Station=\"io-device-1\" "
                   "PROFINET_Num_Input=\"10\" PROFINET_Num_Output=\"20\" Mnemonic=\"first\" />\n"
                   "  <row Enable=\"N\" IP_Address=\"10.0.0.2\" Start_Input=\"0\" Num_Input=\"10\" "
                   "Start_Output=\"0\" Num_Output=\"20\" Time_Poll=\"100\" PROFINET_Name_of_Station=\"io-device-1\" "
                   "PROFINET_Num_Input=\"10\" PROFINET_Num_Output=\"20\" Mnemonic=\" &lt;&amp;&quot;> \" />\n"
                   "  <row Enable=\"Y\" IP_Address=\"10.0.0.4\" Start_Input=\"0\" Num_Input=\"10\" "
                   "Start_Output=\"0\" Num_Output=\"20\" Time_Poll=\"100\" PROFINET_Name_of_Station=\"io-device-1\" "
                   "PROFINET_Num_Input=\"10\" PROFINET_Num_Output=\"20\" Mnemonic=\"first\" />\n"
                   "</EtherNetIP_Master_Access>\n<!--SW_VERSION = 1.001-->\n"));

    const ProfinetMasterFileRead read = readProfinetMasterAccess(path);
    EXPECT_EQ(read.outcome, ProfinetMasterFileRead::Outcome::Loaded);
    EXPECT_EQ(read.rows, listOf({rows[0], rows[1], rows[3]}));
    // Counts the entries of the file that found no place in the list, not those the writer left
    // out.
    EXPECT_EQ(read.dropped, 0);
}

TEST(ProfinetMasterAccessFile, MissingAttributesDamagedFilesAndExtraRows)
{
    TempProgramDir dir;
    ProgramState st {27, dir.path()};
    const QString path = dir.filePath(QStringLiteral("PROFINET_Master.xml"));
    const ProfinetMasterList fresh = freshProfinetMasterList();
    ASSERT_EQ(fresh.size(), 10);
    // A fresh entry is ticked as enabled and otherwise empty, which is why a tick alone must not
    // count as content.
    EXPECT_EQ(fresh[9], QStringList({"Y", "", "", "", "", "", "", "", "", "", ""}));

    // Nothing has been written yet; an absent file has an outcome of its own, apart from a damaged
    // one.
    EXPECT_EQ(readProfinetMasterAccess(path).outcome, ProfinetMasterFileRead::Outcome::Missing);

    // Without Enable an entry reads disabled; every child element of the root is an entry, whatever its name.
    dir.write(QStringLiteral("PROFINET_Master.xml"),
        "<EtherNetIP_Master_Access><row IP_Address=\"1.2.3.4\"/><!--c--><slave Time_Poll=\"5\"/>"
        "</EtherNetIP_Master_Access>");
    ProfinetMasterFileRead read = readProfinetMasterAccess(path);
    EXPECT_EQ(read.outcome, ProfinetMasterFileRead::Outcome::Loaded);
    EXPECT_EQ(read.rows[0], QStringList({"N", "1.2.3.4", "", "", "", "", "", "", "", "", ""}));
    // The value lands by its attribute's name and not by its position: Time_Poll is the only
    // attribute here and still goes to index 6. The XML comment between the two elements takes up
    // no entry.
    EXPECT_EQ(read.rows[1], QStringList({"N", "", "", "", "", "", "5", "", "", "", ""}));
    // Places that the file does not fill stay fresh and so enabled, unlike an entry that is in the
    // file without Enable.
    EXPECT_EQ(read.rows[2], fresh[2]);

    QByteArray many = "<EtherNetIP_Master_Access>";
    for (int i = 1; i <= 13; ++i)
        many += "<row Enable=\"Y\" IP_Address=\"10.0.0." + QByteArray::number(i) + "\"/>";
    dir.write(QStringLiteral("PROFINET_Master.xml"), many + "</EtherNetIP_Master_Access>");
    read = readProfinetMasterAccess(path);
    EXPECT_EQ(read.rows.size(), 10);
    EXPECT_EQ(read.rows[9][1], QStringLiteral("10.0.0.10"));
    EXPECT_EQ(read.dropped, 3);

    // The text breaks off inside a tag. The reader then gives the fresh list and not a half-filled
    // one.
    dir.write(QStringLiteral("PROFINET_Master.xml"), "<EtherNetIP_Master_Access><row");
    read = readProfinetMasterAccess(path);
    EXPECT_EQ(read.outcome, ProfinetMasterFileRead::Outcome::Damaged);
    EXPECT_EQ(read.rows, fresh);
}

// Takes one window through two showings: a refused OK, a corrected one that saves, then a
// reopening that is cancelled.
TEST(TFPROFINET_Master_Access, ShowEditCheckAndSave)
{
    ProgramFixture fixture(27, QStringLiteral("P"));
    TFPROFINET_Master_Access &window = *fixture.program().windows().FPROFINET_Master_Access;
    // The window is left out of those that get new texts on a language change;
    // KeepsTheTextsOfTheStart shows the effect.
    EXPECT_FALSE(fixture.program().windows().followingLanguage().contains(&window));

    // Only queues the function; it runs when showModal opens the window further down, so it has to
    // be queued before that call.
    fixture.desktop.answerModal(QStringLiteral("FPROFINET_Master_Access"), [&](QDialog &shown) {
        EXPECT_EQ(shown.width(), 1180);
        EXPECT_EQ(shown.height(), 337);
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Set EtherNet/IP Slaves Access"));
        EXPECT_TRUE(shown.findChildren<QTableWidget *>().isEmpty());
        ListGrid &grid = gridOf(shown);
        ASSERT_EQ(grid.lastRow(), 10);
        ASSERT_EQ(grid.dataColumnCount(), 11);
        EXPECT_EQ(grid.columnKind(Enable), ListGrid::ColumnKind::CheckBox);
        // Header sections count from 0 and the column names from 1, hence the - 1.
        EXPECT_EQ(
            grid.model()->headerData(NameOfStation - 1, Qt::Horizontal).toString(), QStringLiteral("Name of Station"));
        EXPECT_EQ(grid.model()->headerData(NameOfStation - 1, Qt::Horizontal, Qt::ToolTipRole).toString(),
            QStringLiteral("Insert the Name of Station of PROFINET Slave"));
        // The project has no file yet, so the window starts with the fresh list.
        EXPECT_EQ(grid.rowTexts(), freshProfinetMasterList());

        // Both entries pass on their own, but together they hold 1000 + 439 = 1439 input bytes,
        // one more than allowed.
        grid.setRowTexts(1, edited(goodRow(), {{NumInput, "1000"}}));
        grid.setRowTexts(2, edited(goodRow("10.0.0.2"), {{NumInput, "439"}}));
        // The error box opens during the click, so its answer must be queued first; otherwise the
        // box counts as unexpected and fails the test.
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(shown, "Btn_OK");
        // A refused OK leaves the window open for correction and writes nothing.
        EXPECT_TRUE(shown.isVisible());
        ASSERT_EQ(fixture.desktop.messages().size(), 1);
        EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Error);
        EXPECT_EQ(fixture.desktop.messages()[0].textId, 1948);
        EXPECT_FALSE(fixture.dir.exists(MasterFile));

        // Brings the sum to 1438, the largest that passes. No answer is queued for this OK,
        // because no message may come.
        grid.setCellText(2, NumInput, QStringLiteral("438"));
        clickButton(shown, "Btn_OK");
        EXPECT_FALSE(shown.isVisible());
    });
    EXPECT_EQ(window.showModal(), QDialog::Accepted);
    // The layout of the rows is covered by the round trip above, so the end of the file is enough
    // here. The version is the one the program has when a test does not set it.
    EXPECT_TRUE(fixture.dir.read(MasterFile).endsWith("</EtherNetIP_Master_Access>\n<!--SW_VERSION = 1.000-->\n"));

    // The next showing reads the file back; Cancel keeps it.
    fixture.desktop.answerModal(QStringLiteral("FPROFINET_Master_Access"), [](QDialog &shown) {
        ListGrid &grid = gridOf(shown);
        EXPECT_EQ(grid.rowTexts(1), edited(goodRow(), {{NumInput, "1000"}}));
        EXPECT_EQ(grid.rowTexts(2), edited(goodRow("10.0.0.2"), {{NumInput, "438"}}));
        // Row 3 holds just the tick of a fresh entry, and that does not make it a row in use.
        EXPECT_FALSE(grid.rowInUse(3));
        // Changes a cell before Cancel, so that a window which saved anyway would be noticed.
        grid.setCellText(1, Mnemonic, QStringLiteral("changed"));
        clickButton(shown, "Btn_Cancel");
    });
    EXPECT_EQ(window.showModal(), QDialog::Rejected);
    // Reads the file itself, since the grid may still hold the changed text.
    EXPECT_EQ(
        readProfinetMasterAccess(fixture.dir.filePath(MasterFile)).rows[0][Mnemonic - 1], QStringLiteral("first"));
}

// Follows two entries through paste, insert and delete in a single showing; each step builds on
// the rows the one before it left.
TEST(TFPROFINET_Master_Access, RowCommands)
{
    ProgramFixture fixture(27, QStringLiteral("P"));
    TFPROFINET_Master_Access &window = *fixture.program().windows().FPROFINET_Master_Access;
    fixture.desktop.answerModal(QStringLiteral("FPROFINET_Master_Access"), [&](QDialog &shown) {
        ListGrid &grid = gridOf(shown);
        grid.setRowTexts(1, goodRow("10.0.0.1"));
        grid.setRowTexts(2, goodRow("10.0.0.2"));

        // Paste before any copy in this showing is refused.
        grid.selectCell(3, 2);
        // Answers the refusal that the paste below brings up.
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(shown, "Btn_PasteRow");
        EXPECT_EQ(fixture.desktop.messages().last().textId, 1302);

        grid.selectCell(1, 2);
        clickButton(shown, "Btn_CopyRow");
        grid.selectCell(3, 2);
        clickButton(shown, "Btn_PasteRow");
        EXPECT_EQ(grid.rowTexts(3), goodRow("10.0.0.1"));

        // Insert puts an enabled empty entry in place; delete asks with the row number.
        grid.selectCell(2, 2);
        clickButton(shown, "Btn_InsRow");
        EXPECT_EQ(grid.rowTexts(2), freshProfinetMasterList()[0]);
        // The entry that was in row 2 has moved down to row 3, and the pasted one below it moves
        // along.
        EXPECT_EQ(grid.rowTexts(3), goodRow("10.0.0.2"));
        fixture.desktop.answerMessage(MessageButton::No);
        clickButton(shown, "Btn_DelRow");
        EXPECT_EQ(fixture.desktop.messages().last().textId, 1950);
        EXPECT_EQ(fixture.desktop.messages().last().text, QStringLiteral("Are you sure to delete the Row number 2"));
        EXPECT_EQ(grid.rowTexts(3), goodRow("10.0.0.2"));
        fixture.desktop.answerMessage(MessageButton::Yes);
        clickButton(shown, "Btn_DelRow");
        // Deleting the empty row 2 brings the entries below it up again, which undoes the insert.
        EXPECT_EQ(grid.rowTexts(2), goodRow("10.0.0.2"));
        EXPECT_EQ(grid.rowTexts(3), goodRow("10.0.0.1"));
    });
    // The script clicks neither OK nor Cancel. What counts is checked inside it, so the result is
    // not looked at.
    window.showModal();
}

// A disabled entry without an address that holds anything is refused, since the file cannot keep it; emptied, it is
// left out and the entry after it is saved.
TEST(TFPROFINET_Master_Access, SavesEveryEntryItChecks)
{
    ProgramFixture fixture(27, QStringLiteral("P"));
    TFPROFINET_Master_Access &window = *fixture.program().windows().FPROFINET_Master_Access;
    fixture.desktop.answerModal(QStringLiteral("FPROFINET_Master_Access"), [&](QDialog &shown) {
        ListGrid &grid = gridOf(shown);
        grid.setRowTexts(1, goodRow("10.0.0.1"));
        // Starts from a fresh entry, so the mnemonic is the only content beside the tick. That is
        // enough to make the missing address a fault.
        grid.setRowTexts(2, edited(freshProfinetMasterList()[0], {{Enable, "N"}, {Mnemonic, "spare"}}));
        grid.setRowTexts(3, goodRow("10.0.0.3"));
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(shown, "Btn_OK");
        EXPECT_TRUE(shown.isVisible());
        // With the mnemonic gone only the N is left, and an entry of its tick alone is passed over
        // by the check.
        grid.setCellText(2, Mnemonic, QString());
        clickButton(shown, "Btn_OK");
    });
    ASSERT_EQ(window.showModal(), QDialog::Accepted);
    // Just the first OK brought a message; the second went through in silence.
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].textId, 1938);
    const ProfinetMasterList saved = readProfinetMasterAccess(fixture.dir.filePath(MasterFile)).rows;
    // The third entry comes back as the second. The N of the emptied entry is lost too: the place
    // it had is filled from below, and the free places read as fresh, enabled entries.
    EXPECT_EQ(saved, listOf({goodRow("10.0.0.1"), goodRow("10.0.0.3")}));
}

// A damaged file or one with more slaves than the list holds is told, and the window still opens.
TEST(TFPROFINET_Master_Access, DamagedAndOverfullFilesAreTold)
{
    ProgramFixture fixture(27, QStringLiteral("P"));
    TFPROFINET_Master_Access &window = *fixture.program().windows().FPROFINET_Master_Access;
    // The window reads the file at each showing, so the file must be in place before showModal.
    fixture.dir.write(MasterFile, "<EtherNetIP_Master_Access><row IP_Address=");
    fixture.desktop.answerModal(QStringLiteral("FPROFINET_Master_Access"),
        [](QDialog &shown) { EXPECT_EQ(gridOf(shown).rowTexts(), freshProfinetMasterList()); });
    // For the warning about the file; without a queued answer the scripted desktop would report it
    // as an unexpected message.
    fixture.desktop.answerMessage(MessageButton::Ok);
    window.showModal();
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Warning);
    EXPECT_EQ(fixture.desktop.messages()[0].textId, 1951);

    QByteArray many = "<EtherNetIP_Master_Access>";
    for (int i = 1; i <= 12; ++i)
        many += "<row Enable=\"Y\" IP_Address=\"10.0.0." + QByteArray::number(i) + "\"/>";
    fixture.dir.write(MasterFile, many + "</EtherNetIP_Master_Access>");
    fixture.desktop.answerModal(QStringLiteral("FPROFINET_Master_Access"),
        [](QDialog &shown) { EXPECT_EQ(gridOf(shown).cellText(10, IpAddress), QStringLiteral("10.0.0.10")); });
    fixture.desktop.answerMessage(MessageButton::Ok);
    window.showModal();
    // The record runs on over both showings, so the second warning is at index 1.
    ASSERT_EQ(fixture.desktop.messages().size(), 2);
    EXPECT_EQ(fixture.desktop.messages()[1].textId, 1952);
}

// The window keeps the texts of the program's start, also on the controls made when it is first shown.
TEST(TFPROFINET_Master_Access, KeepsTheTextsOfTheStart)
{
    ProgramFixture fixture(27, QStringLiteral("P"));
    // Gives new texts for the things looked at below: the window title, the delete button and the
    // address column.
    fixture.dir.write(
        QStringLiteral("LANGUAGE/Deutsch.lng"), "STR1900 = Slaves\nSTR1904 = Zeile loeschen\nSTR1916 = Adresse\n");
    ProgramState &st = fixture.program().programState();
    st.Language_Name = QStringLiteral("Deutsch");
    st.Load_Language();
    // Makes sure that the other language is really loaded. Without this the test could pass simply
    // because nothing had changed.
    ASSERT_EQ(st.Lang_Strings.text(1904), QStringLiteral("Zeile loeschen"));
    // Comes before the first showing, so controls that are made only then would show the new texts
    // if they took them from the current language.
    fixture.mainWindow().Change_Language();

    fixture.desktop.answerModal(QStringLiteral("FPROFINET_Master_Access"), [](QDialog &shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Set EtherNet/IP Slaves Access"));
        EXPECT_EQ(shown.findChild<QPushButton *>(QStringLiteral("Btn_DelRow"))->text(), QStringLiteral("Delete Row"));
        EXPECT_EQ(
            gridOf(shown).model()->headerData(IpAddress - 1, Qt::Horizontal).toString(), QStringLiteral("IP Address"));
    });
    fixture.program().windows().FPROFINET_Master_Access->showModal();
}
