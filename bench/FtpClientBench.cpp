// FTP_Client.xml of 100 servers with 512 rules each (every rule with a path, a file name and a template) read,
// checked and written back, as on OK of the FTP clients window, beside the least any reader and writer of that file
// must do: parse it with pugixml and save the parsed document. ftpClientConverter.json written from that file,
// beside parsing the file with pugixml and writing the same bytes.
//
// Run with --benchmark_filter=FtpClient; the program's main (StartupBench.cpp) makes the QApplication.

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchFiles.h"

#include "common/ProjectFiles.h"
#include "services/FtpClientChecks.h"
#include "services/FtpClientFile.h"
#include "services/FtpClientJson.h"
#include "support/SavedOutput.h"

namespace {

using Ftp::TServer;

QList<TServer> fullServers()
{
    QList<TServer> servers(Ftp::MaxServers);
    for (int index = 0; index < Ftp::MaxServers; ++index) {
        TServer &server = servers[index];
        server.FEnable = true;
        server.FHostmane = QStringLiteral("ftp-%1.example.com").arg(index + 1);
        server.FUsername = QStringLiteral("meter");
        server.FPassword = QStringLiteral("secret");
        for (int slot = 0; slot < Ftp::MaxRules; ++slot) {
            Ftp::TRule &rule = server.Rules_List[slot];
            rule.FPath = QStringLiteral("/plant/meter/%1").arg(slot + 1);
            rule.FFilename = QStringLiteral("meter_%1.json").arg(slot + 1);
            rule.FOnTimer = true;
            rule.FTime = QStringLiteral("60000");
            rule.FTemplateType = QStringLiteral("json");
            rule.FTemplate = QStringLiteral("{\"value\":$VALUE$}");
            rule.FMnemonic = QStringLiteral("Meter %1").arg(slot + 1);
        }
    }
    return servers;
}

const bool kFullFileMaker = registerMaker("ftp-client-file", [](const QString &path) {
    return bool(Save_FTP_Client_Configuration(path, fullServers()));
});

// A folder holding the full file as "in.xml".
struct FullFile : BenchFolder {
    FullFile() { makeInChild("ftp-client-file", input()); }
};

void BM_FtpClientLoadCheckSave(benchmark::State &state)
{
    const FullFile file;
    for (auto _ : state) {
        QList<TServer> servers;
        if (Load_FTP_Client_Configuration(file.input(), servers).outcome != XmlRead::Loaded || checkFtpServers(servers)
            || !Save_FTP_Client_Configuration(file.output(), servers))
            state.SkipWithError("load, check or save failed");
    }
    state.counters["bytes"] = double(QFile(file.input()).size());
}
BENCHMARK(BM_FtpClientLoadCheckSave)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

void BM_FtpClientPugixmlFloor(benchmark::State &state)
{
    const FullFile file;
    for (auto _ : state) {
        if (!pugixmlParseAndSave(file.input(), file.output()))
            state.SkipWithError("parse or save failed");
    }
}
BENCHMARK(BM_FtpClientPugixmlFloor)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

constexpr int ProductType = 400;
const QString ConverterFile = QStringLiteral("ftpClientConverter.json");

const bool kJsonMaker = registerMaker("ftp-client-json", [](const QString &programDir) {
    const OpenProject project(ProductType, programDir);
    saveWritten(ProjectFiles(), Write_FTP_Client_Json);
    return QFile::exists(project.binFile(ConverterFile));
});

const bool kProjectMaker = registerMaker("ftp-client-project", [](const QString &programDir) {
    const OpenProject project(ProductType, programDir);
    return project.makeFolders() && bool(Save_FTP_Client_Configuration(project.state.File_FTP_Client, fullServers()));
});

void BM_FtpClientJsonWrite(benchmark::State &state)
{
    const MadeFolder made("ftp-client-project");
    const OpenProject project(ProductType, made.path());
    for (auto _ : state)
        saveWritten(ProjectFiles(), Write_FTP_Client_Json);
    state.counters["bytes"] = double(QFile(project.binFile(ConverterFile)).size());
}
BENCHMARK(BM_FtpClientJsonWrite)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

// The bytes to write are those the writer wrote in a child: none of its work is done in this process.
void BM_FtpClientJsonFloor(benchmark::State &state)
{
    const MadeFolder made("ftp-client-project");
    makeInChild("ftp-client-json", made.path());
    const OpenProject project(ProductType, made.path());
    parseAndWriteFloor(state, project.state.File_FTP_Client, project.binFile(ConverterFile));
}
BENCHMARK(BM_FtpClientJsonFloor)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

} // namespace
