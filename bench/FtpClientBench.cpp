// FTP_Client.xml of 100 servers with 512 rules each (every rule with a path, a file name and a template) read,
// checked and written back, as on OK of the FTP clients window, beside the least any reader and writer of that file
// must do: parse it with pugixml and save the parsed document. ftpClientConverter.json written from that file,
// beside parsing the file with pugixml and writing the same bytes.
//
// Run with --benchmark_filter=FtpClient; the program's main (StartupBench.cpp) makes the QApplication.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchFiles.h"

#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "services/FtpClientChecks.h"
#include "services/FtpClientFile.h"
#include "services/FtpClientJson.h"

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

// A folder holding the full file as "in.xml".
struct FullFile : BenchFolder {
    FullFile()
    {
        if (!Save_FTP_Client_Configuration(input(), fullServers()))
            qFatal("cannot write %s", qPrintable(input()));
    }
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
BENCHMARK(BM_FtpClientLoadCheckSave)->Unit(benchmark::kMillisecond);

void BM_FtpClientPugixmlFloor(benchmark::State &state)
{
    const FullFile file;
    for (auto _ : state) {
        if (!pugixmlParseAndSave(file.input(), file.output()))
            state.SkipWithError("parse or save failed");
    }
}
BENCHMARK(BM_FtpClientPugixmlFloor)->Unit(benchmark::kMillisecond);

// A project of the FTP model holding the full file.
struct ServersProject {
    ServersProject() : state(400, folder.path())
    {
        state.Project_Dir = QDir(folder.path()).filePath(QStringLiteral("P"));
        QDir().mkpath(state.Project_Dir + QStringLiteral("/bin"));
        state.Set_Files();
        if (!Save_FTP_Client_Configuration(state.File_FTP_Client, fullServers()))
            qFatal("cannot write the project");
    }
    QString converterFile() const
    {
        return QDir(state.Project_Dir).filePath(QStringLiteral("bin/ftpClientConverter.json"));
    }

    QTemporaryDir folder;
    ProgramState state;
};

void BM_FtpClientJsonWrite(benchmark::State &state)
{
    ServersProject project;
    for (auto _ : state)
        Write_FTP_Client_Json(ProjectFiles());
    state.counters["bytes"] = double(QFile(project.converterFile()).size());
}
BENCHMARK(BM_FtpClientJsonWrite)->Unit(benchmark::kMillisecond);

void BM_FtpClientJsonFloor(benchmark::State &state)
{
    ServersProject project;
    Write_FTP_Client_Json(ProjectFiles());
    parseAndWriteFloor(state, project.state.File_FTP_Client, project.converterFile());
}
BENCHMARK(BM_FtpClientJsonFloor)->Unit(benchmark::kMillisecond);

} // namespace
