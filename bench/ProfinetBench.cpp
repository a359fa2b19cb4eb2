// The PROFINET controller model (type 27), each figure beside its floor in the same run, both measured in fresh
// child processes:
// - start with a catalogue of 200 description files: the main window's first show with and without them (the
//   loader decodes behind the window), and the catalogue complete beside the bare decoding of the same files;
// - a device of 64 slots built from its description file, beside a bare pugixml parse of that file;
// - a network of 10 such devices saved and read back with their description copies, beside a bare pugixml parse of
//   every file involved and a save of the network document.
//
// Run with --benchmark_filter=Profinet; the program's main (StartupBench.cpp) makes the QApplication.

#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <benchmark/benchmark.h>

#include "BenchFiles.h"
#include "ProfinetBenchFiles.h"

#include "app/Program.h"
#include "app/TFTessaraneFirmWare.h"
#include "common/ProgramState.h"
#include "profinet/catalog/ProfinetCatalog.h"
#include "profinet/gsdml/TGSDML.h"
#include "profinet/network/ProfinetNetworkFile.h"
#include "profinet/network/TPROFINET_Device.h"

namespace {

constexpr int CatalogueFiles = 200;
constexpr int NetworkDevices = 10;
const QString StationFile = QStringLiteral("GSDML-V2.4-Brivex-Station-20261217.xml");

double elapsedMs(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

int filedDescriptions(const TCatalogRoot &catalogue)
{
    int filed = 0;
    for (const auto &main : catalogue.MainFamilyList) {
        for (const auto &vendor : main->Vendor_List) {
            for (const auto &family : vendor->ProductFamily_List)
                filed += int(family->GSDML_List.size());
        }
    }
    return filed;
}

// In a fresh process: the program of type 27 started on the program folder. Prints the time from its start until
// its main window is on the screen, and the wall and CPU time (every thread) from that window's show (where the
// loader starts) until the catalogue is complete; nothing when the catalogue did not take every file of its folder.
void probeStart(const QString &programDir)
{
    QElapsedTimer clock;
    clock.start();
    Program program(27, programDir);
    TFTessaraneFirmWare &main = program.mainWindow();
    double loadedAtMs = -1;
    double loadedAtCpuMs = 0;
    QEventLoop loading;
    QObject::connect(&main, &TFTessaraneFirmWare::catalogueLoaded, &loading, [&] {
        loadedAtMs = elapsedMs(clock);
        loadedAtCpuMs = processCpuMs();
        loading.quit();
    });
    const double showAtMs = elapsedMs(clock);
    const double showAtCpuMs = processCpuMs();
    main.show();
    // Sleeping between events, so that the wait takes no time from the loader.
    waitUntilExposed(main, QEventLoop::WaitForMoreEvents);
    const double shownMs = elapsedMs(clock);
    if (loadedAtMs < 0)
        loading.exec();
    const TCatalogRoot *catalogue = main.catalogue();
    if (catalogue && filedDescriptions(*catalogue) == int(catalogFiles(program.programState().Catalog_Dir).size())) {
        std::printf("%.3f %.3f %.3f\n", shownMs, loadedAtMs - showAtMs, loadedAtCpuMs - showAtCpuMs);
        std::fflush(stdout);
    }
    main.close();
}
const bool kStartProbe = registerProbe("profinet-start", probeStart);

// In a fresh process: every description of the folder decoded, one after the other, and kept as the catalogue keeps
// them. Prints the wall and CPU time; nothing when one did not decode.
void probeDecode(const QString &catalogDir)
{
    const QStringList names = QDir(catalogDir).entryList({QStringLiteral("*.xml")}, QDir::Files);
    const QString path = catalogDir + u'/';
    std::vector<std::unique_ptr<TGSDML>> decoded;
    QElapsedTimer clock;
    clock.start();
    const double startCpuMs = processCpuMs();
    for (const QString &name : names) {
        auto gsdml = std::make_unique<TGSDML>();
        if (!gsdml->Decode_GSDML(path, name))
            return;
        decoded.push_back(std::move(gsdml));
    }
    std::printf("%.3f %.3f\n", elapsedMs(clock), processCpuMs() - startCpuMs);
    std::fflush(stdout);
}
const bool kDecodeProbe = registerProbe("profinet-decode", probeDecode);

// Fresh starts without and with the catalogue and the bare decoding of its files, alternating so that all three see
// the same machine; medians.
void BM_ProfinetCatalogueStart(benchmark::State &state)
{
    QTemporaryDir without, with;
    const QString catalogDir = QDir(with.path()).filePath(QStringLiteral("PROFINET_Catalog"));
    if (!QDir().mkpath(catalogDir) || !writeCatalogue(catalogDir, CatalogueFiles)) {
        state.SkipWithError("cannot write the catalogue");
        return;
    }
    // The first start of each folder makes its folders and settings file; it is not measured.
    runProbe(QStringLiteral("profinet-start"), without.path());
    runProbe(QStringLiteral("profinet-start"), with.path());
    const auto medians = probeMedians(state,
        {{QStringLiteral("profinet-start"), without.path(), 3}, {QStringLiteral("profinet-start"), with.path(), 3},
            {QStringLiteral("profinet-decode"), catalogDir, 2}});
    if (medians.empty())
        return;
    const std::vector<double> &empty = medians[0];
    const std::vector<double> &full = medians[1];
    const double decodeMs = medians[2][0];
    const double decodeCpuMs = medians[2][1];
    state.counters["shown_ms"] = full[0];
    state.counters["shown_without_ms"] = empty[0];
    state.counters["shown_ratio"] = full[0] / empty[0];
    state.counters["complete_ms"] = full[1];
    state.counters["decode_ms"] = decodeMs;
    state.counters["complete_ratio"] = full[1] / decodeMs;
    // Wall time gains from the loader's thread only where a core is free for it; CPU time does not.
    state.counters["complete_cpu_ms"] = full[2];
    state.counters["decode_cpu_ms"] = decodeCpuMs;
    state.counters["complete_cpu_ratio"] = full[2] / decodeCpuMs;
}
BENCHMARK(BM_ProfinetCatalogueStart)->Iterations(21)->Unit(benchmark::kMillisecond);

// A program state for the text table and the product's version, and a folder holding the station's description.
struct StationFolder {
    StationFolder() : program(27, folder.path())
    {
        const QByteArray bytes = stationDescription();
        QFile file(path + StationFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }

    QTemporaryDir folder;
    ProgramState program;
    QString path = folder.path() + u'/';
};

// The device as the catalogue's choice makes it: the access point named by its text id and its name.
std::unique_ptr<TPROFINET_Device> stationDevice(const QString &path, const QString &fileName)
{
    auto gsdml = std::make_unique<TGSDML>();
    if (!gsdml->Decode_GSDML(path, fileName))
        return nullptr;
    auto device = std::make_unique<TPROFINET_Device>();
    device->FDeviceNameID = QStringLiteral("T_DAP");
    device->FDeviceName = QStringLiteral("BX-ST64 station head");
    device->Assign_GSDML(std::move(gsdml));
    device->ReadInfoFromGSDML();
    return device;
}

bool parseFile(const QString &path, pugi::xml_document &document)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    return bool(document.load_buffer(bytes.constData(), std::size_t(bytes.size())));
}

// One device built from the station's description file: decoded, then built from its access point.
bool buildDevice(const StationFolder &station)
{
    const std::unique_ptr<TPROFINET_Device> device = stationDevice(station.path, StationFile);
    return device && device->SlotList.size() == StationSlots;
}

bool parseDescription(const StationFolder &station)
{
    pugi::xml_document document;
    return parseFile(station.path + StationFile, document);
}

// A project folder with ten copies of the station's description in its GSDML folder and a network of one device
// on each, every subslot and parameter given a mnemonic and a value, saved once.
struct NetworkProject {
    NetworkProject() : program(27, folder.path())
    {
        program.SW_Version = QStringLiteral("1.000");
        const QByteArray bytes = stationDescription();
        QDir().mkpath(gsdmlFolder);
        for (int d = 0; d < NetworkDevices; ++d) {
            const QString name = QStringLiteral("GSDML-V2.4-Brivex-Station-%1.xml").arg(d + 1, 2, 10, QChar(u'0'));
            QFile file(gsdmlFolder + name);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                qFatal("cannot write %s", qPrintable(file.fileName()));
            copies.append(gsdmlFolder + name);
            std::unique_ptr<TPROFINET_Device> device = stationDevice(gsdmlFolder, name);
            if (!device)
                qFatal("cannot build a device from %s", qPrintable(name));
            chooseEverything(*device, d);
            network.push_back(std::move(device));
        }
        if (!Save_PROFINET_Netword_Project(network, networkFile))
            qFatal("cannot save %s", qPrintable(networkFile));
    }

    static void chooseEverything(TPROFINET_Device &device, int number)
    {
        device.FNameOfStation = QStringLiteral("bx-station-%1").arg(number + 1);
        device.FIPAddress = QStringLiteral("192.168.10.%1").arg(number + 11);
        device.FUpdateTime = 12;
        device.FAnswerTime = 7;
        for (TPROFINET_Slot &slot : device.SlotList) {
            for (TPROFINET_Subslot &subslot : slot.SubSlotList) {
                subslot.FMnemonic
                    = QStringLiteral("D%1_S%2_%3").arg(number).arg(slot.FSlotNum).arg(subslot.FSubslotNum);
                subslot.FStartAddIn = 100 * slot.FSlotNum;
                subslot.FQuantityIn = 6;
                for (TParametersGroup &group : subslot.ParametersList) {
                    for (TParam &param : group.Parameters_List) {
                        param.FValue = param.FDefaultValue;
                        param.FMnemonic = subslot.FMnemonic + u'_' + param.FName;
                    }
                }
            }
        }
    }

    QTemporaryDir folder;
    ProgramState program;
    QString gsdmlFolder = folder.filePath(QStringLiteral("GSDML")) + u'/';
    QString networkFile = folder.filePath(QStringLiteral("PROFINET_Master_Network.xml"));
    QStringList copies;
    ProfinetNetwork network;
};

bool saveAndReload(const NetworkProject &project)
{
    if (!Save_PROFINET_Netword_Project(project.network, project.networkFile))
        return false;
    const ProfinetNetworkRead read = Load_PROFINET_Network_Project(project.networkFile, project.gsdmlFolder);
    return read.outcome == ProfinetNetworkRead::Outcome::Loaded && read.network.size() == NetworkDevices;
}

// The network file and the ten copies parsed, and the network document saved as the program lays it out (not
// atomically) beside the file.
bool parseAndSaveNetworkFiles(const NetworkProject &project)
{
    const QByteArray output = QFile::encodeName(project.folder.filePath(QStringLiteral("out.xml")));
    pugi::xml_document network;
    bool whole = parseFile(project.networkFile, network)
        && network.save_file(output.constData(), "  ", pugi::format_indent | pugi::format_no_declaration);
    for (const QString &copy : project.copies) {
        pugi::xml_document description;
        whole = parseFile(copy, description) && whole;
    }
    return whole;
}

// In a fresh process: the work on its fixture once to warm up, then `runs` times; prints the wall and CPU
// milliseconds of one run, nothing when the work failed. A fresh process gives the work and its floor the same
// state of the allocator, which in one process depends on what ran before.
template<class Fixture> void measureRuns(int runs, bool (*work)(const Fixture &))
{
    const Fixture fixture;
    if (!work(fixture))
        return;
    QElapsedTimer wall;
    wall.start();
    const std::clock_t cpuStart = std::clock();
    for (int run = 0; run < runs; ++run) {
        if (!work(fixture))
            return;
    }
    const double cpuMs = double(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC;
    std::printf("%.4f %.4f\n", elapsedMs(wall) / runs, cpuMs / runs);
    std::fflush(stdout);
}

constexpr int DeviceRuns = 200;
constexpr int NetworkRuns = 20;
const bool kDeviceProbes = registerProbe("profinet-device", [](const QString &) {
    measureRuns(DeviceRuns, buildDevice);
}) && registerProbe("profinet-device-floor", [](const QString &) { measureRuns(DeviceRuns, parseDescription); });
const bool kNetworkProbes
    = registerProbe("profinet-network", [](const QString &) { measureRuns(NetworkRuns, saveAndReload); })
    && registerProbe(
        "profinet-network-floor", [](const QString &) { measureRuns(NetworkRuns, parseAndSaveNetworkFiles); });

// The work and its floor in fresh processes, alternating; medians of one run's wall and CPU time, and their ratios.
void BM_ProfinetFresh(benchmark::State &state, const char *work, const char *floor)
{
    const auto medians = probeMedians(state, {{QString::fromLatin1(work), {}, 2}, {QString::fromLatin1(floor), {}, 2}});
    if (medians.empty())
        return;
    const std::vector<double> &measured = medians[0];
    const std::vector<double> &bare = medians[1];
    state.counters["ms"] = measured[0];
    state.counters["floor_ms"] = bare[0];
    state.counters["ratio"] = measured[0] / bare[0];
    state.counters["cpu_ms"] = measured[1];
    state.counters["floor_cpu_ms"] = bare[1];
    state.counters["cpu_ratio"] = measured[1] / bare[1];
}
// A device of 64 slots built from its description file, beside a bare pugixml parse of that file.
BENCHMARK_CAPTURE(BM_ProfinetFresh, device_build, "profinet-device", "profinet-device-floor")
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);
// Ten such devices saved and read back, beside parsing the network file and the ten copies and saving the network.
BENCHMARK_CAPTURE(BM_ProfinetFresh, network_save_reload, "profinet-network", "profinet-network-floor")
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

} // namespace
