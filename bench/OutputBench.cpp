// One run of the output driver for the delivered model (type 205), beside the floor of the same work: parsing the
// project's files with pugixml and saving the same bytes, atomically, to the same folder. Two projects: a near-empty
// one (ParGen.xml alone) and a full one (every general parameter, 512 + 512 BACnet master rows, 100 HTTP REST
// clients of 512 rules).
//
// Wall and CPU time are measured in this process and, with peak memory, in a fresh child process per measure, which
// runs the driver or the floor once on a project made beforehand. Compare the fresh figures: in this process the
// allocator keeps or returns the large blocks by what the earlier work left, so the driver or the floor may pay the
// page faults of its 25 MB buffers on every iteration or on none (MALLOC_MMAP_THRESHOLD_ and MALLOC_TRIM_THRESHOLD_
// set high make both reuse their memory).
//
// Run with --benchmark_filter=Output; the program's main (StartupBench.cpp) makes the QApplication.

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

namespace {

constexpr int ProductType = 205;
const QStringList kWrittenFiles = {QStringLiteral("network.json"), QStringLiteral("vpn.json"),
                                   QStringLiteral("httpClientConverter.json"), QStringLiteral("bank1.bin"),
                                   QStringLiteral("bank2.bin")};

// The project files that exist, in the order the floor reads them.
QStringList inputFiles(const OpenProject &project)
{
    QStringList files;
    for (const QString &file :
        {project.state.File_ParGen, project.state.File_BACnet_Master_Access, project.state.File_HTTP_REST_Client}) {
        if (QFile::exists(file))
            files.append(file);
    }
    return files;
}

// Makes the project in a fresh program folder: the general parameters all set, and when full the BACnet master
// lists and the HTTP REST clients at their largest.
bool makeProject(const QString &programDir, bool full)
{
    const OpenProject project(ProductType, programDir);
    ParGenValues values;
    fillNewProject(values, ProductType, project.state.Settings);
    values.setValue(QStringLiteral("Select_Product_Code"), QStringLiteral("QXH205-IP-L4M-E-VPN-B2"));
    values.setFlag(QStringLiteral("VPN_Enable"), true);
    values.setValue(QStringLiteral("GSM_GPRS_APN"), QStringLiteral("internet.example"));
    if (full) {
        values.setFlag(QStringLiteral("HTTP_REST_Client_En_Diagnostic"), true);
        values.setValue(QStringLiteral("HTTP_REST_Client_Diagnostic"), QStringLiteral("100"));
    }
    return project.makeFolders() && writeParGen(project.state.File_ParGen, values, ProductType)
        && (!full
            || (writeBytes(project.state.File_BACnet_Master_Access, fullBACnetMasterAccessXml())
                && writeFullHttpClients(project)));
}
const bool kProjectMakers
    = registerMaker("output-project", [](const QString &programDir) { return makeProject(programDir, false); })
    && registerMaker("output-full-project", [](const QString &programDir) { return makeProject(programDir, true); });

// The floor: each project file read once and parsed where it was read (one document at a time), and the bytes the
// driver writes saved as it saves them. Those bytes come from the files an earlier run of the driver left, copied a piece at a time into
// the new file that replaces each, so that the floor holds no more of them at once than the driver's writers do.
bool floorRun(const QStringList &inputs, const QStringList &outputs)
{
    bool parsed = true;
    for (const QString &input : inputs) {
        QFile in(input);
        in.open(QIODevice::ReadOnly);
        QByteArray bytes = in.readAll();
        pugi::xml_document document;
        parsed = document.load_buffer_inplace(bytes.data(), size_t(bytes.size())) && parsed;
    }
    bool saved = true;
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    for (const QString &output : outputs) {
        QFile old(output);
        QSaveFile out(output);
        bool copied = old.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly);
        for (qint64 read = 0; copied && (read = old.read(piece.data(), piece.size())) != 0;)
            copied = read > 0 && out.write(piece.constData(), read) == read;
        saved = copied && out.commit() && saved;
    }
    return parsed && saved;
}

struct FloorFiles {
    QStringList inputs;
    QStringList outputs;
};

// What the floor reads and writes: the project's files, and the files a run of the driver left in the bin folder.
FloorFiles floorFiles(const OpenProject &project)
{
    FloorFiles files;
    files.inputs = inputFiles(project);
    for (const QString &name : kWrittenFiles) {
        const QString written = project.binFile(name);
        if (!QFile::exists(written))
            qFatal("the driver did not write %s", qPrintable(name));
        files.outputs.append(written);
    }
    return files;
}

// The children: one run on the project of the program folder given as the argument.
void probeCreateBin(const QString &programDir)
{
    const OpenProject project(ProductType, programDir);
    auto buffers = std::make_unique<OutputBuffers>();
    const ProbeClock clock;
    if (!Create_Bin(*buffers))
        qFatal("the driver wrote nothing");
    clock.report();
}
const bool kCreateBinProbe = registerProbe("output-create-bin", probeCreateBin);

void probeFloor(const QString &programDir)
{
    const OpenProject project(ProductType, programDir);
    const FloorFiles files = floorFiles(project);
    const ProbeClock clock;
    if (!floorRun(files.inputs, files.outputs))
        qFatal("the floor failed");
    clock.report();
}
const bool kFloorProbe = registerProbe("output-floor", probeFloor);

// A program folder whose project P is made in a child: full, or ParGen.xml alone. When asked, a child has run the
// driver on it once too, so that its bin folder holds what the floor writes.
struct Project : MadeFolder {
    Project(bool full, bool driverRun) : MadeFolder(full ? "output-full-project" : "output-project")
    {
        if (driverRun && runProbe(QStringLiteral("output-create-bin"), path()).empty())
            qFatal("the driver failed on %s", qPrintable(path()));
    }
};

void BM_OutputCreateBin(benchmark::State &state)
{
    const Project project(state.range(0) != 0, false);
    const OpenProject open(ProductType, project.path());
    OutputBuffers buffers;
    for (auto _ : state) {
        if (!Create_Bin(buffers))
            state.SkipWithError("the driver wrote nothing");
    }
}
BENCHMARK(BM_OutputCreateBin)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

void BM_OutputFloor(benchmark::State &state)
{
    const Project project(state.range(0) != 0, true);
    const OpenProject open(ProductType, project.path());
    const FloorFiles files = floorFiles(open);
    for (auto _ : state) {
        if (!floorRun(files.inputs, files.outputs))
            state.SkipWithError("the floor failed");
    }
}
BENCHMARK(BM_OutputFloor)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

// Fresh processes, the driver and the floor in turn: the medians of a run's wall and CPU time and of the process's
// peak memory, each beside the floor's and as a ratio to it.
void BM_OutputFresh(benchmark::State &state)
{
    const Project project(state.range(0) != 0, true);
    const auto medians = probeMedians(state,
        {{QStringLiteral("output-create-bin"), project.path(), 3},
            {QStringLiteral("output-floor"), project.path(), 3}});
    if (medians.empty())
        return;
    const char *names[] = {"wall_ms", "cpu_ms", "peak_KiB"};
    for (std::size_t figure = 0; figure < 3; ++figure) {
        state.counters[names[figure]] = medians[0][figure];
        state.counters[std::string("floor_") + names[figure]] = medians[1][figure];
        state.counters[std::string(names[figure]) + "_ratio"] = medians[0][figure] / medians[1][figure];
    }
}
BENCHMARK(BM_OutputFresh)->ArgName("full")->Arg(0)->Arg(1)->Iterations(7)->Unit(benchmark::kMillisecond);

} // namespace
