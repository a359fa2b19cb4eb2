// One run of the output driver for the delivered model on a filled project, beside the floor of the same work:
// parsing the project's files with pugixml and writing the same bytes to the same folder.
//
// Run with --benchmark_filter=Output; the program's main (StartupBench.cpp) makes the QApplication.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "common/ProgramState.h"
#include "output/OutputBuffers.h"
#include "output/OutputDriver.h"
#include "params/ParGenFile.h"

namespace {

constexpr int ProductType = 205;
const QStringList kWrittenFiles = {QStringLiteral("network.json"), QStringLiteral("vpn.json"),
                                   QStringLiteral("httpClientConverter.json"), QStringLiteral("bank1.bin"),
                                   QStringLiteral("bank2.bin")};

// A program state with a project whose general parameters are all set.
struct FilledProject {
    FilledProject() : state(ProductType, folder.path())
    {
        QDir(folder.path()).mkpath(QStringLiteral("PROJECTS/P/bin"));
        state.Projects_Dir = QDir(folder.path()).filePath(QStringLiteral("PROJECTS"));
        state.Project_Name = QStringLiteral("P");
        state.Project_Dir = QDir(state.Projects_Dir).filePath(QStringLiteral("P"));
        state.Set_Files();
        ParGenValues values;
        fillNewProject(values, ProductType, state.Settings);
        values.setValue(QStringLiteral("Select_Product_Code"), QStringLiteral("QXH205-IP-L4M-E-VPN-B2"));
        values.setFlag(QStringLiteral("VPN_Enable"), true);
        values.setValue(QStringLiteral("GSM_GPRS_APN"), QStringLiteral("internet.example"));
        if (!writeParGen(state.File_ParGen, values, ProductType))
            qFatal("cannot write the project");
    }
    QString binFile(const QString &name) const { return QDir(state.Project_Dir).filePath(QStringLiteral("bin/") + name); }

    QTemporaryDir folder;
    ProgramState state;
};

void BM_OutputCreateBin(benchmark::State &state)
{
    FilledProject project;
    OutputBuffers buffers;
    for (auto _ : state) {
        if (!Create_Bin(buffers))
            state.SkipWithError("the driver wrote nothing");
    }
}
BENCHMARK(BM_OutputCreateBin)->Unit(benchmark::kMicrosecond);

void BM_OutputFloor(benchmark::State &state)
{
    FilledProject project;
    OutputBuffers buffers;
    Create_Bin(buffers);
    QList<QByteArray> contents;
    for (const QString &name : kWrittenFiles) {
        QFile file(project.binFile(name));
        file.open(QIODevice::ReadOnly);
        contents.append(file.readAll());
    }
    for (auto _ : state) {
        QFile in(project.state.File_ParGen);
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        pugi::xml_document document;
        document.load_buffer(bytes.constData(), size_t(bytes.size()));
        for (qsizetype i = 0; i < kWrittenFiles.size(); ++i) {
            QFile out(project.binFile(kWrittenFiles[i]));
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(contents[i]) != contents[i].size())
                state.SkipWithError("cannot write");
        }
    }
}
BENCHMARK(BM_OutputFloor)->Unit(benchmark::kMicrosecond);

} // namespace
