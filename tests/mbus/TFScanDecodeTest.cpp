/*
 * Drives the M-Bus scan window through its own controls against a fake converter and checks what
 * the user sees, what the converter receives and what is saved. A test aims the address fields at
 * a scripted converter, presses a button and then polls with waitUntil, because the scan goes on
 * after the click returns. Message boxes and modal dialogs are different: their answers have to be
 * queued before the click that brings them up. The fixture shares one window and one program state
 * between its helpers, and the clocks given to the window decide how fast its waits for a reply
 * run out. Wired scans are ended by the converter script itself, the wireless one by the stop
 * button.
 */
#include "mbus/TFScanDecode.h"

#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "common/ListGrid.h"
#include "common/ProgramState.h"
#include "mbus/MBusScanTelegrams.h"
#include "support/FakeMBusConverter.h"
#include "support/FileSizeLimit.h"
#include "support/MBusTestFrames.h"
#include "support/ProgramFixture.h"
#include "support/SettledScanClock.h"
#include "support/TypingKeys.h"
#include "support/Wait.h"

namespace {

// The request by which a scan leaves the analyzer mode. Tests compare it with the last request
// received to see that a closed scan still tidied up at the converter.
const QByteArray kDisable = "Brivex_Disable_Analyzer_Mode";

// Recognises the five-byte short frame that asks a meter for its data. The mask 0xDF clears bit
// 0x20, the frame count bit that may differ between requests, so control bytes 0x5B and 0x7B both
// match. The address is compared as quint8 because a plain char may be negative above 127.
bool isReqUd2To(const QByteArray &request, int address)
{
    return request.size() == 5 && request[0] == 0x10 && (request[1] & 0xDF) == 0x5B && quint8(request[2]) == address;
}

// Meter 5 answers with one volume record: 0x11223344 in litres.
QByteArray meterFiveAnswer()
{
    // Multi-byte fields go out low byte first: 78 56 34 12 is identification number 12345678, and
    // 44 33 22 11 is 0x11223344. The expectations about the tree below depend on these bytes.
    const MBusBytes frame = mbusLongFrame(5, {0x78, 0x56, 0x34, 0x12}, 0x0442, 7, {0x04, 0x13, 0x44, 0x33, 0x22, 0x11});
    // The constructor copies the bytes, so the result stays valid after the local frame is gone.
    return QByteArray(reinterpret_cast<const char *>(frame.data()), qsizetype(frame.size()));
}

// Gives an empty array for a file that cannot be opened, so a missing file and an empty one look
// the same to the caller.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The OMS example of a mode-5 telegram of meter ELS 12345678 (E 5, L 12, S 19: 0x1593), version 0x33, device 3,
// as a Telit module relays it: two bytes more, the last the signal, 0x50 being -82 dBm. Its key, and the register
// of the module that takes the key's last byte.
QByteArray mode5FromTelit()
{
    // The first byte, 0x2E, is the length 46 and counts the bytes after itself, 47 in all. The two
    // bytes appended by the module lie outside that count.
    return QByteArray::fromHex("2E4493157856341233037A2A0020255923C95AAA26D1B2E7493B013EC4A6F6D3529B520EDFF0EA6DEFC99D"
                               "6D69EBF3")
        + QByteArray::fromHex("0050");
}
// Sixteen bytes as hexadecimal text, as typed in the key dialog. The last, 0x11, is decimal 17,
// the number found again in kLastKeyRegister and in the saved wMBus_Key_15.
const QString kMode5Key = QStringLiteral("0102030405060708090A0B0C0D0E0F11");
const QByteArray kLastKeyRegister = "ATS485=17\r";

// The settled clock whose time stands still while it is held: a wait for a reply that does not come never ends.
class HeldScanClock : public SettledScanClock {
public:
    // The flag is shared because the clock itself is moved into the window: the test keeps its own
    // pointer and can let time run again later.
    explicit HeldScanClock(std::shared_ptr<std::atomic<bool>> held) : m_held(std::move(held)) { }
    quint32 tickCount() override
    {
        // While held, the last stored tick is returned unchanged. If the clock is held from the
        // start, that is the initial 0.
        if (!m_held->load())
            m_last.store(SettledScanClock::tickCount());
        return m_last.load();
    }

private:
    std::shared_ptr<std::atomic<bool>> m_held;
    // Atomic like the flag, so that ticks may be read on another thread than the one that holds or
    // releases the clock.
    std::atomic<quint32> m_last {0};
};

// The scan window of a type-400 project with the settled clock, aimed at the fake converter.
class ScanWindow : public ::testing::Test {
protected:
    // The window is shown at once because the tests rely on isVisible(), which is false for the
    // children of a hidden window. The file name is set first, so that saving goes into the
    // project of the fixture.
    ScanWindow()
    {
        m_window.FileName_MBus = m_program.projectFile(QStringLiteral("M_Bus.xml"));
        m_window.show();
    }
    // Hiding ends a scan or a cycle that a test left running, before the members are destroyed.
    ~ScanWindow() override { m_window.hide(); }

    // Finds a control by its object name. A wrong name is reported with the name itself, since
    // callers use the returned pointer directly.
    template<typename Control> Control *control(const char *name)
    {
        auto *found = m_window.findChild<Control *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void aimAt(const FakeMBusConverter &converter)
    {
        // The four address fields take one octet each, so the dotted address has to split into
        // exactly four parts.
        const QStringList parts = converter.address().split(u'.');
        static const char *const names[] = {"E_IP1", "E_IP2", "E_IP3", "E_IP4"};
        for (int part = 0; part < 4; ++part)
            control<QLineEdit>(names[part])->setText(parts[part]);
    }
    // The new-scan button belongs to the result view and is hidden while a scan runs, so its
    // appearance marks the end of the scan as the user sees it.
    bool waitForResults()
    {
        return waitUntil([this] { return control<QPushButton>("Btn_New_Scan")->isVisible(); });
    }
    // The window follows a scan by a timer of its own; while it is stopped, no result view and no next scan come.
    bool followsAScan()
    {
        return control<QTimer>("T_InScan")->isActive();
    }
    // Reads the progress list from top to bottom, one string per address asked, with the tab
    // between address and outcome kept.
    QStringList progressLines()
    {
        QStringList lines;
        auto *list = control<QListWidget>("LB_Progress");
        for (int row = 0; row < list->count(); ++row)
            lines.append(list->item(row)->text());
        return lines;
    }
    // A primary scan in which meter 5 answers, stopped once address 7 has been asked.
    void scanMeterFive(FakeMBusConverter &converter)
    {
        // The converter must run the meterFive() script, as that is what stops the scan. The
        // ASSERT below leaves only this helper, not the test that called it.
        aimAt(converter);
        clickButton(m_window, "Btn_Start_Scan");
        ASSERT_TRUE(waitForResults());
    }
    FakeMBusConverter::Script meterFive()
    {
        // Stop_Scan is called from inside the script when address 7 is asked, which ends the scan
        // at a known address without a wait in the test. An empty reply list means silence, shown
        // as [NOT FOUND]. The script holds the fixture's this pointer, so the converter has to be
        // a local of the test and go before the window does.
        return analyzerConverter([this](const QByteArray &request) -> std::vector<QByteArray> {
            if (isReqUd2To(request, 5))
                return {meterFiveAnswer()};
            if (isReqUd2To(request, 7))
                m_window.engine().Stop_Scan();
            return {};
        });
    }

    // Declared before the window so that the program state exists when the window is built and is
    // still there when it is destroyed.
    ProgramFixture m_program {400, QStringLiteral("Plant")};
    TFScanDecode m_window {nullptr, std::make_unique<SettledScanClock>()};
};

} // namespace

TEST_F(ScanWindow, PrimaryScanShowsItsProgressThenTheMeterAndItsRecord)
{
    FakeMBusConverter converter(meterFive());
    aimAt(converter);
    clickButton(m_window, "Btn_Start_Scan");
    // The progress view is checked straight after the click, before any waiting could let the scan
    // reach its end.
    EXPECT_TRUE(control<QPushButton>("Btn_Stop_Scan")->isVisible());
    EXPECT_TRUE(control<QListWidget>("LB_Progress")->isVisible());
    EXPECT_EQ(control<QLabel>("L_Scan_State")->text(), QStringLiteral("Scan in Progress..."));
    ASSERT_TRUE(waitForResults());

    // The meter that answered has nothing after the tab. Address 7 still gets its line, because
    // the stop takes effect after the request in progress.
    EXPECT_EQ(progressLines(),
        (QStringList {"ID = 0\t[NOT FOUND]", "ID = 1\t[NOT FOUND]", "ID = 2\t[NOT FOUND]", "ID = 3\t[NOT FOUND]",
            "ID = 4\t[NOT FOUND]", "ID = 5\t", "ID = 6\t[NOT FOUND]", "ID = 7\t[NOT FOUND]"}));
    EXPECT_EQ(control<QLabel>("L_Scan_State")->text(), QStringLiteral("Number of Slaves"));
    EXPECT_EQ(control<QLabel>("L_Num_Slaves")->text(), QStringLiteral("1"));
    // The button appears only for a device that takes Modbus registers. With device code 0 another
    // test finds it visible.
    EXPECT_FALSE(control<QPushButton>("Btn_Save_Node_Conf")->isVisible()) << "device code 22";

    auto *tree = control<QTreeWidget>("TV_Slaves");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *slave = tree->topLevelItem(0);
    // Manufacturer 0x0442: letters 1, 2, 2 of five bits each.
    EXPECT_EQ(slave->text(0),
        QStringLiteral("Primary Address = 5 - Secondary Address = 12345678 - "
                       "Manufacturer = ABB(1090) - Version = 1 - Type = 7"));
    EXPECT_EQ(slave->checkState(0), Qt::Checked);
    ASSERT_EQ(slave->childCount(), 1);
    QTreeWidgetItem *record = slave->child(0);
    // 0x11223344 is 287454020. VIF 0x13 counts in thousandths of a cubic metre, so the value is
    // shown as 287454.02 m3.
    EXPECT_EQ(record->text(0), QStringLiteral("Value = 287454.02 - Type = Volume m3 (U0S0T0)"));
    ASSERT_EQ(record->childCount(), 12);
    EXPECT_EQ(record->child(8)->text(0), QStringLiteral("VIF = $13"));
    // The data bytes are shown in the order received, low byte first, and so read reversed against
    // 0x11223344.
    EXPECT_EQ(record->child(11)->text(0), QStringLiteral("DATA = $44332211"));
    EXPECT_TRUE(m_program.desktop.messages().isEmpty());

    clickButton(m_window, "Btn_New_Scan");
    EXPECT_TRUE(control<QPushButton>("Btn_Start_Scan")->isVisible());
    // Going back to the options also drops the meters found, so the next scan starts from an empty
    // list.
    EXPECT_TRUE(m_window.engine().MBus_Slave_List.empty());
}

TEST_F(ScanWindow, AResetByteOutsideAByteStartsNoScan)
{
    FakeMBusConverter converter(meterFive());
    aimAt(converter);
    control<QCheckBox>("ChB_App_Reset")->setChecked(true);
    // 300 does not fit in one byte, whose largest value is 255.
    control<QLineEdit>("E_Reset_Byte")->setText(QStringLiteral("300"));
    // Queued before the click, because the message is asked and answered inside the click handler.
    // Its record is already there when the click returns.
    m_program.desktop.answerMessage(MessageButton::Ok);
    clickButton(m_window, "Btn_Start_Scan");
    ASSERT_EQ(m_program.desktop.messages().size(), 1);
    EXPECT_EQ(m_program.desktop.messages()[0].textId, 3643);
    EXPECT_FALSE(m_window.engine().inScan());
    EXPECT_TRUE(control<QPushButton>("Btn_Start_Scan")->isVisible());
    EXPECT_FALSE(followsAScan());
    // The check comes before the converter is contacted, so not even the command to enter the
    // analyzer mode was sent.
    EXPECT_TRUE(converter.requests().empty());
}

TEST_F(ScanWindow, AnAddressThatCannotBeReachedStartsNoScanAndSaysWhy)
{
    // 256 is no part of an IPv4 address: the converter's channel cannot be opened, for the wired and the wireless
    // scan alike, and the window stays on its options rather than showing an empty result.
    control<QLineEdit>("E_IP1")->setText(QStringLiteral("256"));
    m_program.desktop.answerMessage(MessageButton::Ok);
    clickButton(m_window, "Btn_Start_Scan");
    ASSERT_EQ(m_program.desktop.messages().size(), 1);
    EXPECT_EQ(m_program.desktop.messages()[0].kind, MessageKind::Error);
    EXPECT_TRUE(m_program.desktop.messages()[0].text.startsWith(QStringLiteral("Error!! The scan cannot start: ")));
    EXPECT_TRUE(m_program.desktop.messages()[0].text.contains(QStringLiteral("256."))) << "names the address";
    EXPECT_FALSE(m_window.engine().inScan());
    EXPECT_TRUE(control<QPushButton>("Btn_Start_Scan")->isVisible());
    EXPECT_FALSE(followsAScan()) << "no result view follows";

    // Form_Type takes effect when the window is shown, hence the hide and show. Index 1 of the
    // method box then selects the wireless scan.
    m_window.Form_Type = 1;
    m_window.hide();
    m_window.show();
    control<QComboBox>("CB_Scan_Method")->setCurrentIndex(1);
    // Typed again, because showing the window may fill the address fields anew from the general
    // parameters.
    control<QLineEdit>("E_IP1")->setText(QStringLiteral("256"));
    control<QLineEdit>("E_Port")->setText(QStringLiteral("50000"));
    m_program.desktop.answerMessage(MessageButton::Ok);
    clickButton(m_window, "Btn_Start_Scan");
    // The desktop keeps its messages for the whole test, so the second refusal is the entry at
    // index 1.
    ASSERT_EQ(m_program.desktop.messages().size(), 2);
    EXPECT_EQ(m_program.desktop.messages()[1].kind, MessageKind::Error);
    EXPECT_FALSE(m_window.engine().inScan());
    EXPECT_TRUE(control<QPushButton>("Btn_Start_Scan")->isVisible());
}

TEST_F(ScanWindow, AnAddressWithOctetsLeftEmptyStartsNoScanAndSaysSo)
{
    FakeMBusConverter converter(meterFive());
    aimAt(converter);
    // Cleared after aimAt has filled all four fields, so that the empty octet is the one thing
    // wrong with the address.
    control<QLineEdit>("E_IP3")->clear();
    m_program.desktop.answerMessage(MessageButton::Ok);
    clickButton(m_window, "Btn_Start_Scan");
    ASSERT_EQ(m_program.desktop.messages().size(), 1);
    EXPECT_EQ(m_program.desktop.messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(m_program.desktop.messages()[0].text,
              QStringLiteral("Error!! The IP Address is incomplete: fill in all four bytes"));
    EXPECT_FALSE(m_window.engine().inScan());
    EXPECT_TRUE(control<QPushButton>("Btn_Start_Scan")->isVisible());
    EXPECT_TRUE(converter.requests().empty());
}

TEST_F(ScanWindow, TheConverterAddressIsTypedAsInEveryWindow)
{
    m_window.activateWindow();
    // Key events need a window with the keyboard focus, so the test waits until this one is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window, EventWaitLimitMs));
    const auto address = [this] {
        QStringList octets;
        for (const char *name : {"E_IP1", "E_IP2", "E_IP3", "E_IP4"})
            octets.append(control<QLineEdit>(name)->text());
        return octets.join(u'.');
    };
    // A click selects the octet, which takes an octet and no more.
    QTest::mouseClick(control<QLineEdit>("E_IP3"), Qt::LeftButton);
    // Five digits are typed, but the field keeps 192. The remaining 1 and 0 are dropped and do not
    // move on into the last octet.
    typeKeys("", "19210");
    EXPECT_EQ(address(), QStringLiteral("192.168.192.205"));
    // A whole address typed from any octet is the address.
    QTest::mouseClick(control<QLineEdit>("E_IP2"), Qt::LeftButton);
    // The dots carry the typing across the fields: begun in the second field, the text still
    // replaces the first octet too.
    typeKeys("", "10.0.0.50");
    EXPECT_EQ(address(), QStringLiteral("10.0.0.50"));
    QTest::mouseClick(control<QLineEdit>("E_IP4"), Qt::LeftButton);
    typeKeys("192.168.2.7", "^");
    EXPECT_EQ(address(), QStringLiteral("192.168.2.7"));
    auto *reset = control<QLineEdit>("E_Reset_Byte");
    // The reset byte is a plain number field, so the dot is dropped and the digits around it join
    // to 12.
    QTest::keyClicks(reset, QStringLiteral("1.2"));
    EXPECT_EQ(reset->text(), QStringLiteral("12"));
}

TEST_F(ScanWindow, SavingOverAnExistingFileCancelsReplacesOrAppends)
{
    FakeMBusConverter converter(meterFive());
    scanMeterFive(converter);
    const QString path = m_window.FileName_MBus;

    // No file yet: written without a question.
    m_program.desktop.answerMessage(MessageButton::Ok);
    clickButton(m_window, "Btn_Save_Conf");
    // Kept as the reference for the replacing case below, which must give the same bytes again.
    const QByteArray fresh = readFile(path);
    ASSERT_EQ(fresh.count("<Nodo"), 1);
    ASSERT_EQ(m_program.desktop.messages().last().textId, 3630);

    const QByteArray other = "<M-Bus_Network/>\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(other);
    }
    // One answer is enough here: after Cancel no message about saving follows, so the question
    // itself is the last message.
    m_program.desktop.answerMessage(MessageButton::Cancel);
    clickButton(m_window, "Btn_Save_Conf");
    EXPECT_EQ(readFile(path), other);
    EXPECT_EQ(m_program.desktop.messages().last().textId, 3637);

    // Answers are used in the order queued: No to the question replaces the file, Ok closes the
    // notice that it was saved.
    m_program.desktop.answerMessage(MessageButton::No);
    m_program.desktop.answerMessage(MessageButton::Ok);
    clickButton(m_window, "Btn_Save_Conf");
    EXPECT_EQ(readFile(path), fresh);

    // Yes adds to the file, which already holds this meter from the step before. The same meter is
    // written a second time and not merged, so the count goes from 1 to 2.
    m_program.desktop.answerMessage(MessageButton::Yes);
    m_program.desktop.answerMessage(MessageButton::Ok);
    clickButton(m_window, "Btn_Save_Conf");
    EXPECT_EQ(readFile(path).count("<Nodo"), 2);
    EXPECT_EQ(m_program.desktop.messages().last().textId, 3630);
}

TEST_F(ScanWindow, AFileThatCannotBeAppendedToOrASaveThatFailsIsToldAndTheFileStays)
{
    FakeMBusConverter converter(meterFive());
    scanMeterFive(converter);
    const QString path = m_window.FileName_MBus;
    // The messages show the path with the separators of the platform, so the expected texts are
    // built from the same form.
    const QString shownPath = QDir::toNativeSeparators(path);
    struct Case {
        const char *what;
        QByteArray file;
        MessageButton answer; // Yes adds to the file, No replaces it
        bool full; // no file may grow past the old one's size
        int textId;
        QString text;
    };
    // Three cases refuse to append to a file with unusable content (3646) and one fails while
    // replacing it (3645). In the second, the byte 0xE9 would open a three-byte UTF-8 sequence,
    // but a quotation mark follows it. In the third, the XML is well-formed but the node has no
    // Descrizione.
    const Case cases[] = {
        {"adding to a file that is not well-formed", "<M-Bus_Network><Nodo Descrizione=\"m\">", MessageButton::Yes,
            false, 3646,
            shownPath
                + " could not be read as an M-Bus network (it is not well-formed XML), so the meters were not added to "
                  "it. The file stays as it was."},
        {"adding to a file whose bytes are not UTF-8", "<M-Bus_Network><Nodo Descrizione=\"\xE9\"/></M-Bus_Network>",
            MessageButton::Yes, false, 3646,
            shownPath
                + " could not be read as an M-Bus network (its bytes are not valid UTF-8 text), so the meters were "
                  "not added to it. The file stays as it was."},
        {"adding to a file that the editor refuses", "<M-Bus_Network><Nodo ID_Primary=\"1\"/></M-Bus_Network>",
            MessageButton::Yes, false, 3646,
            shownPath
                + " could not be read as an M-Bus network (a node or variable has no usable Descrizione attribute), "
                  "so the meters were not added to it. The file stays as it was."},
        {"replacing a file on a full disk", "<M-Bus_Network/>\n", MessageButton::No, true, 3645,
            "The M-Bus network could not be saved in " + shownPath
                + ". The file stays as it was. The new file could not be written whole: the disk is full, or the file "
                  "is larger than the system allows."},
    };
    for (const Case &c : cases) {
        {
            // The inner block closes the file, so its content is on disk before the window looks
            // at it. Writing it anew makes each case independent of the one before.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.file);
        }
        // Messages add up over the cases, so the two expected here, the question and the error,
        // are counted from this point.
        const qsizetype before = m_program.desktop.messages().size();
        m_program.desktop.answerMessage(c.answer);
        m_program.desktop.answerMessage(MessageButton::Ok);
        {
            // The limit lasts only for this block and is gone before the next case writes its
            // file. It equals the old file's size, 17 bytes for the last case, which a network
            // with a meter in it exceeds.
            std::optional<FileSizeLimit> full;
            if (c.full)
                full.emplace(c.file.size());
            clickButton(m_window, "Btn_Save_Conf");
        }
        // Compared byte for byte: a failed save must not leave a shortened or half-written file in
        // place of the old one.
        EXPECT_EQ(readFile(path), c.file) << c.what;
        ASSERT_EQ(m_program.desktop.messages().size(), before + 2) << c.what;
        const MessageRequest told = m_program.desktop.messages().last();
        EXPECT_EQ(told.textId, c.textId) << c.what;
        EXPECT_EQ(told.kind, MessageKind::Error) << c.what;
        EXPECT_EQ(told.text, c.text) << c.what;
    }
}

TEST_F(ScanWindow, AnUncheckedRecordIsSavedDisabled)
{
    FakeMBusConverter converter(meterFive());
    scanMeterFive(converter);
    control<QTreeWidget>("TV_Slaves")->topLevelItem(0)->child(0)->setCheckState(0, Qt::Unchecked);
    m_program.desktop.answerMessage(MessageButton::Ok);
    clickButton(m_window, "Btn_Save_Conf");
    // Saving carries the tree's check marks over into the engine's list, and the flags are read
    // from there, not from the file. The node stays enabled although its only record is switched
    // off.
    const std::vector<std::unique_ptr<TSlave_MBus>> &slaves = m_window.engine().MBus_Slave_List;
    EXPECT_TRUE(slaves[0]->Node_Checked);
    EXPECT_FALSE(slaves[0]->List_Var[0].Node_Checked);
}

TEST_F(ScanWindow, ClosingDuringAScanStillLeavesTheAnalyzerMode)
{
    // Declared before the converter, whose script refers to it, so that it outlives the script.
    std::atomic<bool> asked {false};
    FakeMBusConverter converter(analyzerConverter([&asked](const QByteArray &request) -> std::vector<QByteArray> {
        if (isReqUd2To(request, 1))
            asked.store(true);
        return {};
    }));
    aimAt(converter);
    clickButton(m_window, "Btn_Start_Scan");
    // Once address 1 is asked the scan is well under way, so the window is closed in the middle of
    // it. It also means the request list is not empty when back() is used below.
    ASSERT_TRUE(waitUntil([&asked] { return asked.load(); }));
    m_window.reject();
    // The disabling command has to be the last request: nothing more may be asked of the meters
    // after it.
    ASSERT_TRUE(waitUntil([&converter] { return converter.requests().back() == kDisable; }));
    EXPECT_TRUE(waitUntil([this] { return !m_window.engine().inScan(); }));
}

TEST_F(ScanWindow, ReopenedWhileAClosedScanLeavesTheAnalyzerModeItShowsTheScanEnding)
{
    // Time stands still, so the scan waits for the end of its first telegram (the SND_NKE to all meters), and once
    // closed waits for a converter that does not yet confirm leaving the analyzer mode.
    const auto held = std::make_shared<std::atomic<bool>>(true);
    // Stands for the converter's readiness to confirm. As long as it is false, the disabling
    // command gets no reply and the closed scan cannot finish.
    std::atomic<bool> leaves {false};
    const FakeMBusConverter::Script meters
        = analyzerConverter([](const QByteArray &) { return std::vector<QByteArray> {}; });
    // Only the disabling command is treated specially; the other requests go to the ordinary
    // script, so the scan can enter the analyzer mode as usual.
    FakeMBusConverter converter([&](const QByteArray &request) {
        return request == kDisable && !leaves.load() ? std::vector<QByteArray> {} : meters(request);
    });
    // A window of its own, since the one in the fixture already owns a clock that cannot be held.
    TFScanDecode window(nullptr, std::make_unique<HeldScanClock>(held));
    window.show();
    const QStringList parts = converter.address().split(u'.');
    for (int part = 0; part < 4; ++part)
        window.findChild<QLineEdit *>(QStringLiteral("E_IP%1").arg(part + 1))->setText(parts[part]);
    clickButton(window, "Btn_Start_Scan");
    // Should the test stop early, the scan is let end, so that the window can end.
    const auto release = qScopeGuard([&] {
        leaves.store(true);
        held->store(false);
    });
    // 0x10 is the first byte of a short frame, so the last request being one shows that the scan
    // has passed the setup commands and is talking to the meters.
    ASSERT_TRUE(waitUntil(
        [&converter] { return !converter.requests().empty() && converter.requests().back().startsWith('\x10'); },
        10000));
    window.reject();
    ASSERT_TRUE(waitUntil([&converter] { return converter.requests().back() == kDisable; }, 10000));

    window.show();
    ASSERT_TRUE(window.engine().inScan());
    const auto shown
        = [&window](const char *name) { return window.findChild<QWidget *>(QString::fromLatin1(name))->isVisible(); };
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("L_Scan_State"))->text(),
        QStringLiteral("The scan was closed and is ending: the converter is leaving its scan mode..."));
    EXPECT_TRUE(shown("LB_Progress"));
    // Neither results nor buttons are offered in this state, so the user can neither start a
    // second scan nor save while the first is still ending.
    for (const char *hidden : {"TV_Slaves", "L_Num_Slaves", "Btn_Start_Scan", "Btn_Stop_Scan", "Btn_Abort_Scan",
             "Btn_New_Scan", "Btn_Save_Conf"})
        EXPECT_FALSE(shown(hidden)) << hidden;

    // The converter confirms the next time it is asked: the scan ends and its results (none) are shown.
    leaves.store(true);
    // Released after the converter is ready to confirm: once time moves, the wait runs out, and
    // the command sent again finds its answer.
    held->store(false);
    ASSERT_TRUE(waitUntil([&shown] { return shown("Btn_New_Scan"); }, 20000));
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("L_Scan_State"))->text(), QStringLiteral("Number of Slaves"));
    EXPECT_TRUE(shown("TV_Slaves"));
    window.hide();
}

TEST_F(ScanWindow, ASlaveLineLongerThanTheTreeIsWideIsReadByScrollingSideways)
{
    FakeMBusConverter converter(meterFive());
    scanMeterFive(converter);
    auto *tree = control<QTreeWidget>("TV_Slaves");
    // A tree narrower than the slave's line, whatever the font: the column grows to the whole line.
    tree->resize(200, tree->height());
    // Lets the pending resize and layout events run, so that the widths measured below belong to
    // the new size.
    QCoreApplication::processEvents();
    const int textWidth = tree->fontMetrics().horizontalAdvance(tree->topLevelItem(0)->text(0));
    // A condition of the test itself: if the line fitted, the checks of the scroll bar would prove
    // nothing.
    ASSERT_GT(textWidth, tree->viewport()->width());
    EXPECT_GE(tree->header()->sectionSize(0), textWidth);
    const QScrollBar *sideways = tree->horizontalScrollBar();
    EXPECT_TRUE(sideways->isVisible());
    // The whole line can be reached: a column of 600 pixels in a viewport of 180, for example,
    // must scroll up to 420.
    EXPECT_EQ(sideways->maximum(), tree->header()->sectionSize(0) - tree->viewport()->width());
}

TEST_F(ScanWindow, TheAddressIsTakenFromTheGeneralParametersPartByPart)
{
    // Device code 22 reads the PROFINET address keys; the type-400 keys (Ethernet_IP*) are not read, and a key that
    // is missing leaves its field as it was.
    QFile file(state().File_ParGen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two PROFINET keys are given and two left out, and the Ethernet key carries a value of its
    // own. Had it been read, 99 would appear in the second field instead of the 168 that was
    // there.
    file.write("<ParGen><PROFINET_IP1>10</PROFINET_IP1><PROFINET_IP4>77</PROFINET_IP4>"
               "<Ethernet_IP2>99</Ethernet_IP2></ParGen>");
    file.close();
    // The fixture showed the window before this file existed. The parameters are read when it is
    // shown, so it has to be shown again.
    m_window.hide();
    m_window.show();
    EXPECT_EQ(control<QLineEdit>("E_IP1")->text(), QStringLiteral("10"));
    EXPECT_EQ(control<QLineEdit>("E_IP2")->text(), QStringLiteral("168"));
    EXPECT_EQ(control<QLineEdit>("E_IP3")->text(), QStringLiteral("2"));
    EXPECT_EQ(control<QLineEdit>("E_IP4")->text(), QStringLiteral("77"));
}

TEST_F(ScanWindow, ANodeStartSaveOfAModbusDeviceTakesTheRegistersOfTheStartAddressDialog)
{
    // With device code 0 the records are given Modbus registers, so saving by node is offered and
    // the start registers are asked for.
    m_window.XML_Code_Dev = 0;
    FakeMBusConverter converter(meterFive());
    scanMeterFive(converter);
    ASSERT_TRUE(control<QPushButton>("Btn_Save_Node_Conf")->isVisible());

    // Cancel writes nothing.
    m_program.desktop.answerModal(QStringLiteral("FModbusStartAdd_SD"), [](QDialog &) {});
    clickButton(m_window, "Btn_Save_Node_Conf");
    EXPECT_FALSE(QFile::exists(m_window.FileName_MBus));

    m_program.desktop.answerModal(QStringLiteral("FModbusStartAdd_SD"), [](QDialog &dialog) {
        auto *grid = dialog.findChild<ListGrid *>(QStringLiteral("SG_Start"));
        // One meter was found, so row 1 is the only row of the table. The ASSERT leaves just this
        // handler, without pressing Btn_OK.
        ASSERT_EQ(grid->lastRow(), 1);
        EXPECT_EQ(grid->rowTexts(1), (QStringList {"5 - 12345678", "1"}));
        grid->setCellText(1, 2, QStringLiteral("100"));
        dialog.findChild<QCheckBox *>(QStringLiteral("ChB_Node_State"))->setChecked(true);
        dialog.findChild<QCheckBox *>(QStringLiteral("ChB_Ident_Num"))->setChecked(true);
        clickButton(dialog, "Btn_OK");
    });
    m_program.desktop.answerMessage(MessageButton::Ok);
    clickButton(m_window, "Btn_Save_Node_Conf");
    EXPECT_EQ(m_program.desktop.messages().last().textId, 3630);
    // The node starts at 100: its state takes register 100, its identification number 101 and 102, and its one
    // record starts at 103.
    const QByteArray saved = readFile(m_window.FileName_MBus);
    // The identification number is a 32-bit value and needs two 16-bit registers, which is why the
    // record after it moves on to 103.
    EXPECT_TRUE(saved.contains(R"(Node_State="100" Ident_Num="101")")) << saved.constData();
    EXPECT_TRUE(saved.contains(R"(ModReg="103")")) << saved.constData();
}

TEST_F(ScanWindow, AppendingForAModbusDeviceAsksTheStartRegisterFirst)
{
    m_window.XML_Code_Dev = 0;
    FakeMBusConverter converter(meterFive());
    scanMeterFive(converter);
    const QByteArray other = "<M-Bus_Network/>\n";
    {
        QFile file(m_window.FileName_MBus);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(other);
    }
    // The order matters: first the question whether to append, then the dialog for the start
    // register. Leaving the dialog cancels the save even though Yes was already given.
    m_program.desktop.answerMessage(MessageButton::Yes);
    m_program.desktop.answerModal(QStringLiteral("FScanModbusStart"), [](QDialog &) {});
    clickButton(m_window, "Btn_Save_Conf");
    EXPECT_EQ(readFile(m_window.FileName_MBus), other) << "cancelled";

    m_program.desktop.answerMessage(MessageButton::Yes);
    m_program.desktop.answerModal(QStringLiteral("FScanModbusStart"), [](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(QStringLiteral("E_Start"))->setText(QStringLiteral("40001"));
        clickButton(dialog, "Btn_OK");
    });
    m_program.desktop.answerMessage(MessageButton::Ok);
    clickButton(m_window, "Btn_Save_Conf");
    const QByteArray saved = readFile(m_window.FileName_MBus);
    EXPECT_TRUE(saved.contains(R"(ModReg="40001")")) << saved.constData();
    EXPECT_FALSE(saved.contains("Node_State")) << "no per-node registers";

    // Replacing the file asks nothing.
    m_program.desktop.answerMessage(MessageButton::No);
    // No start-register dialog is queued here, only the two message answers. A replaced file
    // begins its registers at 1 again, not at the 40001 used before.
    m_program.desktop.answerMessage(MessageButton::Ok);
    clickButton(m_window, "Btn_Save_Conf");
    EXPECT_TRUE(readFile(m_window.FileName_MBus).contains(R"(ModReg="1")"));
}

TEST_F(ScanWindow, TheCyclicScanStartsTheNextScanAtEachEndAndCountsScansWithoutAllThirtyMeters)
{
    FakeMBusConverter converter(meterFive());
    aimAt(converter);
    // The cyclic scan is started by an action, not by a button, so it is looked up and triggered
    // directly.
    auto *cyclic = m_window.findChild<QAction *>(QStringLiteral("Scan_Cyclic1"));
    ASSERT_NE(cyclic, nullptr);
    cyclic->trigger();
    auto *errors = control<QLabel>("L_Error_Cyclic");
    // The script has one meter instead of thirty, so every scan that ends here counts as an error.
    // The text 2 therefore means that two scans have ended.
    ASSERT_TRUE(waitUntil([errors] { return errors->text() == QStringLiteral("2"); }));
    EXPECT_FALSE(errors->isVisible());
    const QByteArray enable = Gateway_Command_Table()[gcEnableAnalyzer];
    // Counts how often the converter was told to enter the analyzer mode. Each scan starts with
    // that command, so the count is the number of scans begun.
    const auto scansStarted = [&converter, &enable] {
        const std::vector<QByteArray> requests = converter.requests();
        return std::count(requests.begin(), requests.end(), enable);
    };
    EXPECT_TRUE(waitUntil([&] { return scansStarted() >= 3; })) << "the third scan follows the second";
    EXPECT_TRUE(m_program.desktop.messages().isEmpty());

    // Closing the window ends the cycle: the scan running is aborted and none follows it.
    m_window.hide();
    ASSERT_TRUE(waitUntil([this] { return !m_window.engine().inScan(); }));
    // Taken only after the running scan has ended, so any higher count later would mean that the
    // cycle had gone on.
    const auto started = scansStarted();
    // The timer may still look once at the scan's end; then it stops, and no scan follows.
    ASSERT_TRUE(waitUntil([this] { return !followsAScan(); }));
    EXPECT_FALSE(m_window.engine().inScan());
    EXPECT_EQ(scansStarted(), started);
}

TEST_F(ScanWindow, AWirelessScanListsTheMetersHeardTakesAKeyAndSavesThem)
{
    FakeMBusConverter converter(radioConverter("TELIT", telitModule), 0);
    m_window.Form_Type = 1;
    m_window.hide();
    m_window.show();
    EXPECT_EQ(m_window.height(), 571);
    EXPECT_FALSE(control<QLineEdit>("E_Port")->isVisible()) << "the wired method is chosen first";
    // Choosing the wireless method replaces the wired options, such as the baud rate, by the port
    // field.
    control<QComboBox>("CB_Scan_Method")->setCurrentIndex(1);
    EXPECT_FALSE(control<QComboBox>("CB_ScanBy")->isVisible());
    EXPECT_FALSE(control<QComboBox>("CB_Baudrate")->isVisible());
    EXPECT_TRUE(control<QCheckBox>("ChB_Check_BCD")->isVisible());
    auto *port = control<QLineEdit>("E_Port");
    EXPECT_TRUE(port->isVisible());
    EXPECT_EQ(port->text(), QStringLiteral("502"));
    // The field starts at 502, which need not be the port of this fake converter, so the
    // converter's own port is typed in.
    port->setText(QString::number(converter.port()));
    aimAt(converter);
    clickButton(m_window, "Btn_Start_Scan");
    // The telegram is sent without being asked for, so the engine has to be listening before it
    // goes out.
    ASSERT_TRUE(waitUntil([this] { return m_window.engine().listening(); }));

    converter.send(mode5FromTelit());
    auto *grid = control<QTableView>("SG_Wireless");
    ASSERT_TRUE(waitUntil([grid] { return grid->model()->rowCount() == 1; }));
    const auto cell
        = [grid](int column, int role = Qt::DisplayRole) { return grid->model()->index(0, column).data(role); };
    EXPECT_EQ(cell(2).toString(), QStringLiteral("0x44"));
    // The manufacturer code 0x1593 is shown here in hexadecimal and in the tree as decimal 5523: 5
    // x 1024 + 12 x 32 + 19. The version column gives both forms, 51 and 33.
    EXPECT_EQ(cell(7).toString(), QStringLiteral("ELS (1593)"));
    EXPECT_EQ(cell(8).toString(), QStringLiteral("12345678"));
    EXPECT_EQ(cell(9).toString(), QStringLiteral("51 (33)"));
    EXPECT_EQ(cell(11).toString(), QStringLiteral("-82"));
    EXPECT_FALSE(cell(12, Qt::DecorationRole).isNull()) << "encrypted";
    // visualRect gives viewport coordinates, so the clicks below are sent to the viewport and not
    // to the table itself.
    const QPoint row = grid->visualRect(grid->model()->index(0, 3)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row);
    auto *tree = control<QTreeWidget>("TV_Wireless");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    // Without the key the records cannot be read, so this one line stands in their place.
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("CRIPTED!!"));

    // The key typed for the encrypted meter reaches the radio module, and the meter's next telegram is read.
    m_program.desktop.answerModal(QStringLiteral("FInsertKeyWireless"), [](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(QStringLiteral("E_Key"))->setText(kMode5Key);
        clickButton(dialog, "Btn_OK");
    });
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, row);
    // The register of the last key byte is awaited, not the first, so that the key has been passed
    // on as a whole before the next telegram comes.
    ASSERT_TRUE(waitUntil(
        [&converter] {
            const std::vector<QByteArray> requests = converter.requests();
            return std::find(requests.begin(), requests.end(), kLastKeyRegister) != requests.end();
        }));
    // Writing the key interrupts the listening. The telegram is held back until the engine listens
    // again.
    ASSERT_TRUE(waitUntil([this] { return m_window.engine().listening(); }));
    // The same bytes as before: what changes is only that the key is known now, and the encryption
    // icon in column 12 disappears.
    converter.send(mode5FromTelit());
    ASSERT_TRUE(waitUntil([&cell] { return cell(12, Qt::DecorationRole).isNull(); }));
    // The row is selected again to fill the tree with the decoded records, and the item is fetched
    // only afterwards, since the earlier one belonged to the old content.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row);
    QTreeWidgetItem *meter = tree->topLevelItem(0);
    EXPECT_EQ(
        meter->text(0), QStringLiteral("Address = 12345678 - Manufacturer = ELS(5523) - Version = 51 - Type = 3"));
    ASSERT_GE(meter->childCount(), 1);
    // 0C 14: eight BCD digits 02850427 of hundredths of a cubic metre.
    EXPECT_TRUE(meter->child(0)->text(0).startsWith(QStringLiteral("Value = 28504.27 - Type = Volume")))
        << meter->child(0)->text(0).toStdString();

    clickButton(m_window, "Btn_Stop_Scan");
    ASSERT_TRUE(waitForResults());
    EXPECT_EQ(control<QLabel>("L_Num_Slaves")->text(), QStringLiteral("1"));
    EXPECT_TRUE(grid->isVisible());
    // The tree's check boxes choose what is saved.
    meter->child(0)->setCheckState(0, Qt::Unchecked);
    // Answers the notice that follows the save. No question comes before it, as the project has no
    // network file yet.
    m_program.desktop.answerMessage(MessageButton::Ok);
    clickButton(m_window, "Btn_Save_Conf");
    EXPECT_EQ(m_program.desktop.messages().last().textId, 3630);
    const QByteArray saved = readFile(m_window.FileName_MBus);
    // The address is the number 0x12345678 written in decimal, 305419896. The key is saved byte by
    // byte, also in decimal, from wMBus_Key_0 = 1 to wMBus_Key_15 = 17.
    EXPECT_TRUE(saved.contains(R"(Cut_After="3" MBus_Type="0" wMBus_ManID="5523" wMBus_Add="305419896" )"
                               R"(wMBus_Ver="51" wMBus_DevType="3" wMBus_En_Key="1" wMBus_Key_0="1")"))
        << saved.constData();
    EXPECT_TRUE(saved.contains(R"(wMBus_Key_15="17")"));
    // The record unchecked above is still written, with Enable 0, so it keeps its position and the
    // next record stays at 2.
    EXPECT_TRUE(saved.contains(R"(<Variabile Enable="0" Position="1")")) << saved.constData();
    EXPECT_TRUE(saved.contains(R"(<Variabile Enable="1" Position="2")"));
}

TEST_F(ScanWindow, AWirelessPortThatIsNoPortStartsNoScan)
{
    m_window.Form_Type = 1;
    m_window.hide();
    m_window.show();
    control<QComboBox>("CB_Scan_Method")->setCurrentIndex(1);
    // One port above 65535, one below zero, one with the letter O in place of a zero, and an empty
    // field.
    for (const char *port : {"70000", "-1", "50O", ""}) {
        control<QLineEdit>("E_Port")->setText(QString::fromLatin1(port));
        m_program.desktop.answerMessage(MessageButton::Ok);
        // The window stays on its options after a refusal, so the same button can be pressed again
        // for the next port.
        clickButton(m_window, "Btn_Start_Scan");
        EXPECT_EQ(m_program.desktop.messages().last().textId, 3638) << port;
        EXPECT_FALSE(m_window.engine().inScan()) << port;
        EXPECT_TRUE(control<QPushButton>("Btn_Start_Scan")->isVisible()) << port;
    }
}
