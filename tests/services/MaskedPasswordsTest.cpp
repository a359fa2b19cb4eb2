/*
 * Takes passwords through the windows that accept them: entered, shown in a grid, saved to the
 * project file and read back into the window. A table of cases gives for each window its product
 * type, its grid, the cells with passwords, and functions that enter the passwords and load them
 * from the file. The first test runs the table, showing each window twice, and the second looks at
 * the masked line edits of the same product types. A modal window holds up the call that opens it,
 * so its answer is set up before that call.
 */
#include <functional>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "app/Program.h"
#include "app/TFTessaraneFirmWare.h"
#include "app/Windows.h"
#include "common/AppWindow.h"
#include "common/ListGrid.h"
#include "services/FtpClientFile.h"
#include "services/HttpClientFile.h"
#include "services/MqttBridgesFile.h"
#include "services/MqttBrokerFile.h"
#include "support/AccessibleTexts.h"
#include "support/ProgramFixture.h"

// Every grid column that shows passwords masked shows them so to assistive tools too, and the windows save them as
// typed.

namespace {

// Passwords that a leak would show whole: markup and quotes, which the project files must carry as typed.
const QStringList Passwords = {QStringLiteral("K3y <&\"pass>"), QStringLiteral("Srv'pw&1")};

// Grid rows with data start at 1, so row 2 shows the entry at index 1 of the loaded list.
struct Cell {
    int row;
    int column;
};

// Finds a child at any depth by its object name and its type. The control has to exist, since the
// caller gets a reference; the window keeps its ownership.
template<typename Control> Control &control(QWidget &window, const char *name)
{
    auto *found = window.findChild<Control *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

void setText(QWidget &window, const char *name, const QString &text)
{
    control<QLineEdit>(window, name).setText(text);
}

// Ticks TLS in a client dialog and names its three files.
void fillTls(QWidget &dialog)
{
    control<QCheckBox>(dialog, "CB_Enable_TLS").setChecked(true);
    setText(dialog, "RE_TLS_Server_Cert", QStringLiteral("server.pem"));
    setText(dialog, "RE_TLS_Client_Cert", QStringLiteral("client.pem"));
    setText(dialog, "RE_TLS_Client_Key", QStringLiteral("client.key"));
}

// The passwords, the cells and the result of saved run in parallel: the password at index 1 is
// shown in cells[1] and comes back at index 1 of saved. A new case has to keep this order.
struct Case {
    int productType;
    const char *window;
    const char *grid;
    // The cells that show the passwords, one for each password the window takes.
    QList<Cell> cells;
    // Enters the passwords as the user does.
    std::function<void(ProgramFixture &, QDialog &window, const QStringList &passwords)> enter;
    // The passwords the project file holds.
    std::function<QStringList(ProgramFixture &)> saved;
};

// The table is built once, on the first call, and lives until the program ends, so references to
// its cases stay valid.
const QList<Case> &cases()
{
    static const QList<Case> all = {
        {205, "FHTTPREST_Client", "ACG_Client", {{1, 7}},
            [](ProgramFixture &fixture, QDialog &window, const QStringList &passwords) {
                // The answer is set up before the click on Btn_Add, which opens the dialog and
                // does not return until it is closed. For that reason the answer can capture the
                // local variables by reference.
                fixture.desktop.answerModal(QStringLiteral("FHTTPREST_Client_Add_Modify"), [&](QDialog &dialog) {
                    setText(dialog, "E_Client_URL", QStringLiteral("http://server.example.com/api"));
                    fillTls(dialog);
                    setText(dialog, "E_TLS_Client_Key_Pass", passwords[0]);
                    clickButton(dialog, "Btn_OK");
                });
                clickButton(window, "Btn_Add");
            },
            [](ProgramFixture &fixture) {
                QList<TClient> clients;
                Load_HTTP_REST_Client_Configuration(
                    fixture.projectFile(QStringLiteral("HTTP_REST_Client.xml")), clients);
                // value(0) gives a default client when the list is empty, so a failed save shows
                // up as a wrong password instead of an access out of range.
                return QStringList {clients.value(0).FClientKeyPass};
            }},
        {400, "FFtp_Client", "ACG_Servers", {{1, 6}, {1, 11}},
            [](ProgramFixture &fixture, QDialog &window, const QStringList &passwords) {
                fixture.desktop.answerModal(QStringLiteral("FFTP_Client_Add_Modify_Server"), [&](QDialog &dialog) {
                    setText(dialog, "E_Server_Hostname", QStringLiteral("ftp.example.com"));
                    setText(dialog, "E_Server_Username", QStringLiteral("u"));
                    setText(dialog, "E_Server_Password", passwords[0]);
                    fillTls(dialog);
                    setText(dialog, "E_TLS_Client_Key_Pass", passwords[1]);
                    clickButton(dialog, "Btn_OK");
                });
                clickButton(window, "Btn_Add");
            },
            [](ProgramFixture &fixture) {
                QList<Ftp::TServer> servers;
                Load_FTP_Client_Configuration(fixture.projectFile(QStringLiteral("FTP_Client.xml")), servers);
                return QStringList {servers.value(0).FPassword, servers.value(0).FClientKeyPass};
            }},
        {5, "FMQTT_Broker", "ACG_Users", {{2, 3}},
            [](ProgramFixture &, QDialog &window, const QStringList &passwords) {
                setText(window, "EUserName", QStringLiteral("ann"));
                setText(window, "EPassword", passwords[0]);
                clickButton(window, "Btn_User_Add");
            },
            [](ProgramFixture &fixture) {
                const BrokerFileRead read = Load_MQTT_Broker(fixture.projectFile(QStringLiteral("MQTTBroker.xml")));
                return QStringList {read.users.value(1).fPassword};
            }},
        {9, "FMQTT_Bridges", "ACG_Bridges", {{1, BridgeColumn::Password}},
            [](ProgramFixture &, QDialog &window, const QStringList &passwords) {
                ListGrid &bridges = control<ListGrid>(window, "ACG_Bridges");
                // Fills in the rest of the bridge directly, with the password still empty, so that
                // typing the password is the only step that goes through an editor.
                bridges.setRowTexts(1, {"b.example", "8883", "MQTTV311", "Y", "60", "N", "conv", "u", "", "N"});
                // Typed into the cell's editor, which shows what is typed masked and tells it so.
                bridges.selectCell(1, BridgeColumn::Password);
                // Opens the editor of the current cell, which exists as a child of the grid only
                // while the cell is being edited; the search on the next line depends on that.
                bridges.edit(bridges.currentIndex());
                QLineEdit *editor = bridges.findChild<QLineEdit *>();
                // The assertion leaves just this function, not the whole test, and needs it to
                // return nothing.
                ASSERT_NE(editor, nullptr);
                EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
                editor->setFocus();
                QTest::keyClicks(editor, passwords[0]);
                EXPECT_FALSE(accessibleTexts(*editor).holds(passwords[0]));
                // Leaving the editor with Tab commits its text to the cell; before that, the grid
                // would still hold the empty password.
                QTest::keyClick(editor, Qt::Key_Tab);
            },
            [](ProgramFixture &fixture) {
                const BridgesFileRead read = Load_MQTT_Bridges(fixture.projectFile(QStringLiteral("MQTT_Bridges.xml")));
                return QStringList {read.bridges.value(0).cell(BridgeColumn::Password)};
            }},
    };
    return all;
}

// Gives null when the program of this product type has no window of that name, so the caller has
// to check the result.
AppWindow *windowNamed(ProgramFixture &fixture, const char *name)
{
    for (AppWindow *window : fixture.program().windows().all()) {
        if (window->objectName() == QLatin1String(name))
            return window;
    }
    return nullptr;
}

// What assistive tools read of each password's cell: its bullets alone.
void expectMaskedCells(QDialog &window, const Case &c, const QStringList &passwords)
{
    ListGrid &grid = control<ListGrid>(window, c.grid);
    for (qsizetype index = 0; index < c.cells.size(); ++index) {
        const auto [row, column] = c.cells[index];
        const QString &password = passwords[index];
        // The grid itself keeps the password as typed, and the masking concerns only what is shown
        // and told. This also proves that the right cell is examined.
        EXPECT_EQ(grid.cellText(row, column), password) << c.window << " column " << column;
        const AccessibleTexts told = accessibleCellTexts(grid, row, column);
        // One bullet for each character: the first password has 12 characters and must be told as
        // 12 bullets, the second has 8.
        EXPECT_EQ(told.name, QString(password.size(), QChar(0x2022))) << c.window << " column " << column;
        // Looks through the other texts told as well, since a correct name does not rule out a
        // leak in one of them.
        EXPECT_FALSE(told.holds(password)) << c.window << " column " << column;
    }
}

} // namespace

TEST(MaskedPasswords, GridCellsTellAssistiveToolsOnlyBulletsAndOkSavesThePasswordsAsTyped)
{
    for (const Case &c : cases()) {
        // Takes as many passwords as the window has cells for: two for the FTP client, one for
        // each of the others.
        const QStringList passwords = Passwords.first(c.cells.size());
        // Each case gets its own project, so nothing saved by one window is found by the next.
        ProgramFixture fixture(c.productType, QStringLiteral("P"));
        AppWindow *window = windowNamed(fixture, c.window);
        ASSERT_NE(window, nullptr) << c.window;
        fixture.desktop.answerModal(QString::fromLatin1(c.window), [&](QDialog &shown) {
            c.enter(fixture, shown, passwords);
            expectMaskedCells(shown, c, passwords);
            clickButton(shown, "Btn_OK");
            // A window that refused its input would still be open after OK, and is reported here
            // instead of as a wrong file later.
            EXPECT_FALSE(shown.isVisible()) << c.window;
        });
        window->showModal();
        // Read after showModal has returned, when OK has already saved the project file.
        EXPECT_EQ(c.saved(fixture), passwords) << c.window;
        // A message during entry or saving counts as a failure even if the passwords came out
        // right.
        EXPECT_TRUE(fixture.desktop.messages().isEmpty()) << c.window;

        // Read back from the project file, they are told as masked as when typed.
        fixture.desktop.answerModal(QString::fromLatin1(c.window), [&](QDialog &shown) {
            expectMaskedCells(shown, c, passwords);
            clickButton(shown, "Btn_Cancel");
        });
        window->showModal();
    }
}

TEST(MaskedPasswords, FieldsThatMaskTheirTextTellAssistiveToolsNoneOfIt)
{
    const QString password = Passwords[0];
    for (const int type : {205, 400, 5, 9}) {
        ProgramFixture fixture(type, QStringLiteral("P"));
        // The main window is added by hand because the loop below collects just the program's
        // other windows.
        QList<QWidget *> windows {&fixture.mainWindow()};
        for (AppWindow *window : fixture.program().windows().all()) {
            // The controls have to exist before findChildren can see them, and these windows have
            // not been shown.
            window->ensureBuilt();
            windows.append(window);
        }
        int masked = 0;
        for (QWidget *window : windows) {
            for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
                // Each echo mode other than Normal counts as masked, so a field that shows nothing
                // at all is checked too.
                if (edit->echoMode() == QLineEdit::Normal)
                    continue;
                ++masked;
                // An empty field could not leak anything, so each one gets a password before its
                // texts are looked at.
                edit->setText(password);
                const QString where = window->objectName() + u'.' + edit->objectName();
                EXPECT_FALSE(accessibleTexts(*edit).holds(password)) << type << " " << where.toStdString();
                EXPECT_FALSE(edit->toolTip().contains(password)) << type << " " << where.toStdString();
            }
        }
        // Without this the test would pass for a product type in which no masked field was found
        // at all.
        EXPECT_GT(masked, 0) << type;
    }
}
