// Start-up of the whole program beside a bare Qt program that shows one window, and the load of a full
// language file.
//
// The figures that count are those of fresh starts: each is measured in a child process of its own.

#include <sys/resource.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include "BareWindow.h"
#include "BenchFiles.h"
#include "BenchPlatform.h"
#include "app/Program.h"
#include "app/TFTessaraneFirmWare.h"
#include "common/LangStrings.h"

namespace {

void startBareWindow(const std::function<void()> &shown = {})
{
    QWidget window;
    buildBareWindow(window);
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
BENCHMARK(BM_BareWindowStart)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

// The argument is the product type: the delivered model, and the one with the most steps.
void BM_ProgramStart(benchmark::State &state)
{
    QTemporaryDir folder;
    for (auto _ : state)
        startProgram(folder.path(), int(state.range(0)));
}
BENCHMARK(BM_ProgramStart)->Arg(205)->Arg(9)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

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
BENCHMARK(BM_LanguageFileLoad)->Unit(benchmark::kMicrosecond)->Apply(keptIterations);

// Fresh starts of the program and of the bare program, alternating so that both see the same machine: medians of
// the time to the window shown and of the peak memory, each beside the bare program's and as a ratio to it. The
// platform is the one this run has (offscreen unless QT_QPA_PLATFORM says otherwise, e.g. xcb under X11).
void BM_FreshStart(benchmark::State &state)
{
    // Each child prints the time from the start of its main() until its window is shown, and its peak resident
    // memory.
    const auto medians = probeMedians(state, {{QStringLiteral("bare"), {}, 2}, {QStringLiteral("program"), {}, 2}});
    if (medians.empty())
        return;
    const std::vector<double> &bare = medians[0];
    const std::vector<double> &program = medians[1];
    state.SetLabel(QGuiApplication::platformName().toStdString());
    state.counters["start_ms"] = program[0];
    state.counters["bare_start_ms"] = bare[0];
    state.counters["start_ratio"] = program[0] / bare[0];
    state.counters["peak_KiB"] = program[1];
    state.counters["bare_peak_KiB"] = bare[1];
    state.counters["peak_ratio"] = program[1] / bare[1];
}
BENCHMARK(BM_FreshStart)->Iterations(21)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    BenchPlatform desktop;
    setPlatform(&desktop);

    if ((argc == 2 || argc == 3) && std::strncmp(argv[1], "--probe=", 8) == 0) {
        const std::string probe = argv[1] + 8;
        const QString argument = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
        if (const ProbeFunction registered = findProbe(probe)) {
            registered(argument);
            return 0;
        }
        if (const FileMaker maker = findMaker(probe))
            return maker(argument) ? 0 : 1;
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
