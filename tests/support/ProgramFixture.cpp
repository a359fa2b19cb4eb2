/*
 * Starts the program in a temporary folder and offers helpers that click buttons and catch the
 * messages shown. The helpers queue their answer before they act, because the scripted platform
 * answers a message during the call that shows it.
 */
#include "support/ProgramFixture.h"

#include <QAbstractButton>
#include <QDir>

#include <gtest/gtest.h>

#include "app/TFTessaraneFirmWare.h"
#include "support/Wait.h"

ProgramFixture::ProgramFixture(int productType, const QString &project) : m_project(project)
{
    // Written before the program is made below, so that it finds the project when it starts.
    if (!project.isEmpty()) {
        dir.write(QStringLiteral("PROJECTS/%1/bin/.keep").arg(project), {});
        dir.write(QStringLiteral("Tessaran.xml"),
                  QStringLiteral("<Conf_Settings><lastproj><projectname>%1</projectname></lastproj></Conf_Settings>")
                      .arg(project)
                      .toUtf8());
    }
    m_program = std::make_unique<Program>(productType, dir.path());
}

// Members go in reverse order: the program ends while its folder and the scripted platform still
// exist.
ProgramFixture::~ProgramFixture() = default;

TFTessaraneFirmWare &ProgramFixture::mainWindow()
{
    return m_program->mainWindow();
}

QString ProgramFixture::projectFile(const QString &name) const
{
    return dir.filePath(QStringLiteral("PROJECTS/%1/%2").arg(m_project, name));
}

void ProgramFixture::showMainWindow()
{
    mainWindow().show();
    ASSERT_TRUE(waitUntil([this] { return !mainWindow().catalogueLoading(); }));
}

void clickButton(QWidget &window, const char *name)
{
    auto *button = window.findChild<QAbstractButton *>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << "no button " << name;
    button->click();
}

int checkShows(ScriptedPlatform &desktop, int expectedText, const std::function<bool()> &check)
{
    if (expectedText != 0)
        desktop.answerMessage(MessageButton::Ok);
    // Only messages added from here on count, as the list also keeps earlier ones. With an
    // expected text of 0 no answer is queued, so any message fails the test in the platform. The
    // caller compares the number returned.
    const qsizetype before = desktop.messages().size();
    const bool passed = check();
    const int shown = desktop.messages().size() > before ? desktop.messages().last().textId : 0;
    EXPECT_EQ(passed, shown == 0);
    return shown;
}

MessageRequest okRefusal(ScriptedPlatform &desktop, QWidget &window)
{
    desktop.answerMessage(MessageButton::Ok);
    const qsizetype before = desktop.messages().size();
    clickButton(window, "Btn_OK");
    EXPECT_TRUE(window.isVisible());
    // If no message came, the result is an empty request, and the unused answer is reported when
    // the platform is destroyed.
    return desktop.messages().size() > before ? desktop.messages().last() : MessageRequest {};
}
