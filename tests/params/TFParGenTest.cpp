/*
 * Drives the general parameters window the way a user would and checks what it shows, which
 * messages it raises and what it writes to ParGen.xml. Each test sets up a ProgramFixture for a
 * device type and a project named P, queues a callback with answerModal, and then calls showModal,
 * which returns the dialog result. The callback clicks, types and inspects controls while the
 * window is open, so every answer it depends on has to be queued before the action that needs it.
 * What the callback cannot see, such as the result, the recorded messages and the saved bytes, is
 * checked after showModal returns.
 */
#include "params/TFParGen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/Windows.h"
#include "common/CategoryPanel.h"
#include "common/ProgramState.h"
#include "params/ParGenFile.h"
#include "support/ProgramFixture.h"
#include "support/TypingKeys.h"
#include "support/Wait.h"

namespace {

// Goes through the fixture to the one window its program holds, so two calls with the same fixture
// show the same object again. A test that shows the window twice therefore also covers its
// reloading from the file.
TFParGen &parGenOf(ProgramFixture &fixture)
{
    return *fixture.program().windows().FParGen;
}

// Counts elements without parsing: each one ends either in a closing tag or in "/>". For
// "<a><b>1</b><c/></a>" that is two closing tags plus one empty element, 3 in all, with the root
// included. An XML comment adds nothing, since "-->" matches neither pattern.
int elementCount(const QByteArray &file)
{
    return int(file.count("</")) + int(file.count("/>"));
}

// Searches the whole widget tree below the window by object name and type; asking for QWidget
// matches a control of whatever widget class. EXPECT does not leave the function, so a missing
// name is reported in the test output and null is returned.
template<typename Control>
Control *find(QWidget &window, const char *name)
{
    auto *control = window.findChild<Control *>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// The captions of the panels the window shows on its active tab, top to bottom.
QStringList shownPanels(QWidget &window)
{
    // isVisibleTo answers for the panel and its parents up to the window, so a panel on the
    // inactive tab is left out.
    QList<CategoryPanel *> panels;
    for (CategoryPanel *panel : window.findChildren<CategoryPanel *>()) {
        if (panel->isVisibleTo(&window))
            panels.append(panel);
    }
    // findChildren follows the object tree, not the layout, so the order on screen has to come
    // from y. The positions are relative to the parent, which makes them comparable among panels
    // of the same parent.
    std::sort(panels.begin(), panels.end(), [](CategoryPanel *a, CategoryPanel *b) { return a->y() < b->y(); });
    QStringList captions;
    for (CategoryPanel *panel : panels)
        captions.append(panel->caption());
    return captions;
}

// Selects an entry as a user would. setCurrentIndex alone does not emit activated, which Qt keeps
// for user interaction, so it is emitted by hand for the window to react. A text that is not in
// the list gives index -1, which clears the selection.
void choose(QWidget &window, const char *combo, const QString &item)
{
    auto *box = find<QComboBox>(window, combo);
    box->setCurrentIndex(box->findText(item));
    Q_EMIT box->activated(box->currentIndex());
}

// Tells whether the control is hidden by itself or by one of its parents below the window; a
// control on the other tab counts as not shown.
bool shown(QWidget &window, const char *control)
{
    return find<QWidget>(window, control)->isVisibleTo(&window);
}

} // namespace

// Follows one entry through refusal, correction, saving and reloading. The same fixture serves
// both showings, so the second one starts from the file the first one wrote.
TEST(TFParGen, OkChecksThenWritesThenCloses)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    const QString file = QStringLiteral("PROJECTS/P/ParGen.xml");

    // A fault keeps the window open and writes nothing; the corrected entry is saved and the window closes.
    fixture.desktop.answerModal(QStringLiteral("FParGen"), [&](QDialog &window) {
        auto *octet = find<QLineEdit>(window, "E_Ethernet_Eth0_IP1");
        // setText does not consult a validator, so a value that typing could not produce reaches
        // the check behind OK: 256 is one more than an octet can hold.
        octet->setText(QStringLiteral("256"));
        clickButton(window, "Btn_OK");
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(fixture.dir.exists(file));
        octet->setText(QStringLiteral("10"));
        clickButton(window, "Btn_OK");
        EXPECT_FALSE(window.isVisible());
    });
    // One answer for one message: the refusal of 256 uses it up, and the second OK, with 10 in the
    // field, must raise none. The size check below is an ASSERT because the next line indexes the
    // list.
    fixture.desktop.answerMessage(MessageButton::Ok);
    EXPECT_EQ(parGenOf(fixture).showModal(), QDialog::Accepted);
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].textId, 489);

    const QByteArray saved = fixture.dir.read(file);
    // startsWith also pins the layout of the file: the root comes first, without an XML
    // declaration, and the product code is its first element.
    EXPECT_TRUE(saved.startsWith("<Par_Gen><Select_Product_Code>QXH205-IP-B2</Select_Product_Code>")) << saved.data();
    EXPECT_TRUE(saved.contains("<Ethernet_Interfaces_Eth0_IP1>10</Ethernet_Interfaces_Eth0_IP1>"));
    EXPECT_TRUE(saved.contains("<!--SW_VERSION = 1.000-->"));

    // The next showing reads what was saved; Cancel writes nothing.
    fixture.desktop.answerModal(QStringLiteral("FParGen"), [&](QDialog &window) {
        auto *octet = find<QLineEdit>(window, "E_Ethernet_Eth0_IP1");
        EXPECT_EQ(octet->text(), QStringLiteral("10"));
        octet->setText(QStringLiteral("11"));
        clickButton(window, "Btn_Cancel");
    });
    EXPECT_EQ(parGenOf(fixture).showModal(), QDialog::Rejected);
    // The comparison is byte for byte, so neither the 11 typed before Cancel nor a rewrite with
    // different content can slip through.
    EXPECT_EQ(fixture.dir.read(file), saved);
}

// The file breaks off inside its first element, so it is not well-formed. The showing has to end
// as Rejected with one error message, and the broken bytes must still be there afterwards for the
// user to repair.
TEST(TFParGen, ADamagedFileIsNeitherShownNorOverwritten)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    fixture.dir.write(QStringLiteral("PROJECTS/P/ParGen.xml"), "<Par_Gen><Select_Product_Code>QXH205");
    // The callback does nothing, so the Rejected result below does not come from a button the test
    // clicked.
    fixture.desktop.answerModal(QStringLiteral("FParGen"), [](QDialog &) {});
    fixture.desktop.answerMessage(MessageButton::Ok);
    EXPECT_EQ(parGenOf(fixture).showModal(), QDialog::Rejected);
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Error);
    // The path is put in at run time, with the separators of the platform, because the fixture's
    // folder is not known beforehand.
    EXPECT_EQ(fixture.desktop.messages()[0].text,
        QStringLiteral("The general parameters of the project cannot be read: the file %1 is damaged: it is not "
                       "well-formed XML. Repair or remove it, then open the general parameters again.")
            .arg(QDir::toNativeSeparators(fixture.dir.filePath(QStringLiteral("PROJECTS/P/ParGen.xml")))));
    EXPECT_EQ(fixture.dir.read(QStringLiteral("PROJECTS/P/ParGen.xml")), QByteArray("<Par_Gen><Select_Product_Code>QXH205"));
}

// Pins the number of keys a fresh project writes when OK is clicked straight away: 97 for type 205
// and 76 for type 0. A key added to or dropped from either set changes the count and fails here.
TEST(TFParGen, ANewProjectSavedUnchangedHoldsTheModelsKeys)
{
    for (const auto &[type, elements] : {std::pair{205, 97}, {0, 76}}) {
        ProgramFixture fixture(type, QStringLiteral("P"));
        fixture.desktop.answerModal(QStringLiteral("FParGen"), [](QDialog &window) { clickButton(window, "Btn_OK"); });
        EXPECT_EQ(parGenOf(fixture).showModal(), QDialog::Accepted) << type;
        // The extra one is the Par_Gen root, which elementCount counts too: 97 keys make 98
        // elements.
        EXPECT_EQ(elementCount(fixture.dir.read(QStringLiteral("PROJECTS/P/ParGen.xml"))), elements + 1) << type;
    }
}

// Switches between two product codes and looks at both tabs each time. The number in a caption is
// the panel's place among those shown on its tab, so it starts again at 1 on the second tab.
TEST(TFParGen, PanelsFollowTheProductCode)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FParGen"), [](QDialog &window) {
        choose(window, "CB_ProductCode", QStringLiteral("QXH205-IP-L4M-E-VPN-B2"));
        EXPECT_EQ(shownPanels(window),
                  (QStringList{QStringLiteral("1. Select Product Code"), QStringLiteral("2. Ethernet Interfaces"),
                               QStringLiteral("3. HTTP/REST Client"), QStringLiteral("4. NTP (Network Time Protocol)"),
                               QStringLiteral("5. Mobile Internet"), QStringLiteral("6. Virtual Private Network")}));
        EXPECT_TRUE(shown(window, "CB_GSM_GPRS_En_E_SIM"));
        find<QTabBar>(window, "CT_BusSelection")->setCurrentIndex(1);
        EXPECT_EQ(shownPanels(window),
                  (QStringList{QStringLiteral("1. Ethernet Connection"), QStringLiteral("2. BACnet Master")}));
        EXPECT_TRUE(shown(window, "E_BACnet_IP_Master_IP1"));
        EXPECT_FALSE(shown(window, "E_BACnet_MSTP_Master_MAC_Address"));

        // Back to the first tab before the code changes, since shownPanels only sees the active
        // one. The new code drops the Mobile Internet and Virtual Private Network panels, which
        // leaves four with NTP last.
        find<QTabBar>(window, "CT_BusSelection")->setCurrentIndex(0);
        choose(window, "CB_ProductCode", QStringLiteral("QXH205-MSTP-B2"));
        EXPECT_EQ(shownPanels(window).size(), 4);
        EXPECT_EQ(shownPanels(window).last(), QStringLiteral("4. NTP (Network Time Protocol)"));
        find<QTabBar>(window, "CT_BusSelection")->setCurrentIndex(1);
        // The same panel serves both kinds of master: its IP fields give way to the MSTP fields.
        // The y of 9 is measured in the field's parent and pins where the MSTP fields are laid
        // out.
        EXPECT_FALSE(shown(window, "E_BACnet_IP_Master_IP1"));
        EXPECT_TRUE(shown(window, "E_BACnet_MSTP_Master_MAC_Address"));
        EXPECT_EQ(find<QWidget>(window, "CB_BACnet_MSTP_Master_Baudrate")->y(), 9);
    });
    parGenOf(fixture).showModal();
}

// Steps through the rule that links the SIM boxes, the product code and the interface list. The
// clicks toggle, so each step depends on the state the one before it left behind.
TEST(TFParGen, ASimForcesOneInterface)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FParGen"), [](QDialog &window) {
        choose(window, "CB_ProductCode", QStringLiteral("QXH205-IP-L4M-E-B2"));
        choose(window, "CB_Ethernet_Interfaces_Conf", QStringLiteral("Separate Ethernet Interfaces"));
        EXPECT_TRUE(shown(window, "E_Ethernet_Eth1_IP1"));

        // With Ethernet 0 on DHCP the Ethernet 1 block starts 112 px below Ethernet 0's; without, 140.
        find<QCheckBox>(window, "CB_Ethernet_Eth0_Enable_DHCP")->click();
        // The two expected positions, 236 and then 264, differ by 28, which is the 140 - 112 of
        // the comment above: the block moves up when the DHCP box is ticked and back down when it
        // is cleared.
        EXPECT_EQ(find<QWidget>(window, "CB_Ethernet_Eth1_Enable_DHCP")->y(), 208 + 28);
        find<QCheckBox>(window, "CB_Ethernet_Eth0_Enable_DHCP")->click();
        EXPECT_EQ(find<QWidget>(window, "CB_Ethernet_Eth1_Enable_DHCP")->y(), 236 + 28);

        find<QCheckBox>(window, "CB_GSM_GPRS_En_Physical_SIM")->click();
        // The pointer is kept for the rest of the callback and read again after each click, so it
        // shows how the list changes from locked to free.
        auto *configuration = find<QComboBox>(window, "CB_Ethernet_Interfaces_Conf");
        EXPECT_EQ(configuration->currentText(), QStringLiteral("Single Ethernet Interface"));
        EXPECT_FALSE(configuration->isEnabled());
        EXPECT_FALSE(shown(window, "E_Ethernet_Eth1_IP1"));
        EXPECT_FALSE(shown(window, "CB_VPN_Associate_Interface"));

        // The two SIMs exclude each other; clearing both frees the list but keeps the choice.
        find<QCheckBox>(window, "CB_GSM_GPRS_En_E_SIM")->click();
        EXPECT_FALSE(find<QCheckBox>(window, "CB_GSM_GPRS_En_Physical_SIM")->isChecked());
        find<QCheckBox>(window, "CB_GSM_GPRS_En_E_SIM")->click();
        EXPECT_TRUE(configuration->isEnabled());
        EXPECT_EQ(configuration->currentText(), QStringLiteral("Single Ethernet Interface"));

        // A code without a modem never locks the list, whatever the boxes hold.
        find<QCheckBox>(window, "CB_GSM_GPRS_En_Physical_SIM")->click();
        choose(window, "CB_ProductCode", QStringLiteral("QXH205-IP-B2"));
        EXPECT_TRUE(configuration->isEnabled());
    });
    parGenOf(fixture).showModal();
}

// For type 300 the second tab starts with the protocol list alone. Choosing a protocol adds its
// panels, and choosing another replaces them instead of adding to them: the MQTT Broker panel is
// gone once PROFINET Slave is selected.
TEST(TFParGen, TheProgrammableUnitsProtocolChoosesTheFieldPanels)
{
    ProgramFixture fixture(300, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FParGen"), [](QDialog &window) {
        find<QTabBar>(window, "CT_BusSelection")->setCurrentIndex(1);
        EXPECT_EQ(shownPanels(window), QStringList{QStringLiteral("1. Select Protocol")});
        choose(window, "CB_Select_Protocol", QStringLiteral("MQTT Broker"));
        EXPECT_EQ(shownPanels(window), (QStringList{QStringLiteral("1. Select Protocol"), QStringLiteral("2. MQTT Broker")}));
        choose(window, "CB_Select_Protocol", QStringLiteral("PROFINET Slave"));
        EXPECT_EQ(shownPanels(window), (QStringList{QStringLiteral("1. Select Protocol"),
                                                    QStringLiteral("2. Ethernet Connection"), QStringLiteral("3. PROFINET")}));
        // The window keeps its width; the panels take the height and the buttons stay along the bottom.
        window.resize(700, 500);
        EXPECT_EQ(window.width(), 460);
        // The new height may arrive only after events are processed, so the test waits for it
        // before reading positions. A failed ASSERT in here leaves the callback, not the test
        // function around it.
        ASSERT_TRUE(waitUntil([&] { return window.height() == 500; }));
        // The panel area starts at 99 and is 361 high, so it ends at 460 and leaves 40 px of the
        // 500 for the buttons, which start 6 px further down at 466.
        EXPECT_EQ(find<QWidget>(window, "CPG")->geometry(), QRect(0, 99, 460, 361));
        EXPECT_EQ(find<QPushButton>(window, "Btn_OK")->pos(), QPoint(219, 466));
        EXPECT_EQ(find<QPushButton>(window, "Btn_Cancel")->pos(), QPoint(335, 466));
    });
    parGenOf(fixture).showModal();
}

// Types a full address with a dot after the last octet as well. The first three dots each move on
// by one field; the fourth has nowhere to go inside this address and must leave the focus in the
// last octet.
TEST(TFParGen, ADotMovesAlongTheOctetsOfOneAddressAndNeverOutOfIt)
{
    ProgramFixture fixture(103, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FParGen"), [](QDialog &window) {
        find<QTabBar>(window, "CT_BusSelection")->setCurrentIndex(1);
        // Focus and key handling need an active window: without one, QApplication::focusWidget may
        // be null and the check at the end would have nothing to look at.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, EventWaitLimitMs));
        auto *first = find<QLineEdit>(window, "E_ModbusTCPMaster_IP1");
        // A QLineEdit selects its content when it is reached by Tab, so the digits typed next
        // replace what the octet held.
        first->setFocus(Qt::TabFocusReason);
        typeKeys("", "192.168.0.5.");
        EXPECT_EQ(first->text(), QStringLiteral("192"));
        EXPECT_EQ(find<QLineEdit>(window, "E_ModbusTCPMaster_IP2")->text(), QStringLiteral("168"));
        EXPECT_EQ(find<QLineEdit>(window, "E_ModbusTCPMaster_IP3")->text(), QStringLiteral("0"));
        EXPECT_EQ(find<QLineEdit>(window, "E_ModbusTCPMaster_IP4")->text(), QStringLiteral("5"));
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("E_ModbusTCPMaster_IP4"));
    });
    parGenOf(fixture).showModal();
}

TEST(TFParGen, AnAddressTypedOrPastedIntoAnyOctetIsTheAddressSaved)
{
    const struct {
        const char *octet;
        const char *clipboard;
        const char *keys;
        const char *ip;
    } cases[] = {
        {"E_Ethernet_Eth0_IP1", "", "10.0.0.50", "10.0.0.50"},
        {"E_Ethernet_Eth0_IP3", "", "10.0.0.50", "10.0.0.50"},
        {"E_Ethernet_Eth0_IP4", "10.0.0.50", "^", "10.0.0.50"},
        {"E_Ethernet_Eth0_IP3", "", "5", "192.168.5.206"},
    };
    // A new fixture per case, so that each one starts from the values of a fresh project and not
    // from the address saved by the case before.
    for (const auto &c : cases) {
        ProgramFixture fixture(205, QStringLiteral("P"));
        fixture.desktop.answerModal(QStringLiteral("FParGen"), [&](QDialog &window) {
            QApplication::setActiveWindow(&window);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window, EventWaitLimitMs));
            // A mouse click gives the octet the focus the way a user would, before the keys are
            // sent.
            QTest::mouseClick(find<QLineEdit>(window, c.octet), Qt::LeftButton);
            typeKeys(c.clipboard, c.keys);
            clickButton(window, "Btn_OK");
        });
        EXPECT_EQ(parGenOf(fixture).showModal(), QDialog::Accepted) << c.octet << ' ' << c.keys;
        const QByteArray saved = fixture.dir.read(QStringLiteral("PROJECTS/P/ParGen.xml"));
        const QStringList ip = QString::fromLatin1(c.ip).split(u'.');
        const QStringList mask{"255", "255", "255", "0"};
        // k counts from 0 for the lists and the tags count from 1. Matching from ">" to "</" makes
        // the whole value count: without the end, an expected 10 would also accept 100. The mask
        // is checked as well, so digits that ran on from the address into the next row would show
        // up.
        for (int k = 0; k < 4; ++k) {
            const QByteArray number = QByteArray::number(k + 1);
            EXPECT_TRUE(saved.contains("<Ethernet_Interfaces_Eth0_IP" + number + '>' + ip[k].toLatin1() + "</"))
                << c.octet << ' ' << c.keys << ": octet " << k + 1;
            EXPECT_TRUE(saved.contains("<Ethernet_Interfaces_Eth0_SM" + number + '>' + mask[k].toLatin1() + "</"))
                << c.octet << ' ' << c.keys << ": mask octet " << k + 1;
        }
    }
}

// Each case empties or changes part of an address and clicks OK. A row left with some octets
// filled and others empty must be refused by name and leave the file as it was; a row that is
// complete, or empty throughout, must be saved.
TEST(TFParGen, OkRefusesAnAddressLeftPartlyEmptyNamingItsRow)
{
    const QString file = QStringLiteral("PROJECTS/P/ParGen.xml");
    const char *const incomplete = " is incomplete: fill in all four bytes, or leave all four empty";
    // Each case sets either row or address and leaves the other null, and row decides which branch
    // of checks runs. A case that saves has to use the DNS row of Ethernet 0, because that is the
    // key read back at the end.
    const struct {
        int tab;
        const char *octet; // clicked into before the keys
        const char *clipboard;
        const char *keys;
        const char *row; // as the refusal names it; nullptr when OK saves
        const char *address; // the address saved, in the row of the octet
    } cases[] = {
        // Rows whose box is not ticked.
        {0, "E_Ethernet_Eth0_DNS2", "", "\b", "Ethernet Interfaces!! (Ethernet 0) DNS", nullptr},
        {0, "E_Ethernet_Eth0_GAT3", "10.0.", "@", "Ethernet Interfaces!! (Ethernet 0) Gateway", nullptr},
        {1, "E_EthConn_Pri_DNS_IP4", "", "\b", "Ethernet Connection!! Primary DNS", nullptr},
        {1, "E_BACnet_IP_Master_GAT3", "", "\b", "BACnet Master!! Gateway", nullptr},
        // A stray "." after the last octet keeps the octets the user did not type.
        {0, "E_Ethernet_Eth0_DNS4", "", "5.", nullptr, "8.8.8.5"},
        // An address emptied whole is allowed where its box is not ticked.
        {0, "E_Ethernet_Eth0_DNS1", "", "\b\t\b\t\b\t\b", nullptr, "..."},
    };
    for (const auto &c : cases) {
        const std::string what = std::string(c.octet) + " keys \"" + c.keys + '"';
        ProgramFixture fixture(205, QStringLiteral("P"));
        // The first showing saves the defaults unchanged, so that a refusal in the second one has
        // existing bytes to be compared with.
        fixture.desktop.answerModal(QStringLiteral("FParGen"), [](QDialog &window) { clickButton(window, "Btn_OK"); });
        ASSERT_EQ(parGenOf(fixture).showModal(), QDialog::Accepted);
        const QByteArray saved = fixture.dir.read(file);

        QString shown;
        fixture.desktop.answerModal(QStringLiteral("FParGen"), [&](QDialog &window) {
            QApplication::setActiveWindow(&window);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window, EventWaitLimitMs));
            find<QTabBar>(window, "CT_BusSelection")->setCurrentIndex(c.tab);
            QTest::mouseClick(find<QLineEdit>(window, c.octet), Qt::LeftButton);
            typeKeys(c.clipboard, c.keys);
            // The octets are read before OK is clicked, so what the user saw can be compared apart
            // from what was stored. Dropping the last character of the name gives the row:
            // E_Ethernet_Eth0_DNS4 becomes E_Ethernet_Eth0_DNS, to which 1 to 4 are added. Four
            // empty octets join to "...".
            QStringList octets;
            const QString row = QString::fromLatin1(c.octet).chopped(1);
            for (int k = 1; k <= 4; ++k)
                octets.append(find<QLineEdit>(window, (row + QString::number(k)).toLatin1().constData())->text());
            shown = octets.join(u'.');
            clickButton(window, "Btn_OK");
            // A refusal leaves the window open, and Cancel then ends the showing as Rejected.
            // After a save it is already closed and the click is skipped.
            if (window.isVisible())
                clickButton(window, "Btn_Cancel");
        });
        // An answer is queued only where a refusal is expected; the saving cases must raise no
        // message at all.
        if (c.row)
            fixture.desktop.answerMessage(MessageButton::Ok);
        const int result = parGenOf(fixture).showModal();
        if (c.row) {
            EXPECT_EQ(result, QDialog::Rejected) << what;
            ASSERT_EQ(fixture.desktop.messages().size(), 1) << what;
            EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Error) << what;
            EXPECT_EQ(fixture.desktop.messages()[0].text,
                      QStringLiteral("Error ") + QString::fromLatin1(c.row) + QString::fromLatin1(incomplete))
                << what;
            EXPECT_EQ(fixture.dir.read(file), saved) << what;
        } else {
            EXPECT_EQ(result, QDialog::Accepted) << what;
            EXPECT_TRUE(fixture.desktop.messages().isEmpty()) << what;
            EXPECT_EQ(shown, QString::fromLatin1(c.address)) << what;
            // Reading the file back through readParGen compares the stored values by key, empty
            // ones included, without depending on how an empty element is written.
            ParGenValues values;
            ASSERT_EQ(readParGen(fixture.dir.filePath(file), values, 205, state().Settings), XmlRead::Loaded);
            QStringList octets;
            for (int k = 1; k <= 4; ++k)
                octets.append(values.value(QStringLiteral("Ethernet_Interfaces_Eth0_DNS%1").arg(k)));
            EXPECT_EQ(octets.join(u'.'), QString::fromLatin1(c.address)) << what;
        }
    }
}

// Uses real key presses instead of the choose helper, so the combo box itself has to report the
// change. The focus must stay on the list while the panels are laid out anew, or the second Down
// would go elsewhere.
TEST(TFParGen, TheProductCodeStepsWithTheKeyboard)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FParGen"), [](QDialog &window) {
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, EventWaitLimitMs));
        auto *codes = find<QComboBox>(window, "CB_ProductCode");
        ASSERT_EQ(QApplication::focusWidget(), codes);
        // Each step lays the panels out for the code: the second one adds the modem's panel.
        const QStringList panels = shownPanels(window);
        for (const char *code : {"QXH205-IP-L4M-B2", "QXH205-IP-L4M-E-B2"}) {
            QTest::keyClick(codes, Qt::Key_Down);
            EXPECT_EQ(codes->currentText(), QString::fromLatin1(code));
            EXPECT_EQ(QApplication::focusWidget(), codes) << code;
        }
        // The panels were listed before the first key press, so this compares the last code with
        // the one the window opened with.
        EXPECT_GT(shownPanels(window).size(), panels.size());
        QTest::keyClick(codes, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("CP_Ethernet_Interfaces_Header"));
        clickButton(window, "Btn_Cancel");
    });
    parGenOf(fixture).showModal();
}

// Lower case applies to keys as they are typed, not to text that comes from the file: PLANT7 is
// loaded and saved as it stands, while Hall2 becomes hall2. The file holds a single key, and OK
// still accepts the window.
TEST(TFParGen, OnlyTypedLettersTurnLowerCase)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    fixture.dir.write(QStringLiteral("PROJECTS/P/ParGen.xml"),
        "<Par_Gen><BACnet_Master_IP_Device_Name>PLANT7</BACnet_Master_IP_Device_Name></Par_Gen>");
    fixture.desktop.answerModal(QStringLiteral("FParGen"), [](QDialog &window) {
        find<QTabBar>(window, "CT_BusSelection")->setCurrentIndex(1);
        auto *name = find<QLineEdit>(window, "E_BACnet_IP_Master_Device_Name");
        EXPECT_EQ(name->text(), QStringLiteral("PLANT7"));
        // Position 6 is the end of the six characters of PLANT7, so the typed text is appended.
        name->setCursorPosition(6);
        QTest::keyClicks(name, QStringLiteral("Hall2"));
        EXPECT_EQ(name->text(), QStringLiteral("PLANT7hall2"));
        // The name takes 15 characters at most, typed letters included.
        QTest::keyClicks(name, QStringLiteral("ABCDEFG"));
        EXPECT_EQ(name->text(), QStringLiteral("PLANT7hall2abcd"));
        clickButton(window, "Btn_OK");
    });
    EXPECT_EQ(parGenOf(fixture).showModal(), QDialog::Accepted);
    EXPECT_TRUE(fixture.dir.read(QStringLiteral("PROJECTS/P/ParGen.xml"))
                    .contains("<BACnet_Master_IP_Device_Name>PLANT7hall2abcd</BACnet_Master_IP_Device_Name>"));
}

// Sends keys one at a time, so each character is accepted or refused by what the text would
// become. In an octet, 2a56 loses the letter and stops at 25, because 256 is too large; in a port,
// 65536 stops at 6553 for the same reason.
TEST(TFParGen, OctetsAndPortsTakeOnlyWhatTheyCanHold)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FParGen"), [](QDialog &window) {
        find<QTabBar>(window, "CT_BusSelection")->setCurrentIndex(1);
        const struct {
            const char *field;
            const char *typed;
            const char *stays;
        } cases[] = {
            {"E_BACnet_IP_Master_IP1", "1x9z2", "192"},
            {"E_BACnet_IP_Master_SM4", "2a56", "25"},
            {"E_BACnet_IP_Master_Port", "47a8O08", "47808"},
            {"E_BACnet_IP_Master_Port", "65536", "6553"},
        };
        for (const auto &c : cases) {
            auto *edit = find<QLineEdit>(window, c.field);
            ASSERT_TRUE(edit->isVisibleTo(&window)) << c.field;
            // Without clearing, the typed digits would mix with the default value already in the
            // field.
            edit->clear();
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.stays)) << c.field << ' ' << c.typed;
        }
    });
    parGenOf(fixture).showModal();
}

// In a QDialog, Enter can click a default button from within an edit. The test checks that no
// button is the default and then presses Enter to see that nothing happens.
TEST(TFParGen, EnterInAnEditClicksNoButton)
{
    for (const int type : {0, 300}) {
        ProgramFixture fixture(type, QStringLiteral("P"));
        fixture.desktop.answerModal(QStringLiteral("FParGen"), [type](QDialog &window) {
            QApplication::setActiveWindow(&window);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window, EventWaitLimitMs));
            for (QPushButton *button : window.findChildren<QPushButton *>())
                EXPECT_FALSE(button->isDefault()) << type << ' ' << button->objectName().toStdString();
            // The window opens ready for typing in its first field, so that no key press clicks a button.
            EXPECT_EQ(window.focusWidget()->objectName(), QStringLiteral("CB_ProductCode")) << type;
            auto *edit = find<QLineEdit>(window, "E_Ethernet_Eth0_IP1");
            edit->setFocus();
            // A certificate dialog opened by Enter would be an unanswered file dialog and fail the test.
            QTest::keyClick(edit, Qt::Key_Return);
            EXPECT_TRUE(window.isVisible()) << type;
            clickButton(window, "Btn_Cancel");
        });
        // Rejected comes from the Cancel click alone, and the empty message list shows that Enter
        // did not set off the checks of OK.
        EXPECT_EQ(parGenOf(fixture).showModal(), QDialog::Rejected) << type;
        EXPECT_TRUE(fixture.desktop.messages().isEmpty()) << type;
    }
}

// Covers the buttons that fill a field from elsewhere: the certificate choosers and the key
// generator. Each click opens its dialog at once, so the file, folder or program answer is queued
// just before it.
TEST(TFParGen, EntryAidsFillTheirFields)
{
    ProgramFixture fixture(300, QStringLiteral("P"));
    fixture.dir.write(QStringLiteral("PROJECTS/P/Certificates/own.pem"), "own");
    fixture.dir.write(QStringLiteral("elsewhere/ca.pem"), "ca");
    // An empty file is enough as the key tool, because the run itself is answered by answerProgram
    // below.
    fixture.dir.write(QStringLiteral("SSH_Keygen/ssh-keygen"), {});
    fixture.desktop.answerModal(QStringLiteral("FParGen"), [&](QDialog &window) {
        find<QTabBar>(window, "CT_BusSelection")->setCurrentIndex(1);
        choose(window, "CB_Select_Protocol", QStringLiteral("MQTT Broker"));

        // The project's own copy is taken as it is; a file from elsewhere is copied in.
        fixture.desktop.answerOpenFile(fixture.projectFile(QStringLiteral("Certificates/own.pem")));
        clickButton(window, "Btn_MQTT_Broker2_Client_Cert");
        // The field holds the bare file name, not the path, in both cases; the copy in the
        // project's Certificates folder is what the name refers to.
        EXPECT_EQ(find<QLineEdit>(window, "E_MQTT_Broker2_Client_Cert")->text(), QStringLiteral("own.pem"));
        fixture.desktop.answerOpenFile(fixture.dir.filePath(QStringLiteral("elsewhere/ca.pem")));
        clickButton(window, "Btn_MQTT_Broker2_CA_Cert");
        EXPECT_EQ(find<QLineEdit>(window, "E_MQTT_Broker2_CA_Cert")->text(), QStringLiteral("ca.pem"));
        EXPECT_EQ(fixture.dir.read(QStringLiteral("PROJECTS/P/Certificates/ca.pem")), QByteArray("ca"));

        // The key tool's public key fills the script container's field.
        find<QTabBar>(window, "CT_BusSelection")->setCurrentIndex(0);
        const QString keys = fixture.dir.filePath(QStringLiteral("keys"));
        QDir().mkpath(keys);
        fixture.desktop.answerFolder(keys);
        // Takes the place of the key tool's run: it reports 0 and writes the public key into the
        // chosen folder, where the window picks it up. The text reaches the field with its final
        // line break.
        fixture.desktop.answerProgram(0, [keys] {
            QFile publicKey(QDir(keys).filePath(QStringLiteral("id_rsa.pub")));
            ASSERT_TRUE(publicKey.open(QIODevice::WriteOnly));
            publicKey.write("ssh-ed25519 AAAA sandbox\n");
        });
        clickButton(window, "Btn_SandBox_Generate_Keys");
        EXPECT_EQ(find<QPlainTextEdit>(window, "RE_SandBox_Public_Key")->toPlainText(),
                  QStringLiteral("ssh-ed25519 AAAA sandbox\n"));
    });
    parGenOf(fixture).showModal();
    EXPECT_TRUE(fixture.desktop.messages().isEmpty());
}

TEST(TFParGen, TabEndsAPanelBeforeTheNext)
{
    // Tab from one control lands in the next of the same panel, and the last of a panel leads to the next panel's
    // header; a product code chosen while the window is shown moves the panels and Tab follows them.
    struct Step {
        int type;
        const char *code;  // chosen after the window opened; none for ""
        int tab;
        const char *from;
        const char *to;
    };
    const Step steps[] = {
        {205, "QXH205-IP-L4M-E-B2", 0, "CB_ProductCode", "CP_Ethernet_Interfaces_Header"},
        {205, "QXH205-IP-L4M-E-B2", 0, "E_Ethernet_Eth0_IP2", "E_Ethernet_Eth0_IP3"},
        {205, "QXH205-IP-L4M-E-B2", 0, "E_NTP_Server_URL", "CP_GSM_GPRS_Header"},
        {205, "QXH205-IP-L4M-E-B2", 0, "E_GSM_GPRS_PIN", "E_GSM_GPRS_APN"},
        {205, "QXH205-IP-B2", 1, "E_BACnet_IP_Master_Device_Name", "E_BACnet_IP_Master_Device_Identifier"},
        {205, "QXH205-IP-B2", 1, "E_EthConn_Sec_DNS_IP4", "CP_BACnet_Master_Header"},
        {103, "", 1, "E_ModbusTCPMaster_GAT4", "E_ModbusTCPMaster_TimeOut"},
        {103, "", 1, "E_EthConn_Device_Name", "CB_EthConn_En_DHCP_Cable"},
    };
    // Each step gets a window of its own, so the Tab order left by one product code cannot
    // influence the next step.
    for (const Step &step : steps) {
        ProgramFixture fixture(step.type, QStringLiteral("P"));
        fixture.desktop.answerModal(QStringLiteral("FParGen"), [&step](QDialog &window) {
            QApplication::setActiveWindow(&window);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            if (*step.code)
                choose(window, "CB_ProductCode", QString::fromLatin1(step.code));
            // The code comes first, as it moves the panels, then the tab, and the focus last: a
            // control on a hidden tab could not take it.
            find<QTabBar>(window, "CT_BusSelection")->setCurrentIndex(step.tab);
            auto *from = find<QWidget>(window, step.from);
            from->setFocus(Qt::TabFocusReason);
            QTest::keyClick(from, Qt::Key_Tab);
            // If Tab leaves no control focused, the name is compared as an empty string, which
            // fails the step with its details instead of dereferencing null.
            EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                      QString::fromLatin1(step.to))
                << step.type << ' ' << step.code << ' ' << step.from;
        });
        parGenOf(fixture).showModal();
    }
}
