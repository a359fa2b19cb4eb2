// ParGen.xml of product type 205 (97 elements) read into the values, checked and written back, as on every OK of
// the general parameters, beside the least any reader and writer of that file must do: read its bytes, parse them
// with pugixml and save the parsed document to a file, flushed to the disk as every save of the program is.
//
// Run with --benchmark_filter=ParGen; the program's main (StartupBench.cpp) makes the QApplication.

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchFiles.h"

#include "app/Program.h"
#include "app/Windows.h"
#include "params/ParGenChecks.h"
#include "params/ParGenFile.h"
#include "params/TFParGen.h"

namespace {

constexpr int ProductType = 205;

const bool kFullFileMaker = registerMaker("pargen-file", [](const QString &path) {
    ParGenValues values;
    fillNewProject(values, ProductType, ProgramSettings());
    values.setValue(QStringLiteral("Ethernet_Interfaces_Eth0_HostName"), QStringLiteral("Plant-Gateway-North"));
    values.setValue(QStringLiteral("BACnet_Master_IP_Device_Name"), QStringLiteral("PlantNorth"));
    return bool(writeParGen(path, values, ProductType));
});

// A folder holding a full file of product type 205 as "in.xml".
struct FullFile : BenchFolder {
    FullFile() { makeInChild("pargen-file", input()); }
};

void BM_ParGenReadCheckWrite(benchmark::State &state)
{
    const FullFile file;
    const ProgramSettings settings;
    for (auto _ : state) {
        ParGenValues values;
        if (readParGen(file.input(), values, ProductType, settings) != XmlRead::Loaded
            || checkParGen(values, {ProductType, true, true}) || !writeParGen(file.output(), values, ProductType))
            state.SkipWithError("read, check or write failed");
    }
}
BENCHMARK(BM_ParGenReadCheckWrite)->Unit(benchmark::kMicrosecond)->Apply(keptIterations);

void BM_ParGenPugixmlFloor(benchmark::State &state)
{
    const FullFile file;
    for (auto _ : state) {
        if (!pugixmlParseAndSave(file.input(), file.output()))
            state.SkipWithError("parse or save failed");
    }
}
BENCHMARK(BM_ParGenPugixmlFloor)->Unit(benchmark::kMicrosecond)->Apply(keptIterations);

} // namespace

namespace {

// The general-parameters window shown for a project with a full ParGen.xml, as on every step 2: the file read,
// the controls filled and the tab laid out.
void BM_ParGenWindowShow(benchmark::State &state)
{
    QTemporaryDir folder;
    prepareProgramWithProject(folder.path());
    Program program(ProductType, folder.path());
    ParGenValues values;
    fillNewProject(values, ProductType, program.programState().Settings);
    values.setValue(QStringLiteral("Select_Product_Code"), QStringLiteral("QXH205-IP-L4M-E-VPN-B2"));
    if (!writeParGen(program.programState().File_ParGen, values, ProductType))
        qFatal("cannot write %s", qPrintable(program.programState().File_ParGen));

    showEachIteration(state, *program.windows().FParGen);
}
BENCHMARK(BM_ParGenWindowShow)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

} // namespace
