// Two full BACnet master lists (512 read entries of 19 columns, 512 write entries of 24) put into the master window's
// grids, read back, checked and saved as BACnet_Master_Access.xml; beside a bare QTableWidget pair given one new
// item per cell, read back the same way, and the same file built and saved with pugixml alone.
//
// Run with --benchmark_filter=BACnetMaster; the program's main (StartupBench.cpp) makes the QApplication.

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchFiles.h"
#include "ListBenches.h"
#include "bacnet_modbus/BACnetMasterAccessFile.h"
#include "bacnet_modbus/BACnetMasterChecks.h"
#include "bacnet_modbus/TFBACnetAccess.h"
#include "bacnet_modbus/TFImportEDEFile.h"
#include "common/ListGrid.h"
#include "common/ProgramState.h"

namespace {

const char *const ReadNames[] = {
    "Enable", "IP_Address_Slave_ID", "Object_Type", "Instance", "Property", "NumByte", "Enable_Destination",
    "Destination_Network", "Destination_Length", "Destination_Address", "PollTime", "MaxError", "Position",
    "StartBit", "Swap", "ConvertFrom", "FloatToInt", "MultiplicationFactor", "Mnemonic"};
const char *const WriteNames[] = {
    "Enable", "IP_Address_Slave_ID", "Object_Type", "Data_Type", "Instance", "Property", "Priority", "NumByte",
    "Enable_Destination", "Destination_Network", "Destination_Length", "Destination_Address", "OnChange", "OnCMD",
    "OnTimer", "PollTime", "MaxError", "Position", "StartBit", "Swap", "ConvertFrom", "IntToFloat",
    "MultiplicationFactor", "Mnemonic"};

// Every entry enabled and valid, so that the check runs through both lists.
BACnetMasterLists fullLists()
{
    BACnetMasterLists lists;
    for (int row = 1; row <= BACnetListRows; ++row) {
        const QString device = QStringLiteral("10.0.%1.%2").arg(row / 256).arg(row % 256);
        const QString number = QString::number(row);
        lists.read.append({"Y", device, "Analog Input", number, "Present Value (85)", "4", "Y", "100", "M3",
                           "1, 2, 3", "1000", "3", number, "0", "N", "None", "N", "", "Read " + number});
        lists.write.append({"Y", device, "Analog Output", "Real", number, "Present Value (85)", "8", "4", "Y", "100",
                            "6", "192.168.0.15:47808", "Y", "N", "Y", "1000", "3", number, "0", "N", "None", "N", "",
                            "Write " + number});
    }
    return lists;
}

void BM_BACnetMasterBareFillAndSave(benchmark::State &state)
{
    const BACnetMasterLists lists = fullLists();
    const BareListFile file {
        "BACnet_Master_Access", "SW_VERSION = 1.000", "BACnet_Read", ReadNames, "BACnet_Write", WriteNames};
    measureBareLists(state, lists.read, lists.write, file);
}
BENCHMARK(BM_BACnetMasterBareFillAndSave)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

// Through the master window: its grids filled, the lists taken back from them, checked and saved.
void BM_BACnetMasterWindowFillCheckAndSave(benchmark::State &state)
{
    const BACnetMasterLists lists = fullLists();
    QTemporaryDir folder;
    ProgramState programState(205, folder.path());
    const QString path = folder.filePath(QStringLiteral("BACnet_Master_Access.xml"));
    TFImportEDEFile importDialog(nullptr);
    TFBACnetAccess window(nullptr, importDialog);
    window.ensureBuilt();
    auto *read = window.findChild<ListGrid *>(QStringLiteral("ACG1"));
    auto *write = window.findChild<ListGrid *>(QStringLiteral("ACG2"));
    const BACnetMasterLists fresh = freshBACnetMasterLists();
    measureWindowLists(state, *read, *write, lists.read, lists.write, fresh.read, fresh.write,
        [&path](const AccessRows &readRows, const AccessRows &writeRows) {
            const BACnetMasterLists edited {readRows, writeRows};
            return !checkBACnetMasterLists(edited, 0) && writeBACnetMasterAccess(edited, path);
        });
}
BENCHMARK(BM_BACnetMasterWindowFillCheckAndSave)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

// The window's creation at program start and the build of its first showing: two grids of 512 entries with their
// column kinds.
void BM_BACnetMasterWindowCreate(benchmark::State &state)
{
    QTemporaryDir folder;
    ProgramState programState(205, folder.path());
    TFImportEDEFile importDialog(nullptr);
    for (auto _ : state) {
        TFBACnetAccess window(nullptr, importDialog);
        window.ensureBuilt();
    }
}
BENCHMARK(BM_BACnetMasterWindowCreate)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

} // namespace
