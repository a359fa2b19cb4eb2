// The BACnet master request table built from a full project file (512 read and 512 write rows, every attribute
// written as the master window writes it), beside the floor of the same work: parsing the file with pugixml.
//
// Run with --benchmark_filter=BACnetMaster; the program's main (StartupBench.cpp) makes the QApplication.

#include <memory>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "BenchFiles.h"
#include "FullProjectFiles.h"
#include "bacnet_modbus/BACnetMasterTable.h"
#include "common/OutputBuffers.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"

namespace {

const bool kListsMaker = registerMaker(
    "bacnet-master-lists-file", [](const QString &path) { return writeBytes(path, fullBACnetMasterAccessXml()); });

struct ListsProject {
    ListsProject() : state(205, folder.path())
    {
        state.Project_Dir = QDir(folder.path()).filePath(QStringLiteral("P"));
        QDir().mkpath(state.Project_Dir);
        state.Set_Files();
        QFile parGen(state.File_ParGen);
        if (!parGen.open(QIODevice::WriteOnly))
            qFatal("cannot write the project");
        parGen.write("<Par_Gen><Select_Product_Code>QXH205-IP-B2</Select_Product_Code></Par_Gen>");
        makeInChild("bacnet-master-lists-file", state.File_BACnet_Master_Access);
    }

    QTemporaryDir folder;
    ProgramState state;
};

void BM_BACnetMasterTableBuild(benchmark::State &state)
{
    ListsProject project;
    auto table = std::make_unique<BACnet_Master_Table>();
    std::vector<quint8> bank2(OutputBuffers::Bank2Size);
    for (auto _ : state) {
        Clear_BACnet_Master_Table(*table);
        if (Fill_BACnet_Master_Table(*table, ProjectFiles()) != 1024)
            state.SkipWithError("the table is not full");
        benchmark::DoNotOptimize(Pack_BACnet_Master_Table(*table, 0, bank2));
    }
}
BENCHMARK(BM_BACnetMasterTableBuild)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

void BM_BACnetMasterTableFloor(benchmark::State &state)
{
    ListsProject project;
    for (auto _ : state) {
        QFile in(project.state.File_BACnet_Master_Access);
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(bytes.constData(), size_t(bytes.size())));
    }
}
BENCHMARK(BM_BACnetMasterTableFloor)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

} // namespace
