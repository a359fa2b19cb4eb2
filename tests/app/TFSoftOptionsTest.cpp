/*
 * Drives the options window the way a user does, through the Btn_Opz button of the main window.
 * Each test registers with fixture.desktop what is to happen in the modal window, and where needed
 * the answer to a message, before it clicks the button that opens it; the checks after the click
 * see the result. Two things are kept apart throughout: the texts loaded for the current run,
 * which change as soon as a language is picked, and the Language_Name for the next start, which
 * changes on OK. Language files and flags are written to the LANGUAGE folder of the temporary
 * program folder.
 */
#include "app/TFSoftOptions.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/TFTessaraneFirmWare.h"
#include "common/ProgramState.h"
#include "support/ProgramFixture.h"

namespace {

// A language file whose texts name the language.
void writeLanguage(const TempProgramDir &dir, const QString &name)
{
    // Both places marked %1 receive the name, so "Deutsch" gives text 9 "Keine Deutsch" and text
    // 300 "Optionen Deutsch". Text 304 is shown with the language name directly after it, hence
    // "Sprache :Deutsch" without a blank in the checks below.
    dir.write(QStringLiteral("LANGUAGE/%1.lng").arg(name),
        QStringLiteral("STR9 = Keine %1\nSTR300 = Optionen %1\nSTR304 = Sprache :\n").arg(name).toUtf8());
}

// Writes a small BMP picture. ASSERT_TRUE leaves this helper alone, not the test that called it,
// and requires that the helper return void.
void writeFlag(const TempProgramDir &dir, const QString &fileName)
{
    QImage flag(16, 16, QImage::Format_RGB32);
    flag.fill(Qt::red);
    ASSERT_TRUE(flag.save(dir.filePath(QStringLiteral("LANGUAGE/") + fileName), "BMP"));
}

// Finds a control by its object name. A missing one is recorded as a failure with its name and
// comes back as null; ASSERT cannot be used here because the function returns a value. The helpers
// below use the result at once, so they need names that exist.
template<typename Widget = QWidget> Widget *control(QWidget &window, const QString &name)
{
    auto *found = window.findChild<Widget *>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

QString labelText(QWidget &window, const char *name)
{
    return control<QLabel>(window, QString::fromLatin1(name))->text();
}

// Asks isHidden, not isVisible: a control that was not hidden itself counts as shown even when it
// lies on a tab page that is not in front.
bool shown(QWidget &window, const QString &name)
{
    return !control(window, name)->isHidden();
}

// The names of the shown language slots, and which of them show a picture.
QStringList shownLanguages(QWidget &window)
{
    QStringList names;
    // The window has six slots, a name L_L1 to L_L6 and a picture I_L1 to I_L6. A slot with a
    // picture is listed as "Cesky+flag", one without as "deutsch". Where the name is hidden the
    // picture must be hidden too, otherwise a flag of another page would remain.
    for (int k = 1; k <= 6; ++k) {
        if (shown(window, QStringLiteral("L_L%1").arg(k)))
            names.append(labelText(window, QStringLiteral("L_L%1").arg(k).toLatin1().constData())
                + (shown(window, QStringLiteral("I_L%1").arg(k)) ? QStringLiteral("+flag") : QString()));
        else
            EXPECT_FALSE(shown(window, QStringLiteral("I_L%1").arg(k))) << k;
    }
    return names;
}

void clickLabel(QWidget &window, const QString &name)
{
    // A label has no click function of its own, so a real press and release are sent to it.
    QTest::mouseClick(control(window, name), Qt::LeftButton);
}

} // namespace

TEST(SoftOptions, NoLanguageFileShowsOneEmptyPage)
{
    ProgramFixture fixture;
    // The answer has to be registered before the click further down, because the modal window runs
    // within that click. Even without a language there is one page, not zero, and nowhere to turn
    // to.
    fixture.desktop.answerModal(QStringLiteral("FSoftOptions"), [](QDialog &window) {
        EXPECT_EQ(shownLanguages(window), QStringList());
        EXPECT_EQ(labelText(window, "L_Page_Lang"), QStringLiteral("Page 1 / 1"));
        EXPECT_FALSE(shown(window, QStringLiteral("Btn_Prev")));
        EXPECT_FALSE(shown(window, QStringLiteral("Btn_Next")));
    });
    clickButton(fixture.mainWindow(), "Btn_Opz");
}

TEST(SoftOptions, ASettingsFileThatCannotBeWrittenIsReported)
{
    ProgramFixture fixture;
    // A folder stands where the settings file belongs.
    QFile::remove(fixture.dir.filePath(QStringLiteral("Tessaran.xml")));
    // mkpath cannot make a folder where a file stands, which is why the file is removed first.
    // With a folder of that name in place, opening the settings file for writing fails.
    ASSERT_TRUE(QDir(fixture.dir.path()).mkpath(QStringLiteral("Tessaran.xml/x")));
    fixture.desktop.answerModal(QStringLiteral("FSoftOptions"), [](QDialog &window) { clickButton(window, "Btn_OK"); });
    // Registered after the window's answer but before the click, so it is ready when OK leads to
    // the error message.
    fixture.desktop.answerMessage(MessageButton::Ok);
    clickButton(fixture.mainWindow(), "Btn_Opz");
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(fixture.desktop.messages()[0].textId, 84);
    // Clears the place again before the fixture is taken down.
    QDir(fixture.dir.filePath(QStringLiteral("Tessaran.xml"))).removeRecursively();
}

TEST(SoftOptions, SevenLanguagesMakeTwoPages)
{
    ProgramFixture fixture;
    // Seven names given out of order, one of them in small letters. Six fit on a page, so the
    // seventh needs a second one.
    for (const char *name : {"Svenska", "deutsch", "Cesky", "Polski", "Italiano", "Nederlands", "Francais"})
        writeLanguage(fixture.dir, QString::fromLatin1(name));
    // A folder ending in .lng is no language, and neither is a text file; if one were counted, the
    // second page would show more than Svenska.
    ASSERT_TRUE(QDir(fixture.dir.filePath(QStringLiteral("LANGUAGE"))).mkdir(QStringLiteral("Zulu.lng")));
    fixture.dir.write(QStringLiteral("LANGUAGE/Readme.txt"), "not a language");
    writeFlag(fixture.dir, QStringLiteral("Cesky.bmp"));

    fixture.desktop.answerModal(QStringLiteral("FSoftOptions"), [](QDialog &window) {
        EXPECT_EQ(window.size(), QSize(509, 373));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Software Options"));
        EXPECT_EQ(control<QTabWidget>(window, QStringLiteral("PC_Options"))->currentWidget()->objectName(),
            QStringLiteral("TS_Language"));
        EXPECT_EQ(labelText(window, "L_Sel_Lang"), QStringLiteral("Selected Language : English"));
        // Without DefaultFlag.bmp a language without a flag of its own shows its name alone.
        EXPECT_EQ(shownLanguages(window),
            (QStringList {"Cesky+flag", "deutsch", "Francais", "Italiano", "Nederlands", "Polski"}));
        EXPECT_EQ(labelText(window, "L_Page_Lang"), QStringLiteral("Page 1 / 2"));
        EXPECT_FALSE(shown(window, QStringLiteral("Btn_Prev")));
        EXPECT_TRUE(shown(window, QStringLiteral("Btn_Next")));

        clickButton(window, "Btn_Next");
        // One name is left for the second page. The other five slots must be hidden, or names from
        // the first page would still stand there.
        EXPECT_EQ(shownLanguages(window), QStringList {"Svenska"});
        EXPECT_EQ(labelText(window, "L_Page_Lang"), QStringLiteral("Page 2 / 2"));
        EXPECT_TRUE(shown(window, QStringLiteral("Btn_Prev")));
        EXPECT_FALSE(shown(window, QStringLiteral("Btn_Next")));

        clickButton(window, "Btn_Prev");
        EXPECT_EQ(labelText(window, "L_Page_Lang"), QStringLiteral("Page 1 / 2"));
        // Going back fills the slots again from the first page: "deutsch" sorts second because
        // letter case is ignored.
        EXPECT_EQ(labelText(window, "L_L2"), QStringLiteral("deutsch"));
    });
    clickButton(fixture.mainWindow(), "Btn_Opz");

    // Each showing reads the folder again.
    writeFlag(fixture.dir, QStringLiteral("DefaultFlag.bmp"));
    // The default flag now stands in for the six languages' missing pictures, while Cesky has its
    // own. DefaultFlag.bmp itself does not appear as a language.
    fixture.desktop.answerModal(QStringLiteral("FSoftOptions"), [](QDialog &window) {
        EXPECT_EQ(shownLanguages(window),
            (QStringList {
                "Cesky+flag", "deutsch+flag", "Francais+flag", "Italiano+flag", "Nederlands+flag", "Polski+flag"}));
    });
    clickButton(fixture.mainWindow(), "Btn_Opz");
}

TEST(SoftOptions, AnsweringNoToTheSwitchChangesNothing)
{
    ProgramFixture fixture;
    writeLanguage(fixture.dir, QStringLiteral("Deutsch"));
    fixture.desktop.answerModal(QStringLiteral("FSoftOptions"), [&](QDialog &window) {
        // The question appears during the click on the label, so its answer must be waiting
        // beforehand.
        fixture.desktop.answerMessage(MessageButton::No);
        // Slot 1 is Deutsch, the sole language file here. English has no file and so no slot,
        // although it is in use.
        clickLabel(window, QStringLiteral("L_L1"));
        ASSERT_EQ(fixture.desktop.messages().size(), 1);
        const MessageRequest &question = fixture.desktop.messages()[0];
        EXPECT_EQ(question.kind, MessageKind::Confirmation);
        EXPECT_EQ(question.textId, 316);
        EXPECT_EQ(question.buttons, MessageButton::Yes | MessageButton::No);
        EXPECT_EQ(question.text, QStringLiteral("Do you want to change the Language from English to Deutsch?"));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Software Options"));
        EXPECT_EQ(labelText(window, "L_Sel_Lang"), QStringLiteral("Selected Language : English"));
        // Leaving with OK shows that a refused switch leaves nothing behind for OK to store.
        clickButton(window, "Btn_OK");
    });
    clickButton(fixture.mainWindow(), "Btn_Opz");
    EXPECT_EQ(fixture.program().programState().Language_Name, QStringLiteral("English"));
    // Had the texts been loaded despite the No, this label would read "Keine Deutsch".
    EXPECT_EQ(labelText(fixture.mainWindow(), "L_Name_Conf"), QStringLiteral("None Configuration Opened "));
}

TEST(SoftOptions, ASwitchStaysForTheRunButCancelKeepsTheLanguageOfTheNextStart)
{
    ProgramFixture fixture;
    writeLanguage(fixture.dir, QStringLiteral("Deutsch"));
    writeFlag(fixture.dir, QStringLiteral("DefaultFlag.bmp"));
    TFTessaraneFirmWare &main = fixture.mainWindow();
    fixture.desktop.answerModal(QStringLiteral("FSoftOptions"), [&](QDialog &window) {
        fixture.desktop.answerMessage(MessageButton::Yes);
        // Clicking the flag works like clicking the name next to it.
        clickLabel(window, QStringLiteral("I_L1"));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Optionen Deutsch"));
        EXPECT_EQ(labelText(window, "L_Sel_Lang"), QStringLiteral("Sprache :Deutsch"));
        // The main window behind the dialog takes the new texts at once, before OK or Cancel.
        EXPECT_EQ(labelText(main, "L_Name_Conf"), QStringLiteral("Keine Deutsch"));
        // The stored name still has the old value while the dialog is open; OK is what changes it.
        EXPECT_EQ(fixture.program().programState().Language_Name, QStringLiteral("English"));
        clickButton(window, "Btn_Cancel");
    });
    clickButton(main, "Btn_Opz");
    const ProgramState &st = fixture.program().programState();
    EXPECT_EQ(st.Language_Name, QStringLiteral("English"));
    // Cancel does not load the English texts again, so texts and stored name differ from here on.
    EXPECT_EQ(st.Lang_Strings.text(300), QStringLiteral("Optionen Deutsch"));

    // The next showing starts from the language kept for the next start.
    fixture.desktop.answerModal(QStringLiteral("FSoftOptions"),
        [](QDialog &window) { EXPECT_EQ(labelText(window, "L_Sel_Lang"), QStringLiteral("Sprache :English")); });
    clickButton(main, "Btn_Opz");
    main.close();
    EXPECT_TRUE(fixture.dir.read(QStringLiteral("Tessaran.xml")).contains("<language>English</language>"));
}

TEST(SoftOptions, OkStoresTheOptionsAndSetsTheTimer)
{
    ProgramFixture fixture;
    writeLanguage(fixture.dir, QStringLiteral("Deutsch"));
    TFTessaraneFirmWare &main = fixture.mainWindow();
    fixture.desktop.answerModal(QStringLiteral("FSoftOptions"), [&](QDialog &window) {
        fixture.desktop.answerMessage(MessageButton::Yes);
        clickLabel(window, QStringLiteral("L_L1"));
        // All four options start off, so one click on each turns it on.
        for (const char *box : {"CB_En_Con", "CB_Update", "CB_Soft_Set_Jump_Table", "CB_DoubleClick_Auto_Size"})
            clickButton(window, box);
        clickButton(window, "Btn_OK");
    });
    clickButton(main, "Btn_Opz");

    const ProgramState &st = fixture.program().programState();
    EXPECT_EQ(st.Language_Name, QStringLiteral("Deutsch"));
    EXPECT_TRUE(st.Enable_Internet);
    EXPECT_TRUE(st.Enable_Update);
    EXPECT_TRUE(st.Enable_Jump_Field_Tables);
    EXPECT_TRUE(st.Enable_Auto_Size);
    // With internet and update both on, OK starts the timer, with 60000 ms, one minute, to its
    // first run.
    EXPECT_TRUE(main.Timer_Update.isActive());
    EXPECT_EQ(main.Timer_Update.interval(), 60000);
    // Read while the main window is still open, so OK itself must have written the file.
    const QByteArray settings = fixture.dir.read(QStringLiteral("Tessaran.xml"));
    for (const char *element : {"<language>Deutsch</language>", "<enable_internet>1</enable_internet>",
             "<enable_update>1</enable_update>", "<enable_jump_field_tables>1</enable_jump_field_tables>",
             "<Double_Click_Auto_Size>1</Double_Click_Auto_Size>"})
        EXPECT_TRUE(settings.contains(element)) << element;
}

TEST(SoftOptions, ClearingInternetDisablesTheUpdateOptionsButKeepsTheTick)
{
    ProgramFixture fixture;
    ProgramState &st = fixture.program().programState();
    // Set before the window opens, which takes its ticks from the state when it is shown.
    st.Enable_Internet = true;
    st.Enable_Update = true;
    TFTessaraneFirmWare &main = fixture.mainWindow();
    fixture.desktop.answerModal(QStringLiteral("FSoftOptions"), [&](QDialog &window) {
        auto *update = control<QCheckBox>(window, QStringLiteral("CB_Update"));
        auto *check = control<QPushButton>(window, QStringLiteral("Btn_Check_Update"));
        EXPECT_TRUE(update->isEnabled());
        EXPECT_TRUE(update->isChecked());
        EXPECT_TRUE(check->isEnabled());

        // The check button needs both ticks. Clearing the update tick disables the button but not
        // the box, so the user can set it again.
        clickButton(window, "CB_Update");
        EXPECT_TRUE(update->isEnabled());
        EXPECT_FALSE(check->isEnabled());
        clickButton(window, "CB_Update");
        EXPECT_TRUE(check->isEnabled());

        clickButton(window, "CB_En_Con");
        EXPECT_FALSE(update->isEnabled());
        // A disabled box keeps its tick, and OK stores that tick: Enable_Update stays true while
        // the timer stays off for want of internet.
        EXPECT_TRUE(update->isChecked());
        EXPECT_FALSE(check->isEnabled());
        clickButton(window, "Btn_OK");
    });
    clickButton(main, "Btn_Opz");
    EXPECT_FALSE(st.Enable_Internet);
    EXPECT_TRUE(st.Enable_Update);
    EXPECT_FALSE(main.Timer_Update.isActive());
}
