/*
 * Drives the dialog that edits one TClient through its own widgets and checks what it refuses,
 * shows, copies and hands back. The tests take the dialog from the fixture's program, set
 * FormAddType and the fields, queue a handler with answerModal and only then call showModal, which
 * runs the handler on the open window. Replies to message boxes and file pickers are queued the
 * same way, before the click that raises them. Outcomes are read from takeClientFields, the
 * recorded messages or the fixture's directory.
 */
#include "services/TFHTTPREST_Client_Add_Modify.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "app/Windows.h"
#include "support/ProgramFixture.h"

namespace {

TFHTTPREST_Client_Add_Modify &dialogOf(ProgramFixture &fixture)
{
    return *fixture.program().windows().FHTTPREST_Client_Add_Modify;
}

template<typename Control>
Control *find(QWidget &window, const char *name)
{
    // findChild matches both the object name and the type, so a widget of another class gives null
    // just as a missing one does; the failure text carries the name looked for.
    auto *control = window.findChild<Control *>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// The defaults describe an enabled client without TLS. FMnemonic has no parameter and stays as
// TClient constructs it, so a test that needs one sets it afterwards.
TClient client(const char *url, bool tls = false, const char *serverCert = "", const char *clientCert = "",
               const char *clientKey = "", const char *keyPass = "")
{
    TClient c;
    c.FEnable = true;
    c.FURL = QString::fromLatin1(url);
    c.FEnableTLS = tls;
    c.FServerCert = QString::fromLatin1(serverCert);
    c.FClientCert = QString::fromLatin1(clientCert);
    c.FClientKey = QString::fromLatin1(clientKey);
    c.FClientKeyPass = QString::fromLatin1(keyPass);
    return c;
}

} // namespace

TEST(TFHTTPREST_Client_Add_Modify, OkClosesOnlyWhenTheAddressAndTlsFilesAgree)
{
    struct Case {
        const char *name;
        TClient client;
        // Any other value is the text id of the single error message that must appear while the
        // dialog stays open.
        int refusal;  // 0: the dialog closes with OK
    };
    TClient disabled = client("");
    // client() sets FEnable to true, so a disabled client has to be adjusted after the call.
    disabled.FEnable = false;
    // With the server certificate present, a client certificate alone gives 2929, a key alone 2928
    // and a password alone 2930, while leaving all three empty is accepted. The last row again has
    // a certificate and a password without a key, but TLS is off and OK must close the dialog: the
    // file rules hold only while TLS is ticked.
    const Case cases[] = {
        {"empty address", client(""), 2926},
        {"blank address", client("   "), 2926},
        {"disabled client is checked too", disabled, 2926},
        {"leading blank", client(" http://example.com"), 2933},
        {"no host", client("http://localhost:8080"), 2933},
        {"scheme, host and path", client("https://api.example.com/v1/data"), 0},
        {"TLS without server certificate", client("example.com", true), 2927},
        {"TLS with server certificate only", client("example.com", true, "ca.pem"), 0},
        {"client key missing", client("example.com", true, "ca.pem", "c.pem"), 2929},
        {"client certificate missing", client("example.com", true, "ca.pem", "", "c.key"), 2928},
        {"key password without key", client("example.com", true, "ca.pem", "", "", "secret"), 2930},
        {"all files and password", client("example.com", true, "ca.pem", "c.pem", "c.key", "secret"), 0},
        {"TLS unticked with leftovers", client("example.com", false, "", "c.pem", "", "secret"), 0},
    };
    for (const Case &c : cases) {
        // A new fixture for each row starts with an empty message list; with a shared one, the
        // count of one message below would fail from the second refusal on.
        ProgramFixture fixture(205, QStringLiteral("P"));
        TFHTTPREST_Client_Add_Modify &dialog = dialogOf(fixture);
        dialog.FormAddType = false;
        dialog.setClientFields(c.client);
        bool closedByOk = false;
        fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client_Add_Modify"), [&](QDialog &window) {
            // The reply has to be waiting before the click, because the message box opens inside
            // the OK handler. Accepted rows queue none, and the empty message list checked below
            // shows that none was needed.
            if (c.refusal != 0)
                fixture.desktop.answerMessage(MessageButton::Ok);
            clickButton(window, "Btn_OK");
            // Taken inside the handler, while the window still tells whether OK closed it. A
            // refused row leaves the handler with the window open, and showModal must then return
            // something other than Accepted.
            closedByOk = !window.isVisible();
        });
        const int result = dialog.showModal();

        EXPECT_EQ(closedByOk, c.refusal == 0) << c.name;
        EXPECT_EQ(result == QDialog::Accepted, c.refusal == 0) << c.name;
        const QList<MessageRequest> &messages = fixture.desktop.messages();
        if (c.refusal != 0) {
            // ASSERT rather than EXPECT, since first() on an empty list is not allowed.
            ASSERT_EQ(messages.size(), 1) << c.name;
            EXPECT_EQ(messages.first().textId, c.refusal) << c.name;
            EXPECT_EQ(messages.first().kind, MessageKind::Error) << c.name;
        } else {
            EXPECT_TRUE(messages.isEmpty()) << c.name;
            // What the dialog gives back is what it was given, leftover TLS names included.
            TClient taken;
            dialog.takeClientFields(taken);
            EXPECT_EQ(taken, c.client) << c.name;
        }
    }
}

TEST(TFHTTPREST_Client_Add_Modify, AddClearsTheFieldsAndTlsShowsItsRows)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    TFHTTPREST_Client_Add_Modify &dialog = dialogOf(fixture);
    // Fills the address and TLS fields with an earlier client, so that finding them blank in Add
    // mode proves a reset and not merely an unused dialog.
    dialog.setClientFields(client("old.example.com", true, "ca.pem", "c.pem", "c.key", "secret"));
    dialog.FormAddType = true;
    fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client_Add_Modify"), [&](QDialog &window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("HTTP / REST Client Add Client"));
        EXPECT_TRUE(find<QCheckBox>(window, "CB_Enable")->isChecked());
        TClient shown;
        dialog.takeClientFields(shown);
        // Add must start from a default TClient with only Enable ticked.
        TClient fresh;
        fresh.FEnable = true;
        EXPECT_EQ(shown, fresh);

        auto *tls = find<QCheckBox>(window, "CB_Enable_TLS");
        auto *keyPassLabel = find<QLabel>(window, "L_TLS_Client_Key_Pass");
        auto *mnemonicLabel = find<QLabel>(window, "L_Mnemonic");
        auto *mnemonic = find<QLineEdit>(window, "E_Mnemonic");
        auto *keyPass = find<QLineEdit>(window, "E_TLS_Client_Key_Pass");
        EXPECT_FALSE(keyPass->isVisible());
        EXPECT_FALSE(find<QLineEdit>(window, "RE_TLS_Server_Cert")->isVisible());
        // With the TLS rows hidden, the Mnemonic row closes up under the check box. If the box
        // were at y 100, the label would be at 132, the edit at 129 and the window 204 high.
        EXPECT_EQ(mnemonicLabel->y(), tls->y() + 32);
        EXPECT_EQ(mnemonic->y(), mnemonicLabel->y() - 3);
        EXPECT_EQ(window.height(), mnemonic->y() + 75);

        tls->click();
        for (const char *row : {"RE_TLS_Server_Cert", "RE_TLS_Client_Cert", "RE_TLS_Client_Key"})
            EXPECT_TRUE(find<QLineEdit>(window, row)->isVisible()) << row;
        EXPECT_TRUE(keyPass->isVisible());
        EXPECT_EQ(keyPass->echoMode(), QLineEdit::Password);
        // Once the rows show, the Mnemonic label hangs 32 below the last TLS label instead of the
        // check box, and the window grows by as much as the row moved down.
        EXPECT_EQ(mnemonicLabel->y(), keyPassLabel->y() + 32);
        EXPECT_EQ(window.height(), mnemonic->y() + 75);
    });
    dialog.showModal();

    // Changing shows the fields as the caller set them.
    dialog.setClientFields(client("example.com", true, "ca.pem"));
    // The fields were set while FormAddType was still true and must survive, so the mode counts
    // when the dialog is shown, not when setClientFields is called.
    dialog.FormAddType = false;
    fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client_Add_Modify"), [](QDialog &window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("HTTP / REST Client Modify Client"));
        EXPECT_EQ(find<QLineEdit>(window, "E_Client_URL")->text(), QStringLiteral("example.com"));
        EXPECT_TRUE(find<QLineEdit>(window, "RE_TLS_Server_Cert")->isVisible());
    });
    dialog.showModal();
}

TEST(TFHTTPREST_Client_Add_Modify, ImportsCertificatesIntoTheProject)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    // Only client.key already exists in the project, with other content, so importing it collides
    // while server.pem has a free name.
    fixture.dir.write(QStringLiteral("elsewhere/server.pem"), "server");
    fixture.dir.write(QStringLiteral("elsewhere/client.key"), "new key");
    fixture.dir.write(QStringLiteral("PROJECTS/P/Certificates/client.key"), "old key");
    TFHTTPREST_Client_Add_Modify &dialog = dialogOf(fixture);
    dialog.FormAddType = false;
    // "kept.key" differs from the name of the file to be imported, so the field itself shows
    // whether an import went through.
    dialog.setClientFields(client("example.com", true, "", "c.pem", "kept.key"));
    fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client_Add_Modify"), [&](QDialog &window) {
        fixture.desktop.answerOpenFile(fixture.dir.filePath(QStringLiteral("elsewhere/server.pem")));
        clickButton(window, "Btn_TLS_Server_Cert");
        // The field takes the bare file name, not the path that was picked.
        EXPECT_EQ(find<QLineEdit>(window, "RE_TLS_Server_Cert")->text(), QStringLiteral("server.pem"));

        // A file of the same name is replaced only on Yes; No leaves the file and the field.
        fixture.desktop.answerOpenFile(fixture.dir.filePath(QStringLiteral("elsewhere/client.key")));
        fixture.desktop.answerMessage(MessageButton::No);
        clickButton(window, "Btn_TLS_Client_Key");
        EXPECT_EQ(find<QLineEdit>(window, "RE_TLS_Client_Key")->text(), QStringLiteral("kept.key"));
        // Each press opens the file picker again, so the same file is queued a second time.
        fixture.desktop.answerOpenFile(fixture.dir.filePath(QStringLiteral("elsewhere/client.key")));
        fixture.desktop.answerMessage(MessageButton::Yes);
        clickButton(window, "Btn_TLS_Client_Key");
        EXPECT_EQ(find<QLineEdit>(window, "RE_TLS_Client_Key")->text(), QStringLiteral("client.key"));
        clickButton(window, "Btn_Cancel");
    });
    dialog.showModal();

    // The copies stay although the dialog was cancelled.
    EXPECT_EQ(fixture.dir.read(QStringLiteral("PROJECTS/P/Certificates/server.pem")), QByteArray("server"));
    EXPECT_EQ(fixture.dir.read(QStringLiteral("PROJECTS/P/Certificates/client.key")), QByteArray("new key"));
    const QList<MessageRequest> &messages = fixture.desktop.messages();
    // Both questions come from the two tries with client.key; server.pem was copied without
    // asking.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.at(0).textId, 2931);
    EXPECT_EQ(messages.at(1).textId, 2931);
}

TEST(TFHTTPREST_Client_Add_Modify, ModifyKeepsLongStoredTextsWhole)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    TFHTTPREST_Client_Add_Modify &dialog = dialogOf(fixture);
    dialog.FormAddType = false;
    TClient stored = client("https://example.com/", true, "ca.pem", "", "", "");
    // Both texts are longer than 32767 characters, the default maxLength at which QLineEdit cuts
    // its text: the address has 20 + 40000 = 40020 and the mnemonic 33000. Merely opening the
    // dialog and pressing OK must not shorten them.
    stored.FURL += QString(40000, u'a');
    stored.FMnemonic = QString(33000, u'm');
    dialog.setClientFields(stored);
    fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client_Add_Modify"), [](QDialog &window) {
        // The dialog opens ready for typing the address, ahead of the Enable check box above it.
        EXPECT_EQ(window.focusWidget()->objectName(), QStringLiteral("E_Client_URL"));
        clickButton(window, "Btn_OK");
    });
    ASSERT_EQ(dialog.showModal(), QDialog::Accepted);
    TClient back;
    dialog.takeClientFields(back);
    EXPECT_EQ(back.FURL.size(), stored.FURL.size());
    EXPECT_EQ(back.FMnemonic, stored.FMnemonic);
}
