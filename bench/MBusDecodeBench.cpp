// The record decoder over every wired answer frame of the shared M-Bus corpus: slaves and records made with all
// their texts (value, description, raw fields), beside the floor: a pass that copies the same frames' bytes into
// fresh buffers. Both report the time per record. Without the corpus the benchmarks are skipped.
//
// Run with --benchmark_filter=MBus.

#include <vector>

#include <benchmark/benchmark.h>

#include "mbus/MBusRecordDecoder.h"
#include "support/MBusCorpus.h"

namespace {

struct CorpusFrames {
    std::vector<std::vector<quint8>> frames;
    qint64 records = 0;
};

// The frames the scan would accept and decode, and the records they hold.
const CorpusFrames &corpusFrames()
{
    static const CorpusFrames corpus = [] {
        CorpusFrames loaded;
        const QString dir = mbusCorpusDir();
        if (dir.isEmpty())
            return loaded;
        MBusRecordDecoder decoder;
        for (const QString &path : corpusFrameFiles(dir + QStringLiteral("/libmbus"))) {
            std::vector<quint8> frame = readHexFrame(path);
            if (frame.size() < 22 || frame[0] != 0x68)
                continue;
            MBusSlaveList slaves;
            bool last = true;
            decoder.Add_Slave_RSP_UD(slaves, -1, frame, last);
            loaded.records += qint64(slaves[0]->List_Var.size());
            loaded.frames.push_back(std::move(frame));
        }
        return loaded;
    }();
    return corpus;
}

void perRecord(benchmark::State &state, qint64 records)
{
    state.counters["records"] = double(records);
    state.counters["per_record"] = benchmark::Counter(
        double(records), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MBusDecodeCorpus(benchmark::State &state)
{
    const CorpusFrames &corpus = corpusFrames();
    if (corpus.frames.empty()) {
        state.SkipWithError("M-Bus corpus not present");
        return;
    }
    MBusRecordDecoder decoder;
    for (auto _ : state) {
        MBusSlaveList slaves;
        for (const std::vector<quint8> &frame : corpus.frames) {
            bool last = true;
            decoder.Add_Slave_RSP_UD(slaves, -1, frame, last);
        }
        benchmark::DoNotOptimize(slaves);
    }
    perRecord(state, corpus.records);
}
BENCHMARK(BM_MBusDecodeCorpus)->Unit(benchmark::kMicrosecond);

void BM_MBusCopyFloor(benchmark::State &state)
{
    const CorpusFrames &corpus = corpusFrames();
    if (corpus.frames.empty()) {
        state.SkipWithError("M-Bus corpus not present");
        return;
    }
    for (auto _ : state) {
        std::vector<std::vector<quint8>> copies;
        for (const std::vector<quint8> &frame : corpus.frames)
            copies.emplace_back(frame.begin(), frame.end());
        benchmark::DoNotOptimize(copies);
    }
    perRecord(state, corpus.records);
}
BENCHMARK(BM_MBusCopyFloor)->Unit(benchmark::kMicrosecond);

} // namespace
