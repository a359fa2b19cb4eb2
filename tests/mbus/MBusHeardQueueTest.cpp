#include "mbus/MBusScanTransport.h"
#include "mbus/MBusUdpChannel.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/Wait.h"

namespace {

// A transport whose datagrams the test stores itself, as a listener thread would.
class StoredTransport : public MBusScanTransport {
public:
    bool open(QString &) override { return true; }
    void close() override { }
    void send(QByteArrayView) override { }
    using MBusScanTransport::countLost;
    using MBusScanTransport::storeAnswer;
};

// A datagram of the given size that carries its number in its first four bytes.
QByteArray numbered(quint32 number, int size)
{
    QByteArray datagram(size, '\x5A');
    for (int index = 0; index < 4; ++index)
        datagram[index] = char(number >> (8 * index));
    return datagram;
}

quint32 numberOf(const QByteArray &datagram)
{
    quint32 number = 0;
    for (int index = 0; index < 4; ++index)
        number |= quint32(quint8(datagram[index])) << (8 * index);
    return number;
}

// The datagrams taken are the first ones sent, each once, in the order sent.
void expectInOrder(const std::vector<QByteArray> &taken)
{
    for (size_t index = 0; index < taken.size(); ++index)
        ASSERT_EQ(numberOf(taken[index]), index) << "datagram " << index;
}

TEST(MBusHeardQueue, KeepsABurstBetweenTwoPassesAndCountsWhatItDrops)
{
    // A burst of 10,000 radio telegrams of 48 bytes (some 1.1 MB with the queue's own share) arrives between two
    // passes of the scan: the queue keeps every one. A flood of 5000 datagrams of the answer buffer's 2048 bytes
    // (over 10 MB) runs past the queue's 8 MiB: the queue keeps what fits, 8 MiB / (2048 + 64) = 3971 of them,
    // and counts the other 1029 as lost.
    struct Case {
        const char *what;
        int count;
        int size;
        size_t kept;
    };
    for (const Case &entry : {Case {"burst", 10000, 48, 10000}, Case {"flood", 5000, 2048, 3971}}) {
        SCOPED_TRACE(entry.what);
        StoredTransport transport;
        transport.setListening(true);
        for (int number = 0; number < entry.count; ++number)
            transport.storeAnswer(numbered(quint32(number), entry.size));
        const std::vector<QByteArray> taken = transport.takeHeard();
        EXPECT_EQ(taken.size(), entry.kept);
        expectInOrder(taken);
        EXPECT_EQ(transport.lost(), quint64(entry.count) - entry.kept);
        // Once the scan has taken them, the queue has room again.
        transport.storeAnswer(numbered(7, entry.size));
        EXPECT_EQ(transport.takeHeard().size(), 1u);
    }
}

TEST(MBusHeardQueue, CountsLossesOnlyWhileListening)
{
    // Replies to the module's commands are no telegrams: the last one is kept, none is queued or counted.
    StoredTransport transport;
    for (int number = 0; number < 3; ++number)
        transport.storeAnswer(numbered(quint32(number), 2048));
    transport.countLost(5);
    EXPECT_TRUE(transport.takeHeard().empty());
    EXPECT_EQ(transport.lost(), 0u);
    transport.setListening(true);
    transport.countLost(5);
    EXPECT_EQ(transport.lost(), 5u);
}

// A socket on 127.0.0.1 that stands for the converter relaying its radio module's telegrams.
class LoopbackSender {
public:
    LoopbackSender()
    {
        m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in local {};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof local;
        ::bind(m_socket, reinterpret_cast<sockaddr *>(&local), sizeof local);
        ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&local), &length);
        m_port = ntohs(local.sin_port);
    }
    ~LoopbackSender() { ::close(m_socket); }
    LoopbackSender(const LoopbackSender &) = delete;
    LoopbackSender &operator=(const LoopbackSender &) = delete;

    quint16 port() const { return m_port; }
    void send(const QByteArray &datagram, quint16 toPort)
    {
        sockaddr_in to {};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(toPort);
        ::sendto(m_socket, datagram.constData(), size_t(datagram.size()), 0, reinterpret_cast<sockaddr *>(&to),
            sizeof to);
    }

private:
    int m_socket = -1;
    quint16 m_port = 0;
};

TEST(MBusHeardQueue, EveryDatagramOfAnUnpacedBurstIsTakenOrCounted)
{
    // 20,000 telegrams as fast as the loopback takes them: whatever the listener's pace, each one reaches the
    // scan, in order, or is counted as lost at the socket; none goes silently.
    constexpr quint32 kBurst = 20000;
    LoopbackSender converter;
    MBusUdpChannel channel(QStringLiteral("127.0.0.1"), converter.port());
    QString error;
    ASSERT_TRUE(channel.open(error)) << error.toStdString();
    channel.setListening(true);
    for (quint32 number = 0; number < kBurst; ++number)
        converter.send(numbered(number, 48), channel.localPort());

    std::vector<QByteArray> taken;
    const auto allAccounted = [&] {
        for (QByteArray &datagram : channel.takeHeard())
            taken.push_back(std::move(datagram));
        return taken.size() + channel.lost() >= kBurst;
    };
    ASSERT_TRUE(waitUntil(allAccounted, 30000)) << taken.size() << " taken, " << channel.lost() << " lost";
    EXPECT_EQ(taken.size() + channel.lost(), kBurst);
    // Those taken came in the order sent, with gaps only where some were lost.
    for (size_t index = 1; index < taken.size(); ++index)
        ASSERT_LT(numberOf(taken[index - 1]), numberOf(taken[index])) << "datagram " << index;
    channel.close();
}

} // namespace
