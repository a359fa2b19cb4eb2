#pragma once

#include "platform/QtPlatform.h"

// The desktop of the benchmarks: the real one, except that nothing may wait for a user. A message box, a file dialog
// or a modal window asked for (a scan that fails, a file that does not load) ends the benchmark's process at once
// with an error that says what was asked for; a figure taken past it would measure something else, and a window
// would wait for a click that never comes.
class BenchPlatform : public QtPlatform
{
public:
    MessageButton showMessage(const MessageRequest &request) override;
    QString getOpenFileName(const FileDialogRequest &request) override;
    QString getSaveFileName(const FileDialogRequest &request) override;
    QString getExistingDirectory(const FileDialogRequest &request) override;
    int showModal(QDialog &dialog) override;
};
