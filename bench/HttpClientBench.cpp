// HTTP_REST_Client.xml of 100 clients with 512 rules each (every rule with a path, a header and a parameter) read,
// checked and written back, as on OK of the clients window, beside the least any reader and writer of that file
// must do: read its bytes, parse them with pugixml and save the parsed document to a file. The save alone, beside
// the atomic save of the same bytes. The clients window shown for a project holding that file, beside the least
// that showing must do: read and parse the file with pugixml, take the attribute texts of the first client's 512
// rules into rows of strings and show them in a bare table view.
//
// Run with --benchmark_filter=HttpClient; the program's main (StartupBench.cpp) makes the QApplication.

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTableView>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <benchmark/benchmark.h>

#include "BenchFiles.h"

#include "app/Program.h"
#include "app/Windows.h"
#include "common/ProgramState.h"
#include "services/HttpClientChecks.h"
#include "services/HttpClientFile.h"
#include "services/TFHTTPREST_Client.h"

namespace {

constexpr int ProductType = 205;

QList<TClient> fullClients()
{
    QList<TClient> clients(MaxClients);
    for (int client = 0; client < MaxClients; ++client) {
        clients[client].FEnable = true;
        clients[client].FURL = QStringLiteral("https://server-%1.example.com/api").arg(client + 1);
        for (int slot = 0; slot < MaxRules; ++slot) {
            TRule &rule = clients[client].Rules_List[slot];
            rule.FReadOpt = QStringLiteral("Read");
            rule.FMethod = QStringLiteral("GET");
            rule.FPath = QStringLiteral("/plant/meter/%1").arg(slot + 1);
            rule.FTimeOut = QStringLiteral("10");
            rule.FTemplateType = QStringLiteral("json");
            rule.FTemplate = QStringLiteral("{\"value\":$VALUE$}");
            rule.FMnemonic = QStringLiteral("Meter %1").arg(slot + 1);
            rule.Headers_List = {{true, QStringLiteral("Accept"), QStringLiteral("application/json"), QString()}};
            rule.Parameters_List = {{true, QStringLiteral("id"), QString::number(slot + 1), QString()}};
        }
    }
    return clients;
}

const bool kFullFileMaker = registerMaker("http-client-file", [](const QString &path) {
    return bool(Save_HTTP_REST_Client_Configuration(path, fullClients(), ProductType));
});

// A folder holding the full file as "in.xml".
struct FullFile : BenchFolder {
    FullFile() { makeInChild("http-client-file", input()); }
};

void BM_HttpClientLoadCheckSave(benchmark::State &state)
{
    const FullFile file;
    for (auto _ : state) {
        QList<TClient> clients;
        if (Load_HTTP_REST_Client_Configuration(file.input(), clients).outcome != XmlRead::Loaded
            || checkHttpClients(clients) || !Save_HTTP_REST_Client_Configuration(file.output(), clients, ProductType))
            state.SkipWithError("load, check or save failed");
    }
}
BENCHMARK(BM_HttpClientLoadCheckSave)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

void BM_HttpClientPugixmlFloor(benchmark::State &state)
{
    pugixmlParseAndSaveEachIteration(state, FullFile());
}
BENCHMARK(BM_HttpClientPugixmlFloor)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

// The save alone of the full clients, beside the atomic save of the same bytes, already made.
void BM_HttpClientSave(benchmark::State &state)
{
    const BenchFolder folder;
    const QList<TClient> clients = fullClients();
    for (auto _ : state) {
        if (!Save_HTTP_REST_Client_Configuration(folder.output(), clients, ProductType))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_HttpClientSave)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

void BM_HttpClientSaveFloor(benchmark::State &state)
{
    const FullFile file;
    QFile in(file.input());
    const QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    for (auto _ : state) {
        QSaveFile out(file.output());
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_HttpClientSaveFloor)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

// The window shown for a project with the full file: the file read and both tables filled.
void BM_HttpClientWindowShow(benchmark::State &state)
{
    QTemporaryDir folder;
    prepareProgramWithProject(folder.path());
    Program program(ProductType, folder.path());
    makeInChild("http-client-file", program.programState().File_HTTP_REST_Client);
    showEachIteration(state, *program.windows().FHTTPREST_Client);
}
BENCHMARK(BM_HttpClientWindowShow)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

// Rows of texts as a table, the least a view can show.
class RowsModel : public QAbstractTableModel
{
public:
    void setRows(QList<QStringList> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    int rowCount(const QModelIndex &) const override { return int(m_rows.size()); }
    int columnCount(const QModelIndex &) const override { return m_rows.isEmpty() ? 0 : int(m_rows[0].size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(m_rows.at(index.row()).at(index.column())) : QVariant();
    }

private:
    QList<QStringList> m_rows;
};

void BM_HttpClientWindowShowFloor(benchmark::State &state)
{
    const FullFile file;
    RowsModel model;
    QTableView view;
    view.resize(1150, 300);
    view.setModel(&model);
    for (auto _ : state) {
        QFile in(file.input());
        if (!in.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read the file");
        const QByteArray bytes = in.readAll();
        pugi::xml_document document;
        if (!document.load_buffer(bytes.constData(), size_t(bytes.size())))
            state.SkipWithError("cannot parse the file");
        QList<QStringList> rows;
        rows.reserve(MaxRules);
        const pugi::xml_node client = document.child("HTTP_REST_Client").child("Clients_List").child("Client");
        for (const pugi::xml_node &rule : client.child("Rules_List").children()) {
            QStringList row;
            for (const pugi::xml_attribute &attribute : rule.attributes())
                row.append(QString::fromUtf8(attribute.value()));
            rows.append(std::move(row));
        }
        model.setRows(std::move(rows));
        view.show();
        QCoreApplication::processEvents();
        view.hide();
    }
}
BENCHMARK(BM_HttpClientWindowShowFloor)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

} // namespace
