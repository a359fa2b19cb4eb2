/*
 * Drives the address window of the firmware update from the main window's button and checks what
 * an update leaves behind: echo requests, job files, messages, program starts and the remembered
 * address. A test queues a script as the answer to the modal window, then clicks the button that
 * opens it, so the script runs inside that click and later checks see a closed window. FakeEcho
 * plays the converter on the network, and the fixture's desktop answers message boxes and program
 * starts. An answer has to be queued before the click that needs it, because that click returns
 * only when the update has run its course.
 */
#include "output/TFBoot.h"

#include <chrono>
#include <functional>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QFile>
#include <QDateTime>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "app/TFTessaraneFirmWare.h"
#include "common/ProgramState.h"
#include "platform/IcmpEcho.h"
#include "support/FakeEcho.h"
#include "support/ProgramFixture.h"
#include "support/TypingKeys.h"
#include "support/Wait.h"

namespace {

// The number is part of the object name, so 1 finds E_IP1. It must name an edit the window has:
// findChild returns null otherwise, and the callers use the result unchecked.
QLineEdit *octet(QDialog &window, int number)
{
    return window.findChild<QLineEdit *>(QStringLiteral("E_IP%1").arg(number));
}

// Opens the update window through the update step (which writes the converter files first), lets the script work
// in it, and closes it.
void inUpdateWindow(ProgramFixture &fixture, const std::function<void(TFBoot &)> &script)
{
    // The script is captured by reference, which holds because the dialog is opened and answered
    // within the click below, before this function returns.
    fixture.desktop.answerModal(QStringLiteral("FBoot"), [&script](QDialog &dialog) {
        auto *boot = qobject_cast<TFBoot *>(&dialog);
        // A failed ASSERT leaves just this lambda. The test is marked as failed, but it carries on
        // after the window with its script not run.
        ASSERT_NE(boot, nullptr);
        script(*boot);
    });
    clickButton(fixture.mainWindow(), "Btn_CreateBin");
}

// setText replaces the whole content without going through key handling, so texts that typing
// would refuse, such as 256 or a letter, can be put in. Entries missing from the list become empty
// strings, so an empty list clears the four edits.
void typeAddress(QDialog &window, const QStringList &octets)
{
    for (int k = 0; k < 4; ++k)
        octet(window, k + 1)->setText(octets.value(k));
}

// Types the address into the four edits and presses the update button; the answers that the update needs are
// queued after the window's own.
void update(ProgramFixture &fixture, const QStringList &octets, const std::function<void()> &queueAnswers)
{
    inUpdateWindow(fixture, [&](TFBoot &boot) {
        typeAddress(boot, octets);
        // Has to come before the click, which runs the check and the program start and needs its
        // answers at once.
        queueAnswers();
        clickButton(boot, "Btn_Update");
    });
}

void answerOk(ProgramFixture &fixture)
{
    fixture.desktop.answerMessage(MessageButton::Ok);
}

// Holds paths and looks at the disk on every call, so it can be made before the update runs. The
// two questions are not opposites: with one of the two files present, both answer false.
struct Jobs {
    explicit Jobs(ProgramFixture &fixture)
        : boot(fixture.projectFile(QStringLiteral("bin/Ethernet_Update.xml"))),
          upload(fixture.dir.filePath(QStringLiteral("Ethernet_Update_Sitara.xml")))
    {
    }
    bool written() const { return QFileInfo::exists(boot) && QFileInfo::exists(upload); }
    bool noneWritten() const { return !QFileInfo::exists(boot) && !QFileInfo::exists(upload); }
    QString boot;
    QString upload;
};

} // namespace

TEST(TFBoot, AnAnsweringConverterIsUpdatedByTheUpdateProgram)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    FakeEcho converter(FakeEcho::Answers);
    const Jobs jobs(fixture);
    bool jobsWhenStarted = false;

    inUpdateWindow(fixture, [&](TFBoot &boot) {
        EXPECT_EQ(boot.Form_Type, 1);
        EXPECT_EQ(boot.windowTitle(), QStringLiteral("Update Device by Ethernet (UDP)"));
        EXPECT_EQ(boot.findChild<QPushButton *>(QStringLiteral("Btn_Update"))->text(),
                  QStringLiteral("Execute Update Firmware"));
        // Octets are read as numbers and the address is used in its plain form.
        typeAddress(boot, {QStringLiteral("192"), QStringLiteral("168"), QStringLiteral(" 2"), QStringLiteral("05")});
        // The callback runs when the program is started, so the flag proves that both job files
        // exist by then and not merely at the end of the update.
        fixture.desktop.answerProgram(0, [&] { jobsWhenStarted = jobs.written(); });
        clickButton(boot, "Btn_Update");
        // A successful update leaves the window open.
        EXPECT_TRUE(boot.isVisible());
    });

    EXPECT_TRUE(jobsWhenStarted);
    // The address is one number with the first octet in the highest byte: C0 is 192, A8 is 168,
    // then 02 and 05. The inputs " 2" and "05" have thus been read as 2 and 5. A successful check
    // takes two answered requests, hence the address twice.
    EXPECT_EQ(converter.requests, (QList<quint32>{0xC0A80205, 0xC0A80205}));
    EXPECT_EQ(fixture.desktop.startedPrograms(),
              QStringList{QDir(fixture.dir.path()).filePath(QStringLiteral("Net_Update_Tls"))});
    // One start with an empty argument list; a list without entries would mean no start at all.
    EXPECT_EQ(fixture.desktop.startedArguments(), QList<QStringList>{QStringList{}});
    EXPECT_TRUE(fixture.desktop.messages().isEmpty());
    EXPECT_EQ(state().Last_IP_Address, QStringLiteral("192.168.2.5"));
}

TEST(TFBoot, AddressesThatNameNoSingleConverterAreRefused)
{
    const struct {
        QStringList address;
        int textId;
    } cases[] = {
        {{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}, 1237},
        {{QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("255")}, 1237},
        {{QStringLiteral("224"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")}, 1237},
        {{QStringLiteral("239"), QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("255")}, 1237},
        {{QStringLiteral("256"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}, 1237},
        {{QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("-1")}, 1237},
        {{QStringLiteral("10"), QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("1")}, 1237},
        {{QString(), QString(), QString(), QString()}, 1237},
        // An address with some octets left empty is told as such.
        {{QStringLiteral("10"), QStringLiteral("1"), QString(), QStringLiteral("1")}, 1243},
        {{QStringLiteral("5"), QString(), QStringLiteral(" "), QString()}, 1243},
    };
    for (const auto &c : cases) {
        // A fresh fixture and echo for each case let messages, requests and job files be counted
        // from zero.
        ProgramFixture fixture(205, QStringLiteral("P"));
        FakeEcho converter(FakeEcho::Answers);
        const QString lastAddress = state().Last_IP_Address;
        update(fixture, c.address, [&] { answerOk(fixture); });
        const std::string what = c.address.join(u'.').toStdString();
        ASSERT_EQ(fixture.desktop.messages().size(), 1) << what;
        EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Error) << what;
        EXPECT_EQ(fixture.desktop.messages()[0].textId, c.textId) << what;
        // The refusal comes before the network is touched, although this converter would have
        // answered.
        EXPECT_TRUE(converter.requests.isEmpty()) << what;
        EXPECT_TRUE(Jobs(fixture).noneWritten()) << what;
        EXPECT_EQ(state().Last_IP_Address, lastAddress) << what;
    }
}

// An echo client that cannot send to the address refuses it; a computer that cannot send echo requests at all says
// so, with the reason.
TEST(TFBoot, AnEchoThatCannotBeSentStopsTheUpdate)
{
    // The reason is null where no particular wording is expected; the text check below is then
    // skipped.
    const struct {
        FakeEcho::Behaviour behaviour;
        int textId;
        const char *reason;
    } cases[] = {
        {FakeEcho::Fails, 1237, nullptr},
        {FakeEcho::CannotCheck, 1240, "(no ICMP socket, no ping program)"},
    };
    for (const auto &c : cases) {
        ProgramFixture fixture(205, QStringLiteral("P"));
        FakeEcho converter(c.behaviour);
        update(fixture, {QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("2"), QStringLiteral("205")},
               [&] { answerOk(fixture); });
        ASSERT_EQ(fixture.desktop.messages().size(), 1) << c.textId;
        EXPECT_EQ(fixture.desktop.messages()[0].textId, c.textId);
        if (c.reason) {
            EXPECT_TRUE(fixture.desktop.messages()[0].text.contains(QString::fromLatin1(c.reason)));
        }
        // A request that fails ends the check at once, whereas a silent converter is asked again
        // and again.
        EXPECT_EQ(converter.requests.size(), 1) << c.textId;
        EXPECT_TRUE(Jobs(fixture).noneWritten()) << c.textId;
    }
}

TEST(TFBoot, AConverterThatNeverAnswersIsAskedForFiveSeconds)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    FakeEcho converter(FakeEcho::Silent);
    const QString lastAddress = state().Last_IP_Address;
    update(fixture, {QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("2"), QStringLiteral("99")},
           [&] { answerOk(fixture); });
    // Requests of 400 ms each until more than five seconds have passed: the 13th ends at 5.2 s.
    EXPECT_EQ(converter.requests.size(), 13);
    // After 12 requests 4800 ms have passed, which is not yet more than 5000, so a 13th goes out
    // and 13 times 400 gives 5200.
    EXPECT_EQ(converter.elapsed, std::chrono::milliseconds(5200));
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Warning);
    EXPECT_EQ(fixture.desktop.messages()[0].textId, 1236);
    EXPECT_TRUE(Jobs(fixture).noneWritten());
    // An address that did not answer is not remembered.
    EXPECT_EQ(state().Last_IP_Address, lastAddress);
}

TEST(TFBoot, AnUpdateProgramThatCannotStartIsReportedByItsPath)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    FakeEcho converter(FakeEcho::Answers);
    const QString updater = fixture.dir.filePath(QStringLiteral("tools/updater"));
    state().Settings.updateProgramPath = updater;
    update(fixture, {QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("7")}, [&] {
        // Two answers are needed here: one for the start that fails, and one for the message that
        // reports it.
        fixture.desktop.answerProgramNotStarted();
        answerOk(fixture);
    });
    EXPECT_EQ(fixture.desktop.startedPrograms(), QStringList{updater});
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Error);
    EXPECT_TRUE(fixture.desktop.messages()[0].text.contains(QDir::toNativeSeparators(updater)));
    // The address is remembered although the program did not start, since the converter had
    // answered.
    EXPECT_EQ(state().Last_IP_Address, QStringLiteral("10.0.0.7"));
}

TEST(TFBoot, AJobFileThatCannotBeWrittenStopsTheUpdateBeforeTheProgram)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    FakeEcho converter(FakeEcho::Answers);
    // A folder where the upload job belongs.
    ASSERT_TRUE(QDir(fixture.dir.path()).mkpath(QStringLiteral("Ethernet_Update_Sitara.xml/x")));
    update(fixture, {QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("7")},
           [&] { answerOk(fixture); });
    EXPECT_TRUE(fixture.desktop.startedPrograms().isEmpty());
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Error);
    EXPECT_TRUE(fixture.desktop.messages()[0].text.contains(QStringLiteral("Ethernet_Update_Sitara.xml")));
}

TEST(TFBoot, TheWindowShowsTheLastAddressWhenItIsValid)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    state().Last_IP_Address = QStringLiteral("192.168.2.205");
    inUpdateWindow(fixture, [](TFBoot &boot) {
        // The first entry alone spells out std::pair. The element type is deduced from it, and the
        // braced entries after it are converted to that type.
        for (const auto &[number, text] : {std::pair{1, "192"}, {2, "168"}, {3, "2"}, {4, "205"}})
            EXPECT_EQ(octet(boot, number)->text(), QString::fromLatin1(text)) << number;
        // Left in the edits for the second opening below. The update button is not pressed, so
        // these numbers reach neither the check nor the remembered address.
        typeAddress(boot, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    });

    // An address that is not valid leaves the edits as they were.
    state().Last_IP_Address = QStringLiteral("300.1.1.1");
    inUpdateWindow(fixture, [](TFBoot &boot) {
        EXPECT_EQ(octet(boot, 1)->text(), QStringLiteral("1"));
        EXPECT_EQ(octet(boot, 4)->text(), QStringLiteral("4"));
    });
}

TEST(TFBoot, DotsMoveToTheNextOctetAndAreSwallowed)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    state().Last_IP_Address.clear();
    inUpdateWindow(fixture, [](TFBoot &boot) {
        typeAddress(boot, {});
        octet(boot, 1)->setFocus();
        // The focus widget is asked for anew before each key, because a dot moves the focus: "192"
        // goes to the first edit, the dot leads to the second, and so on. Sending the whole string
        // to one widget would miss those moves.
        for (const QChar key : QStringLiteral("192.168.2.205."))
            QTest::keyClicks(boot.focusWidget(), QString(key));
        for (const auto &[number, text] : {std::pair{1, "192"}, {2, "168"}, {3, "2"}, {4, "205"}})
            EXPECT_EQ(octet(boot, number)->text(), QString::fromLatin1(text)) << number;
        // The text ends with a dot typed in the fourth octet. There is no next one, so the focus
        // stays and the dot does not show up in the edit.
        EXPECT_EQ(boot.focusWidget(), octet(boot, 4));
    });
}

TEST(TFBoot, TypingAnAddressReplacesTheRememberedOne)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    state().Last_IP_Address = QStringLiteral("10.0.0.1");
    inUpdateWindow(fixture, [](TFBoot &boot) {
        // The window opens with the focus in the first octet. Typing must replace the text found
        // there: if it were appended, the 10 already present would become 1010.
        ASSERT_EQ(boot.focusWidget(), octet(boot, 1));
        for (const QChar key : QStringLiteral("10.0.0.2"))
            QTest::keyClicks(boot.focusWidget(), QString(key));
        for (const auto &[number, text] : {std::pair{1, "10"}, {2, "0"}, {3, "0"}, {4, "2"}})
            EXPECT_EQ(octet(boot, number)->text(), QString::fromLatin1(text)) << number;

        // An octet takes digits only, up to 255.
        QTest::keyClicks(octet(boot, 4), QStringLiteral("5x678"));
        // The edit holds 2 from the address above. The 5 makes 25, the x is refused, and 6, 7 and
        // 8 are refused in turn because 256, 257 and 258 exceed 255.
        EXPECT_EQ(octet(boot, 4)->text(), QStringLiteral("25"));    });
}

TEST(TFBoot, AClickIntoTheOctetTheWindowOpensInSelectsIt)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    state().Last_IP_Address = QStringLiteral("192.168.2.205");
    inUpdateWindow(fixture, [](TFBoot &boot) {
        // QApplication::focusWidget gives the widget that has the keyboard focus in the active
        // window, so the window must be active before it can be relied on.
        QApplication::setActiveWindow(&boot);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&boot, EventWaitLimitMs));
        ASSERT_EQ(QApplication::focusWidget(), octet(boot, 1));
        // A plain click into a line edit sets the cursor and drops the selection, and the typed
        // digits would then mix with 192. The values below come out right only if the click leaves
        // the whole octet selected.
        QTest::mouseClick(octet(boot, 1), Qt::LeftButton);
        for (const QChar key : QStringLiteral("10.0.0.2"))
            QTest::keyClicks(QApplication::focusWidget(), QString(key));
        for (const auto &[number, text] : {std::pair{1, "10"}, {2, "0"}, {3, "0"}, {4, "2"}})
            EXPECT_EQ(octet(boot, number)->text(), QString::fromLatin1(text)) << number;
    });
}

TEST(TFBoot, AnAddressTypedFromAnyOctetIsTheAddressUpdated)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    FakeEcho converter(FakeEcho::Answers);
    state().Last_IP_Address = QStringLiteral("192.168.123.205");
    inUpdateWindow(fixture, [&](TFBoot &boot) {
        QApplication::setActiveWindow(&boot);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&boot, EventWaitLimitMs));
        // The octets are told apart by their tips.
        const char *names[] = {"Insert first byte of IP Address", "Insert second byte of IP Address",
            "Insert third byte of IP Address", "Insert fourth byte of IP Address"};
        for (int number = 1; number <= 4; ++number)
            EXPECT_EQ(octet(boot, number)->accessibleName(), QString::fromLatin1(names[number - 1]));
        // Typing begins in the third octet, yet the address must fill the edits from the first.
        // Moving on from the third alone would leave 192.168 in front.
        QTest::mouseClick(octet(boot, 3), Qt::LeftButton);
        typeKeys("", "127.0.0.1");
        fixture.desktop.answerProgram(0, [] {});
        clickButton(boot, "Btn_Update");
    });
    EXPECT_EQ(converter.requests, (QList<quint32>{0x7F000001, 0x7F000001}));
    EXPECT_EQ(state().Last_IP_Address, QStringLiteral("127.0.0.1"));
}

TEST(TFBoot, InputGivenDuringTheCheckIsDropped)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    FakeEcho converter(FakeEcho::Answers);
    inUpdateWindow(fixture, [&](TFBoot &boot) {
        auto *updateButton = boot.findChild<QPushButton *>(QStringLiteral("Btn_Update"));
        auto *cancelButton = boot.findChild<QPushButton *>(QStringLiteral("Btn_Cancel"));
        // A second click on the update button, a click on Cancel, Escape and the close box, all while the
        // converter is being asked.
        converter.duringRequest = [&] {
            for (QPushButton *button : {updateButton, cancelButton}) {
                const QPointF centre = QRectF(button->rect()).center();
                for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                    // Posted events wait in the queue, which owns them from here on, until events
                    // are processed. They can therefore arrive during the check or after it. A
                    // press and a release at the centre make up one click.
                    QCoreApplication::postEvent(button, new QMouseEvent(type, centre, button->mapToGlobal(centre),
                                                                        Qt::LeftButton, Qt::LeftButton,
                                                                        Qt::NoModifier));
                }
            }
            QCoreApplication::postEvent(&boot, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            QCoreApplication::postEvent(&boot, new QCloseEvent);
        };
        typeAddress(boot, {QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("7")});
        // One start is answered, as the second click must not lead to another.
        fixture.desktop.answerProgram(0);
        clickButton(boot, "Btn_Update");
        // The hook refers to the script's local variables, so it must not outlive them.
        converter.duringRequest = {};
        // Delivers whatever is still queued, so that a click, Escape or close that was merely
        // delayed would take effect before the checks below.
        QCoreApplication::processEvents();
        EXPECT_TRUE(boot.isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    });
    // One check of two answered requests and one start of the update program.
    EXPECT_EQ(converter.requests.size(), 2);
    EXPECT_EQ(fixture.desktop.startedPrograms().size(), 1);
}

TEST(TFBoot, TheUpdateProgramOutlivesTheWaitAndNoUpdateStartsUnderIt)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    FakeEcho converter(FakeEcho::Answers);
    // An update program that writes a lot to its output, runs until the test lets it end (or a minute has passed),
    // and then records where its output went.
    const QString updater = fixture.dir.filePath(QStringLiteral("updater.sh"));
    // The 5000 lines come to 68890 bytes, more than the 65536 a Linux pipe holds by default, so an
    // unread pipe would block the script. The wait is at most 1200 times 0.05 s, one minute. The
    // names end and outlived.txt are relative, so the program has to run in the fixture's folder.
    // $$ stays the script's own process inside $(...), so readlink reports the script's output and
    // not the substitution's pipe.
    fixture.dir.write(QStringLiteral("updater.sh"), "#!/bin/sh\n"
                                                    "i=0\n"
                                                    "while [ $i -lt 5000 ]; do echo \"progress $i\"; i=$((i+1)); done\n"
                                                    "i=0\n"
                                                    "while [ ! -e end ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done\n"
                                                    "output=$(readlink /proc/$$/fd/1)\n"
                                                    "echo \"$output\" > outlived.txt\n");
    // The script is started directly as a program, which needs the execute permission.
    ASSERT_TRUE(QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    state().Settings.updateProgramPath = updater;
    const QString outlived = fixture.dir.filePath(QStringLiteral("outlived.txt"));

    inUpdateWindow(fixture, [&](TFBoot &boot) {
        // Much shorter than the script's run, which lasts until the file end exists, so the wait
        // is sure to run out first.
        boot.setProgramWait(std::chrono::milliseconds(200));
        typeAddress(boot, {QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("7")});
        fixture.desktop.answerProgramForReal();
        clickButton(boot, "Btn_Update");
        // The window came back while the program cannot have ended.
        EXPECT_FALSE(QFileInfo::exists(outlived));
    });
    // A wait that runs out is not reported as an error.
    EXPECT_TRUE(fixture.desktop.messages().isEmpty());

    // While the program runs, the update step writes no converter file and opens no update window.
    const QString bank1 = fixture.projectFile(QStringLiteral("bin/bank1.bin"));
    // Taken before the second click, so that a rewritten converter file would show as a changed
    // time.
    const QDateTime written = QFileInfo(bank1).lastModified();
    // Just a message is answered this time; no script is queued for an update window.
    fixture.desktop.answerMessage(MessageButton::Ok);
    clickButton(fixture.mainWindow(), "Btn_CreateBin");
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].textId, 1238);
    EXPECT_EQ(QFileInfo(bank1).lastModified(), written);

    // An empty file is enough, as the script tests for its existence alone.
    fixture.dir.write(QStringLiteral("end"), {});
    // Waits for content and not for existence, because the shell creates the file empty before
    // echo writes to it.
    ASSERT_TRUE(waitUntil([&outlived] { return QFileInfo(outlived).size() > 0; }));
    // With its output going to the null device, the program can go on writing after the window has
    // stopped waiting for it. The trim removes the newline that echo adds.
    EXPECT_EQ(fixture.dir.read(QStringLiteral("outlived.txt")).trimmed(), QByteArray("/dev/null"));
}
