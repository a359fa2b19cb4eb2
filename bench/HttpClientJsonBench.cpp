// httpClientConverter.json written from a full HTTP_REST_Client.xml (100 clients of 512 rules, see
// FullHttpClients.h), beside the floor of the same work: parsing the file with pugixml and
// writing the same bytes.
//
// Run with --benchmark_filter=HttpClient; the program's main (StartupBench.cpp) makes the QApplication.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchFiles.h"

#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "services/HttpClientJson.h"
#include "support/FullHttpClients.h"

namespace {

struct ClientsProject {
    ClientsProject() : state(205, folder.path())
    {
        state.Project_Dir = QDir(folder.path()).filePath(QStringLiteral("P"));
        QDir().mkpath(state.Project_Dir + QStringLiteral("/bin"));
        state.Set_Files();
        QFile clients(state.File_HTTP_REST_Client);
        if (!clients.open(QIODevice::WriteOnly))
            qFatal("cannot write the project");
        clients.write(fullHttpClientsXml());
    }
    QString converterFile() const
    {
        return QDir(state.Project_Dir).filePath(QStringLiteral("bin/httpClientConverter.json"));
    }

    QTemporaryDir folder;
    ProgramState state;
};

void BM_HttpClientJsonWrite(benchmark::State &state)
{
    ClientsProject project;
    for (auto _ : state)
        Write_HTTP_Client_Json(ProjectFiles());
    state.counters["bytes"] = double(QFile(project.converterFile()).size());
}
BENCHMARK(BM_HttpClientJsonWrite)->Unit(benchmark::kMillisecond);

void BM_HttpClientJsonFloor(benchmark::State &state)
{
    ClientsProject project;
    Write_HTTP_Client_Json(ProjectFiles());
    parseAndWriteFloor(state, project.state.File_HTTP_REST_Client, project.converterFile());
}
BENCHMARK(BM_HttpClientJsonFloor)->Unit(benchmark::kMillisecond);

} // namespace
