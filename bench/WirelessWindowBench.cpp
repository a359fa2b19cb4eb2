// A burst of 10,000 wireless telegrams relayed by the converter while the scan window shows them: half of them
// encrypted (mode 5) telegrams of one meter whose key was entered, decrypted and decoded; half plain telegrams of
// 1000 other meters, so the grid grows to 1001 rows. The user-interface thread must stay responsive: measured is the
// longest gap between two turns of its event loop during the burst, and between two paints of the grid, beside the
// floor: the same loop, with the same window listening, for as long again with no telegrams; and, as the least a
// turn that shows new telegrams costs, one full paint of the grid. Reported too: the telegrams sent, those the
// scan counted as lost on this computer and the rest received, and the meters whose row does not show their last
// telegram.
//
// Run with --benchmark_filter=WirelessBurstShown; the program's main (StartupBench.cpp) makes the QApplication.

#include <algorithm>
#include <atomic>
#include <thread>

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "common/ProgramState.h"
#include "mbus/TFScanDecode.h"
#include "mbus/WirelessScanView.h"
#include "support/FakeMBusConverter.h"

namespace {

constexpr int kTelegrams = 10000;
constexpr int kPlainMeters = 1000;

// The OMS example of mode 5 (meter ELS 12345678) as a Telit module relays it: two bytes more, the last the signal.
const QByteArray kMode5 = QByteArray::fromHex("2E4493157856341233037A2A0020255923C95AAA26D1B2E7493B013EC4A6F6D3529B5"
                                              "20EDFF0EA6DEFC99D6D69EBF30050");
const QByteArray kMode5Key = QByteArray::fromHex("0102030405060708090A0B0C0D0E0F11");

// The four data bytes of the volume that a plain telegram carries: its number in the burst.
QByteArray volumeBytes(int sequence)
{
    QByteArray bytes(4, '\0');
    for (int index = 0; index < 4; ++index)
        bytes[index] = char(sequence >> (8 * index));
    return bytes;
}

// A plain telegram (CI 78, no header) of water meter ELS 2000nnnn: one volume and an idle filler.
QByteArray plainTelegram(int meter, int sequence)
{
    const quint32 address = 0x20000000u + quint32(meter);
    QByteArray telegram = QByteArray::fromHex("00449315000000003307780413") + volumeBytes(sequence) + '\x2F';
    for (int index = 0; index < 4; ++index)
        telegram[4 + index] = char(address >> (8 * index));
    telegram[0] = char(telegram.size() - 1);
    return telegram + QByteArray::fromHex("0050");
}

// The meters of the grid whose volume is not that of their last telegram in the burst.
int metersBehind(const WirelessSlaveList &meters)
{
    int behind = 0;
    for (int meter = 0; meter < kPlainMeters; ++meter) {
        const int last = kTelegrams - 2 * kPlainMeters + 2 * meter + 1;
        const QString data = QString::fromLatin1(volumeBytes(last).toHex().toUpper());
        const size_t row = size_t(meter) + 1;
        if (row >= meters.size() || meters[row]->List_Var.empty() || meters[row]->List_Var[0].totdati != data)
            ++behind;
    }
    return behind;
}

// Runs the event loop for the given time or until done says so, and gives the longest gap between two of its
// turns in milliseconds.
double longestTurnGap(const std::function<bool()> &done, qint64 milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QEventLoop loop;
    QTimer turn;
    QObject::connect(&turn, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
        if ((done && done()) || now >= milliseconds * 1000000)
            loop.quit();
    });
    turn.start(0);
    loop.exec();
    return double(longest) / 1e6;
}

// Records the longest gap between paints of a widget.
class PaintGaps : public QObject {
public:
    explicit PaintGaps(QWidget *widget) { widget->installEventFilter(this); }
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_longest = 0;
    }
    double longestMs() const { return double(m_longest) / 1e6; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_clock.isValid()) {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        }
        return false;
    }

private:
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

bool waitFor(const std::function<bool()> &condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

void BM_WirelessBurstShown(benchmark::State &state)
{
    QTemporaryDir folder;
    ProgramState program(400, folder.path());
    FakeMBusConverter converter(radioConverter("TELIT", telitModule), 0);
    // The scan's own clock: a faster one lets the module's set-up time out on a busy machine. A scan that fails
    // shows its message, which ends the benchmark with that message as its error (BenchPlatform).
    TFScanDecode window(nullptr);
    window.Form_Type = 1;
    window.show();
    window.findChild<QComboBox *>(QStringLiteral("CB_Scan_Method"))->setCurrentIndex(1);
    window.findChild<QLineEdit *>(QStringLiteral("E_Port"))->setText(QString::number(converter.port()));
    const QStringList parts = converter.address().split(u'.');
    for (int part = 0; part < 4; ++part)
        window.findChild<QLineEdit *>(QStringLiteral("E_IP%1").arg(part + 1))->setText(parts[part]);
    auto *grid = window.findChild<QTableView *>(QStringLiteral("SG_Wireless"));
    QElapsedTimer clock;
    qint64 lastChange = 0;
    const auto changed = [&] { lastChange = clock.elapsed(); };
    QObject::connect(grid->model(), &QAbstractItemModel::rowsInserted, changed);
    QObject::connect(grid->model(), &QAbstractItemModel::dataChanged, changed);
    PaintGaps paints(grid->viewport());
    QVector<QByteArray> burst;
    for (int index = 0; index < kTelegrams; ++index)
        burst.append(index % 2 == 0 ? kMode5 : plainTelegram(index / 2 % kPlainMeters, index));

    double burstGap = 0;
    double floorGap = 0;
    double paintGap = 0;
    double paintMs = 0;
    double burstMs = 0;
    int behind = 0;
    double lost = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.findChild<QPushButton *>(QStringLiteral("Btn_Start_Scan"))->click();
        if (!waitFor([&] { return window.engine().listening(); })) {
            state.SkipWithError("the scan does not listen");
            break;
        }
        converter.send(kMode5);
        waitFor([&] { return grid->model()->rowCount() == 1; });
        WirelessKey key {};
        std::copy(kMode5Key.begin(), kMode5Key.end(), key.begin());
        const size_t before = converter.requests().size();
        window.engine().Insert_Wireless_Key(0, key);
        // The module takes the key and goes back to listening.
        waitFor([&] {
            const std::vector<QByteArray> requests = converter.requests();
            return requests.size() > before && requests.back() == "ATO\r" && window.engine().listening();
        });
        state.ResumeTiming();

        clock.start();
        lastChange = 0;
        std::atomic<bool> sent {false};
        // Paced a little, as a converter relays what its radio module hears.
        std::thread sender([&] {
            for (int index = 0; index < kTelegrams; ++index) {
                converter.send(burst[index]);
                if (index % 50 == 49)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            sent = true;
        });
        paints.start();
        // The burst is over once every meter shows its last telegram, or, where some were lost, once the grid has
        // not changed for two seconds after the last one was sent (a pause that a busy machine may well make).
        const auto over = [&] {
            return sent
                && (clock.elapsed() - lastChange > 2000
                    || metersBehind(window.findChild<WirelessScanView *>()->metersToSave()) == 0);
        };
        burstGap += longestTurnGap(over, 30000);
        paintGap += paints.longestMs();
        sender.join();
        const qint64 took = lastChange;
        burstMs += double(took);

        state.PauseTiming();
        behind += metersBehind(window.findChild<WirelessScanView *>()->metersToSave());
        lost += double(window.engine().lostTelegrams());
        floorGap += longestTurnGap({}, took);
        QElapsedTimer painting;
        painting.start();
        for (int paint = 0; paint < 10; ++paint)
            grid->viewport()->repaint();
        paintMs += double(painting.nsecsElapsed()) / 1e7;
        window.findChild<QPushButton *>(QStringLiteral("Btn_Stop_Scan"))->click();
        waitFor([&] { return window.findChild<QPushButton *>(QStringLiteral("Btn_New_Scan"))->isVisible(); });
        window.findChild<QPushButton *>(QStringLiteral("Btn_New_Scan"))->click();
        state.ResumeTiming();
    }
    const double runs = double(state.iterations());
    state.counters["burst_ms"] = burstMs / runs;
    state.counters["sent"] = kTelegrams;
    state.counters["lost"] = lost / runs;
    state.counters["received"] = kTelegrams - lost / runs;
    state.counters["meters_behind"] = behind / runs;
    state.counters["turn_gap_ms"] = burstGap / runs;
    state.counters["paint_gap_ms"] = paintGap / runs;
    state.counters["floor_turn_gap_ms"] = floorGap / runs;
    state.counters["full_paint_ms"] = paintMs / runs;
    window.hide();
}
BENCHMARK(BM_WirelessBurstShown)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
