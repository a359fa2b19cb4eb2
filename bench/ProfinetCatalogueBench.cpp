// The PROFINET catalogue window (type 27) opened on a catalogue of 120 and 600 description files that the program
// loaded at its start, beside a bare QTreeWidget of the same items (the same captions, groups and leaves, all
// expanded) shown in a dialog of the same size, each measured in fresh child processes:
// - the time from the call that shows the window until it is on the screen and painted, the first opening (which
//   builds the window's controls) and a later one;
// - the longest stall of the event loop over that time: the longest gap between the turns of a timer due every
//   millisecond, which is how long an answer to the window system (a click, a repaint) would have waited.
//
// Run with --benchmark_filter=ProfinetCatalogue; the program's main (StartupBench.cpp) makes the QApplication.

#include <algorithm>
#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include "BenchFiles.h"
#include "ProfinetBenchFiles.h"

#include "app/Program.h"
#include "app/TFTessaraneFirmWare.h"
#include "app/Windows.h"
#include "profinet/TFPROFINETCatalog.h"
#include "profinet/catalog/ProfinetCatalog.h"

namespace {

// The longest time the event loop took to come back to a timer that is due every millisecond.
class StallWatch {
public:
    StallWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_clock.start();
        m_timer.start();
    }

    // Turns the event loop for that long.
    static void turn(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 1);
    }

    // Starts a measure once the timer has just turned.
    void restart()
    {
        turn(20);
        m_longestMs = 0;
    }
    double longestMs() const { return m_longestMs; }

private:
    void tick()
    {
        const double now = double(m_clock.nsecsElapsed()) / 1e6;
        m_longestMs = std::max(m_longestMs, now - m_lastMs);
        m_lastMs = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_lastMs = 0;
    double m_longestMs = 0;
};

// Prepares the window (inside the measure), shows it, waits until it is on the screen and painted and then a little
// longer, and hides it again. Gives the time until it was painted and the longest stall of the event loop.
template<class Prepare> std::pair<double, double> openOnce(QWidget &window, StallWatch &watch, Prepare &&prepare)
{
    watch.restart();
    QElapsedTimer clock;
    clock.start();
    prepare();
    window.show();
    waitUntilExposed(window);
    const double openMs = double(clock.nsecsElapsed()) / 1e6;
    StallWatch::turn(20);
    const double stallMs = watch.longestMs();
    window.hide();
    StallWatch::turn(5);
    return {openMs, stallMs};
}

void print(const std::pair<double, double> &first, const std::pair<double, double> &again)
{
    std::printf("%.3f %.3f %.3f %.3f\n", first.first, first.second, again.first, again.second);
    std::fflush(stdout);
}

// In a fresh process: the program of type 27 on the program folder, its catalogue loaded, then the catalogue window
// opened twice. Prints the first opening's time and stall, then the second's.
void probeWindow(const QString &programDir)
{
    Program program(27, programDir);
    TFTessaraneFirmWare &main = program.mainWindow();
    main.show();
    waitUntilExposed(main);
    while (main.catalogueLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    StallWatch watch;
    TFPROFINETCatalog &catalogue = *program.windows().FPROFINETCatalog;
    const auto first = openOnce(catalogue, watch, [] {});
    const auto again = openOnce(catalogue, watch, [] {});
    print(first, again);
    main.close();
}
const bool kWindowProbe = registerProbe("profinet-catalogue-window", probeWindow);

void addBareItems(QTreeWidgetItem *parent, QTreeWidget &tree, const std::vector<CatalogTreeNode> &nodes)
{
    for (const CatalogTreeNode &node : nodes) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
        item->setText(0, node.caption);
        addBareItems(item, tree, node.children);
    }
}

// In a fresh process: the catalogue of the program folder loaded as the program loads it, then a dialog of the
// catalogue window's size with a bare tree filled with the same items, expanded, opened twice. Prints as
// probeWindow does.
void probeBare(const QString &programDir)
{
    TCatalogRoot root;
    Load_Catalog(root, QDir(programDir).filePath(QStringLiteral("PROFINET_Catalog")), [] { return false; });
    const std::vector<CatalogTreeNode> &items = root.tree;
    QDialog dialog;
    dialog.resize(800, 500);
    QTreeWidget *tree = nullptr;
    StallWatch watch;
    // Filled on each opening, as a window that shows the catalogue afresh is.
    const auto fill = [&] {
        delete tree;
        tree = new QTreeWidget(&dialog);
        tree->setGeometry(16, 72, 768, 380);
        tree->setHeaderHidden(true);
        addBareItems(nullptr, *tree, items);
        tree->expandAll();
    };
    const auto first = openOnce(dialog, watch, fill);
    const auto again = openOnce(dialog, watch, fill);
    print(first, again);
}
const bool kBareProbe = registerProbe("profinet-catalogue-bare", probeBare);

// The window and the bare tree in fresh processes, alternating; medians and, as counters, the ranges of the
// window's figures.
void BM_ProfinetCatalogueWindow(benchmark::State &state)
{
    const int files = int(state.range(0));
    QTemporaryDir program;
    const QString catalogDir = QDir(program.path()).filePath(QStringLiteral("PROFINET_Catalog"));
    if (!QDir().mkpath(catalogDir) || !writeCatalogue(catalogDir, files)) {
        state.SkipWithError("cannot write the catalogue");
        return;
    }
    // The first start makes the folders and the settings file; it is not measured.
    runProbe(QStringLiteral("profinet-catalogue-window"), program.path());
    std::vector<std::vector<double>> window;
    std::vector<std::vector<double>> bare;
    for (auto _ : state) {
        window.push_back(runProbe(QStringLiteral("profinet-catalogue-window"), program.path()));
        bare.push_back(runProbe(QStringLiteral("profinet-catalogue-bare"), program.path()));
        if (window.back().size() != 4 || bare.back().size() != 4) {
            state.SkipWithError("a probe failed");
            return;
        }
    }
    const auto figure = [](std::vector<std::vector<double>> runs, std::size_t index, double quantile) {
        std::sort(runs.begin(), runs.end(), [&](const auto &a, const auto &b) { return a[index] < b[index]; });
        return runs[std::size_t(double(runs.size() - 1) * quantile + 0.5)][index];
    };
    const char *names[] = {"open_ms", "open_stall_ms", "reopen_ms", "reopen_stall_ms"};
    for (std::size_t i = 0; i < 4; ++i) {
        state.counters[names[i]] = figure(window, i, 0.5);
        state.counters[std::string(names[i]) + "_min"] = figure(window, i, 0);
        state.counters[std::string(names[i]) + "_max"] = figure(window, i, 1);
        state.counters[std::string("bare_") + names[i]] = figure(bare, i, 0.5);
    }
}
BENCHMARK(BM_ProfinetCatalogueWindow)->Arg(120)->Arg(600)->Iterations(9)->Unit(benchmark::kMillisecond);

} // namespace
