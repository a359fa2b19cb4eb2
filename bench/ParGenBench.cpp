// ParGen.xml of product type 205 (97 elements) read into the values, checked and written back, as on every OK of
// the general parameters, beside the least any reader and writer of that file must do: read its bytes, parse them
// with pugixml and save the parsed document to a file.
//
// Run with --benchmark_filter=ParGen; the program's main (StartupBench.cpp) makes the QApplication.

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "params/ParGenChecks.h"
#include "params/ParGenFile.h"

namespace {

constexpr int ProductType = 205;

// A folder holding a full file of product type 205 as "in.xml".
struct FullFile {
    FullFile()
    {
        ParGenValues values;
        fillNewProject(values, ProductType, ProgramSettings());
        values.setValue(QStringLiteral("Ethernet_Interfaces_Eth0_HostName"), QStringLiteral("Plant-Gateway-North"));
        values.setValue(QStringLiteral("BACnet_Master_IP_Device_Name"), QStringLiteral("PlantNorth"));
        if (!writeParGen(input(), values, ProductType))
            qFatal("cannot write %s", qPrintable(input()));
    }
    QString input() const { return folder.filePath(QStringLiteral("in.xml")); }
    QString output() const { return folder.filePath(QStringLiteral("out.xml")); }

    QTemporaryDir folder;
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
BENCHMARK(BM_ParGenReadCheckWrite)->Unit(benchmark::kMicrosecond);

void BM_ParGenPugixmlFloor(benchmark::State &state)
{
    const FullFile file;
    const QByteArray output = file.output().toLocal8Bit();
    for (auto _ : state) {
        QFile in(file.input());
        if (!in.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open the file");
        const QByteArray bytes = in.readAll();
        pugi::xml_document document;
        if (!document.load_buffer(bytes.constData(), size_t(bytes.size()))
            || !document.save_file(output.constData(), "", pugi::format_raw | pugi::format_no_declaration))
            state.SkipWithError("parse or save failed");
    }
}
BENCHMARK(BM_ParGenPugixmlFloor)->Unit(benchmark::kMicrosecond);

} // namespace
