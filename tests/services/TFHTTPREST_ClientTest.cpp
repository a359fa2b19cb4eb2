/*
 * Drives the HTTP REST client window, its add and modify dialog, its parameter dialog and the
 * template editor, then checks the grids, the recorded messages and the project file. Stored
 * clients are written before the window opens, the function acting on the window is queued next,
 * and showModal runs it. Edits stay pending in the window across changes of client and reach the
 * file only when OK passes its checks, so many tests end by reading the file back. Grid rows and
 * columns count from 1, while the client and rule lists and the texts of a whole row count from 0.
 */
#include "services/TFHTTPREST_Client.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include "app/Windows.h"
#include "common/ListGrid.h"
#include "common/ProgramState.h"
#include "services/HttpClientFile.h"
#include "support/ProgramFixture.h"

namespace {

// Columns of the rules grid as cellText counts them, from 1. In a list given to setRowTexts the
// same cell is one lower, so the path in column 4 is the text at index 3.
constexpr int PathColumn = 4;
constexpr int ParametersColumn = 6;
constexpr int OnCommandColumn = 9;
constexpr int TemplateColumn = 13;

TFHTTPREST_Client &clientsWindow(ProgramFixture &fixture)
{
    return *fixture.program().windows().FHTTPREST_Client;
}

ListGrid &grid(QDialog &window, const char *name)
{
    // Both the object name and the ListGrid type have to match. The same helper serves the main
    // window's two grids and the single grid of the parameter dialog.
    auto *found = window.findChild<ListGrid *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

QString fileName()
{
    return QStringLiteral("HTTP_REST_Client.xml");
}

QList<TClient> readBack(ProgramFixture &fixture)
{
    QList<TClient> clients;
    // Goes through the program's loader, so a test that calls this also requires that the saved
    // file can be read without damage.
    EXPECT_EQ(Load_HTTP_REST_Client_Configuration(fixture.projectFile(fileName()), clients).outcome, XmlRead::Loaded);
    return clients;
}

void writeClients(ProgramFixture &fixture, const QList<TClient> &clients)
{
    // The assertion needs a function returning void, and when it fails it leaves only this helper,
    // not the calling test. The type passed is 205 here, also for the test that opens the window
    // as type 222.
    ASSERT_TRUE(Save_HTTP_REST_Client_Configuration(fixture.projectFile(fileName()), clients, 205));
}

QList<int> shownTexts(const ProgramFixture &fixture)
{
    QList<int> ids;
    // Order and repetition are kept, so a test can compare the complete sequence of messages or
    // look at the tail of it after an earlier step.
    for (const MessageRequest &message : fixture.desktop.messages())
        ids.append(message.textId);
    return ids;
}

} // namespace

TEST(TFHTTPREST_Client, AddAClientEditARuleAndSave)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client"), [&](QDialog &window) {
        ListGrid &clients = grid(window, "ACG_Client");
        ListGrid &rules = grid(window, "ACG_Rules");
        EXPECT_EQ(clients.lastRow(), 1) << "the placeholder row";
        EXPECT_EQ(clients.rowTexts(1).value(0), QStringLiteral("N"));
        EXPECT_EQ(rules.lastRow(), MaxRules);
        // With type 205 the On Command column is on show; the last test covers type 222, where it
        // is hidden.
        EXPECT_FALSE(rules.isDataColumnHidden(OnCommandColumn));

        fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client_Add_Modify"), [](QDialog &dialog) {
            auto *url = dialog.findChild<QLineEdit *>(QStringLiteral("E_Client_URL"));
            url->setText(QStringLiteral("http://server.example.com/api"));
            clickButton(dialog, "Btn_OK");
        });
        clickButton(window, "Btn_Add");
        // The last row stays 1 because the new client replaces the placeholder. The flag checked
        // below shows that the rules of a new client start out enabled.
        ASSERT_EQ(clients.lastRow(), 1);
        EXPECT_EQ(clients.cellText(1, 2), QStringLiteral("http://server.example.com/api"));
        EXPECT_EQ(rules.rowTexts(1).value(0), QStringLiteral("Y"));

        // An enabled rule with a path must be complete: the check names it, the window stays open.
        rules.setCellText(2, PathColumn, QStringLiteral("/values"));
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(shownTexts(fixture), QList<int>{3168});
        // A refused OK must leave nothing behind. There was no file at the start, so its mere
        // existence would show that something was written before the checks were done.
        EXPECT_FALSE(QFile::exists(fixture.projectFile(fileName())));

        // The whole row is set at once, and index 6, the 5, lands in column 7 as the timeout.
        // Everything the check asked for is now filled in.
        rules.setRowTexts(2, {QStringLiteral("Y"), QStringLiteral("Read"), QStringLiteral("GET"),
                              QStringLiteral("/values"), QString(), QString(), QStringLiteral("5"),
                              QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"), QString(),
                              QStringLiteral("raw"), QStringLiteral("$VALUE$"), QStringLiteral("m")});
        // No message is queued for this click. Rule 1 is still enabled with an empty path, and
        // that alone must not stop the save.
        clickButton(window, "Btn_OK");
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(clientsWindow(fixture).showModal(), QDialog::Accepted);

    const QList<TClient> saved = readBack(fixture);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved[0].FEnable);
    EXPECT_EQ(saved[0].FURL, QStringLiteral("http://server.example.com/api"));
    // Rule row 2 is index 1. Path, timeout and mnemonic come from distant columns, so a shift
    // between grid and file would show in at least one of them.
    EXPECT_EQ(saved[0].Rules_List[1].FPath, QStringLiteral("/values"));
    EXPECT_EQ(saved[0].Rules_List[1].FTimeOut, QStringLiteral("5"));
    EXPECT_EQ(saved[0].Rules_List[1].FMnemonic, QStringLiteral("m"));
}

TEST(TFHTTPREST_Client, TheHundredAndFirstClientIsRefused)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    // The parentheses make a list of MaxClients default clients, which fills the window to its
    // last row before Add is tried.
    writeClients(fixture, QList<TClient>(MaxClients));
    fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client"), [&](QDialog &window) {
        EXPECT_EQ(grid(window, "ACG_Client").lastRow(), MaxClients);
        // Only the refusal is answered. No add dialog is expected, since the limit is checked
        // before one is opened.
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_Add");
    });
    clientsWindow(fixture).showModal();
    ASSERT_EQ(shownTexts(fixture), QList<int>{3167});
    EXPECT_EQ(fixture.desktop.messages()[0].text, QStringLiteral("Error! Maximum Number of Clinets Reached (100)"));
}

TEST(TFHTTPREST_Client, DialogsKeepThePendingEditsOfTheRule)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    QList<TClient> stored(2);
    // The single parameter is enabled, with key id and value 7. The grid has no editor for such a
    // list in its cell and shows it as the text {[En=1, Key=id, Value=7]}.
    stored[1].Rules_List[0].Parameters_List = {{true, QStringLiteral("id"), QStringLiteral("7"), QString()}};
    writeClients(fixture, stored);
    fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client"), [&](QDialog &window) {
        ListGrid &clients = grid(window, "ACG_Client");
        ListGrid &rules = grid(window, "ACG_Rules");
        // The edits are made on the second client, so that the later visit to the first one makes
        // the grid put these rules aside and fetch them again.
        clients.selectCell(2, 1);
        EXPECT_EQ(rules.cellText(1, ParametersColumn), QStringLiteral("{[En=1, Key=id, Value=7]}"));

        // A path typed just before survives the template editor's OK.
        rules.setCellText(1, PathColumn, QStringLiteral("/typed"));
        fixture.desktop.answerModal(QStringLiteral("FTopicTemplate"), [](QDialog &editor) {
            auto *text = editor.findChild<QPlainTextEdit *>(QStringLiteral("RE_TopicTemplate"));
            text->setPlainText(QStringLiteral("$VALUE$!"));
            clickButton(editor, "Btn_OK");
        });
        Q_EMIT rules.cellDoubleClicked(1, TemplateColumn);
        EXPECT_EQ(rules.cellText(1, TemplateColumn), QStringLiteral("$VALUE$!"));
        // If the editor's result were written back by reloading the rule from the stored client,
        // the path typed a moment ago would be lost here.
        EXPECT_EQ(rules.cellText(1, PathColumn), QStringLiteral("/typed"));

        // Removing every parameter empties the rule's Parameters cell.
        fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client_Header_Params"), [](QDialog &dialog) {
            // Row 1 is left with its enable flag but no key or value. Such a row does not count as
            // a parameter, so OK hands back an empty list.
            grid(static_cast<QDialog &>(dialog), "ACG").setRowTexts(1, {"Y"});
            clickButton(dialog, "Btn_OK");
        });
        Q_EMIT rules.cellDoubleClicked(1, ParametersColumn);
        EXPECT_EQ(rules.cellText(1, ParametersColumn), QString());

        // Another client's rules are shown without losing these.
        clients.selectCell(1, 1);
        // The first client has no path. Seeing an empty cell here proves that the grid really
        // changed clients before /typed is expected back.
        EXPECT_EQ(rules.cellText(1, PathColumn), QString());
        clients.selectCell(2, 1);
        EXPECT_EQ(rules.cellText(1, PathColumn), QStringLiteral("/typed"));
        clickButton(window, "Btn_OK");
    });
    EXPECT_EQ(clientsWindow(fixture).showModal(), QDialog::Accepted);
    const QList<TClient> saved = readBack(fixture);
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[1].Rules_List[0].FPath, QStringLiteral("/typed"));
    EXPECT_EQ(saved[1].Rules_List[0].FTemplate, QStringLiteral("$VALUE$!"));
    // The emptied list has to reach the file as well; the stored parameter must not come back from
    // the client as it was loaded.
    EXPECT_TRUE(saved[1].Rules_List[0].Parameters_List.isEmpty());
}

TEST(TFHTTPREST_Client, ModifyKeepsTheRulesAndDeleteAsksFirst)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    QList<TClient> stored(2);
    stored[0].FURL = QStringLiteral("http://one.example.com");
    stored[1].FURL = QStringLiteral("http://two.example.com");
    stored[1].Rules_List[0].FPath = QStringLiteral("/two");
    writeClients(fixture, stored);
    fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client"), [&](QDialog &window) {
        ListGrid &clients = grid(window, "ACG_Client");
        ListGrid &rules = grid(window, "ACG_Rules");
        clients.selectCell(2, 1);
        fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client_Add_Modify"), [](QDialog &dialog) {
            auto *url = dialog.findChild<QLineEdit *>(QStringLiteral("E_Client_URL"));
            // The dialog has to open with the URL of the selected row 2, which rules out the first
            // client as the target.
            EXPECT_EQ(url->text(), QStringLiteral("http://two.example.com"));
            url->setText(QStringLiteral("http://changed.example.com"));
            clickButton(dialog, "Btn_OK");
        });
        clickButton(window, "Btn_Modify");
        // Refreshing the client list after Modify must not move the selection, because the rules
        // grid and the next command depend on the row chosen.
        EXPECT_EQ(clients.selectedRow(), 2);
        EXPECT_EQ(clients.cellText(2, 2), QStringLiteral("http://changed.example.com"));
        EXPECT_EQ(rules.cellText(1, PathColumn), QStringLiteral("/two"));

        // No keeps the client; Yes deletes it and shows the rules of the client then selected.
        fixture.desktop.answerMessage(MessageButton::No);
        clickButton(window, "Btn_Delete");
        EXPECT_EQ(clients.lastRow(), 2);
        // Deleting the first of two clients moves the second up to row 1. The rules grid was
        // showing the deleted client and has to be refilled, so /two is expected there.
        clients.selectCell(1, 1);
        fixture.desktop.answerMessage(MessageButton::Yes);
        clickButton(window, "Btn_Delete");
        EXPECT_EQ(clients.lastRow(), 1);
        EXPECT_EQ(clients.cellText(1, 2), QStringLiteral("http://changed.example.com"));
        EXPECT_EQ(rules.cellText(1, PathColumn), QStringLiteral("/two"));
        clickButton(window, "Btn_OK");
    });
    EXPECT_EQ(clientsWindow(fixture).showModal(), QDialog::Accepted);
    // One question for No and one for Yes. The second names client 1 by its row and URL at the
    // moment of the click.
    EXPECT_EQ(shownTexts(fixture), (QList<int>{3181, 3181}));
    EXPECT_EQ(fixture.desktop.messages().value(1).text,
        QStringLiteral("Do you really want to delete client 1 (http://one.example.com) with its rules?"));
    const QList<TClient> saved = readBack(fixture);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].FURL, QStringLiteral("http://changed.example.com"));
    EXPECT_EQ(saved[0].Rules_List[0].FPath, QStringLiteral("/two"));
}

// Modify and Delete right after Add act on the client added, never on the client chosen before.
TEST(TFHTTPREST_Client, ModifyAndDeleteRightAfterAddActOnTheAddedClient)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    QList<TClient> stored(2);
    stored[0].FURL = QStringLiteral("http://one.example.com");
    stored[0].Rules_List[0].FPath = QStringLiteral("/one");
    stored[1].FURL = QStringLiteral("http://two.example.com");
    writeClients(fixture, stored);
    const auto answerClientDialog = [&fixture](const QString &shownUrl, const QString &newUrl) {
        // Everything is captured by value: the function runs only when the dialog opens, and the
        // strings handed to the helper may be gone by then.
        fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client_Add_Modify"), [=](QDialog &dialog) {
            auto *url = dialog.findChild<QLineEdit *>(QStringLiteral("E_Client_URL"));
            EXPECT_EQ(url->text(), shownUrl);
            url->setText(newUrl);
            clickButton(dialog, "Btn_OK");
        });
    };
    fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client"), [&](QDialog &window) {
        ListGrid &clients = grid(window, "ACG_Client");
        ListGrid &rules = grid(window, "ACG_Rules");
        clients.selectCell(1, 1);
        // Client 1 is chosen and its rule is visible before Add, so a command that still held on
        // to the old choice would hit a client that is easy to recognise.
        ASSERT_EQ(rules.cellText(1, PathColumn), QStringLiteral("/one"));

        answerClientDialog(QString(), QStringLiteral("http://three.example.com"));
        clickButton(window, "Btn_Add");
        // Add selects the new row, and the rules grid follows with empty rules. If only the
        // selection moved, later rule edits would still be shown against client 1.
        EXPECT_EQ(clients.selectedRow(), 3);
        EXPECT_EQ(rules.cellText(1, PathColumn), QString()) << "the added client's rules";
        // The URL expected in the dialog is that of the client just added. No row is selected
        // between Add and Modify, which is the case under test.
        answerClientDialog(QStringLiteral("http://three.example.com"), QStringLiteral("http://renamed.example.com"));
        clickButton(window, "Btn_Modify");

        answerClientDialog(QString(), QStringLiteral("http://four.example.com"));
        clickButton(window, "Btn_Add");
        fixture.desktop.answerMessage(MessageButton::Yes);
        clickButton(window, "Btn_Delete");
        clickButton(window, "Btn_OK");
    });
    EXPECT_EQ(clientsWindow(fixture).showModal(), QDialog::Accepted);
    // Only Delete asks a question, and it must name client 4, the one added last, not the renamed
    // client 3 or the client first chosen.
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].text,
        QStringLiteral("Do you really want to delete client 4 (http://four.example.com) with its rules?"));
    // The result is compared as a whole: the two stored clients unchanged, the third with only its
    // flag and URL set, and no trace of the fourth.
    QList<TClient> expected = stored;
    expected.append(TClient());
    expected[2].FEnable = true;
    expected[2].FURL = QStringLiteral("http://renamed.example.com");
    EXPECT_EQ(readBack(fixture), expected);
}

TEST(TFHTTPREST_Client, RuleCommandsOfTheWindow)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    QList<TClient> stored(1);
    // Each slot gets a path with its own row number, /1 in row 1 and so on, so any shift of rows
    // can be read from a single cell. It also leaves no free row for Insert.
    for (int slot = 0; slot < MaxRules; ++slot)
        stored[0].Rules_List[slot].FPath = QStringLiteral("/%1").arg(slot + 1);
    stored[0].Rules_List[0].Headers_List = {{true, QStringLiteral("A"), QStringLiteral("1"), QString()}};
    writeClients(fixture, stored);
    fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client"), [&](QDialog &window) {
        ListGrid &rules = grid(window, "ACG_Rules");
        // No rule row chosen yet: each rule command asks for one and changes nothing.
        ASSERT_EQ(rules.selectedRow(), 0);
        for (const char *command : {"Btn_DelRow", "Btn_InsRow", "Btn_CopyRow", "Btn_PasteRow"}) {
            fixture.desktop.answerMessage(MessageButton::Ok);
            clickButton(window, command);
        }
        // Delete has a message of its own, while Insert, Copy and Paste share one. The ids follow
        // the order of the commands in the loop.
        EXPECT_EQ(shownTexts(fixture), (QList<int>{1308, 1309, 1309, 1309}));
        EXPECT_EQ(rules.cellText(1, PathColumn), QStringLiteral("/1"));
        rules.selectCell(5, PathColumn);
        // Paste before any copy does nothing; Insert on a full list is refused.
        clickButton(window, "Btn_PasteRow");
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_InsRow");
        // The first four messages belong to the loop above. Only one has come since, from Insert,
        // so the Paste before it was silent.
        EXPECT_EQ(shownTexts(fixture).mid(4), QList<int>{1306});
        EXPECT_EQ(rules.cellText(5, PathColumn), QStringLiteral("/5"));

        fixture.desktop.answerMessage(MessageButton::Yes);
        clickButton(window, "Btn_DelRow");
        // Deleting closes the gap: /6 moves up from row 6 to row 5, and the last row, now without
        // a rule, becomes empty.
        EXPECT_EQ(rules.cellText(5, PathColumn), QStringLiteral("/6"));
        EXPECT_EQ(rules.cellText(MaxRules, PathColumn), QString());

        rules.selectCell(1, PathColumn);
        clickButton(window, "Btn_CopyRow");
        rules.selectCell(3, PathColumn);
        // Row 3 holds a rule already, so a Yes is queued for the paste onto it. Rule 1 is the one
        // with a header, and the full row must match afterwards.
        fixture.desktop.answerMessage(MessageButton::Yes);
        clickButton(window, "Btn_PasteRow");
        EXPECT_EQ(rules.rowTexts(3), rules.rowTexts(1));
        clickButton(window, "Btn_Cancel");
    });
    EXPECT_EQ(clientsWindow(fixture).showModal(), QDialog::Rejected);
    // By now the window has deleted and overwritten rules. The file still equals the stored
    // clients because those edits were pending only.
    EXPECT_EQ(readBack(fixture), stored) << "Cancel writes nothing";
}

TEST(TFHTTPREST_Client, OkChecksAndSavesTheClientsNeverShown)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    QList<TClient> stored(3);
    for (int index = 0; index < 3; ++index) {
        stored[index].FEnable = true;
        stored[index].Rules_List[0].FPath = QStringLiteral("/%1").arg(index + 1);
        stored[index].Rules_List[0].FReadOpt = QStringLiteral("Read");
        stored[index].Rules_List[0].FMethod = QStringLiteral("GET");
        stored[index].Rules_List[0].FTimeOut = QStringLiteral("5");
        stored[index].Rules_List[0].FTemplateType = QStringLiteral("raw");
        stored[index].Rules_List[0].FTemplate = QStringLiteral("$VALUE$");
        // The second rule is disabled and has a header but no path. It tests that a rule which is
        // not checked is still saved with all it holds.
        stored[index].Rules_List[1].FEnable = false;
        stored[index].Rules_List[1].Headers_List = {{true, QStringLiteral("A"), QStringLiteral("1"), QString()}};
    }
    // The one error sits in the last client, which the window does not show on opening. Without a
    // check across all clients, OK would save it.
    stored[2].Rules_List[0].FMethod.clear();
    writeClients(fixture, stored);
    // The copy is changed in step with each edit made in the window. It is captured by reference,
    // so it is complete when showModal returns.
    QList<TClient> expected = stored;
    fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client"), [&](QDialog &window) {
        ListGrid &rules = grid(window, "ACG_Rules");
        // This edit is still only in the grid when OK is clicked. It has to survive the refusal,
        // which moves the display to another client.
        rules.setCellText(1, PathColumn, QStringLiteral("/changed"));
        expected[0].Rules_List[0].FPath = QStringLiteral("/changed");
        // The third client's rules were never shown, yet they are checked.
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(shownTexts(fixture), QList<int>{3169});
        // The spelling is that of the program's message and has to match it exactly.
        EXPECT_TRUE(fixture.desktop.messages().value(0).text.contains(QStringLiteral("Clietn Row 3")));
        // The refusal shows the client and the rule it names.
        EXPECT_EQ(grid(window, "ACG_Client").selectedRow(), 3);
        EXPECT_EQ(rules.cellText(1, PathColumn), QStringLiteral("/3"));
        EXPECT_EQ(rules.selectedRow(), 1);
        EXPECT_EQ(rules.selectedColumn(), PathColumn);

        grid(window, "ACG_Client").selectCell(3, 1);
        // Column 3 is the method. Once it is filled, the second OK passes without a message and
        // closes the window.
        rules.setCellText(1, 3, QStringLiteral("POST"));
        expected[2].Rules_List[0].FMethod = QStringLiteral("POST");
        clickButton(window, "Btn_OK");
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(clientsWindow(fixture).showModal(), QDialog::Accepted);
    EXPECT_EQ(readBack(fixture), expected) << "the second client, never shown, is written as it was";
}

TEST(TFHTTPREST_Client, AFileWithMoreClientsThanTheListIsReadUpToItsEnd)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    // Three clients above the limit of 100. They are numbered by URL, so it can be seen which of
    // them are kept, and are written without any rules.
    QList<TClient> stored(MaxClients + 3);
    for (int index = 0; index < stored.size(); ++index) {
        stored[index].FURL = QStringLiteral("host%1.example.com").arg(index + 1);
        stored[index].Rules_List.clear();
    }
    writeClients(fixture, stored);
    fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client"), [&](QDialog &window) {
        EXPECT_EQ(grid(window, "ACG_Client").lastRow(), MaxClients);
        // The first 100 are kept in the order of the file, so the last row shows host100 and the
        // clients from host101 on are left out.
        EXPECT_EQ(grid(window, "ACG_Client").cellText(MaxClients, 2), QStringLiteral("host100.example.com"));
        clickButton(window, "Btn_OK");
    });
    fixture.desktop.answerMessage(MessageButton::Ok);
    EXPECT_EQ(clientsWindow(fixture).showModal(), QDialog::Accepted);
    ASSERT_EQ(shownTexts(fixture), QList<int>{3177});
    EXPECT_TRUE(fixture.desktop.messages()[0].text.contains(QStringLiteral(" holds 3 clients more than the 100 ")));
    // OK writes the list as the window holds it, so the three surplus clients are gone from the
    // file afterwards. The message had given their number.
    EXPECT_EQ(readBack(fixture).size(), MaxClients);
}

TEST(TFHTTPREST_Client, ADamagedFileIsReplacedOnlyOnOk)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    const QByteArray damaged =
        "<HTTP_REST_Client><Clients_List><Client Enable=\"Y\"/></Clients_List></HTTP_REST_Client>";
    fixture.dir.write(QStringLiteral("PROJECTS/P/") + fileName(), damaged);
    // The order matters: the pass with Cancel must leave the damaged file in place, or the pass
    // with OK would find nothing to report and the count of two messages would fail.
    for (const char *button : {"Btn_Cancel", "Btn_OK"}) {
        fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client"), [&](QDialog &window) {
            EXPECT_EQ(grid(window, "ACG_Client").rowTexts(1).value(1), QString()) << "no client shown";
            clickButton(window, button);
        });
        fixture.desktop.answerMessage(MessageButton::Ok);
        clientsWindow(fixture).showModal();
        EXPECT_EQ(fixture.desktop.messages().last().kind, MessageKind::Error);
        EXPECT_TRUE(fixture.desktop.messages().last().text.contains(QStringLiteral("damaged")));
    }
    EXPECT_EQ(fixture.desktop.messages().size(), 2);
    // The loader now succeeds and finds no client, which also shows that the placeholder row is
    // not saved as a client.
    EXPECT_TRUE(readBack(fixture).isEmpty()) << "replaced after OK";
}

TEST(TFHTTPREST_Client, AFailedSaveIsReportedAndTheWindowStaysOpen)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    // A folder where the file belongs cannot be replaced by the file.
    ASSERT_TRUE(QDir().mkpath(fixture.projectFile(fileName())));
    fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client"), [&](QDialog &window) {
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        // A save that fails is treated like a failed check: the message is shown and the window
        // stays, so the edits are not lost.
        EXPECT_TRUE(window.isVisible());
    });
    // The handler ends with the window still open, and the result must not be Accepted, since
    // nothing was saved.
    EXPECT_EQ(clientsWindow(fixture).showModal(), QDialog::Rejected);
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Error);
}

TEST(TFHTTPREST_Client, Type222HidesOnCommandAndKeepsIt)
{
    ProgramFixture fixture(222, QStringLiteral("P"));
    QList<TClient> stored(1);
    // The flag is stored as true, so a save that took hidden columns as empty or as N would turn
    // it off and be noticed.
    stored[0].Rules_List[0].FOnCommand = true;
    writeClients(fixture, stored);
    fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client"), [&](QDialog &window) {
        EXPECT_TRUE(grid(window, "ACG_Rules").isDataColumnHidden(OnCommandColumn));
        clickButton(window, "Btn_OK");
    });
    EXPECT_EQ(clientsWindow(fixture).showModal(), QDialog::Accepted);
    // The column is only hidden, not dropped: its value travels through the grid and back into the
    // file. The text searched for below must be in the file written by the window.
    EXPECT_TRUE(readBack(fixture).value(0).Rules_List[0].FOnCommand);
    EXPECT_TRUE(fixture.dir.read(QStringLiteral("PROJECTS/P/") + fileName()).contains("SW_VERSION = 1.001"));
}
