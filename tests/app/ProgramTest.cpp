/*
 * Starts the whole program in a temporary folder and checks what a user would find: window titles,
 * labels, settings saved on closing, messages and opened pages. A test first writes the files that
 * the start should meet, then constructs a Program for a product type on that folder, shows the
 * main window where the case needs it, and closes it where a save matters. The scripted desktop
 * stands in for the user: answers are set before the step that asks, and messages and opened
 * addresses are read back afterwards. Declaring the desktop and folder before the program makes
 * them outlive it, because C++ destroys locals in reverse order.
 */
#include "app/Program.h"

#include <csignal>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/TFAbout.h"
#include "app/TFNew_Project.h"
#include "app/TFTessaraneFirmWare.h"
#include "output/TFChangeUserPassword.h"
#include "params/TFParGen.h"
#include "services/TFTopicTemplate.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedPlatform.h"
#include "support/TempProgramDir.h"
#include "support/Wait.h"

namespace {

QString labelText(const QWidget &window, const char *name)
{
    const auto *label = window.findChild<QLabel *>(QString::fromLatin1(name));
    // A missing label yields a text that names it, so the comparison fails with a readable message
    // instead of dereferencing a null pointer.
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QString::fromLatin1(name));
}

// Shows the main window as the event loop would and waits for the catalogue loader to finish.
void showMainWindow(Program &program)
{
    program.mainWindow().show();
    // A failed ASSERT returns from this helper alone: the test is marked failed, but the caller
    // carries on after the call. ASSERT also requires the helper to return void.
    ASSERT_TRUE(waitUntil([&program] { return !program.mainWindow().catalogueLoading(); }));
}

} // namespace

TEST(Program, FirstStartAndCloseInAnEmptyFolder)
{
    ScriptedPlatform desktop;
    TempProgramDir dir;
    {
        // The inner block destroys the program before the folder is examined, so the checks below
        // it see what remains after a complete run.
        Program program(205, dir.path());
        TFTessaraneFirmWare &main = program.mainWindow();
        EXPECT_EQ(main.windowTitle(), QStringLiteral("Brivex - Configurator QXS205 - BACnet Master / HTTP/REST Client "));
        EXPECT_EQ(labelText(main, "L_SW_Code"), QStringLiteral("QXS205"));
        EXPECT_EQ(labelText(main, "L_SW_Desc"), QStringLiteral("BACnet Master / HTTP/REST Client - Converter"));
        EXPECT_EQ(labelText(main, "L_Name_Conf"), QStringLiteral("None Configuration Opened "));
        EXPECT_EQ(labelText(main, "L_Name_Conf_L2"), QStringLiteral("Use Step1 to open or create new configuration"));
        // Checked before the window is shown, since the loader may finish as soon as events are
        // processed.
        EXPECT_TRUE(main.catalogueLoading()) << "the indicator shows from the start";
        EXPECT_FALSE(main.Timer_Update.isActive());

        ProgramState &st = program.programState();
        EXPECT_FALSE(st.projectOpen());
        EXPECT_EQ(st.Language_Name, QStringLiteral("English"));
        EXPECT_TRUE(st.Update_Read_Back);
        EXPECT_EQ(st.SW_Version, QStringLiteral("1.000"));
        EXPECT_FALSE(st.Event_Download_Confirm->isSet());

        showMainWindow(program);
        // This has to stand between showing and closing: the close writes the file, as the checks
        // on its contents below rely on.
        EXPECT_FALSE(dir.exists(QStringLiteral("Tessaran.xml"))) << "start-up never writes the settings file";
        main.close();
    }
    for (const char *folder : {"MASTER", "PROJECTS", "LANGUAGE"})
        EXPECT_TRUE(dir.exists(QString::fromLatin1(folder))) << folder;
    EXPECT_FALSE(dir.exists(QStringLiteral("PROFINET_Catalog")));
    EXPECT_FALSE(dir.exists(QStringLiteral("SSH_Keygen")));
    const QByteArray settings = dir.read(QStringLiteral("Tessaran.xml"));
    for (const char *part : {"<ipaddress>192.168.2.205</ipaddress>", "<language>English</language>",
                             "<enable_internet>0</enable_internet>", "<enable_update>0</enable_update>",
                             "<enable_jump_field_tables>0</enable_jump_field_tables>",
                             "<Double_Click_Auto_Size>0</Double_Click_Auto_Size>"})
        EXPECT_TRUE(settings.contains(part)) << part << "\n" << settings.data();
    EXPECT_TRUE(desktop.messages().isEmpty());
}

TEST(Program, ASaveBeyondTheFileSizeLimitIsReportedAndKeepsTheOldFile)
{
    ScriptedPlatform desktop;
    TempProgramDir dir;
    {
        // A first, unlimited run leaves a complete settings file, which serves as the old file
        // that the failing save must not touch.
        Program first(205, dir.path());
        showMainWindow(first);
        first.mainWindow().close();
    }
    const QByteArray settings = dir.read(QStringLiteral("Tessaran.xml"));
    // The file must exceed the 64 bytes allowed later, or the second save could fit within the
    // limit and nothing would fail.
    ASSERT_GT(settings.size(), 64);

    // As a shell starts a program: the system would end it at the first write beyond the limit.
    std::signal(SIGXFSZ, SIG_DFL);
    // The default action was set just before this, so finding the signal ignored afterwards shows
    // that constructing the program changed it, not the environment of the test run.
    Program program(205, dir.path());
    struct sigaction disposition {};
    // With a null new action, sigaction only reports the current one and changes nothing.
    sigaction(SIGXFSZ, nullptr, &disposition);
    ASSERT_EQ(disposition.sa_handler, SIG_IGN) << "the program ignores the file-size signal from its start";
    showMainWindow(program);
    // The answer must be ready before the close, because the error message appears while close()
    // is running.
    desktop.answerMessage(MessageButton::Ok);
    {
        // With the signal ignored, a write past the limit fails with an error that the program can
        // report, rather than ending the process. The block confines the limit to the close.
        const FileSizeLimit limit(64);
        program.mainWindow().close();
    }
    ASSERT_EQ(desktop.messages().size(), 1);
    EXPECT_EQ(desktop.messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(desktop.messages()[0].textId, 84);
    // Comparing the whole content catches a save that truncates or partly overwrites the old file
    // before it fails.
    EXPECT_EQ(dir.read(QStringLiteral("Tessaran.xml")), settings);
}

TEST(Program, EveryWindowIsCreatedOnceInItsOrder)
{
    ScriptedPlatform desktop;
    TempProgramDir dir;
    Program program(205, dir.path());
    QStringList names;
    for (AppWindow *window : program.windows().all()) {
        ASSERT_NE(window, nullptr);
        names.append(window->objectName());
    }
    EXPECT_EQ(names.size(), 31);
    EXPECT_EQ(names.first(), QStringLiteral("FNew_Project"));
    EXPECT_EQ(names[2], QStringLiteral("FAbout"));
    EXPECT_EQ(names.last(), QStringLiteral("FImportEDEFile"));
    // removeDuplicates() returns how many entries it removed, so 0 means that all the names
    // differ. It may alter the list, hence its place after the size and position checks.
    EXPECT_EQ(names.removeDuplicates(), 0);
}

TEST(Program, ReopensTheLastProjectAndKeepsAVanishedOne)
{
    ScriptedPlatform desktop;
    TempProgramDir dir;
    const QByteArray settings =
        "<Conf_Settings><lastproj><projectname>%1</projectname></lastproj>"
        "<lastinternet><enable_internet>1</enable_internet><enable_update>1</enable_update></lastinternet>"
        "</Conf_Settings>";
    // Writing a placeholder file creates the project's folder. Plant therefore exists on disk,
    // while Removed, used further down, has no folder.
    dir.write(QStringLiteral("PROJECTS/Plant/bin/.keep"), {});

    // replace() changes the array in place, so each run works on a copy and the template keeps its
    // %1 for the next one.
    dir.write(QStringLiteral("Tessaran.xml"), QByteArray(settings).replace("%1", "Plant"));
    {
        Program program(205, dir.path());
        EXPECT_TRUE(program.programState().projectOpen());
        EXPECT_EQ(labelText(program.mainWindow(), "L_Name_Conf"), QStringLiteral("Opened Configuration of the Converter : "));
        EXPECT_EQ(labelText(program.mainWindow(), "L_Name_Conf_L2"), QStringLiteral("Plant"));
        // Both internet settings are 1 here, and the timer already runs after construction,
        // without the window being shown. In the first test both are 0 in the saved file and the
        // timer is idle. The interval is in milliseconds, so 60000 is one minute.
        EXPECT_TRUE(program.mainWindow().Timer_Update.isActive());
        EXPECT_EQ(program.mainWindow().Timer_Update.interval(), 60000);
    }

    dir.write(QStringLiteral("Tessaran.xml"), QByteArray(settings).replace("%1", "Removed"));
    {
        Program program(205, dir.path());
        showMainWindow(program);
        EXPECT_FALSE(program.programState().projectOpen());
        EXPECT_EQ(labelText(program.mainWindow(), "L_Name_Conf"), QStringLiteral("None Configuration Opened "));
        program.mainWindow().close();
    }
    // The close must write back the name of the project that could not be opened; saving the empty
    // state instead would lose it from the settings.
    EXPECT_TRUE(dir.read(QStringLiteral("Tessaran.xml")).contains("<projectname>Removed</projectname>"));
}

TEST(Program, ADamagedSettingsFileIsReportedOnceWithItsReasonAndStartsWithDefaults)
{
    // The first file breaks off with two elements still open. The second is well-formed but names
    // an unknown encoding, so the two reach different reasons in the same message.
    const struct {
        const char *file;
        const char *reason;
    } cases[] = {
        {"<Conf_Settings><lastproj>", "it is not well-formed XML"},
        {"<?xml version=\"1.0\" encoding=\"x-nowhere\"?><Conf_Settings/>",
            "it declares the encoding x-nowhere, which the program cannot read"},
    };
    for (const auto &c : cases) {
        // A new desktop for each case starts the message list empty, so a size of 1 means one
        // message for this file.
        ScriptedPlatform desktop;
        TempProgramDir dir;
        dir.write(QStringLiteral("Tessaran.xml"), c.file);
        Program program(205, dir.path());
        EXPECT_EQ(program.programState().Last_IP_Address, QStringLiteral("192.168.2.205"));
        // Set after construction and before showing: the defaults are already in force at this
        // point, and the message is expected while the window comes up.
        desktop.answerMessage(MessageButton::Ok);
        showMainWindow(program);
        ASSERT_EQ(desktop.messages().size(), 1) << c.file;
        EXPECT_EQ(desktop.messages()[0].kind, MessageKind::Warning);
        EXPECT_EQ(desktop.messages()[0].textId, 83);
        EXPECT_EQ(desktop.messages()[0].text,
            QStringLiteral(
                "The settings file Tessaran.xml is damaged: %1. The program starts with its default settings "
                "and rewrites the file when it closes.")
                .arg(QString::fromLatin1(c.reason)));
    }
}

TEST(Program, ChangeLanguageRelabelsTheWindowsThatFollowIt)
{
    ScriptedPlatform desktop;
    TempProgramDir dir;
    // The texts for the general parameters and the template editor are included on purpose: if
    // those windows followed the change, they would show "Ethernet Eins" or "Schluesselwoerter"
    // and the checks below would fail.
    dir.write(QStringLiteral("LANGUAGE/Deutsch.lng"),
              "STR9 = Keine Konfiguration\nSTR100 = Neues Projekt\nSTR400 = Allgemeine Parameter\n"
              "STR441 = Ethernet Eins\nSTR1704 = Schluesselwoerter\nSTR3208 = Alter Benutzer\n");
    Program program(205, dir.path());
    ProgramState &st = program.programState();
    st.Language_Name = QStringLiteral("Deutsch");
    // The order matters: the name selects the language, loading fetches its texts, and
    // Change_Language() then puts the loaded texts on the windows.
    st.Load_Language();
    program.mainWindow().Change_Language();

    EXPECT_EQ(labelText(program.mainWindow(), "L_Name_Conf"), QStringLiteral("Keine Konfiguration"));
    EXPECT_EQ(program.windows().FNew_Project->windowTitle(), QStringLiteral("Neues Projekt"));
    // The general parameters keep their texts until the next start.
    EXPECT_EQ(program.windows().FParGen->windowTitle(), QStringLiteral("Set Communication"));

    // No other window has been shown yet: the account window follows the new language; the general parameters and
    // the template editor keep the texts of the start, also on the controls made at their first showing.
    desktop.answerModal(QStringLiteral("FChangeUserPassword"), [](QDialog &window) {
        EXPECT_EQ(labelText(window, "L_Old_User"), QStringLiteral("Alter Benutzer"));
    });
    // showModal() does not return until the dialog ends, so the check of its label has to be
    // registered beforehand under the window's object name.
    program.windows().FChangeUserPassword->showModal();
    desktop.answerModal(QStringLiteral("FParGen"), [](QDialog &window) {
        EXPECT_EQ(labelText(window, "L_Ethernet_Eth1"), QStringLiteral("Ethernet 1"));
    });
    program.windows().FParGen->showModal();
    desktop.answerModal(QStringLiteral("FTopicTemplate"), [](QDialog &window) {
        EXPECT_EQ(labelText(window, "L_List_Keywords"), QStringLiteral("List of keywords"));
    });
    program.windows().FTopicTemplate->showModal();
}

TEST(Program, EveryProductTypeStartsAndCloses)
{
    ScriptedPlatform desktop;
    for (int type : {0, 9, 27, 130, 230, 300, 400}) {
        TempProgramDir dir;
        Program program(type, dir.path());
        showMainWindow(program);
        // The code is padded with zeros to three digits: type 9 gives QXS009 and type 0 gives
        // QXS000.
        EXPECT_EQ(labelText(program.mainWindow(), "L_SW_Code"), QStringLiteral("QXS%1").arg(type, 3, 10, QLatin1Char('0')));
        program.mainWindow().close();
        EXPECT_TRUE(dir.exists(QStringLiteral("Tessaran.xml"))) << type;
    }
}

TEST(About, ShowsTheProductAndOpensItsPage)
{
    ScriptedPlatform desktop;
    TempProgramDir dir;
    dir.write(QStringLiteral("Tessaran.ini"), "[Maker]\nWebServer=https://maker.example/\n");
    // The two types differ in layout: for type 5 the window is 30 pixels wider (455 against 425)
    // and the link label sits 30 pixels further right (346 against 316).
    for (int type : {205, 5}) {
        Program program(type, dir.path());
        TFAbout &about = *program.windows().FAbout;
        desktop.answerModal(QStringLiteral("FAbout"), [&](QDialog &window) {
            EXPECT_EQ(labelText(window, "Label9"), program.programState().SW_Code);
            EXPECT_EQ(labelText(window, "Label10"), QStringLiteral("1.000"));
            EXPECT_EQ(labelText(window, "Label12"), QStringLiteral("QXM%1").arg(type, 3, 10, QLatin1Char('0')));
            // The label shows the configured address without its scheme and closing slash, while
            // the click below opens the full page address.
            EXPECT_EQ(labelText(window, "Label4"), QStringLiteral("maker.example"));
            EXPECT_EQ(window.width(), type == 5 ? 455 : 425);
            EXPECT_EQ(window.height(), 148);
            EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("Label4"))->x(), type == 5 ? 346 : 316);
            QTest::mouseClick(window.findChild<QLabel *>(QStringLiteral("Label4")), Qt::LeftButton);
            // This click ends the dialog with Accepted, which showModal() returns below. It comes
            // last because the other checks need the window open.
            QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("LbButton1")), Qt::LeftButton);
        });
        EXPECT_EQ(about.showModal(), QDialog::Accepted);
    }
    // The maker's label of the main window opens the same page.
    Program program(205, dir.path());
    QTest::mouseClick(program.mainWindow().findChild<QLabel *>(QStringLiteral("L_Brivex")), Qt::LeftButton);

    // The desktop outlives all three programs and collects their addresses in order: type 205,
    // type 5, then the main window's label. The last is again type 205, so it must equal the
    // first.
    ASSERT_EQ(desktop.openedUrls().size(), 3);
    EXPECT_EQ(desktop.openedUrls()[0].toString(), QStringLiteral("https://maker.example/HOME/default.asp?frompg=QXS205"));
    EXPECT_EQ(desktop.openedUrls()[1].toString(), QStringLiteral("https://maker.example/HOME/default.asp?frompg=QXS005"));
    EXPECT_EQ(desktop.openedUrls()[2], desktop.openedUrls()[0]);
}
