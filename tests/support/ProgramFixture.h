#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "app/Program.h"
#include "support/ScriptedPlatform.h"
#include "support/TempProgramDir.h"

class QAbstractButton;
class QWidget;
class TFTessaraneFirmWare;

// The whole program of one product type, started in a fresh program folder with the scripted platform; with a
// project name, that project exists and is open from the start.
class ProgramFixture
{
public:
    explicit ProgramFixture(int productType = 205, const QString &project = {});
    ~ProgramFixture();

    ScriptedPlatform desktop;
    TempProgramDir dir;

    Program &program() { return *m_program; }
    TFTessaraneFirmWare &mainWindow();
    // A file of the open project.
    QString projectFile(const QString &name) const;
    // Shows the main window as the event loop would and waits for the catalogue loader.
    void showMainWindow();

private:
    QString m_project;
    std::unique_ptr<Program> m_program;
};

// Clicks the named button of a window; the test fails when there is none.
void clickButton(QWidget &window, const char *name);

// Runs a window's check as its OK does, without closing the window, answering the error it is expected to show
// (expectedText, 0 for none): the number of the text it showed, 0 when it passed.
int checkShows(ScriptedPlatform &desktop, int expectedText, const std::function<bool()> &check);
// Clicks OK on lists that it must refuse: the window stays open; the message it showed.
MessageRequest okRefusal(ScriptedPlatform &desktop, QWidget &window);
