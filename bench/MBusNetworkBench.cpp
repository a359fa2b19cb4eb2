// An M-Bus network of 250 nodes with 40 variables each: M_Bus.xml loaded, counted and saved, as the network editor
// does between showing and OK, beside the least any reader and writer of that file must do (read its bytes, parse
// them with pugixml, save the document); the M-Bus image built from it, beside a bare pugixml parse of the file;
// the editor shown with it (10,251 tree items), beside a bare tree widget filled with the same texts.
//
// Run with --benchmark_filter=MBus; the program's main (StartupBench.cpp) makes the QApplication.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <pugixml.hpp>

#include <benchmark/benchmark.h>

#include "BenchFiles.h"

#include "app/Program.h"
#include "app/Windows.h"
#include "common/OutputBuffers.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "mbus/MBusImage.h"
#include "mbus/MBusNetworkFile.h"
#include "mbus/TFMeter_Bus.h"

namespace {

constexpr int Nodes = 250;
constexpr int Variables = 40;

MBusNetwork fullNetwork()
{
    MBusNetwork network(Nodes);
    for (int n = 0; n < Nodes; ++n) {
        TNodo &node = network[size_t(n)];
        node.MBus_Type = 1;
        node.Enable = true;
        node.Description = QStringLiteral("Heat meter %1").arg(n + 1);
        node.Node_ID_Primary = n;
        node.Node_ID_Secondary = 10000000 + n;
        node.Node_State = 1;
        node.Cut_After = 2;
        node.Var_List.resize(Variables);
        for (int v = 0; v < Variables; ++v) {
            TVariabile &variable = node.Var_List[size_t(v)];
            variable.Enable = true;
            variable.Description = QStringLiteral("Energy %1").arg(v + 1);
            variable.Dimension = 1;
            variable.Storage_Number = quint32(v);
            variable.Position = quint8(v + 1);
        }
    }
    return network;
}

const bool kNetworkMaker = registerMaker(
    "mbus-network-file", [](const QString &path) { return bool(writeMBusNetwork(fullNetwork(), path)); });

struct NetworkFile : BenchFolder {
    NetworkFile() { makeInChild("mbus-network-file", input()); }
};

// The file's bytes parsed by pugixml, as the floors read it.
void parse(benchmark::State &state, const QString &path, pugi::xml_document &document)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        state.SkipWithError("cannot read the file");
    const QByteArray bytes = in.readAll();
    if (!document.load_buffer(bytes.constData(), size_t(bytes.size())))
        state.SkipWithError("cannot parse the file");
}

void BM_MBusNetworkLoadCountSave(benchmark::State &state)
{
    const NetworkFile file;
    for (auto _ : state) {
        const MBusNetworkRead read = readMBusNetwork(file.input());
        benchmark::DoNotOptimize(usedBytes(read.network));
        if (read.network.size() != Nodes || !writeMBusNetwork(read.network, file.output()))
            state.SkipWithError("load or save failed");
    }
}
BENCHMARK(BM_MBusNetworkLoadCountSave)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

void BM_MBusNetworkPugixmlFloor(benchmark::State &state)
{
    pugixmlParseAndSaveEachIteration(state, NetworkFile());
}
BENCHMARK(BM_MBusNetworkPugixmlFloor)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

void BM_MBusImageBuild(benchmark::State &state)
{
    QTemporaryDir folder;
    ProgramState program(400, folder.path());
    program.Project_Dir = folder.path();
    program.Set_Files();
    makeInChild("mbus-network-file", program.File_M_Bus);
    OutputBuffers buffers;
    for (auto _ : state)
        benchmark::DoNotOptimize(Create_Bin_MBus(buffers, 0x7FFFF, ProjectFiles()));
}
BENCHMARK(BM_MBusImageBuild)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

void BM_MBusImagePugixmlFloor(benchmark::State &state)
{
    const NetworkFile file;
    for (auto _ : state) {
        pugi::xml_document document;
        parse(state, file.input(), document);
    }
}
BENCHMARK(BM_MBusImagePugixmlFloor)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

// The editor shown for a project holding the network: the file read and the whole tree built.
void BM_MBusEditorShow(benchmark::State &state)
{
    QTemporaryDir folder;
    prepareProgramWithProject(folder.path());
    Program program(400, folder.path());
    makeInChild("mbus-network-file", program.programState().File_M_Bus);
    showEachIteration(state, *program.windows().FMeter_Bus);
    state.counters["tree_items"] = 1 + Nodes + Nodes * Variables;
}
BENCHMARK(BM_MBusEditorShow)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

// The same texts in a bare tree widget of the editor's tree size, built item by item and shown.
void BM_MBusEditorShowFloor(benchmark::State &state)
{
    const NetworkFile file;
    QTreeWidget tree;
    tree.resize(300, 540);
    tree.setHeaderHidden(true);
    for (auto _ : state) {
        pugi::xml_document document;
        parse(state, file.input(), document);
        tree.clear();
        auto *root = new QTreeWidgetItem(&tree, QStringList {QStringLiteral("M-Bus Network")});
        for (const pugi::xml_node &node : document.first_child().children("Nodo")) {
            auto *item
                = new QTreeWidgetItem(root, QStringList {QString::fromUtf8(node.attribute("Descrizione").value())});
            for (const pugi::xml_node &variable : node.children("Variabile"))
                new QTreeWidgetItem(item, QStringList {QString::fromUtf8(variable.attribute("Desc").value())});
        }
        root->setExpanded(true);
        tree.show();
        QCoreApplication::processEvents();
        tree.hide();
    }
}
BENCHMARK(BM_MBusEditorShowFloor)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

} // namespace
