// Start-up of the whole program beside a bare Qt program that shows one window, and the load of a full
// language file.
//
// The figures that count are those of fresh starts: each is measured in a child process of its own.

#include <sys/resource.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include "BenchFiles.h"
#include "app/Program.h"
#include "app/TFTessaraneFirmWare.h"
#include "common/LangStrings.h"
#include "platform/QtPlatform.h"

namespace {

void waitUntilExposed(QWidget &window)
{
    while (!window.isVisible() || !window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The smallest real program: one window that shows one line of text. (A window without any text would skip the
// font set-up that every program with a caption pays once.)
void startBareWindow(const std::function<void()> &shown = {})
{
    QWidget window;
    window.resize(694, 506);
    auto *label = new QLabel(QStringLiteral("Hello"), &window);
    label->adjustSize();
    window.show();
    waitUntilExposed(window);
    if (shown)
        shown();
}

void startProgram(const QString &folder, int productType, const std::function<void()> &shown = {})
{
    Program program(productType, folder);
    program.mainWindow().show();
    waitUntilExposed(program.mainWindow());
    while (program.mainWindow().catalogueLoading())
        QCoreApplication::processEvents();
    if (shown)
        shown();
    program.mainWindow().close();
}

void reportProbe(const QElapsedTimer &sinceMain)
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.3f %ld\n", double(sinceMain.nsecsElapsed()) / 1e6, usage.ru_maxrss);
    std::fflush(stdout);
}

// Repeated starts inside one process: what the program's own start-up work costs once Qt is warm.
void BM_BareWindowStart(benchmark::State &state)
{
    for (auto _ : state)
        startBareWindow();
}
BENCHMARK(BM_BareWindowStart)->Unit(benchmark::kMillisecond);

// The argument is the product type: the delivered model, and the one with the most steps.
void BM_ProgramStart(benchmark::State &state)
{
    QTemporaryDir folder;
    for (auto _ : state)
        startProgram(folder.path(), int(state.range(0)));
}
BENCHMARK(BM_ProgramStart)->Arg(205)->Arg(9)->Unit(benchmark::kMillisecond);

void BM_LanguageFileLoad(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Deutsch.lng"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    for (int id = 0; id < LangStrings::Size; ++id)
        file.write(QStringLiteral("STR%1 = \u00b6 Text Nummer %1 f\u00fcr das Fenster /#/ Notiz\u00b6\r\n").arg(id).toLatin1());
    file.close();

    LangStrings table;
    table.Load_Default_Strings(QStringLiteral("admin"));
    for (auto _ : state)
        table.Load_Language_File(path);
}
BENCHMARK(BM_LanguageFileLoad)->Unit(benchmark::kMicrosecond);

// One fresh start in a child process (this program again, with --probe=NAME): the child prints the time from the
// start of main() until its window is shown, and its peak resident memory.
void BM_FreshStart(benchmark::State &state, const char *probe)
{
    double startMs = 0;
    double peakKiB = 0;
    for (auto _ : state) {
        const std::vector<double> figures = runProbe(QString::fromLatin1(probe));
        if (figures.size() != 2) {
            state.SkipWithError("the child failed");
            break;
        }
        startMs += figures[0];
        peakKiB = std::max(peakKiB, figures[1]);
    }
    state.counters["start_ms"] = startMs / double(state.iterations());
    state.counters["peak_KiB"] = peakKiB;
}
BENCHMARK_CAPTURE(BM_FreshStart, BareWindow, "bare")->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FreshStart, Program, "program")->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QtPlatform desktop;
    setPlatform(&desktop);

    if ((argc == 2 || argc == 3) && std::strncmp(argv[1], "--probe=", 8) == 0) {
        const std::string probe = argv[1] + 8;
        if (const ProbeFunction registered = findProbe(probe)) {
            registered(argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString());
            return 0;
        }
        QTemporaryDir folder;
        if (probe == "bare")
            startBareWindow([&] { reportProbe(sinceMain); });
        else
            startProgram(folder.path(), 205, [&] { reportProbe(sinceMain); });
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
