// One run of the output driver for the delivered model (type 205), beside the floor of the same work: parsing the
// project's files with pugixml and saving the same bytes, atomically, to the same folder. Two projects: a
// near-empty one (ParGen.xml alone) and a full one (every general parameter, 512 + 512 BACnet master rows,
// 100 HTTP REST clients of 512 rules).
//
// Wall and CPU time are measured in this process and, with peak memory, in a fresh child process per measure, which
// runs the driver or the floor once on a project made beforehand. Compare the fresh figures: in this process the
// allocator keeps or returns the large blocks by what the earlier work left, so the driver or the floor may pay the
// page faults of its 25 MB buffers on every iteration or on none (MALLOC_MMAP_THRESHOLD_ and MALLOC_TRIM_THRESHOLD_
// set high make both reuse their memory).
//
// Run with --benchmark_filter=Output; the program's main (StartupBench.cpp) makes the QApplication.

#include <algorithm>
#include <memory>
#include <vector>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "BenchFiles.h"
#include "FullProjectFiles.h"
#include "common/OutputBuffers.h"
#include "common/ProgramState.h"
#include "output/OutputDriver.h"
#include "params/ParGenFile.h"
#include "support/FullHttpClients.h"

namespace {

constexpr int ProductType = 205;
const QStringList kWrittenFiles = {QStringLiteral("network.json"), QStringLiteral("vpn.json"),
                                   QStringLiteral("httpClientConverter.json"), QStringLiteral("bank1.bin"),
                                   QStringLiteral("bank2.bin")};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The project P of a program folder, opened in a program state made on it.
struct OpenProject {
    OpenProject(const QString &programDir) : state(ProductType, programDir)
    {
        state.Projects_Dir = QDir(programDir).filePath(QStringLiteral("PROJECTS"));
        state.Project_Name = QStringLiteral("P");
        state.Project_Dir = QDir(state.Projects_Dir).filePath(QStringLiteral("P"));
        state.Set_Files();
    }
    QString binFile(const QString &name) const { return QDir(state.Project_Dir).filePath(QStringLiteral("bin/") + name); }
    QStringList inputFiles() const
    {
        QStringList files;
        for (const QString &file : {state.File_ParGen, state.File_BACnet_Master_Access, state.File_HTTP_REST_Client}) {
            if (QFile::exists(file))
                files.append(file);
        }
        return files;
    }

    ProgramState state;
};

// Makes the project in a fresh program folder: the general parameters all set, and when full the BACnet master
// lists and the HTTP REST clients at their largest.
void makeProject(const QString &programDir, bool full)
{
    QDir(programDir).mkpath(QStringLiteral("PROJECTS/P/bin"));
    const OpenProject project(programDir);
    ParGenValues values;
    fillNewProject(values, ProductType, project.state.Settings);
    values.setValue(QStringLiteral("Select_Product_Code"), QStringLiteral("QXH205-IP-L4M-E-VPN-B2"));
    values.setFlag(QStringLiteral("VPN_Enable"), true);
    values.setValue(QStringLiteral("GSM_GPRS_APN"), QStringLiteral("internet.example"));
    if (full) {
        values.setFlag(QStringLiteral("HTTP_REST_Client_En_Diagnostic"), true);
        values.setValue(QStringLiteral("HTTP_REST_Client_Diagnostic"), QStringLiteral("100"));
    }
    if (!writeParGen(project.state.File_ParGen, values, ProductType))
        qFatal("cannot write the project");
    if (full) {
        writeFile(project.state.File_BACnet_Master_Access, fullBACnetMasterAccessXml());
        writeFile(project.state.File_HTTP_REST_Client, fullHttpClientsXml());
    }
}

// The floor: each project file read and parsed (one document at a time), and the bytes the driver writes saved
// as it saves them.
bool floorRun(const QStringList &inputs, const QStringList &outputs, const std::vector<QByteArray> &contents)
{
    bool parsed = true;
    for (const QString &input : inputs) {
        QFile in(input);
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        pugi::xml_document document;
        parsed = document.load_buffer(bytes.constData(), size_t(bytes.size())) && parsed;
    }
    bool saved = true;
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        QSaveFile out(outputs[i]);
        saved = out.open(QIODevice::WriteOnly) && out.write(contents[size_t(i)]) == contents[size_t(i)].size()
            && out.commit() && saved;
    }
    return parsed && saved;
}

struct FloorFiles {
    QStringList inputs;
    QStringList outputs;
    std::vector<QByteArray> contents;
};

// What the floor reads and writes: the project's files, and the files a run of the driver left in the bin folder.
FloorFiles floorFiles(const OpenProject &project)
{
    FloorFiles files;
    files.inputs = project.inputFiles();
    for (const QString &name : kWrittenFiles) {
        QFile file(project.binFile(name));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("the driver did not write %s", qPrintable(name));
        files.outputs.append(file.fileName());
        files.contents.push_back(file.readAll());
    }
    return files;
}

struct Project {
    explicit Project(bool full)
    {
        makeProject(folder.path(), full);
        open = std::make_unique<OpenProject>(folder.path());
    }
    QTemporaryDir folder;
    std::unique_ptr<OpenProject> open;
};

void BM_OutputCreateBin(benchmark::State &state)
{
    Project project(state.range(0) != 0);
    OutputBuffers buffers;
    for (auto _ : state) {
        if (!Create_Bin(buffers))
            state.SkipWithError("the driver wrote nothing");
    }
}
BENCHMARK(BM_OutputCreateBin)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OutputFloor(benchmark::State &state)
{
    Project project(state.range(0) != 0);
    OutputBuffers buffers;
    Create_Bin(buffers);
    const FloorFiles files = floorFiles(*project.open);
    for (auto _ : state) {
        if (!floorRun(files.inputs, files.outputs, files.contents))
            state.SkipWithError("the floor failed");
    }
}
BENCHMARK(BM_OutputFloor)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The children: one run on the project of the program folder given as the argument.
void probeCreateBin(const QString &programDir)
{
    const OpenProject project(programDir);
    auto buffers = std::make_unique<OutputBuffers>();
    const ProbeClock clock;
    if (!Create_Bin(*buffers))
        qFatal("the driver wrote nothing");
    clock.report();
}
const bool kCreateBinProbe = registerProbe("output-create-bin", probeCreateBin);

void probeFloor(const QString &programDir)
{
    const OpenProject project(programDir);
    const FloorFiles files = floorFiles(project);
    const ProbeClock clock;
    if (!floorRun(files.inputs, files.outputs, files.contents))
        qFatal("the floor failed");
    clock.report();
}
const bool kFloorProbe = registerProbe("output-floor", probeFloor);

// Fresh processes: the first figures of a run (wall, CPU) and its peak memory, the largest of the iterations.
void BM_OutputFresh(benchmark::State &state, const char *probe)
{
    Project project(state.range(0) != 0);
    {
        OutputBuffers buffers;
        Create_Bin(buffers);
    }
    double wallMs = 0;
    double cpuMs = 0;
    double peakKiB = 0;
    for (auto _ : state) {
        const std::vector<double> figures = runProbe(QString::fromLatin1(probe), project.folder.path());
        if (figures.size() != 3) {
            state.SkipWithError("the child failed");
            break;
        }
        wallMs += figures[0];
        cpuMs += figures[1];
        peakKiB = std::max(peakKiB, figures[2]);
    }
    state.counters["run_wall_ms"] = wallMs / double(state.iterations());
    state.counters["run_cpu_ms"] = cpuMs / double(state.iterations());
    state.counters["peak_KiB"] = peakKiB;
}
// Both projects, five fresh processes each.
void freshRuns(benchmark::internal::Benchmark *bench)
{
    bench->ArgName("full")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(BM_OutputFresh, CreateBin, "output-create-bin")->Apply(freshRuns);
BENCHMARK_CAPTURE(BM_OutputFresh, Floor, "output-floor")->Apply(freshRuns);

} // namespace
