/*
 * Exercises the network window from its opening to the file it leaves behind: adding and deleting
 * devices, editing their properties, refusals, Cancel, and files that cannot be read or written.
 * The fixture offers one device in the catalogue, and a script registered beforehand plays the
 * user while the window is open. Edits go first to the window's own device list, and OK writes
 * that list to the project's network file. Tests therefore look at devices() while the window is
 * shown and at saved() once it has closed. Message answers are queued before the step that raises
 * the message, and the message list keeps growing through a test.
 */
#include "profinet/TFPROFINET_Network_Access.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/Windows.h"
#include "common/ListGrid.h"
#include "profinet/CatalogueTree.h"
#include "profinet/gsdml/GsdmlFixture.h"
#include "profinet/network/NetworkFixture.h"
#include "support/ProgramFixture.h"
#include "support/ResizableWindow.h"

namespace {

const QString NetworkFile = QStringLiteral("PROFINET_Master_Network.xml");

// The network's description: update times 1, 2 and 64 ms, at least 2 ms (64 units), the station name "head-7".
QByteArray description()
{
    // A send clock of 32 units of 31.25 microseconds is 1 ms; the ratios 1, 2 and 64 multiply it
    // into the three update times.
    std::string xml
        = networktest::withTexts(gsdmltest::minimalGsdml(networktest::Sections, networktest::timing("32", "1 2 64")));
    // The minimum interval of 64 units is 2 ms, so the 1 ms entry is offered in the list but
    // refused when chosen. A new device takes its first station name from the ImplementationType
    // given here.
    xml = gsdmltest::replaced(std::move(xml), R"(PhysicalSlots="0..4")",
        R"(PhysicalSlots="0..4" MinDeviceInterval="64" ImplementationType="head-7")");
    return QByteArray::fromStdString(xml);
}

// Looks a control up by object name and type together: a right name on a control of another type
// is reported as missing as well.
template<class Control> Control &control(QDialog &window, const char *name)
{
    auto *found = window.findChild<Control *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

ListGrid &grid(QDialog &window)
{
    return control<ListGrid>(window, "ACG_ListDevice");
}

// The user leaves the edit for another control.
void leave(QLineEdit &edit, const QString &text)
{
    // setText alone does not count as the user finishing an edit. QLineEdit reports that when it
    // loses the focus, so the event is sent to it directly. The real focus does not move, and
    // tests about where the focus stays use mouse clicks instead.
    edit.setText(text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &out);
}

void choose(QComboBox &box, int index)
{
    // The index counts from 0. Qt does not emit activated for a change made in code, so it is sent
    // by hand to stand for the user's pick.
    box.setCurrentIndex(index);
    Q_EMIT box.activated(index);
}

// Adds the catalogue's one device through the catalogue window.
void addFromCatalogue(ProgramFixture &fixture, QDialog &window)
{
    // The answer is registered before the click, because the click opens the catalogue and returns
    // after it has closed. Repeated calls add the same device again, each time as a separate
    // entry.
    fixture.desktop.answerModal(QStringLiteral("FPROFINETCatalog"),
        [](QDialog &catalogue) { chooseFromCatalogue(catalogue, QStringLiteral("Head (GSDML-net.xml)")); });
    clickButton(window, "Btn_Add_Catalog");
}

class NetworkWindow : public ::testing::Test {
protected:
    NetworkWindow()
    {
        fixture.dir.write(QStringLiteral("PROFINET_Catalog/GSDML-net.xml"), description());
        fixture.showMainWindow();
    }

    // Reads the network back from disk without the window, so it sees what OK wrote and no unsaved
    // edit. The caller owns the result and has to keep it while using its devices.
    ProfinetNetworkRead saved()
    {
        // The loader is given the description folder with a closing slash, which QDir::path()
        // leaves off.
        return Load_PROFINET_Network_Project(
            fixture.projectFile(NetworkFile), QDir(fixture.projectFile(QStringLiteral("GSDML"))).path() + u'/');
    }

    // Returns how the window was closed, Accepted for OK or Rejected for Cancel. The script has
    // run to its end by then.
    int show(const std::function<void(QDialog &)> &script)
    {
        fixture.desktop.answerModal(QStringLiteral("FPROFINET_Network_Access"), script);
        return window().showModal();
    }

    TFPROFINET_Network_Access &window() { return *fixture.program().windows().FPROFINET_Network_Access; }

    ProgramFixture fixture {27, QStringLiteral("P")};
};

} // namespace

TEST_F(NetworkWindow, AddEditAndSave)
{
    EXPECT_EQ(show([&](QDialog &shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("PROFINET Network Access"));
        // No device: one blank row and blank properties.
        EXPECT_EQ(grid(shown).lastRow(), 1);
        EXPECT_FALSE(grid(shown).rowInUse(1));
        EXPECT_EQ(control<QComboBox>(shown, "CB_Dev_UpdateTime").count(), 0);

        addFromCatalogue(fixture, shown);
        ASSERT_EQ(window().devices().size(), 1u);
        EXPECT_EQ(grid(shown).rowTexts(1), (QStringList {"0", "Maker", "I/O", "Samples", "head-7", ""}));
        // The description is copied into the project as soon as the device is added, before OK.
        EXPECT_EQ(fixture.dir.read(QStringLiteral("PROJECTS/P/GSDML/GSDML-net.xml")), description());
        // The new device is already the selected one: its properties are shown without a click on
        // its row.
        EXPECT_EQ(control<QLineEdit>(shown, "E_Dev_DevProp_NameOfStation").text(), QStringLiteral("head-7"));
        EXPECT_EQ(control<QComboBox>(shown, "CB_Dev_UpdateTime").count(), 3);

        leave(control<QLineEdit>(shown, "E_Dev_DevProp_NameOfStation"), QStringLiteral("press-1"));
        leave(control<QLineEdit>(shown, "E_Dev_DevProp_IPAddress"), QStringLiteral("192.168.1.20"));
        control<QCheckBox>(shown, "CB_Dev_DevProp_Reset_Data").click();
        choose(control<QComboBox>(shown, "CB_Dev_UpdateTime"), 1); // 2 ms
        // The list of factors starts at 3, so index 7 is factor 10, and 10 times the 2 ms update
        // time gives the 20 ms checked next.
        choose(control<QComboBox>(shown, "CB_Dev_AnswerTime"), 7); // factor 10: 20 ms
        EXPECT_EQ(control<QLabel>(shown, "L_AnswerTimeMs").text(), QStringLiteral("20"));
        EXPECT_TRUE(fixture.desktop.messages().isEmpty());
        clickButton(shown, "Btn_OK");
    }),
        QDialog::Accepted);

    const ProfinetNetworkRead read = saved();
    ASSERT_EQ(read.outcome, ProfinetNetworkRead::Outcome::Loaded);
    ASSERT_EQ(read.network.size(), 1u);
    const TPROFINET_Device &device = *read.network[0];
    EXPECT_EQ(device.FNameOfStation, QStringLiteral("press-1"));
    EXPECT_EQ(device.FIPAddress, QStringLiteral("192.168.1.20"));
    // This box was not touched, unlike the one below it, so the two must not be mixed up when
    // saved.
    EXPECT_FALSE(device.FNewSessionSPI);
    EXPECT_TRUE(device.FResetDataOnFail);
    // FUpdateTime and FAnswerTime hold list indexes, not milliseconds: index 1 is the 2 ms entry.
    // The timing itself is in the two values after it, a clock of 32 units (1 ms) times a ratio of
    // 2.
    EXPECT_EQ(device.FUpdateTime, 1);
    EXPECT_EQ(device.FSendClock, 32);
    EXPECT_EQ(device.FReductionRadio, 2);
    EXPECT_EQ(device.FAnswerTime, 7);

    // Shown again, the window starts from the file.
    show([&](QDialog &shown) {
        EXPECT_EQ(grid(shown).rowTexts(1), (QStringList {"0", "Maker", "I/O", "Samples", "press-1", ""}));
        EXPECT_EQ(control<QLineEdit>(shown, "E_Dev_DevProp_IPAddress").text(), QStringLiteral("192.168.1.20"));
        EXPECT_EQ(control<QComboBox>(shown, "CB_Dev_UpdateTime").currentIndex(), 1);
        // The saved index 7 has to come back as the factor 10 it stands for.
        EXPECT_EQ(control<QComboBox>(shown, "CB_Dev_AnswerTime").currentText(), QStringLiteral("10"));
        clickButton(shown, "Btn_Cancel");
    });
}

TEST_F(NetworkWindow, OpensOnItsDeviceListAndTabGoesDownTheWindow)
{
    show([&](QDialog &shown) {
        // Focus and key handling need the active window, so the test waits for that before it asks
        // where the focus is.
        QApplication::setActiveWindow(&shown);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
        EXPECT_EQ(shown.focusWidget(), &grid(shown));
        // Ctrl+Tab leaves the grid; Tab then goes round the window back to it.
        QStringList reached;
        QTest::keyClick(&grid(shown), Qt::Key_Tab, Qt::ControlModifier);
        // The limit of 20 ends the loop if the tab order never returns to the grid; the expected
        // round has 11 stops.
        while (shown.focusWidget() != &grid(shown) && reached.size() < 20) {
            reached.append(shown.focusWidget()->objectName());
            QTest::keyClick(shown.focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(reached,
            (QStringList {"Btn_Add_Catalog", "Btn_Delete_Device", "Btn_Modules", "E_Dev_DevProp_NameOfStation",
                "E_Dev_DevProp_IPAddress", "CB_Dev_DevProp_New_Session_SPI", "CB_Dev_DevProp_Reset_Data",
                "CB_Dev_UpdateTime", "CB_Dev_AnswerTime", "Btn_OK", "Btn_Cancel"}));
        clickButton(shown, "Btn_Cancel");
    });
    // With no device in the list, passing through the blank address field is no refusal. With a
    // device, an empty address is refused, as the next test shows.
    EXPECT_TRUE(fixture.desktop.messages().isEmpty());
}

TEST_F(NetworkWindow, RefusedPropertiesLeaveTheDeviceAsItWas)
{
    show([&](QDialog &shown) {
        addFromCatalogue(fixture, shown);
        // The reference is to the window's own device, so the checks below see a value as soon as
        // it is taken, before OK.
        const TPROFINET_Device &device = *window().devices().at(0);
        auto &name = control<QLineEdit>(shown, "E_Dev_DevProp_NameOfStation");
        auto &address = control<QLineEdit>(shown, "E_Dev_DevProp_IPAddress");
        auto &update = control<QComboBox>(shown, "CB_Dev_UpdateTime");
        auto &answer = control<QComboBox>(shown, "CB_Dev_AnswerTime");
        auto &answerMs = control<QLabel>(shown, "L_AnswerTimeMs");

        // The limit for a station name is 31 characters: this one is taken and one more letter is
        // refused. An empty name is accepted.
        const QString longest(31, u'n');
        leave(name, longest);
        EXPECT_EQ(device.FNameOfStation, longest);
        fixture.desktop.answerMessage(MessageButton::Ok);
        leave(name, longest + u'n');
        EXPECT_EQ(device.FNameOfStation, longest);
        leave(name, QString());
        EXPECT_EQ(device.FNameOfStation, QString());

        // Too few parts, a part above 255, letters and an empty text are each refused. No address
        // was ever taken, so the device's stays empty throughout.
        for (const char *bad : {"192.168.1", "192.168.1.256", "a.b.c.d", ""}) {
            fixture.desktop.answerMessage(MessageButton::Ok);
            leave(address, QString::fromLatin1(bad));
            EXPECT_EQ(device.FIPAddress, QString()) << bad;
        }

        // 1 ms is below the device's 2 ms: refused, and the timing stays that of 2 ms.
        choose(update, 1);
        // The answer factor is still the first in the list, 3, and 3 times 2 ms is 6.
        EXPECT_EQ(answerMs.text(), QStringLiteral("6"));
        fixture.desktop.answerMessage(MessageButton::Ok);
        choose(update, 0);
        EXPECT_EQ(device.FUpdateTime, 1);
        EXPECT_EQ(device.FSendClock, 32);
        EXPECT_EQ(device.FReductionRadio, 2);
        // After the refusal the list still shows the rejected 1 ms entry, while the device keeps
        // the index and timing of 2 ms. The control and the device may differ here.
        EXPECT_EQ(update.currentIndex(), 0);

        // At 64 ms, factor 30 gives 1920 ms and is taken; factor 31 gives 1984 ms and is refused.
        choose(update, 2);
        // Index 27 is factor 27 + 3 = 30, and 30 times 64 ms is exactly the 1920 ms still allowed.
        choose(answer, 27);
        EXPECT_EQ(device.FAnswerTime, 27);
        EXPECT_EQ(answerMs.text(), QStringLiteral("1920"));
        fixture.desktop.answerMessage(MessageButton::Ok);
        choose(answer, 28);
        // The label follows the entry picked, even a refused one, whereas the device keeps index
        // 27.
        EXPECT_EQ(answerMs.text(), QStringLiteral("1984"));
        EXPECT_EQ(device.FAnswerTime, 27);

        // Back at 2 ms a long factor fits; 64 ms then takes the update time but reports the answer time.
        choose(update, 1);
        // Index 100 is factor 103: 206 ms at an update time of 2 ms, but 6592 ms at 64 ms.
        choose(answer, 100);
        fixture.desktop.answerMessage(MessageButton::Ok);
        choose(update, 2);
        // Here the message does not undo the choice. The new update time stays, and so does the
        // factor that is now too long, unlike the refused factor above, which was not stored.
        EXPECT_EQ(device.FUpdateTime, 2);
        EXPECT_EQ(device.FAnswerTime, 100);
        EXPECT_EQ(answerMs.text(), QStringLiteral("6592"));

        const QList<MessageRequest> &messages = fixture.desktop.messages();
        QList<int> ids;
        for (const MessageRequest &message : messages) {
            ids.append(message.textId);
            EXPECT_EQ(message.kind, MessageKind::Error);
        }
        // In order: the long name, the four addresses, the 1 ms update time, factor 31, and the
        // answer time made too long by the last update time.
        EXPECT_EQ(ids, (QList<int> {2031, 2032, 2032, 2032, 2032, 2033, 2035, 2034}));
        // Position 5 is the sixth message, the refusal of 1 ms. value() gives a default message if
        // the list is too short, so a missing one fails the comparison instead of ending the run.
        EXPECT_EQ(messages.value(5).text, QStringLiteral("Update Time must be major or equal to 2"));
        clickButton(shown, "Btn_Cancel");
    });
}

// The click on another device's row that leaves a refused field chooses nothing: the list and the properties stay on
// the device the value was typed for, the field keeps the focus and the text, and the correction is that device's.
TEST_F(NetworkWindow, ACorrectionAfterARefusalGoesToTheDeviceItWasTypedFor)
{
    show([&](QDialog &shown) {
        addFromCatalogue(fixture, shown);
        addFromCatalogue(fixture, shown);
        // These two edits go to the second device, the one selected after the last add. The first
        // keeps its own name and no address, and the second must be unchanged at the end.
        leave(control<QLineEdit>(shown, "E_Dev_DevProp_NameOfStation"), QStringLiteral("pnet-multi"));
        leave(control<QLineEdit>(shown, "E_Dev_DevProp_IPAddress"), QStringLiteral("192.168.0.13"));
        clickButton(shown, "Btn_OK");
    });
    // Both cases correct device 0, one after the other on the same file, so the final check finds
    // both corrections together.
    const struct {
        const char *field;
        QString refused;
        QString corrected;
        int refusal;
    } cases[] = {
        {"E_Dev_DevProp_IPAddress", QStringLiteral("1.2.3"), QStringLiteral("10.0.0.5"), 2032},
        {"E_Dev_DevProp_NameOfStation", QString(40, u's'), QStringLiteral("press-1"), 2031},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        // Messages from the earlier pass are still in the list, so each pass counts from here.
        const qsizetype told = fixture.desktop.messages().size();
        EXPECT_EQ(show([&](QDialog &shown) {
            QApplication::setActiveWindow(&shown);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
            ListGrid &devices = grid(shown);
            auto &field = control<QLineEdit>(shown, c.field);
            const auto panelTexts = [&shown] {
                return QStringList {control<QLineEdit>(shown, "E_Dev_DevProp_NameOfStation").text(),
                    control<QLineEdit>(shown, "E_Dev_DevProp_IPAddress").text()};
            };
            ASSERT_EQ(devices.selectedRow(), 1);
            const QStringList device0 = panelTexts();
            // The real focus is set here, since the point is what happens when a mouse click tries
            // to take it away.
            field.setFocus();
            field.setText(c.refused);
            // A click on device 1's row, then a double click there, then OK (each leaves the field, which refuses
            // again): the window stays, on device 0, with no modules window either.
            for (int refusal = 0; refusal < 3; ++refusal)
                fixture.desktop.answerMessage(MessageButton::Ok);
            // The model counts from 0, so index (1, 1) is the second row, the one with device 1.
            const QPoint device1 = devices.visualRect(devices.model()->index(1, 1)).center();
            QTest::mouseClick(devices.viewport(), Qt::LeftButton, {}, device1);
            QTest::mouseDClick(devices.viewport(), Qt::LeftButton, {}, device1);
            QTest::mouseClick(&control<QPushButton>(shown, "Btn_OK"), Qt::LeftButton);
            ASSERT_TRUE(shown.isVisible());
            ASSERT_EQ(fixture.desktop.messages().size(), told + 3);
            EXPECT_EQ(fixture.desktop.messages().last().textId, c.refusal);
            EXPECT_EQ(devices.selectedRow(), 1);
            EXPECT_EQ(shown.focusWidget(), &field);
            QStringList shownNow = device0;
            // Position 0 of the texts is the name and position 1 the address. Message 2031 is the
            // name's refusal, so the refused text is expected there, and otherwise at the address.
            shownNow[c.refusal == 2031 ? 0 : 1] = c.refused;
            EXPECT_EQ(panelTexts(), shownNow);

            // The refused text is selected: the correction typed replaces it.
            EXPECT_EQ(field.selectedText(), c.refused);
            // The keys go to whichever widget has the focus, not to the field by name, so the
            // correction lands in the field only if the focus really stayed there.
            QTest::keyClicks(QApplication::focusWidget(), c.corrected);
            EXPECT_EQ(field.text(), c.corrected);
            QTest::mouseClick(&control<QPushButton>(shown, "Btn_OK"), Qt::LeftButton);
        }),
            QDialog::Accepted);
        // The corrected value raised no message of its own: the count is still the three refusals.
        EXPECT_EQ(fixture.desktop.messages().size(), told + 3);
    }

    const ProfinetNetworkRead read = saved();
    ASSERT_EQ(read.network.size(), 2u);
    EXPECT_EQ(read.network[0]->FNameOfStation, QStringLiteral("press-1"));
    EXPECT_EQ(read.network[0]->FIPAddress, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(read.network[1]->FNameOfStation, QStringLiteral("pnet-multi"));
    EXPECT_EQ(read.network[1]->FIPAddress, QStringLiteral("192.168.0.13"));
}

// Cancel leaves however it is given, without checking a field: a field that refused its value, or one that holds a
// value it would refuse and was never left, tells nothing more, and the window closes with the session's edits
// dropped, a station name taken before them included.
TEST_F(NetworkWindow, CancelLeavesWithoutACheckAndDropsTheEdits)
{
    show([&](QDialog &shown) {
        addFromCatalogue(fixture, shown);
        leave(control<QLineEdit>(shown, "E_Dev_DevProp_IPAddress"), QStringLiteral("10.0.0.1"));
        clickButton(shown, "Btn_OK");
    });
    const QString file = QStringLiteral("PROJECTS/P/") + NetworkFile;
    const QByteArray kept = fixture.dir.read(file);
    const auto clickCancel = [](QDialog &shown, QWidget &) {
        // A mouse press can move the focus from the field to the button, and leaving the field is
        // what normally triggers its check. Cancel has to get past that without a message.
        QTest::mouseClick(&control<QPushButton>(shown, "Btn_Cancel"), Qt::LeftButton);
    };
    const auto pressEscape = [](QDialog &, QWidget &field) { QTest::keyClick(&field, Qt::Key_Escape); };
    const auto closeBox = [](QDialog &shown, QWidget &) { shown.close(); };
    const struct {
        const char *way;
        // Tells whether the field has already refused its value once when Cancel is given, or
        // still holds a bad value that was not checked.
        bool refusedFirst;
        std::function<void(QDialog &, QWidget &)> cancel;
    } cases[] = {
        {"Cancel clicked after a refusal", true, clickCancel},
        {"Cancel clicked before the field was left", false, clickCancel},
        {"Escape after a refusal", true, pressEscape},
        {"the title bar after a refusal", true, closeBox},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.way);
        const qsizetype told = fixture.desktop.messages().size();
        EXPECT_EQ(show([&](QDialog &shown) {
            QApplication::setActiveWindow(&shown);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
            // This name is valid and is taken at once, so the case also covers an accepted edit
            // that Cancel must drop.
            leave(control<QLineEdit>(shown, "E_Dev_DevProp_NameOfStation"), QStringLiteral("renamed"));
            auto &field = control<QLineEdit>(shown, "E_Dev_DevProp_IPAddress");
            field.setFocus();
            field.setText(QStringLiteral("1.2.3"));
            if (c.refusedFirst) {
                // Leaving it for the OK button is refused, and the focus stays in the field.
                fixture.desktop.answerMessage(MessageButton::Ok);
                QTest::mouseClick(&control<QPushButton>(shown, "Btn_OK"), Qt::LeftButton);
                ASSERT_EQ(fixture.desktop.messages().size(), told + 1);
                // The case is meaningful only with the focus still in the refused field, so
                // anything else stops the script here.
                ASSERT_EQ(shown.focusWidget(), &field);
            }
            c.cancel(shown, field);
            EXPECT_FALSE(shown.isVisible());
        }),
            QDialog::Rejected);
        // One message comes from the refused OK and none from the cancelling itself.
        EXPECT_EQ(fixture.desktop.messages().size(), told + (c.refusedFirst ? 1 : 0));
        EXPECT_EQ(fixture.dir.read(file), kept);
        // Shown again, the window has to start from the file and not from the devices of the
        // cancelled session; both the list and the edits are checked.
        show([&](QDialog &shown) {
            EXPECT_EQ(grid(shown).cellText(1, 5), QStringLiteral("head-7"));
            EXPECT_EQ(control<QLineEdit>(shown, "E_Dev_DevProp_NameOfStation").text(), QStringLiteral("head-7"));
            EXPECT_EQ(control<QLineEdit>(shown, "E_Dev_DevProp_IPAddress").text(), QStringLiteral("10.0.0.1"));
            clickButton(shown, "Btn_Cancel");
        });
    }
}

// The list names each device by the station name it holds now: after two devices swap their names, each row shows
// its own device's new name, and choosing a row shows that device.
TEST_F(NetworkWindow, TheListFollowsTheStationNamesTyped)
{
    show([&](QDialog &shown) {
        for (const char *address : {"10.0.0.1", "10.0.0.2"}) {
            addFromCatalogue(fixture, shown);
            // A newly added device is the selected one, so each address goes to the device just
            // added. The addresses then tell the devices apart when the names are swapped.
            leave(control<QLineEdit>(shown, "E_Dev_DevProp_IPAddress"), QString::fromLatin1(address));
        }
        grid(shown).selectCell(1, 1);
        leave(control<QLineEdit>(shown, "E_Dev_DevProp_NameOfStation"), QStringLiteral("alpha"));
        grid(shown).selectCell(2, 1);
        leave(control<QLineEdit>(shown, "E_Dev_DevProp_NameOfStation"), QStringLiteral("beta"));
        clickButton(shown, "Btn_OK");
    });

    EXPECT_EQ(show([&](QDialog &shown) {
        QApplication::setActiveWindow(&shown);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
        ListGrid &devices = grid(shown);
        auto &name = control<QLineEdit>(shown, "E_Dev_DevProp_NameOfStation");
        auto &address = control<QLineEdit>(shown, "E_Dev_DevProp_IPAddress");
        // Takes a row counted from 1, like cellText, and turns it into the model's row counted
        // from 0.
        const auto clickRow = [&devices](int row) {
            QTest::mouseClick(devices.viewport(), Qt::LeftButton, {},
                devices.visualRect(devices.model()->index(row - 1, 1)).center());
        };
        ASSERT_EQ(devices.cellText(1, 5), QStringLiteral("alpha"));
        ASSERT_EQ(devices.cellText(2, 5), QStringLiteral("beta"));

        // Each name is taken as its field is left by a click on the other device's row.
        name.setFocus();
        name.setText(QStringLiteral("beta"));
        // For a moment both devices are called beta. That has to pass without a message, or names
        // could not be swapped one at a time.
        clickRow(2);
        // The click does two things in order: it stores the name in the device being left, then
        // shows the properties of the device clicked.
        EXPECT_EQ(devices.cellText(1, 5), QStringLiteral("beta"));
        EXPECT_EQ(address.text(), QStringLiteral("10.0.0.2"));
        name.setFocus();
        name.setText(QStringLiteral("alpha"));
        clickRow(1);
        EXPECT_EQ(devices.rowTexts(1), (QStringList {"0", "Maker", "I/O", "Samples", "beta", ""}));
        EXPECT_EQ(devices.rowTexts(2), (QStringList {"1", "Maker", "I/O", "Samples", "alpha", ""}));
        // Row 1 shows the name typed last for its own device, not the one typed most recently in
        // the field, which was alpha.
        EXPECT_EQ(name.text(), QStringLiteral("beta"));
        EXPECT_EQ(address.text(), QStringLiteral("10.0.0.1"));
        clickRow(2);
        EXPECT_EQ(name.text(), QStringLiteral("alpha"));
        EXPECT_EQ(address.text(), QStringLiteral("10.0.0.2"));
        QTest::mouseClick(&control<QPushButton>(shown, "Btn_OK"), Qt::LeftButton);
    }),
        QDialog::Accepted);
    EXPECT_TRUE(fixture.desktop.messages().isEmpty());

    const ProfinetNetworkRead read = saved();
    ASSERT_EQ(read.network.size(), 2u);
    EXPECT_EQ(read.network[0]->FNameOfStation, QStringLiteral("beta"));
    EXPECT_EQ(read.network[0]->FIPAddress, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(read.network[1]->FNameOfStation, QStringLiteral("alpha"));
    EXPECT_EQ(read.network[1]->FIPAddress, QStringLiteral("10.0.0.2"));
}

TEST_F(NetworkWindow, TenDevicesDeleteAndCancel)
{
    show([&](QDialog &shown) {
        for (int i = 0; i < 10; ++i)
            addFromCatalogue(fixture, shown);
        EXPECT_EQ(grid(shown).lastRow(), 10);
        // Device numbers start at 0, so the tenth row carries number 9.
        EXPECT_EQ(grid(shown).cellText(10, 1), QStringLiteral("9"));
        fixture.desktop.answerMessage(MessageButton::Ok);
        // Ten devices are the limit: the eleventh try is answered by a message, and the list keeps
        // its ten.
        clickButton(shown, "Btn_Add_Catalog"); // the catalogue is not shown
        EXPECT_EQ(fixture.desktop.messages().last().textId, 2029);
        EXPECT_EQ(window().devices().size(), 10u);

        // Deleting the third device renumbers the rest and shows the one now in its row.
        leave(control<QLineEdit>(shown, "E_Dev_DevProp_NameOfStation"), QStringLiteral("last"));
        grid(shown).selectCell(3, 2);
        clickButton(shown, "Btn_Delete_Device");
        EXPECT_EQ(grid(shown).lastRow(), 9);
        // With one device gone, the last row is 9 and its number 8, and the marked device has
        // moved up with its name.
        EXPECT_EQ(grid(shown).cellText(9, 1), QStringLiteral("8"));
        EXPECT_EQ(grid(shown).cellText(9, 5), QStringLiteral("last"));
        EXPECT_EQ(grid(shown).selectedRow(), 3);
        clickButton(shown, "Btn_OK");
    });
    ASSERT_EQ(saved().network.size(), 9u);
    const QByteArray file = fixture.dir.read(QStringLiteral("PROJECTS/P/") + NetworkFile);

    // Deleting every device leaves one blank row and blank properties; Cancel keeps the file.
    EXPECT_EQ(show([&](QDialog &shown) {
        // No row is selected between the clicks: after each deletion another device must be
        // selected by itself, or the next click would have nothing to delete.
        for (int i = 0; i < 9; ++i)
            clickButton(shown, "Btn_Delete_Device");
        EXPECT_EQ(grid(shown).lastRow(), 1);
        EXPECT_FALSE(grid(shown).rowInUse(1));
        EXPECT_EQ(control<QLineEdit>(shown, "E_Dev_DevProp_NameOfStation").text(), QString());
        EXPECT_EQ(control<QComboBox>(shown, "CB_Dev_UpdateTime").count(), 0);
        EXPECT_EQ(control<QLabel>(shown, "L_AnswerTimeMs").text(), QString());
        clickButton(shown, "Btn_Cancel");
    }),
        QDialog::Rejected);
    // Deletions too stay in the window's list until OK.
    EXPECT_EQ(fixture.dir.read(QStringLiteral("PROJECTS/P/") + NetworkFile), file);
}

TEST_F(NetworkWindow, ASaveThatFailsKeepsTheWindowOpen)
{
    const QString path = fixture.projectFile(NetworkFile);
    EXPECT_EQ(show([&](QDialog &shown) {
        addFromCatalogue(fixture, shown);
        // A folder where the file should go: the file cannot be replaced.
        ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(shown, "Btn_OK");
        ASSERT_EQ(fixture.desktop.messages().size(), 1);
        EXPECT_EQ(fixture.desktop.messages()[0].textId, 2042);
        EXPECT_EQ(fixture.desktop.messages()[0].text,
            QStringLiteral("The PROFINET network could not be saved in ") + path
                + QStringLiteral(". A folder of the same name stands in the file's place."));
        // The window stays open with its device still in the list, so the user can clear the
        // obstacle and press OK again without repeating the work.
        EXPECT_TRUE(shown.isVisible());
        ASSERT_TRUE(QDir(path).removeRecursively());
        clickButton(shown, "Btn_OK");
    }),
        QDialog::Accepted);
    // The second OK saved the device added before the failure.
    EXPECT_EQ(saved().network.size(), 1u);
}

TEST_F(NetworkWindow, NoSelectionAndDamagedFile)
{
    // The element is not closed, so the file is not well-formed XML, and the window starts with an
    // empty network.
    fixture.dir.write(QStringLiteral("PROJECTS/P/") + NetworkFile, "<PROFINET_Master_Network>");
    fixture.desktop.answerModal(QStringLiteral("FPROFINET_Network_Access"), [&](QDialog &shown) {
        // An invalid index clears the current cell, so neither button below has a device to act
        // on. Both answer with a message and open nothing.
        grid(shown).setCurrentIndex({});
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(shown, "Btn_Delete_Device");
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(shown, "Btn_Modules");
        clickButton(shown, "Btn_Cancel");
    });
    fixture.desktop.answerMessage(MessageButton::Ok); // the damaged file, reported as the window is shown
    window().showModal();
    QList<int> ids;
    for (const MessageRequest &message : fixture.desktop.messages())
        ids.append(message.textId);
    // The damaged file is reported first, before the script's two clicks, although its answer was
    // queued last in the code: the script does not run until the window is shown.
    EXPECT_EQ(ids, (QList<int> {2041, 2028, 2030}));
    EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Warning);
}

TEST_F(NetworkWindow, ADamagedFileIsToldWithItsReason)
{
    // Three depths of damage: text that is no XML, XML without the expected element, and a device
    // without a needed attribute. Devices are counted from 1 in that last reason.
    const struct {
        const char *file;
        const char *reason;
    } cases[] = {
        {"<PROFINET_Master_Network>", "it is not well-formed XML"},
        {"<PROFINET_Master_Network/>", "it has no Network element"},
        {"<PROFINET_Master_Network><Network><Device NameOfStation=\"s\"/></Network></PROFINET_Master_Network>",
            "device 1: the element Device has no attribute GSDML_FileName"},
    };
    for (const auto &c : cases) {
        fixture.dir.write(QStringLiteral("PROJECTS/P/") + NetworkFile, c.file);
        // Cancel leaves the file as written. The next pass puts its own text there.
        fixture.desktop.answerModal(
            QStringLiteral("FPROFINET_Network_Access"), [](QDialog &shown) { clickButton(shown, "Btn_Cancel"); });
        fixture.desktop.answerMessage(MessageButton::Ok);
        const qsizetype before = fixture.desktop.messages().size();
        window().showModal();
        ASSERT_EQ(fixture.desktop.messages().size(), before + 1) << c.file;
        EXPECT_EQ(fixture.desktop.messages().last().textId, 2041);
        EXPECT_EQ(fixture.desktop.messages().last().text,
            QStringLiteral("%1 was not read: %2. The network starts empty; OK replaces the file.")
                .arg(fixture.projectFile(NetworkFile), QString::fromLatin1(c.reason)));
    }
}

TEST_F(NetworkWindow, ADeviceWhoseDescriptionNameIsRefusedIsLeftOutAndTold)
{
    show([&](QDialog &shown) {
        addFromCatalogue(fixture, shown);
        clickButton(shown, "Btn_OK");
    });
    // A second device naming its description outside the project's GSDML folder, before the first.
    const QString file = QStringLiteral("PROJECTS/P/") + NetworkFile;
    QByteArray network = fixture.dir.read(file);
    // The blank after Device keeps the search from stopping at a longer element name that begins
    // the same way.
    const qsizetype from = network.indexOf("<Device ");
    const QByteArray end = "</Device>";
    ASSERT_GE(from, 0);
    // Copies the first device from its opening tag through its closing tag. With the start at 100
    // and the closing tag at 500, that is 500 + 9 - 100 = 409 bytes.
    QByteArray outside = network.mid(from, network.indexOf(end) + end.size() - from);
    outside.replace("GSDML_FileName=\"GSDML-net.xml\"", "GSDML_FileName=\"../GSDML-net.xml\"");
    // Placed in front, the refused device is met first, so the test also shows that reading goes
    // on to the good one after it.
    network.insert(from, outside);
    fixture.dir.write(file, network);

    fixture.desktop.answerModal(QStringLiteral("FPROFINET_Network_Access"), [&](QDialog &shown) {
        // The good device is kept: one bad entry does not empty the network, unlike the damaged
        // files above.
        EXPECT_EQ(window().devices().size(), 1u);
        EXPECT_EQ(grid(shown).lastRow(), 1);
        clickButton(shown, "Btn_Cancel");
    });
    fixture.desktop.answerMessage(MessageButton::Ok); // told as the window is shown
    window().showModal();
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    const MessageRequest &told = fixture.desktop.messages()[0];
    EXPECT_EQ(told.textId, 2043);
    EXPECT_EQ(told.kind, MessageKind::Warning);
    // The message has to name the refused file as it stands in the network file, so the user can
    // tell which device was left out.
    EXPECT_TRUE(told.text.contains(QStringLiteral("folder: ../GSDML-net.xml. OK saves"))) << told.text.toStdString();
}

TEST_F(NetworkWindow, MaximisingGivesTheRoomToTheDeviceList)
{
    show([&](QDialog &shown) {
        expectResizableFrom(shown, QSize(1150, 583));
        // These sizes are copies from before the resize, the base for the growth checked below.
        const QSize devices = grid(shown).size();
        const QSize properties = control<QWidget>(shown, "SB_Device_Properties").size();
        const int nameWidth = control<QLineEdit>(shown, "E_Dev_DevProp_NameOfStation").width();

        resizeAndExpectFrame(shown, QSize(1400, 800));
        // The list takes all 217 new rows of pixels; the properties below it only grow wider, their edits with them.
        EXPECT_EQ(grid(shown).size(), devices + QSize(250, 217));
        EXPECT_EQ(control<QWidget>(shown, "SB_Device_Properties").size(), properties + QSize(250, 0));
        EXPECT_EQ(control<QLineEdit>(shown, "E_Dev_DevProp_NameOfStation").width(), nameWidth + 250);
        // The list's buttons stay just below it.
        EXPECT_EQ(control<QPushButton>(shown, "Btn_Modules").y(), grid(shown).geometry().bottom() + 7);
        clickButton(shown, "Btn_Cancel");
    });
}
