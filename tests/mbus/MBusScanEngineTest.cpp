/*
 * Runs whole scans of the M-Bus engine against a fake UDP converter or a fake serial line, and
 * compares the telegrams sent, the progress reports and the slaves found. A test hands its fake a
 * script that turns a request into answers, and several scripts also call Stop_Scan, so that the
 * scan ends at a known address. Waits run on the settled clock instead of real time, which keeps
 * the outcome independent of the machine's speed. The telegrams, reports and slaves are compared
 * after waitForEnd(), because the scan changes them while it runs.
 */
#include "mbus/MBusScanEngine.h"
#include "mbus/MBusSerialPort.h"
#include "mbus/MBusUdpChannel.h"

#include <chrono>
#include <map>
#include <set>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include "support/FakeMBusConverter.h"
#include "support/MBusTestFrames.h"
#include "support/SettledScanClock.h"
#include "support/Wait.h"

namespace {

QByteArray toBytes(const MBusBytes &frame)
{
    // The cast is needed because QByteArray takes plain char. The bytes are copied, so the result
    // may outlive the frame.
    return QByteArray(reinterpret_cast<const char *>(frame.data()), qsizetype(frame.size()));
}

// The answer of meter 7 with one volume record, and one that announces more records.
const MBusBytes kVolume = {0x04, 0x13, 0x44, 0x33, 0x22, 0x11};
QByteArray meterFrame(quint8 address, const MBusBytes &identification, bool moreFollow)
{
    MBusBytes block = kVolume;
    // The byte 1F after the last record is M-Bus's sign that another frame follows. It makes the
    // scan ask the same meter again.
    if (moreFollow)
        block.push_back(0x1F);
    return toBytes(mbusLongFrame(address, identification, 0x0442, 7, block));
}

bool isReqUd2To(const QByteArray &request, int address)
{
    // The size is tested first, so the indexing stays in range. The mask DF clears the frame count
    // bit 20, so both 7B and 5B pass as a read request. The address is cast because a plain char
    // may be signed: FD would otherwise compare as -3.
    return request.size() == 5 && request[0] == 0x10 && (request[1] & 0xDF) == 0x5B && quint8(request[2]) == address;
}

// One progress notice. Kind 1 opens a scan, kind 2 tells the outcome for one address or meter, and
// kind 3 closes a scan that was not aborted. The id is the primary address, or in a secondary scan
// the identification with its digits read as hex. The scanType is 1 for primary and 2 for
// secondary.
struct Report {
    int kind, id, found, scanType;
    bool operator==(const Report &) const = default;
};

// GoogleTest finds this function by its name and argument, and prints the four numbers of a report
// when a comparison fails.
void PrintTo(const Report &report, std::ostream *out)
{
    *out << "(" << report.kind << ", " << report.id << ", " << report.found << ", " << report.scanType << ")";
}

// The scan's serial port, counting the telegrams the scan hands it: the fake line has settled only once it has read
// them all.
class CountedSerialPort : public MBusSerialPort {
public:
    CountedSerialPort(QString device, std::atomic<int> &sent) : MBusSerialPort(std::move(device)), m_sent(sent) { }
    void send(QByteArrayView bytes) override
    {
        // The telegram is counted before it is written. Counted afterwards, it could be on the
        // line while the counts of sent and read telegrams still agreed, and the line would seem
        // settled too early.
        ++m_sent;
        MBusSerialPort::send(bytes);
    }

private:
    std::atomic<int> &m_sent;
};

// An engine with the settled clock, its progress gathered on the test's thread.
class MBusScanEngine : public ::testing::Test {
protected:
    // windowShown() comes before Start_Scan, as in the tests that start a scan without this
    // helper. The one flag switches on both the application reset and the SND_NKE to each slave.
    // The result is false when no scan was started, for instance because one is running.
    bool start(const FakeMBusConverter &converter, TScanType type, int cutAfter = 3, bool resetAndSndNke = false)
    {
        m_engine.windowShown();
        return m_engine.Start_Scan(type, shEthernet, converter.address(), 2400, 1, resetAndSndNke, resetAndSndNke,
            cutAfter, false, 0, false, -1, &m_receiver, [this](int kind, int id, int found, int scanType) {
                // This runs on the test's thread, when reports() delivers the queued calls, so the
                // vector needs no lock.
                m_reports.push_back({kind, id, found, scanType});
            });
    }
    bool waitForEnd()
    {
        return waitUntil([this] { return !m_engine.inScan(); });
    }
    // The reports queued for this thread, once the scan has ended (every report is queued before the end).
    std::vector<Report> reports()
    {
        // No event loop runs in these tests, so the queued notices are delivered here by hand.
        // Without this call the vector would stay empty.
        QCoreApplication::sendPostedEvents(&m_receiver);
        return m_reports;
    }

    QObject m_receiver;
    std::vector<Report> m_reports;
    std::atomic<int> m_serialSent {0};
    // The engine is declared last and so destroyed first: its callbacks and its ports refer to the
    // receiver, the reports and the counter above.
    TMBusScanDecode m_engine {std::make_unique<SettledScanClock>(),
        [this](TSelectHard hardware, const QString &way) -> std::unique_ptr<MBusScanTransport> {
            // The way is a device path for the serial port and an address for the converter. Only
            // the serial port is counted, as FakeSerialLine compares that count with what it has
            // read.
            if (hardware == shSerial)
                return std::make_unique<CountedSerialPort>(way, m_serialSent);
            return std::make_unique<MBusUdpChannel>(way, Analyzer_Port);
        }};
};

// The meters' end of a serial line: the master side of a pseudo-terminal, whose other side the scan opens as its
// serial port. Each telegram it reads is answered by the script, each answer written in two pieces at once (the
// port joins the pieces that follow within its quiet time). It has settled once it has read every telegram the scan
// sent (counted by the port) and no answer of its own waits for the scan's next telegram.
class FakeSerialLine {
public:
    // The counter is held by reference and must outlive the line. The thread starts in the
    // constructor's body, when all members, the peer included, are ready.
    FakeSerialLine(FakeMBusConverter::Script script, const std::atomic<int> &sent)
        : m_script(std::move(script)), m_sent(sent)
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        // The other side can be opened only after grantpt and unlockpt. If a step fails the device
        // name stays empty, which the test checks before it scans.
        if (m_master >= 0 && grantpt(m_master) == 0 && unlockpt(m_master) == 0)
            m_device = QString::fromLocal8Bit(ptsname(m_master));
        m_thread = std::thread([this] { serve(); });
    }
    ~FakeSerialLine()
    {
        // The peer goes first, since its callback reads this object's counters. The thread then
        // leaves its loop after at most one poll of 10 ms, and the terminal is closed only once
        // nobody reads from it.
        m_peer.reset();
        m_running.store(false);
        m_thread.join();
        ::close(m_master);
    }
    QString device() const { return m_device; }
    std::vector<QByteArray> telegrams() const
    {
        // The list is copied under the lock because serve() appends to it on its own thread.
        std::lock_guard lock(m_mutex);
        return m_telegrams;
    }

private:
    void serve()
    {
        // Bytes of a telegram that has not arrived whole stay here for the next read.
        QByteArray pending;
        while (m_running.load()) {
            pollfd ready {m_master, POLLIN, 0};
            char buffer[512];
            // The poll gives up after 10 ms, so that the loop notices when m_running is cleared. A
            // timeout gives 0 and a failed read gives -1, and neither adds bytes.
            const ssize_t size = ::poll(&ready, 1, 10) > 0 ? ::read(m_master, buffer, sizeof buffer) : 0;
            if (size > 0)
                pending.append(buffer, size);
            // Short frames are 5 bytes, long frames 6 more than their length byte.
            while (!pending.isEmpty()) {
                // With the length byte 03 a telegram has 9 bytes, with 0B it has 17. If only the
                // first byte of a long frame is there, its length is unknown, and the huge value
                // makes the loop wait for more.
                const int length = pending[0] == 0x10 ? 5 : pending.size() > 1 ? 6 + quint8(pending[1]) : 1 << 20;
                if (pending.size() < length)
                    break;
                const QByteArray telegram = pending.first(length);
                pending.remove(0, length);
                {
                    // The lock covers only the list. The script runs without it, as it calls into
                    // the engine.
                    std::lock_guard lock(m_mutex);
                    m_telegrams.push_back(telegram);
                }
                const std::vector<QByteArray> answers = m_script(telegram);
                for (const QByteArray &answer : answers) {
                    // An answer of one byte gives a half of 0: the first write is empty and the
                    // second carries the byte.
                    const qsizetype half = answer.size() / 2;
                    ::write(m_master, answer.constData(), size_t(half));
                    ::write(m_master, answer.constData() + half, size_t(answer.size() - half));
                }
                // The flag is set before the telegram counts as read. The other way round,
                // settled() could see equal counts with the old flag and let time pass although an
                // answer is waiting. The flag stays set until the next telegram is read, and is
                // then set anew by whether that one is answered.
                m_answerOnItsWay.store(!answers.empty());
                ++m_read;
            }
        }
    }
    // Reads nothing but atomics, so the clock may ask from another thread without a lock.
    bool settled() const { return m_read.load() >= m_sent.load() && !m_answerOnItsWay.load(); }

    FakeMBusConverter::Script m_script;
    const std::atomic<int> &m_sent;
    std::atomic<int> m_read {0};
    std::atomic<bool> m_answerOnItsWay {false};
    int m_master = -1;
    QString m_device;
    mutable std::mutex m_mutex;
    std::vector<QByteArray> m_telegrams;
    std::atomic<bool> m_running {true};
    std::thread m_thread;
    // Declared after the counters and the flag that its callback reads, so that these exist before
    // the first question can come.
    std::unique_ptr<SettledScanClock::Peer> m_peer {
        std::make_unique<SettledScanClock::Peer>([this] { return settled(); })};
};

const QByteArray kEnable = "Brivex_Enable_Analyzer_Mode";
const QByteArray kDisable = "Brivex_Disable_Analyzer_Mode";

} // namespace

TEST_F(MBusScanEngine, PrimaryScanEntersTheAnalyzerModeAndAsksEachAddressInTurn)
{
    FakeMBusConverter converter(analyzerConverter([this](const QByteArray &request) -> std::vector<QByteArray> {
        if (isReqUd2To(request, 0))
            return {meterFrame(0, {0x78, 0x56, 0x34, 0x12}, false)};
        // The stop comes while address 2 is being asked. The scan still finishes that address and
        // reports it as not found, then sends its finish notice.
        if (isReqUd2To(request, 2))
            m_engine.Stop_Scan();
        return {};
    }));
    ASSERT_TRUE(start(converter, saPrimaryAddress));
    // The refused start leaves the running scan alone: the reports below hold a single opening
    // notice.
    EXPECT_FALSE(start(converter, saPrimaryAddress)) << "a second start while a scan runs";
    ASSERT_TRUE(waitForEnd());

    // The bus parameters carry 2400 baud as 00 00 09 60, highest byte first. The last byte but one
    // of a short frame is the sum of the two before it, cut to a byte: 40 + FF gives 3F, and 7B +
    // 02 gives 7D.
    const std::vector<QByteArray> expected = {
        kEnable,
        QByteArray("Brivex_S_M:") + bytes({0x00, 0x00, 0x09, 0x60, 0x2C, 0x02}),
        bytes({0x10, 0x40, 0xFF, 0x3F, 0x16}),
        bytes({0x10, 0x7B, 0x00, 0x7B, 0x16}),
        bytes({0x10, 0x7B, 0x01, 0x7C, 0x16}),
        bytes({0x10, 0x7B, 0x02, 0x7D, 0x16}),
        kDisable,
    };
    EXPECT_EQ(converter.requests(), expected);
    EXPECT_EQ(reports(), (std::vector<Report> {{1, 0, 0, 1}, {2, 0, 1, 1}, {2, 1, 0, 1}, {2, 2, 0, 1}, {3, 0, 0, 1}}));
    EXPECT_EQ(m_engine.result(), 1);
    ASSERT_EQ(m_engine.MBus_Slave_List.size(), 1u);
    // The meter sends its identification lowest byte first, so 78 56 34 12 is shown as 12345678.
    EXPECT_EQ(m_engine.MBus_Slave_List[0]->Secondary_Addresss, QStringLiteral("12345678"));
    EXPECT_EQ(m_engine.MBus_Slave_List[0]->List_Var.size(), 1u);
}

TEST_F(MBusScanEngine, TheTestsScanTimeStandsStillWhileTheConverterIsSlow)
{
    // The answer takes longer than the scan's whole wait for it (1802 ms at 2400 baud) even in real time, as a
    // fake starved by a busy machine might: the scan still takes it.
    FakeMBusConverter converter(analyzerConverter([this](const QByteArray &request) -> std::vector<QByteArray> {
        if (!isReqUd2To(request, 0))
            return {};
        // The stop is given before the long sleep, so the scan ends after address 0 whatever its
        // answer.
        m_engine.Stop_Scan();
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        return {meterFrame(0, {0x78, 0x56, 0x34, 0x12}, false)};
    }));
    ASSERT_TRUE(start(converter, saPrimaryAddress));
    ASSERT_TRUE(waitForEnd());
    // Found is 1 for address 0. A scan that timed its wait in real time would have given up after
    // 1802 ms and reported 0.
    EXPECT_EQ(reports(), (std::vector<Report> {{1, 0, 0, 1}, {2, 0, 1, 1}, {3, 0, 0, 1}}));
}

TEST_F(MBusScanEngine, AConverterThatDoesNotAnswerIsLeftWithThreeCommands)
{
    FakeMBusConverter converter([](const QByteArray &) { return std::vector<QByteArray>(); });
    ASSERT_TRUE(start(converter, saPrimaryAddress));
    ASSERT_TRUE(waitForEnd());
    // The enable command is sent once and the disable command three times, as no reply comes. A
    // converter that confirms the command gets it once, as in the test above. The opening notice
    // comes only after the analyzer mode is entered, so there are no reports, and the result is 2.
    EXPECT_EQ(converter.requests(), (std::vector<QByteArray> {kEnable, kDisable, kDisable, kDisable}));
    EXPECT_EQ(m_engine.result(), 2);
    EXPECT_TRUE(reports().empty());
}

TEST_F(MBusScanEngine, ReadsEveryFrameUpToTheCutThenStops)
{
    FakeMBusConverter converter(analyzerConverter([this](const QByteArray &request) -> std::vector<QByteArray> {
        if (!isReqUd2To(request, 0))
            return {};
        // Called at the first frame already, yet all three frames are read: a stop takes effect
        // between addresses, not between the frames of one meter.
        m_engine.Stop_Scan();
        return {meterFrame(0, {0x01, 0, 0, 0}, true)};
    }));
    ASSERT_TRUE(start(converter, saPrimaryAddress, 3));
    ASSERT_TRUE(waitForEnd());
    const std::vector<QByteArray> requests = converter.requests();
    // Three telegrams open the scan (enable, bus parameters, SND_NKE to FF), three read the meter
    // and one leaves the mode.
    ASSERT_EQ(requests.size(), 7u);
    EXPECT_EQ(requests[3], bytes({0x10, 0x7B, 0x00, 0x7B, 0x16}));
    // The frame count bit changes with each further frame, 7B, 5B, 7B, which tells the meter to
    // send the next frame and not to repeat the last.
    EXPECT_EQ(requests[4], bytes({0x10, 0x5B, 0x00, 0x5B, 0x16}));
    EXPECT_EQ(requests[5], bytes({0x10, 0x7B, 0x00, 0x7B, 0x16}));
    EXPECT_EQ(requests[6], kDisable);
    EXPECT_EQ(reports(), (std::vector<Report> {{1, 0, 0, 1}, {2, 0, 1, 1}, {3, 0, 0, 1}}));
    ASSERT_EQ(m_engine.MBus_Slave_List.size(), 1u);
    // Each frame brought one volume, and the three are gathered in one slave. The closing 1F adds
    // no record.
    EXPECT_EQ(m_engine.MBus_Slave_List[0]->List_Var.size(), 3u);
}

TEST_F(MBusScanEngine, ResetsAndWakesEachSlaveBeforeReadingOneFrameAtTheLeast)
{
    FakeMBusConverter converter(analyzerConverter([this](const QByteArray &request) -> std::vector<QByteArray> {
        // Acknowledges the application reset and the SND_NKE to address 0, but not the one to FF,
        // which the scan sends at the start without needing a reply.
        if (request.startsWith(char(0x68)) || request.startsWith(bytes({0x10, 0x40, 0x00})))
            return {bytes({0xE5})};
        if (!isReqUd2To(request, 0))
            return {};
        m_engine.Stop_Scan();
        return {meterFrame(0, {0x01, 0, 0, 0}, true)};
    }));
    // A cut of 0 frames still reads one.
    ASSERT_TRUE(start(converter, saPrimaryAddress, 0, true));
    ASSERT_TRUE(waitForEnd());
    const std::vector<QByteArray> requests = converter.requests();
    ASSERT_EQ(requests.size(), 7u);
    // The order is reset, SND_NKE, read. The reset's checksum is 73 + 00 + 50 = C3.
    EXPECT_EQ(requests[3], bytes({0x68, 0x03, 0x03, 0x68, 0x73, 0x00, 0x50, 0xC3, 0x16}));
    EXPECT_EQ(requests[4], bytes({0x10, 0x40, 0x00, 0x40, 0x16}));
    EXPECT_EQ(requests[5], bytes({0x10, 0x7B, 0x00, 0x7B, 0x16}));
    EXPECT_EQ(requests[6], kDisable);
    EXPECT_EQ(reports(), (std::vector<Report> {{1, 0, 0, 1}, {2, 0, 1, 1}, {3, 0, 0, 1}}));
}

TEST_F(MBusScanEngine, StopInTheSecondarySearchEndsItWithoutAFinishNotice)
{
    FakeMBusConverter converter(analyzerConverter([this](const QByteArray &request) -> std::vector<QByteArray> {
        if (!request.startsWith(char(0x68)))
            return {};
        // Stops the search at its first select, so no second pattern is tried.
        m_engine.Stop_Scan();
        return {QByteArray("NO_SLAVE\n\r")};
    }));
    ASSERT_TRUE(start(converter, saSecondaryAddress));
    ASSERT_TRUE(waitForEnd());
    const std::vector<QByteArray> requests = converter.requests();
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_TRUE(requests[3].startsWith(char(0x68)));
    EXPECT_EQ(requests[4], kDisable);
    // Unlike a stopped primary scan, this one sends no notice of kind 3, although its result is 1
    // as well.
    EXPECT_EQ(reports(), (std::vector<Report> {{1, 0, 0, 2}}));
    EXPECT_EQ(m_engine.result(), 1);
}

TEST_F(MBusScanEngine, TakesRepliesOnlyFromTheConverter)
{
    // The script needs the converter that is built from it, so it holds a reference to this
    // pointer. The pointer is set before the scan starts and the script can run.
    FakeMBusConverter *fake = nullptr;
    FakeMBusConverter converter(analyzerConverter([this, &fake](const QByteArray &request) -> std::vector<QByteArray> {
        if (isReqUd2To(request, 0)) {
            m_engine.Stop_Scan();
            // The foreign answer is a valid meter frame, so the scan can turn it down only by its
            // sender. The converter itself stays silent, and address 0 is reported as not found.
            fake->sendFromForeignPort(meterFrame(0, {0x01, 0, 0, 0}, false));
        }
        return {};
    }));
    fake = &converter;
    ASSERT_TRUE(start(converter, saPrimaryAddress));
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(m_engine.MBus_Slave_List.empty());
    EXPECT_EQ(reports(), (std::vector<Report> {{1, 0, 0, 1}, {2, 0, 0, 1}, {3, 0, 0, 1}}));
}

TEST_F(MBusScanEngine, SecondarySearchSplitsCollidingMetersByTheNextDigit)
{
    // Two meters whose identifications share the first digit: the select of 1FFFFFFF finds both.
    const std::map<QString, MBusBytes> meters = {
        {QStringLiteral("12345678"), {0x78, 0x56, 0x34, 0x12}}, {QStringLiteral("19999999"), {0x99, 0x99, 0x99, 0x19}}};
    // Remembers which meter the last unambiguous select picked, as the read that follows goes to
    // FD, the address of the selected slave, and does not name the meter.
    QString selected;
    FakeMBusConverter converter(
        analyzerConverter([&meters, &selected](const QByteArray &request) -> std::vector<QByteArray> {
            // Byte 6 holds 52, the code for a select. The four bytes after it hold the
            // identification pattern.
            if (request.startsWith(char(0x68)) && quint8(request[6]) == 0x52) {
                // The pattern's digits, most significant first; F matches any digit.
                const QString pattern = QString::fromLatin1(request.mid(7, 4).toHex()).toUpper();
                // The bytes come lowest first, so their order is turned round: FF FF FF 1F becomes
                // 1FFFFFFF.
                const QString digits = pattern.mid(6, 2) + pattern.mid(4, 2) + pattern.mid(2, 2) + pattern.mid(0, 2);
                std::vector<QString> matching;
                for (const auto &meter : meters) {
                    bool match = true;
                    for (int i = 0; i < 8; ++i)
                        match = match && (digits[i] == u'F' || digits[i] == meter.first[i]);
                    if (match)
                        matching.push_back(meter.first);
                }
                if (matching.size() == 1)
                    selected = matching[0];
                if (matching.empty())
                    return {QByteArray("NO_SLAVE\n\r")};
                // Two meters answering at once are played by two E5 bytes, which the scan does not
                // take for an acknowledge. It then fixes one more digit: 1FFFFFFF matches both
                // meters, 12FFFFFF only one.
                return {matching.size() == 1 ? bytes({0xE5}) : bytes({0xE5, 0xE5})};
            }
            if (isReqUd2To(request, 0xFD) && !selected.isEmpty())
                return {meterFrame(3, meters.at(selected), false)};
            return {};
        }));
    ASSERT_TRUE(start(converter, saSecondaryAddress));
    ASSERT_TRUE(waitForEnd());

    const std::vector<QByteArray> requests = converter.requests();
    ASSERT_GT(requests.size(), 4u);
    // The first pattern is 0FFFFFFF, sent as FF FF FF 0F. The four FF bytes after it leave the
    // manufacturer, version and medium open.
    EXPECT_EQ(requests[3],
        bytes({0x68, 0x0B, 0x0B, 0x68, 0x73, 0xFD, 0x52, 0xFF, 0xFF, 0xFF, 0x0F, 0xFF, 0xFF, 0xFF, 0xFF, 0xCA, 0x16}));
    EXPECT_EQ(requests.back(), kDisable);
    // Ten digits at the first level and ten under the colliding 1, two reads.
    EXPECT_EQ(
        std::count_if(requests.begin(), requests.end(), [](const QByteArray &r) { return r.startsWith(char(0x68)); }),
        20);
    // Selects that find nobody leave no report. Both meters answer with primary address 3, and the
    // identification tells them apart.
    EXPECT_EQ(
        reports(), (std::vector<Report> {{1, 0, 0, 2}, {2, 0x12345678, 1, 2}, {2, 0x19999999, 1, 2}, {3, 0, 0, 2}}));
    ASSERT_EQ(m_engine.MBus_Slave_List.size(), 2u);
    EXPECT_EQ(m_engine.MBus_Slave_List[1]->Secondary_Addresss, QStringLiteral("19999999"));
}

TEST_F(MBusScanEngine, ClosingTheWindowStillLeavesTheAnalyzerMode)
{
    // Atomic because the converter's script sets it while the test's thread waits for it.
    std::atomic<bool> asked {false};
    FakeMBusConverter converter(analyzerConverter([&asked](const QByteArray &request) -> std::vector<QByteArray> {
        if (isReqUd2To(request, 0))
            asked.store(true);
        return {};
    }));
    ASSERT_TRUE(start(converter, saPrimaryAddress));
    // Waits for the first read, so that the window closes in the middle of a scan that has already
    // entered the analyzer mode.
    ASSERT_TRUE(waitUntil([&asked] { return asked.load(); }));
    m_engine.windowClosed();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(converter.requests().back(), kDisable);
    EXPECT_FALSE(m_engine.Event_Run.isSet());
    // No finish notice: the scan was aborted.
    EXPECT_NE(reports().back().kind, 3);
}

TEST_F(MBusScanEngine, AChannelThatCannotBeOpenedIsReported)
{
    m_engine.windowShown();
    // The first number of the address is above 255, so the channel cannot be opened. The start
    // fails at once, leaves a reason and leaves no scan running.
    EXPECT_FALSE(m_engine.Start_Scan(saPrimaryAddress, shEthernet, QStringLiteral("300.1.2.3"), 2400, 1, false, false,
        3, false, 0, false, -1, &m_receiver, {}));
    EXPECT_FALSE(m_engine.lastError().isEmpty());
    EXPECT_FALSE(m_engine.inScan());
}

TEST_F(MBusScanEngine, ScansOverASerialPortWithoutTheAnalyzerMode)
{
    FakeSerialLine line(
        [this](const QByteArray &telegram) -> std::vector<QByteArray> {
            if (isReqUd2To(telegram, 0))
                return {meterFrame(0, {0x78, 0x56, 0x34, 0x12}, false)};
            if (isReqUd2To(telegram, 1))
                m_engine.Stop_Scan();
            return {};
        },
        m_serialSent);
    ASSERT_FALSE(line.device().isEmpty());
    m_engine.windowShown();
    // The device name carries the Windows prefix for ports, and the scan has to open the terminal
    // behind it all the same.
    ASSERT_TRUE(m_engine.Start_Scan(saPrimaryAddress, shSerial, QStringLiteral("\\\\.\\") + line.device(), 2400, 1,
        false, false, 3, false, 0, false, -1, &m_receiver,
        [this](int kind, int id, int found, int scanType) {
            m_reports.push_back({kind, id, found, scanType});
        }))
        << m_engine.lastError().toStdString();
    ASSERT_TRUE(waitForEnd());
    // Neither the analyzer commands nor the bus parameters appear: on a serial port the scan
    // begins with SND_NKE and ends with its last read.
    EXPECT_EQ(line.telegrams(),
        (std::vector<QByteArray> {bytes({0x10, 0x40, 0xFF, 0x3F, 0x16}), bytes({0x10, 0x7B, 0x00, 0x7B, 0x16}),
            bytes({0x10, 0x7B, 0x01, 0x7C, 0x16})}));
    EXPECT_EQ(reports(), (std::vector<Report> {{1, 0, 0, 1}, {2, 0, 1, 1}, {2, 1, 0, 1}, {3, 0, 0, 1}}));
    EXPECT_EQ(m_engine.MBus_Slave_List.size(), 1u);

    // The first scan has ended, so this start is refused for its missing device and not for a
    // running scan.
    EXPECT_FALSE(m_engine.Start_Scan(saPrimaryAddress, shSerial, QStringLiteral("/dev/no-such-port"), 2400, 1, false,
        false, 3, false, 0, false, -1, &m_receiver, {}));
    EXPECT_FALSE(m_engine.lastError().isEmpty());
}
