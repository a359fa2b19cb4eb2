/*
 * Drives the FTP client window and its server dialog as a user would, then checks the recorded
 * messages and the project's FTP_Client.xml. A test first puts any stored servers on disk, then
 * hands the desktop a function that is to act on the window, and only then calls showModal, during
 * which that function runs. Answers to nested dialogs and message boxes are queued before the
 * click that raises them. Grid rows and columns count from 1 while the server and rule lists count
 * from 0, so rule row 300 is Rules_List[299].
 */
#include "services/TFFtp_Client.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include "app/Windows.h"
#include "common/ListGrid.h"
#include "services/FtpClientFile.h"
#include "services/TFFTP_Client_Add_Modify_Server.h"
#include "support/ProgramFixture.h"

using Ftp::TServer;

namespace {

// Column numbers for cellText and setCellText, which count from 1. The lists from rowTexts count
// from 0, so column 9 of a rule is value(8) there.
constexpr int PathColumn = 3;
constexpr int FilenameColumn = 4;
constexpr int TemplateColumn = 10;

template<typename Control> Control &control(QWidget &window, const char *name)
{
    // The lookup matches the widget's class as well as its object name, so renaming a control or
    // changing its type in the form breaks the tests that use it here.
    auto *found = window.findChild<Control *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

QString ftpFile(ProgramFixture &fixture)
{
    return fixture.projectFile(QStringLiteral("FTP_Client.xml"));
}

QList<TServer> readBack(ProgramFixture &fixture)
{
    // Reading the file back with the program's own loader checks what the next opening would see,
    // and the expected outcome also catches a file that was written but cannot be read.
    QList<TServer> servers;
    EXPECT_EQ(Load_FTP_Client_Configuration(ftpFile(fixture), servers).outcome, XmlRead::Loaded);
    return servers;
}

QList<int> shownTexts(const ProgramFixture &fixture)
{
    // The ids keep the order in which the messages were recorded, so comparing the whole list also
    // catches a message too many, too few or out of turn.
    QList<int> ids;
    for (const MessageRequest &message : fixture.desktop.messages())
        ids.append(message.textId);
    return ids;
}

int showFtpWindow(ProgramFixture &fixture)
{
    // The function queued for FFtp_Client runs inside this call, so it has to be queued
    // beforehand, and locals it captures by reference must live until the call returns.
    return fixture.program().windows().FFtp_Client->showModal();
}

// A server that passes every check, its rule 1 in use.
TServer goodServer()
{
    // Fields not set here keep the defaults of TServer, so those defaults have to pass the checks
    // too. Index 0 of the list is rule row 1.
    TServer server;
    server.FEnable = true;
    server.FHostmane = QStringLiteral("ftp.example.com");
    server.FUsername = QStringLiteral("u");
    server.Rules_List[0].FPath = QStringLiteral("/in");
    server.Rules_List[0].FFilename = QStringLiteral("a.csv");
    server.Rules_List[0].FTemplate = QStringLiteral("$VALUE$");
    return server;
}

} // namespace

TEST(TFFTP_Client_Add_Modify_Server, TypeAndPortGoTogether)
{
    ProgramFixture fixture(400, QStringLiteral("P"));
    TFFTP_Client_Add_Modify_Server &dialog = *fixture.program().windows().FFTP_Client_Add_Modify_Server;
    // The flag selects between a new server and an existing one and is set before the dialog
    // opens. A new server starts enabled, as SFTP on port 22.
    dialog.FormAddType = true;
    fixture.desktop.answerModal(QStringLiteral("FFTP_Client_Add_Modify_Server"), [&](QDialog &window) {
        auto &type = control<QComboBox>(window, "CB_Server_Type");
        auto &port = control<QLineEdit>(window, "E_Server_Port");
        EXPECT_TRUE(control<QCheckBox>(window, "CB_Enable").isChecked());
        EXPECT_EQ(type.currentText(), QStringLiteral("SFTP"));
        EXPECT_EQ(port.text(), QStringLiteral("22"));
        EXPECT_EQ(control<QLineEdit>(window, "E_Server_Password").echoMode(), QLineEdit::Password);
        EXPECT_EQ(control<QLineEdit>(window, "E_TLS_Client_Key_Pass").echoMode(), QLineEdit::Password);

        // A port typed by hand does not survive a change of type: 2222 becomes 21 on going to FTP,
        // and 2121 becomes 22 on going back to SFTP.
        port.setText(QStringLiteral("2222"));
        type.setCurrentText(QStringLiteral("FTP / FTPS"));
        EXPECT_EQ(port.text(), QStringLiteral("21"));
        port.setText(QStringLiteral("2121"));
        type.setCurrentText(QStringLiteral("SFTP"));
        EXPECT_EQ(port.text(), QStringLiteral("22"));

        // An enabled SFTP server needs a user; as FTP it does not.
        control<QLineEdit>(window, "E_Server_Hostname").setText(QStringLiteral("ftp.example.com"));
        // The answer is queued ahead of the click because the message box is raised, and must be
        // answered, while the click is still being handled.
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        EXPECT_TRUE(window.isVisible());
        type.setCurrentText(QStringLiteral("FTP / FTPS"));
        clickButton(window, "Btn_OK");
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(dialog.showModal(), QDialog::Accepted);
    // Two clicks on OK but one message: the first was refused for the missing user, the second
    // passed without a word once the type was FTP.
    EXPECT_EQ(shownTexts(fixture), QList<int> {4037});

    // Changing a server shows its port as stored, and an unknown type as SFTP.
    TServer stored;
    // The fallback to SFTP must not act like a change of type made by the user. Port 990 stays as
    // stored and is not replaced by 22.
    stored.FFTPType = QStringLiteral("FTPS");
    stored.FPort = QStringLiteral("990");
    stored.FHostmane = QStringLiteral("x");
    dialog.FormAddType = false;
    dialog.setServerFields(stored);
    fixture.desktop.answerModal(QStringLiteral("FFTP_Client_Add_Modify_Server"), [&](QDialog &window) {
        EXPECT_EQ(control<QComboBox>(window, "CB_Server_Type").currentText(), QStringLiteral("SFTP"));
        EXPECT_EQ(control<QLineEdit>(window, "E_Server_Port").text(), QStringLiteral("990"));
        // A disabled server is taken unchecked.
        clickButton(window, "Btn_OK");
    });
    // The stored server has no user, which an enabled SFTP server would be refused for. No message
    // answer is queued here, as OK is expected to raise none.
    EXPECT_EQ(dialog.showModal(), QDialog::Accepted);
}

TEST(TFFTP_Client_Add_Modify_Server, CertificateImportAsksItsOwnQuestion)
{
    ProgramFixture fixture(400, QStringLiteral("P"));
    // Both files are called ca.pem but differ in content, so the import meets an existing
    // certificate and the final read tells which of the two is left.
    fixture.dir.write(QStringLiteral("elsewhere/ca.pem"), "new");
    fixture.dir.write(QStringLiteral("PROJECTS/P/Certificates/ca.pem"), "old");
    TFFTP_Client_Add_Modify_Server &dialog = *fixture.program().windows().FFTP_Client_Add_Modify_Server;
    dialog.FormAddType = true;
    fixture.desktop.answerModal(QStringLiteral("FFTP_Client_Add_Modify_Server"), [&](QDialog &window) {
        control<QCheckBox>(window, "CB_Enable_TLS").setChecked(true);
        // Two answers serve one click: first the file that is picked, then Yes to the question
        // about the certificate already in the project.
        fixture.desktop.answerOpenFile(fixture.dir.filePath(QStringLiteral("elsewhere/ca.pem")));
        fixture.desktop.answerMessage(MessageButton::Yes);
        clickButton(window, "Btn_TLS_Server_Cert");
        EXPECT_EQ(control<QLineEdit>(window, "RE_TLS_Server_Cert").text(), QStringLiteral("ca.pem"));
    });
    dialog.showModal();
    EXPECT_EQ(shownTexts(fixture), QList<int> {4042});
    // The handler never clicks OK, so the copy into the project's Certificates folder is made by
    // the import button itself. The field holds only the bare name, ca.pem, not the path it came
    // from.
    EXPECT_EQ(fixture.dir.read(QStringLiteral("PROJECTS/P/Certificates/ca.pem")), QByteArray("new"));
}

TEST(TFFtp_Client, AddAServerEditItsRulesAndSave)
{
    ProgramFixture fixture(400, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FFtp_Client"), [&](QDialog &window) {
        ListGrid &servers = control<ListGrid>(window, "ACG_Servers");
        ListGrid &rules = control<ListGrid>(window, "ACG_Rules");
        // A list without servers still has one row, so a last row of 1 can mean no server or one
        // server. The rules grid has its full number of rows even then.
        EXPECT_EQ(servers.lastRow(), 1) << "the placeholder row";
        EXPECT_EQ(servers.cellText(1, 1), QStringLiteral("N"));
        EXPECT_EQ(rules.lastRow(), Ftp::MaxRules);

        fixture.desktop.answerModal(QStringLiteral("FFTP_Client_Add_Modify_Server"), [](QDialog &dialog) {
            control<QLineEdit>(dialog, "E_Server_Hostname").setText(QStringLiteral("ftp.example.com"));
            control<QLineEdit>(dialog, "E_Server_Username").setText(QStringLiteral("user"));
            control<QLineEdit>(dialog, "E_Server_Password").setText(QStringLiteral("secret"));
            clickButton(dialog, "Btn_OK");
        });
        // The added server takes the place of the placeholder, which is why it is expected in row
        // 1 and not in row 2.
        clickButton(window, "Btn_Add");
        EXPECT_EQ(servers.cellText(1, 3), QStringLiteral("ftp.example.com"));
        EXPECT_EQ(rules.rowTexts(1).value(8), QStringLiteral("raw"));

        // An enabled rule without a path that holds anything would never reach the converter: it is refused.
        // Disabled, it is kept as it is; the empty rules are skipped and rule 300 below them is checked.
        rules.setCellText(2, FilenameColumn, QStringLiteral("orphan"));
        rules.setCellText(300, PathColumn, QStringLiteral("/out"));
        rules.setCellText(300, FilenameColumn, QStringLiteral("b.json"));
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(fixture.desktop.messages().value(0).text,
            QStringLiteral("Error in Server Row 1 and in Rule Row 2! Path cannot be empty"));
        // Column 1 is the enable flag. With row 2 out of the way the next OK gets as far as row
        // 300, which has a path and a file name but no template yet.
        rules.setCellText(2, 1, QStringLiteral("N"));
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(fixture.desktop.messages().value(1).text,
            QStringLiteral("Error in Server Row 1 and in Rule Row 300! Template cannot be empty"));

        fixture.desktop.answerModal(QStringLiteral("FTopicTemplate"), [](QDialog &editor) {
            control<QPlainTextEdit>(editor, "RE_TopicTemplate").setPlainText(QStringLiteral("$VALUE$"));
            clickButton(editor, "Btn_OK");
        });
        // The signal is emitted directly in place of a real double click. It opens the template
        // editor, whose answer therefore has to be queued before this line.
        Q_EMIT rules.cellDoubleClicked(300, TemplateColumn);
        EXPECT_EQ(rules.cellText(300, TemplateColumn), QStringLiteral("$VALUE$"));

        // Copy Row and Paste Row carry the whole rule, its template type included.
        rules.setCellText(300, 9, QStringLiteral("json"));
        rules.selectCell(300, PathColumn);
        clickButton(window, "Btn_CopyRow");
        rules.selectCell(301, PathColumn);
        clickButton(window, "Btn_PasteRow");
        EXPECT_EQ(rules.rowTexts(301), rules.rowTexts(300));
        clickButton(window, "Btn_OK");
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(showFtpWindow(fixture), QDialog::Accepted);

    const QList<TServer> saved = readBack(fixture);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].FPassword, QStringLiteral("secret"));
    // Rule row 2 is index 1: the disabled rule is saved with its file name although it has no
    // path. Rows 300 and 301 are indexes 299 and 300, the copied rule and its pasted twin.
    EXPECT_EQ(saved[0].Rules_List[1].FFilename, QStringLiteral("orphan"));
    EXPECT_EQ(saved[0].Rules_List[299].FTemplate, QStringLiteral("$VALUE$"));
    EXPECT_EQ(saved[0].Rules_List[300].FTemplateType, QStringLiteral("json"));
    EXPECT_EQ(saved[0].Rules_List[300].FPath, QStringLiteral("/out"));
}

TEST(TFFtp_Client, AServerEnabledInTheTableIsCheckedAsTheDialogWould)
{
    ProgramFixture fixture(400, QStringLiteral("P"));
    TServer unchecked = goodServer();
    // Saving accepts the bad host and port because the server is disabled on disk. The checks have
    // to come from the window once the flag is turned on in the grid.
    unchecked.FEnable = false;
    unchecked.FHostmane = QStringLiteral("x");
    unchecked.FPort = QStringLiteral("abc");
    ASSERT_TRUE(Save_FTP_Client_Configuration(ftpFile(fixture), {goodServer(), unchecked}));
    // The raw bytes are kept, not the parsed servers, so that even a rewrite with the same content
    // but another layout would show up.
    const QByteArray before = fixture.dir.read(QStringLiteral("PROJECTS/P/FTP_Client.xml"));
    fixture.desktop.answerModal(QStringLiteral("FFtp_Client"), [&](QDialog &window) {
        ListGrid &servers = control<ListGrid>(window, "ACG_Servers");
        servers.setCellText(2, 1, QStringLiteral("Y"));
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(servers.selectedRow(), 2); // the server the refusal names
        clickButton(window, "Btn_Cancel");
    });
    EXPECT_EQ(showFtpWindow(fixture), QDialog::Rejected);
    // Host x and port abc are both wrong, yet a single message is expected and it names the host,
    // so checking stops at the first error found.
    ASSERT_EQ(shownTexts(fixture), QList<int> {4035});
    EXPECT_EQ(
        fixture.desktop.messages()[0].text, QStringLiteral("Error in Server Row 2! Error! Hostname is not correct"));
    EXPECT_EQ(fixture.dir.read(QStringLiteral("PROJECTS/P/FTP_Client.xml")), before);
}

TEST(TFFtp_Client, ServerCommandsAndLimits)
{
    ProgramFixture fixture(400, QStringLiteral("P"));
    // The list is filled to its limit with equal servers, and only the second differs. That makes
    // it possible to tell whether a command acted on row 2 or on a neighbour.
    QList<TServer> stored(Ftp::MaxServers, goodServer());
    stored[1].FHostmane = QStringLiteral("two.example.com");
    stored[1].Rules_List[0].FPath = QStringLiteral("/two");
    ASSERT_TRUE(Save_FTP_Client_Configuration(ftpFile(fixture), stored));
    fixture.desktop.answerModal(QStringLiteral("FFtp_Client"), [&](QDialog &window) {
        ListGrid &servers = control<ListGrid>(window, "ACG_Servers");
        ListGrid &rules = control<ListGrid>(window, "ACG_Rules");
        EXPECT_EQ(servers.lastRow(), Ftp::MaxServers);
        // Only a message is answered, no server dialog: on a full list Add is refused before the
        // dialog would open.
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_Add");

        servers.selectCell(2, 1);
        EXPECT_EQ(rules.cellText(1, PathColumn), QStringLiteral("/two"));
        fixture.desktop.answerModal(QStringLiteral("FFTP_Client_Add_Modify_Server"), [](QDialog &dialog) {
            EXPECT_EQ(control<QLineEdit>(dialog, "E_Server_Hostname").text(), QStringLiteral("two.example.com"));
            control<QLineEdit>(dialog, "E_Server_Hostname").setText(QStringLiteral("changed.example.com"));
            clickButton(dialog, "Btn_OK");
        });
        clickButton(window, "Btn_Modify");
        EXPECT_EQ(servers.cellText(2, 3), QStringLiteral("changed.example.com"));
        // Modify replaces the server's own fields only; the rules edited in the main window must
        // stay with it.
        EXPECT_EQ(rules.cellText(1, PathColumn), QStringLiteral("/two"));

        // Cancel keeps the server and Yes removes it. Afterwards row 2 holds the former third
        // server, ftp.example.com, and 99 of the 100 servers are left.
        fixture.desktop.answerMessage(MessageButton::Cancel);
        clickButton(window, "Btn_Delete");
        fixture.desktop.answerMessage(MessageButton::Yes);
        clickButton(window, "Btn_Delete");
        EXPECT_EQ(servers.lastRow(), Ftp::MaxServers - 1);
        EXPECT_EQ(servers.cellText(2, 3), QStringLiteral("ftp.example.com"));
        clickButton(window, "Btn_OK");
    });
    EXPECT_EQ(showFtpWindow(fixture), QDialog::Accepted);
    EXPECT_EQ(shownTexts(fixture), (QList<int> {4170, 4183, 4183}));
    // The question quotes the host as just modified, although nothing has been saved yet, so it is
    // built from the pending servers and not from the file.
    EXPECT_EQ(fixture.desktop.messages().value(1).text,
        QStringLiteral("Do you really want to delete server 2 (changed.example.com) with its rules?"));
    EXPECT_EQ(fixture.desktop.messages()[0].text, QStringLiteral("Error! Maximum Number of Clinets Reached (100)"));
    EXPECT_EQ(readBack(fixture).size(), Ftp::MaxServers - 1);
}

// Modify and Delete right after Add act on the server added, never on the server chosen before.
TEST(TFFtp_Client, ModifyAndDeleteRightAfterAddActOnTheAddedServer)
{
    ProgramFixture fixture(400, QStringLiteral("P"));
    QList<TServer> stored(2, goodServer());
    stored[1].FHostmane = QStringLiteral("two.example.com");
    ASSERT_TRUE(Save_FTP_Client_Configuration(ftpFile(fixture), stored));
    const auto answerServerDialog = [&fixture](const QString &shownHost, const QString &newHost) {
        // The inner function captures by value because it runs later, at the click, when the
        // strings passed to this helper may no longer exist.
        fixture.desktop.answerModal(QStringLiteral("FFTP_Client_Add_Modify_Server"), [=](QDialog &dialog) {
            auto &host = control<QLineEdit>(dialog, "E_Server_Hostname");
            EXPECT_EQ(host.text(), shownHost);
            host.setText(newHost);
            control<QLineEdit>(dialog, "E_Server_Username").setText(QStringLiteral("u"));
            clickButton(dialog, "Btn_OK");
        });
    };
    fixture.desktop.answerModal(QStringLiteral("FFtp_Client"), [&](QDialog &window) {
        ListGrid &servers = control<ListGrid>(window, "ACG_Servers");
        ListGrid &rules = control<ListGrid>(window, "ACG_Rules");
        // The first server's rules are on display when the window opens, so a wrong target after
        // Add would show as path /in or as a change to server 1.
        ASSERT_EQ(rules.cellText(1, PathColumn), QStringLiteral("/in"));

        answerServerDialog(QString(), QStringLiteral("three.example.com"));
        clickButton(window, "Btn_Add");
        EXPECT_EQ(servers.selectedRow(), 3);
        EXPECT_EQ(rules.cellText(1, PathColumn), QString()) << "the added server's rules";
        // The expected host is what proves the target: the dialog must open with the server just
        // added, with no row being selected in between.
        answerServerDialog(QStringLiteral("three.example.com"), QStringLiteral("renamed.example.com"));
        clickButton(window, "Btn_Modify");

        answerServerDialog(QString(), QStringLiteral("four.example.com"));
        clickButton(window, "Btn_Add");
        fixture.desktop.answerMessage(MessageButton::Yes);
        clickButton(window, "Btn_Delete");
        clickButton(window, "Btn_OK");
    });
    EXPECT_EQ(showFtpWindow(fixture), QDialog::Accepted);
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].text,
        QStringLiteral("Do you really want to delete server 4 (four.example.com) with its rules?"));
    // Comparing whole servers shows that the two stored ones are untouched, that the third differs
    // from the defaults only in these three fields, and that the fourth is gone.
    QList<TServer> expected = stored;
    expected.append(TServer());
    expected[2].FEnable = true;
    expected[2].FHostmane = QStringLiteral("renamed.example.com");
    expected[2].FUsername = QStringLiteral("u");
    EXPECT_EQ(readBack(fixture), expected);
}

TEST(TFFtp_Client, ADamagedFileIsReportedAndKept)
{
    ProgramFixture fixture(400, QStringLiteral("P"));
    // The server element carries the enable flag and nothing else, which the loader reports as
    // damage instead of filling in defaults.
    const QByteArray damaged = "<FTP_Client><Servers_List><Server Enable=\"Y\"/></Servers_List></FTP_Client>";
    fixture.dir.write(QStringLiteral("PROJECTS/P/FTP_Client.xml"), damaged);
    fixture.desktop.answerModal(QStringLiteral("FFtp_Client"), [&](QDialog &window) {
        EXPECT_EQ(control<ListGrid>(window, "ACG_Servers").cellText(1, 3), QString()) << "nothing partly read";
        clickButton(window, "Btn_Cancel");
    });
    // Queued after the window's own answer but still before the window is shown, so it is ready
    // whenever the report about the file comes up.
    fixture.desktop.answerMessage(MessageButton::Ok);
    showFtpWindow(fixture);
    ASSERT_EQ(shownTexts(fixture), QList<int> {4179});
    EXPECT_TRUE(fixture.desktop.messages()[0].text.contains(QStringLiteral("server 1")));
    EXPECT_EQ(fixture.dir.read(QStringLiteral("PROJECTS/P/FTP_Client.xml")), damaged);
}
