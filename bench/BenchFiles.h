#pragma once

#include <string>
#include <vector>

#include <QByteArrayView>
#include <QEventLoop>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "common/ProgramState.h"

class QTableWidget;
class QWidget;

// A temporary folder for one benchmark's files: the input "in.xml", written once, and the output "out.xml",
// rewritten by every run.
struct BenchFolder {
    QString input() const { return folder.filePath(QStringLiteral("in.xml")); }
    QString output() const { return folder.filePath(QStringLiteral("out.xml")); }

    QTemporaryDir folder;
};

// Given to every benchmark that measures in its own process (BENCHMARK(...)->Apply(keptIterations)): when the
// environment sets TESSARAN_BENCH_ITERATIONS, the benchmark runs that many iterations, not as many as fill Google
// Benchmark's minimum time, so that the figure taken with memory kept is always the mean of the same number of runs
// (bench/method.sh).
void keptIterations(benchmark::internal::Benchmark *benchmark);

// The floor that a load-and-save of a project file is measured against: a bare pugixml parse of the input and a
// compact save of the same document as the output, written and flushed to the disk as the program saves. False when
// either failed.
bool pugixmlParseAndSave(const QString &input, const QString &output);
// That floor once per iteration, from the folder's input to its output.
void pugixmlParseAndSaveEachIteration(benchmark::State &state, const BenchFolder &file);

// One parse of the bytes by the program's reading rule (parseXml, as every reader parses), and the floor: one by
// pugixml alone, with the readers' options. Kept out of line, so that bench/xml_rule_ratio.sh counts the
// instructions of each under callgrind. False when the bytes did not parse.
bool parseByTheRule(QByteArrayView bytes);
bool parseBare(QByteArrayView bytes);
// A parse of the file's bytes per iteration; the benchmarks that use it run this many iterations, so that the
// instructions of two of them compare as they stand.
constexpr int ParseIterations = 20;
void parseEachIteration(benchmark::State &state, const QString &path, bool (*parse)(QByteArrayView));

// The floor that writing a converter file is measured against: parse the project file with pugixml and write the
// bytes the converter file holds. The converter file must exist (the writer wrote it once); it is rewritten each run.
void parseAndWriteFloor(benchmark::State &state, const QString &projectFile, const QString &converterFile);

// The floor of a list window's grid: a bare QTableWidget given one new item per text, and its texts read back.
void fillBareTable(QTableWidget &table, const QList<QStringList> &rows);
QList<QStringList> readBareTable(const QTableWidget &table);

// Makes the folder a program folder whose settings reopen project P at start, so that a Program made on it has P
// open.
void prepareProgramWithProject(const QString &programDir);

// Waits until the shown window is on the screen and its first paint is done; with QEventLoop::WaitForMoreEvents it
// sleeps between events, as the program's own event loop does, instead of turning round.
void waitUntilExposed(QWidget &window, QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

// Shows and hides the window once per iteration, as a step of the main window does: each showing fills it anew.
void showEachIteration(benchmark::State &state, QWidget &window);

// Measures whose peak memory must be that of the measured work alone run in a fresh child process: this program
// again, with --probe=NAME and an optional argument. The child prints its figures on one line; runProbe gives them
// (empty when the child failed).
std::vector<double> runProbe(const QString &name, const QString &argument = {});

// A probe to run: its name and argument, and how many figures it prints.
struct ProbeRun {
    QString name;
    QString argument;
    std::size_t figures;
};
// Runs the probes one after the other once per iteration, so that all see the same machine, and gives the median of
// each figure of each probe (medians[probe][figure]); empty, with the benchmark marked failed, when a probe failed.
std::vector<std::vector<double>> probeMedians(benchmark::State &state, const std::vector<ProbeRun> &probes);

// A probe that main runs in the child by its name; it prints its figures itself.
using ProbeFunction = void (*)(const QString &argument);
// Registers a probe (at static initialisation); gives true so that it can initialise a variable.
bool registerProbe(const char *name, ProbeFunction probe);
// The probe of that name, or null.
ProbeFunction findProbe(const std::string &name);

// The files a benchmark reads are made before it by a child process (this program again, with --probe=MAKER and the
// path), so that the benchmark's own process has done none of that work when it measures: its first run pays what a
// user's first run pays, and a figure and its floor start alike. A maker writes at the path (a file or a program
// folder, as it says) and gives false when it could not.
using FileMaker = bool (*)(const QString &path);
// Registers a maker (at static initialisation); gives true so that it can initialise a variable.
bool registerMaker(const char *name, FileMaker maker);
// The maker of that name, or null.
FileMaker findMaker(const std::string &name);
// Runs the maker in a child process; ends this process when the child failed.
void makeInChild(const char *maker, const QString &path);
// A temporary program folder whose files the maker made in a child process.
struct MadeFolder {
    explicit MadeFolder(const char *maker) { makeInChild(maker, folder.path()); }
    QString path() const { return folder.path(); }

    QTemporaryDir folder;
};
// Writes the bytes to the file; false when they were not all written.
bool writeBytes(const QString &path, const QByteArray &bytes);

// The project P of a program folder (PROJECTS/P), opened in a program state of the given type made on that folder.
struct OpenProject {
    OpenProject(int productType, const QString &programDir);
    // The path of a file of the project's bin folder.
    QString binFile(const QString &name) const;
    // Makes the project's folder and its bin folder; false when it could not.
    bool makeFolders() const;

    ProgramState state;
};

// The CPU time of this process so far (user and system, every thread).
double processCpuMs();

// The figures of a child since the start of its measured work: wall and CPU milliseconds, and its peak resident
// memory in KiB, printed on one line.
struct ProbeClock {
    ProbeClock();
    void report() const;

    double m_wallStartMs;
    double m_cpuStartMs;
};
