// The record decoder over every wired answer frame of the shared M-Bus corpus: slaves and records made with all
// their texts (value, description, raw fields), beside the floor: a pass that copies the same frames' bytes into
// fresh buffers. Both report the time per record. Without the corpus the benchmarks are skipped.
//
// Run with --benchmark_filter=MBus.

#include <vector>

#include <benchmark/benchmark.h>

#include "BenchFiles.h"
#include "mbus/MBusRecordDecoder.h"
#include "support/MBusCorpus.h"

namespace {

// The frames the scan would accept and decode.
const std::vector<std::vector<quint8>> &corpusFrames()
{
    static const std::vector<std::vector<quint8>> frames = [] {
        std::vector<std::vector<quint8>> read;
        const QString dir = mbusCorpusDir();
        if (dir.isEmpty())
            return read;
        for (const QString &path : corpusFrameFiles(dir + QStringLiteral("/libmbus"))) {
            std::vector<quint8> frame = readHexFrame(path);
            if (frame.size() >= 22 && frame[0] == 0x68)
                read.push_back(std::move(frame));
        }
        return read;
    }();
    return frames;
}

// The records the frames hold: counted after the measure, so that no decoding comes before it.
qint64 recordCount(const std::vector<std::vector<quint8>> &frames)
{
    MBusRecordDecoder decoder;
    qint64 records = 0;
    for (const std::vector<quint8> &frame : frames) {
        MBusSlaveList slaves;
        bool last = true;
        decoder.Add_Slave_RSP_UD(slaves, -1, frame, last);
        records += qint64(slaves[0]->List_Var.size());
    }
    return records;
}

void perRecord(benchmark::State &state, const std::vector<std::vector<quint8>> &frames)
{
    const qint64 records = recordCount(frames);
    state.counters["records"] = double(records);
    state.counters["per_record"] = benchmark::Counter(
        double(records), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MBusDecodeCorpus(benchmark::State &state)
{
    const std::vector<std::vector<quint8>> &frames = corpusFrames();
    if (frames.empty()) {
        state.SkipWithError("M-Bus corpus not present");
        return;
    }
    MBusRecordDecoder decoder;
    for (auto _ : state) {
        MBusSlaveList slaves;
        for (const std::vector<quint8> &frame : frames) {
            bool last = true;
            decoder.Add_Slave_RSP_UD(slaves, -1, frame, last);
        }
        benchmark::DoNotOptimize(slaves);
    }
    perRecord(state, frames);
}
BENCHMARK(BM_MBusDecodeCorpus)->Unit(benchmark::kMicrosecond)->Apply(keptIterations);

void BM_MBusCopyFloor(benchmark::State &state)
{
    const std::vector<std::vector<quint8>> &frames = corpusFrames();
    if (frames.empty()) {
        state.SkipWithError("M-Bus corpus not present");
        return;
    }
    for (auto _ : state) {
        std::vector<std::vector<quint8>> copies;
        for (const std::vector<quint8> &frame : frames)
            copies.emplace_back(frame.begin(), frame.end());
        benchmark::DoNotOptimize(copies);
    }
    perRecord(state, frames);
}
BENCHMARK(BM_MBusCopyFloor)->Unit(benchmark::kMicrosecond)->Apply(keptIterations);

} // namespace
