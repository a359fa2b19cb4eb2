// Two full Modbus TCP master lists (512 read entries of 15 columns, 512 write entries of 16) put into the master
// window's grids, read back, checked and saved as ModbusTCPM_SetAccess.xml, beside a bare QTableWidget pair given one
// new item per cell, read back the same way, and the same file built and saved with pugixml alone. Then the Modbus
// request table built from that full file, beside the floor of the same work: parsing the file with pugixml. And the
// full file parsed by the reading rule, beside pugixml alone on the same bytes.
//
// Run with --benchmark_filter=Modbus; the program's main (StartupBench.cpp) makes the QApplication.

#include <memory>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "BenchFiles.h"
#include "ListBenches.h"
#include "bacnet_modbus/ModbusMasterAccessFile.h"
#include "bacnet_modbus/ModbusMasterChecks.h"
#include "bacnet_modbus/ModbusTable.h"
#include "bacnet_modbus/TFModbus_TCP_Master_Set_Access.h"
#include "common/ListGrid.h"
#include "common/OutputBuffers.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"

namespace {

const char *const ReadNames[] = {"Enable", "IP_Address", "Port", "Slave_ID", "Type", "Address", "NPoint", "PollTime",
    "MaxError", "Position", "Bit", "Swap", "SwapWord", "Index_Topic", "Mnemonic"};
const char *const WriteNames[] = {"Enable", "IP_Address", "Port", "Slave_ID", "Type", "Address", "NPoint", "PollTime",
    "OnChange", "OnCMD", "MaxError", "Position", "Bit", "Swap", "SwapWord", "Mnemonic"};

// Every entry enabled and valid, so that the check runs through both lists.
ModbusMasterLists fullLists()
{
    ModbusMasterLists lists;
    for (int row = 1; row <= ModbusListRows; ++row) {
        const QString address = QStringLiteral("10.0.%1.%2").arg(row / 256).arg(row % 256);
        const QString number = QString::number(row);
        const QString position = QString::number(row % 1400);
        lists.read.append({"Y", address, "502", "1", "Holding Register", number, "10", "1000", "3", position, "", "N",
            "N", "", "Read " + number});
        lists.write.append({"Y", address, "502", "1", "Coil Status", number, "16", "0", "Y", "N", "3", position, "0",
            "N", "N", "Write " + number});
    }
    return lists;
}

void BM_ModbusMasterBareFillAndSave(benchmark::State &state)
{
    const ModbusMasterLists lists = fullLists();
    const BareListFile file {"PROFINET_Master_to_Modbus_TCP_Master", "SW_VERSION = 1.001", "Modbus_Read", ReadNames,
        "Modbus_Write", WriteNames};
    measureBareLists(state, lists.read, lists.write, file);
}
BENCHMARK(BM_ModbusMasterBareFillAndSave)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

// Through the TCP master window: its grids filled, the lists taken back from them, checked and saved.
void BM_ModbusMasterWindowFillCheckAndSave(benchmark::State &state)
{
    const ModbusMasterLists lists = fullLists();
    QTemporaryDir folder;
    ProgramState programState(103, folder.path());
    const QString path = folder.filePath(QStringLiteral("ModbusTCPM_SetAccess.xml"));
    TFModbus_TCP_Master_Set_Access window(nullptr);
    window.ensureBuilt();
    auto *read = window.findChild<ListGrid *>(QStringLiteral("ACG_Modbus_Read"));
    auto *write = window.findChild<ListGrid *>(QStringLiteral("ACG_Modbus_Write"));
    const ModbusMasterLists fresh = freshModbusMasterLists(ModbusMaster::Tcp);
    measureWindowLists(state, *read, *write, lists.read, lists.write, fresh.read, fresh.write,
        [&path](const AccessRows &readRows, const AccessRows &writeRows) {
            const ModbusMasterLists edited {readRows, writeRows};
            return !checkModbusMasterLists(ModbusMaster::Tcp, edited)
                && writeModbusMasterAccess(ModbusMaster::Tcp, edited, path, {}, 103);
        });
}
BENCHMARK(BM_ModbusMasterWindowFillCheckAndSave)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

const bool kListsMaker = registerMaker("modbus-lists-file", [](const QString &path) {
    return bool(writeModbusMasterAccess(ModbusMaster::Tcp, fullLists(), path, {}, 103));
});

// An open project of type 103 whose list file holds the two full lists, as the window writes them.
struct ListsProject {
    ListsProject() : state(103, folder.path())
    {
        state.Project_Dir = QDir(folder.path()).filePath(QStringLiteral("P"));
        QDir().mkpath(state.Project_Dir);
        state.Set_Files();
        makeInChild("modbus-lists-file", state.File_ModbusTCPM_SetAccess);
    }

    QTemporaryDir folder;
    ProgramState state;
};

void BM_ModbusTableBuild(benchmark::State &state)
{
    ListsProject project;
    auto table = std::make_unique<Modbus_Table>();
    std::vector<quint8> bank2(OutputBuffers::Bank2Size);
    for (auto _ : state) {
        Clear_Modbus_Table(*table);
        if (Fill_Modbus_Table_TCP(*table, ProjectFiles()) != Modbus_Table::Entries)
            state.SkipWithError("the table is not full");
        benchmark::DoNotOptimize(Pack_Modbus_Table(*table, 0, bank2));
    }
}
BENCHMARK(BM_ModbusTableBuild)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

void BM_ModbusTableFloor(benchmark::State &state)
{
    ListsProject project;
    for (auto _ : state) {
        QFile in(project.state.File_ModbusTCPM_SetAccess);
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(bytes.constData(), size_t(bytes.size())));
    }
}
BENCHMARK(BM_ModbusTableFloor)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

// The full list file parsed by the reading rule, beside pugixml alone on the same bytes (bench/xml_rule_ratio.sh).
template<bool (*Parse)(QByteArrayView)> void BM_ModbusListParse(benchmark::State &state)
{
    ListsProject project;
    parseEachIteration(state, project.state.File_ModbusTCPM_SetAccess, Parse);
}
BENCHMARK_TEMPLATE(BM_ModbusListParse, parseByTheRule)->Iterations(ParseIterations)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ModbusListParse, parseBare)->Iterations(ParseIterations)->Unit(benchmark::kMillisecond);

} // namespace
