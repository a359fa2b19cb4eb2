// The import of an EDE file of 10,000 objects (file read, text decoded, lines parsed into objects, objects merged
// into two empty master lists), beside the floor: the same file read, decoded and cut into fields with
// QString::split per line.
//
// Run with --benchmark_filter=Ede.

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchFiles.h"
#include "bacnet_modbus/EdeFile.h"
#include "common/Windows1252.h"

namespace {

constexpr int Objects = 10000;

// A file in the usual layout; types cycle through kept and dropped ones, every third object is commandable.
QByteArray edeFile()
{
    QByteArray text = "PROJECT_NAME; Plant;;;;;;\r\nVERSION_OF_REFERENCEFILE;1.0;;;;;;\r\n"
                      "TIMESTAMP_OF_LAST_CHANGE;10:00:00 01/02/2026;;;;;;\r\nAUTHOR_OF_LAST_CHANGE;Bench;;;;;;\r\n"
                      "VERSION_OF_LAYOUT;2;;;;;;\r\n"
                      "#mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;optional;optional;"
                      "optional;optional;optional;optional;optional;optional;optional\r\n"
                      "#keyname;device obj.-instance;object-name;object-type;object-instance;description;"
                      "present-value-default;min-present-value;max-present-value;commandable;supports COV;"
                      "hi-limit;low-limit;state-text-reference;unit-code;vendor-specific-address\r\n";
    const int types[] = {0, 1, 2, 3, 4, 5, 8, 13, 14, 19, 45, 46, 48, 17};
    for (int index = 0; index < Objects; ++index) {
        text += QStringLiteral("1200_%1;1200;Room %1 temperature;%2;%1;Temperature of room %1 floor 2;21.5;0;100;%3;Y;"
                               "80;5;;62;\r\n")
                    .arg(index)
                    .arg(types[index % std::size(types)])
                    .arg(index % 3 == 0 ? QStringLiteral("Y") : QString())
                    .toLatin1();
    }
    return text;
}

const bool kEdeMaker = registerMaker(
    "ede-file", [](const QString &path) { return writeBytes(path, edeFile()); });

class EdeFixture
{
public:
    EdeFixture()
    {
        m_path = m_dir.filePath(QStringLiteral("Bench.csv"));
        makeInChild("ede-file", m_path);
    }
    QByteArray read() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

void BM_EdeImport(benchmark::State &state)
{
    const EdeFixture fixture;
    for (auto _ : state) {
        const EdeFile file = Load_EDE_File(fixture.read());
        BACnetMasterLists lists;
        const EdeMergeResult merged = mergeEdeObjects(file.objects, {QStringLiteral("10.0.0.1"), false, false}, lists);
        benchmark::DoNotOptimize(merged);
    }
}
BENCHMARK(BM_EdeImport)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

void BM_EdeSplitFloor(benchmark::State &state)
{
    const EdeFixture fixture;
    for (auto _ : state) {
        qsizetype fields = 0;
        for (const QString &line : splitTextLines(decodeTextFile(fixture.read())))
            fields += line.split(u';').size();
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(BM_EdeSplitFloor)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

} // namespace
