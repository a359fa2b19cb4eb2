// httpClientConverter.json written from a full HTTP_REST_Client.xml (100 clients of 512 rules, see
// FullHttpClients.h), beside the floor of the same work: parsing the file with pugixml and
// writing the same bytes.
//
// Run with --benchmark_filter=HttpClient; the program's main (StartupBench.cpp) makes the QApplication.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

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
    QFile written(project.converterFile());
    written.open(QIODevice::ReadOnly);
    const QByteArray content = written.readAll();
    for (auto _ : state) {
        QFile in(project.state.File_HTTP_REST_Client);
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        pugi::xml_document document;
        document.load_buffer(bytes.constData(), size_t(bytes.size()));
        QFile out(project.converterFile());
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(content) != content.size())
            state.SkipWithError("cannot write");
    }
}
BENCHMARK(BM_HttpClientJsonFloor)->Unit(benchmark::kMillisecond);

} // namespace
