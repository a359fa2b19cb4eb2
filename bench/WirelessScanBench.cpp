// A burst of 10,000 encrypted wireless telegrams (100 meters x 100 telegrams, security mode 5, every key entered)
// taken the way a wireless scan takes what it hears: the length test, the header, the meter found in the shared list
// under its lock, the decryption, the records replaced and the copy of the meter that the window is handed. Beside
// it the floor: the bare decryption and record decoding of the same telegrams. Both report the time per telegram.
//
// Run with --benchmark_filter=Wireless.

#include <memory>
#include <vector>

#include <QByteArray>
#include <QDateTime>

#include <openssl/evp.h>

#include <benchmark/benchmark.h>

#include "BenchFiles.h"
#include "mbus/WirelessDecryption.h"
#include "mbus/WirelessMeters.h"
#include "mbus/WirelessTelegram.h"

namespace {

constexpr int kMeters = 100;
constexpr int kTelegramsPerMeter = 100;

// The records once decrypted: a volume in 8 BCD digits, a date and time, the error flags, then idle fillers.
const QByteArray kRecords = QByteArray::fromHex("2F2F0C1427048502046D32371F1502FD1700002F2F2F2F2F2F2F2F2F2F2F2F2F");

WirelessKey meterKey(int meter)
{
    WirelessKey key {};
    for (size_t index = 0; index < key.size(); ++index)
        key[index] = quint8(meter * 16 + int(index));
    return key;
}

QByteArray encryptCbc(const WirelessKey &key, const QByteArray &vector, const QByteArray &plain)
{
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
        EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    QByteArray out(plain.size(), '\0');
    int written = 0;
    EVP_EncryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(),
        reinterpret_cast<const unsigned char *>(vector.constData()));
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char *>(out.data()), &written,
        reinterpret_cast<const unsigned char *>(plain.constData()), int(plain.size()));
    return out;
}

// Meter number n: manufacturer 0x1593, address 0x10000000 + n, version 0x33, device 7; a short header with the
// access number and two encrypted blocks; as a Telit module relays it, with its two bytes after it.
QByteArray datagram(int meter, int accessNumber)
{
    QByteArray head = QByteArray::fromHex("00449315") + QByteArray(4, '\0') + QByteArray::fromHex("3307");
    const quint32 address = 0x10000000u + quint32(meter);
    for (int index = 0; index < 4; ++index)
        head[4 + index] = char(address >> (8 * index) & 0xFF);
    QByteArray vector = head.mid(2, 8) + QByteArray(8, char(accessNumber));
    QByteArray telegram = head + QByteArray::fromHex("7A") + char(accessNumber) + QByteArray::fromHex("002005")
        + encryptCbc(meterKey(meter), vector, kRecords);
    telegram[0] = char(telegram.size() - 1);
    return telegram + QByteArray::fromHex("0050");
}

const std::vector<QByteArray> &burst()
{
    static const std::vector<QByteArray> datagrams = [] {
        std::vector<QByteArray> made;
        for (int round = 0; round < kTelegramsPerMeter; ++round)
            for (int meter = 0; meter < kMeters; ++meter)
                made.push_back(datagram(meter, round));
        return made;
    }();
    return datagrams;
}

void perTelegram(benchmark::State &state)
{
    state.counters["telegrams"] = double(burst().size());
    state.counters["per_telegram"] = benchmark::Counter(
        double(burst().size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_WirelessTelegramBurst(benchmark::State &state)
{
    // Every meter heard once and its key entered, as after the user has keyed them all.
    WirelessMeterList meters;
    const QDateTime now = QDateTime::currentDateTime();
    for (int meter = 0; meter < kMeters; ++meter)
        meters.takeDatagram(burst()[size_t(meter)], rmTelit, now);
    meters.access([](WirelessSlaveList &list) {
        for (size_t meter = 0; meter < list.size(); ++meter) {
            list[meter]->Key = meterKey(int(meter));
            list[meter]->Enable_Key = true;
        }
    });
    bool allRead = true;
    for (auto _ : state) {
        for (const QByteArray &heard : burst()) {
            const std::optional<HeardMeter> taken = meters.takeDatagram(heard, rmTelit, now);
            allRead = allRead && taken && !taken->meter->Cripted;
        }
    }
    if (!allRead || meters.size() != kMeters)
        state.SkipWithError("a telegram was not read");
    perTelegram(state);
}
BENCHMARK(BM_WirelessTelegramBurst)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

void BM_WirelessDecryptDecodeFloor(benchmark::State &state)
{
    std::vector<std::pair<WirelessTelegram, WirelessKey>> telegrams;
    for (size_t index = 0; index < burst().size(); ++index)
        telegrams.emplace_back(*readWirelessTelegram(burst()[index], rmTelit), meterKey(int(index % kMeters)));
    MBusRecordDecoder decoder;
    for (auto _ : state) {
        for (const auto &[telegram, key] : telegrams) {
            WirelessTelegram decrypted = telegram;
            decryptWirelessTelegram(decrypted, key);
            std::vector<TVariable_MBus> records;
            decoder.Decode_Records(records, qint32(decrypted.bytes.size() - decrypted.dataOffset - 1),
                reinterpret_cast<const quint8 *>(decrypted.bytes.constData()) + decrypted.dataOffset,
                MBusRecordDecoder::IdleFillers::Listed);
            benchmark::DoNotOptimize(records);
        }
    }
    perTelegram(state);
}
BENCHMARK(BM_WirelessDecryptDecodeFloor)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

} // namespace
