// httpClientConverter.json written from a full HTTP_REST_Client.xml (100 clients of 512 rules, see
// FullHttpClients.h), beside the floor of the same work: parsing the file with pugixml and
// writing the same bytes.
//
// Run with --benchmark_filter=HttpClient; the program's main (StartupBench.cpp) makes the QApplication.

#include <QFile>

#include <benchmark/benchmark.h>

#include "BenchFiles.h"
#include "FullProjectFiles.h"

#include "common/ProjectFiles.h"
#include "services/HttpClientJson.h"
#include "support/SavedOutput.h"

namespace {

constexpr int ProductType = 205;
const QString ConverterFile = QStringLiteral("httpClientConverter.json");

const bool kProjectMaker = registerMaker("http-clients-project", [](const QString &programDir) {
    const OpenProject project(ProductType, programDir);
    return project.makeFolders() && writeFullHttpClients(project);
});

const bool kJsonMaker = registerMaker("http-client-json", [](const QString &programDir) {
    const OpenProject project(ProductType, programDir);
    saveWritten(ProjectFiles(), Write_HTTP_Client_Json);
    return QFile::exists(project.binFile(ConverterFile));
});

void BM_HttpClientJsonWrite(benchmark::State &state)
{
    const MadeFolder made("http-clients-project");
    const OpenProject project(ProductType, made.path());
    for (auto _ : state)
        saveWritten(ProjectFiles(), Write_HTTP_Client_Json);
    state.counters["bytes"] = double(QFile(project.binFile(ConverterFile)).size());
}
BENCHMARK(BM_HttpClientJsonWrite)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

// The bytes to write are those the writer wrote in a child: none of its work is done in this process.
void BM_HttpClientJsonFloor(benchmark::State &state)
{
    const MadeFolder made("http-clients-project");
    makeInChild("http-client-json", made.path());
    const OpenProject project(ProductType, made.path());
    parseAndWriteFloor(state, project.state.File_HTTP_REST_Client, project.binFile(ConverterFile));
}
BENCHMARK(BM_HttpClientJsonFloor)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

} // namespace
