#include "BenchPlatform.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <QDialog>

namespace {

// The process ends here, without unwinding: the window's caller is still on the stack and threads may still run.
// What the benchmarks printed so far is kept.
[[noreturn]] void fail(const QString &what)
{
    std::cout.flush();
    std::fflush(stdout);
    std::fprintf(stderr, "tessaran_bench: failed: %s; a benchmark waits on no window, so it ends here\n",
                 qPrintable(what));
    std::fflush(stderr);
    std::_Exit(3);
}

} // namespace

MessageButton BenchPlatform::showMessage(const MessageRequest &request)
{
    fail(QStringLiteral("message box (text %1) \"%2\"").arg(request.textId).arg(request.text));
}

QString BenchPlatform::getOpenFileName(const FileDialogRequest &request)
{
    fail(QStringLiteral("open dialog \"%1\"").arg(request.title));
}

QString BenchPlatform::getSaveFileName(const FileDialogRequest &request)
{
    fail(QStringLiteral("save dialog \"%1\"").arg(request.title));
}

QString BenchPlatform::getExistingDirectory(const FileDialogRequest &request)
{
    fail(QStringLiteral("folder dialog \"%1\"").arg(request.title));
}

int BenchPlatform::showModal(QDialog &dialog)
{
    fail(QStringLiteral("modal window %1 \"%2\"").arg(dialog.objectName(), dialog.windowTitle()));
}
