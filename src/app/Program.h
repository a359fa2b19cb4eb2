#pragma once

#include <memory>

#include <QString>

#include "app/Windows.h"
#include "common/ProgramState.h"

class TFTessaraneFirmWare;

// One run of the program for one product type beside one program folder: the program state, the main window
// (whose creation builds the state) and every other window, created once each in their fixed order. The main
// window is not shown yet; the caller shows it and runs the event loop. Needs a QApplication and a platform.
class Program
{
public:
    Program(int productType, const QString &programDir);
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    ProgramState &programState() { return m_state; }
    TFTessaraneFirmWare &mainWindow() { return *m_main; }
    const Windows &windows() const { return m_windows; }

private:
    void createWindows();

    ProgramState m_state;
    std::unique_ptr<TFTessaraneFirmWare> m_main;
    Windows m_windows;
};
