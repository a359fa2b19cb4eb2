// The BACnet slave lists and what the converter files make of them.
//
// Two full lists (2000 read and 2000 write entries of 8 columns) put into the slave window's grids, read back,
// checked (every row passes; the total is over the limit, which the check finds last) and saved as
// BACnet_Slave.xml; beside a bare QTableWidget pair given one new item per cell, read back the same way, and the
// same file built and saved with pugixml alone.
//
// The object table built from the largest project the window saves (1000 read and 1000 write objects), and the EDE
// file exported from 4000 objects; each beside the floor of the same work: parsing its list file with pugixml.
//
// Run with --benchmark_filter=BACnetSlave; the program's main (StartupBench.cpp) makes the QApplication.

#include <memory>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "BenchFiles.h"
#include "ListBenches.h"
#include "bacnet_modbus/BACnetSlaveChecks.h"
#include "bacnet_modbus/BACnetSlaveFile.h"
#include "bacnet_modbus/BACnetSlaveTable.h"
#include "bacnet_modbus/EdeExport.h"
#include "bacnet_modbus/TFBACnetSlaveSetAccess.h"
#include "bacnet_modbus/TFBACnet_Eng_Unit.h"
#include "common/ListGrid.h"
#include "common/OutputBuffers.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"

namespace {

const char *const Names[] = {"Data_Type", "Eng_Unit", "Position", "Bit", "Length", "Swap", "SwapWord", "Mnemonic"};

// Every entry valid, so that the check runs through both lists.
BACnetSlaveLists fullLists(int rows)
{
    BACnetSlaveLists lists;
    for (int row = 1; row <= rows; ++row) {
        const QString number = QString::number(row);
        const QString position = QString::number(row % 1496);
        lists.read.append({"Analog Input", "62", position, "", "4", "Y", "N", "Temperature " + number});
        lists.write.append({"Binary Out", "95", position, "3", "", "N", "N", "Valve " + number});
    }
    return lists;
}

void BM_BACnetSlaveBareFillAndSave(benchmark::State &state)
{
    const BACnetSlaveLists lists = fullLists(BACnetSlaveRows);
    const BareListFile file {
        "BACnet_to_Modbus", "SW_VERSION = 1.000", "BACnet_in_Read", Names, "BACnet_in_Write", Names};
    measureBareLists(state, lists.read, lists.write, file);
}
BENCHMARK(BM_BACnetSlaveBareFillAndSave)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

// Through the slave window: its grids filled, the lists taken back from them, checked and saved. Each showing
// starts from empty lists, as the window's does.
void BM_BACnetSlaveWindowFillCheckAndSave(benchmark::State &state)
{
    const BACnetSlaveLists lists = fullLists(BACnetSlaveRows);
    QTemporaryDir folder;
    ProgramState programState(9, folder.path());
    programState.Lang_Strings.Load_Default_Strings(programState.Settings.factoryCredential);
    const QString path = folder.filePath(QStringLiteral("BACnet_Slave.xml"));
    TFBACnet_Eng_Unit picker(nullptr);
    TFBACnetSlaveSetAccess window(nullptr, picker);
    window.ensureBuilt();
    auto *read = window.findChild<ListGrid *>(QStringLiteral("ACG_BACnet_in_Read"));
    auto *write = window.findChild<ListGrid *>(QStringLiteral("ACG_BACnet_in_Write"));
    measureWindowLists(state, *read, *write, lists.read, lists.write, {}, {},
        [&path](const AccessRows &readRows, const AccessRows &writeRows) {
            const BACnetSlaveLists edited {readRows, writeRows};
            const std::optional<BACnetSlaveFault> fault = checkBACnetSlaveLists(edited, false);
            return fault && fault->textId == 2659 && writeBACnetSlave(edited, path);
        });
}
BENCHMARK(BM_BACnetSlaveWindowFillCheckAndSave)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

bool writeLists(const QString &path, int rowsPerList)
{
    return bool(writeBACnetSlave(fullLists(rowsPerList), path));
}
const bool kListMakers
    = registerMaker("bacnet-slave-file-half", [](const QString &path) { return writeLists(path, BACnetSlaveRows / 2); })
    && registerMaker("bacnet-slave-file-full", [](const QString &path) { return writeLists(path, BACnetSlaveRows); });

// A project of the slave model whose list file holds half the rows a list may have, or all of them, in each list.
struct SlaveProject {
    explicit SlaveProject(bool full) : state(9, folder.path())
    {
        state.Project_Name = QStringLiteral("Plant");
        state.Project_Dir = QDir(folder.path()).filePath(QStringLiteral("P"));
        QDir().mkpath(state.Project_Dir);
        state.Set_Files();
        state.Lang_Strings.Load_Default_Strings(state.Settings.factoryCredential);
        QFile parGen(state.File_ParGen);
        if (!parGen.open(QIODevice::WriteOnly))
            qFatal("cannot write the project");
        parGen.write("<Par_Gen><BACnet_DEV_IDE>1200</BACnet_DEV_IDE></Par_Gen>");
        makeInChild(full ? "bacnet-slave-file-full" : "bacnet-slave-file-half", state.File_BACnet_Slave);
    }

    QTemporaryDir folder;
    ProgramState state;
};

void parseListFile(benchmark::State &state, bool full)
{
    const SlaveProject project(full);
    for (auto _ : state) {
        QFile in(project.state.File_BACnet_Slave);
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(bytes.constData(), size_t(bytes.size())));
    }
}

void BM_BACnetSlaveTableBuild(benchmark::State &state)
{
    const SlaveProject project(false);
    auto table = std::make_unique<BACnet_Slave_Table>();
    std::array<quint8, OutputBuffers::ParGenBlockSize> block {};
    std::vector<quint8> bank2(OutputBuffers::Bank2Size);
    for (auto _ : state) {
        Clear_BACnet_Slave_Table(*table);
        Reset_BACnet_Slave_Counters(*table);
        Fill_BACnet_Slave_Table(*table, false, 0x80000, ProjectFiles());
        Store_BACnet_Slave_Counters(*table, block);
        benchmark::DoNotOptimize(Pack_BACnet_Slave_Table(*table, false, 0, bank2));
    }
}
BENCHMARK(BM_BACnetSlaveTableBuild)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

void BM_BACnetSlaveTableFloor(benchmark::State &state)
{
    parseListFile(state, false);
}
BENCHMARK(BM_BACnetSlaveTableFloor)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

void BM_BACnetSlaveEdeExport(benchmark::State &state)
{
    const SlaveProject project(true);
    const QString path = project.folder.filePath(QStringLiteral("plant.csv"));
    const QDateTime exported(QDate(2026, 1, 2), QTime(3, 4, 5));
    for (auto _ : state) {
        if (!Create_EDE_File(path, exported)) {
            state.SkipWithError("the EDE file was not written");
            break;
        }
    }
}
BENCHMARK(BM_BACnetSlaveEdeExport)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

// The export's lines alone, without the atomic save.
void BM_BACnetSlaveEdeLines(benchmark::State &state)
{
    const SlaveProject project(true);
    const QDateTime exported(QDate(2026, 1, 2), QTime(3, 4, 5));
    for (auto _ : state)
        benchmark::DoNotOptimize(edeFileBytes(exported));
}
BENCHMARK(BM_BACnetSlaveEdeLines)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

void BM_BACnetSlaveEdeExportFloor(benchmark::State &state)
{
    parseListFile(state, true);
}
BENCHMARK(BM_BACnetSlaveEdeExportFloor)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

} // namespace
