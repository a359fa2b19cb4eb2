/*
 * Sends one ICMP echo request and waits for its answer, first through a socket and, if none can be
 * opened, through the system's ping program. sendEcho() builds the packet with echoRequest() and
 * hands what arrives to isPingReply() or isRawReply(), depending on the kind of socket it got. The
 * cannotCheck flag steers the fallback: a timeout or a refused send is a final result, and only a
 * missing socket moves on to the ping program.
 */
#include "platform/IcmpEcho.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QProcess>
#include <QtEndian>

namespace {

EchoClient *g_client = nullptr;

// Sequence numbers go up through the life of the program, so a late reply to an earlier request never counts.
std::atomic<quint16> g_sequence{0};

class SocketHandle
{
public:
    explicit SocketHandle(int fd) : m_fd(fd) {}
    ~SocketHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor a second time.
    SocketHandle(const SocketHandle &) = delete;
    SocketHandle &operator=(const SocketHandle &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

struct EchoHeader {
    quint16 identifier;
    quint16 sequence;
};

// The identifier and sequence of an echo reply (type 0, code 0); nothing for any other ICMP message.
std::optional<EchoHeader> echoReplyHeader(QByteArrayView message)
{
    // The length is tested first, so the reads below, up to offset 7, stay inside the message.
    if (message.size() < 8 || message[0] != 0 || message[1] != 0)
        return std::nullopt;
    return EchoHeader{qFromBigEndian<quint16>(message.data() + 4), qFromBigEndian<quint16>(message.data() + 6)};
}

// Reads errno, so it must be called straight after the system call that failed.
QString systemError(const QString &what)
{
    return QStringLiteral("%1: %2").arg(what, qt_error_string(errno));
}

} // namespace

EchoResult IcmpEchoClient::echo(quint32 address, std::chrono::milliseconds wait)
{
    const auto keepPainting = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    EchoResult result = icmp::sendEcho(address, wait, keepPainting);
    if (!result.cannotCheck)
        return result;
    EchoResult byProgram = icmp::pingProgramEcho(QStringLiteral("ping"), address, wait, keepPainting);
    if (byProgram.cannotCheck)
        byProgram.error = result.error + QStringLiteral("; ") + byProgram.error;
    return byProgram;
}

EchoClient &echoClient()
{
    static IcmpEchoClient real;
    return g_client ? *g_client : real;
}

void setEchoClient(EchoClient *client)
{
    g_client = client;
}

namespace icmp {

quint16 checksum(QByteArrayView data)
{
    quint32 sum = 0;
    // Read as unsigned: a signed char of 0x80 or more would be sign-extended and spoil the sum.
    const auto *bytes = reinterpret_cast<const uchar *>(data.data());
    for (qsizetype i = 0; i + 1 < data.size(); i += 2)
        sum += quint32(bytes[i]) << 8 | bytes[i + 1];
    // An odd last byte counts as the high half of a word padded with zero.
    if (data.size() % 2 != 0)
        sum += quint32(bytes[data.size() - 1]) << 8;
    // Carries are added back until none is left, which can take two passes: 0x1ffff gives 0x10000,
    // then 1, and the result is 0xfffe.
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return quint16(~sum);
}

QByteArray echoRequest(quint16 identifier, quint16 sequence)
{
    QByteArray packet(8, '\0');
    packet[0] = 8;
    qToBigEndian(identifier, packet.data() + 4);
    qToBigEndian(sequence, packet.data() + 6);
    // Without the literal's terminating zero the payload is 24 bytes and the packet 32.
    packet.append(payload, sizeof payload - 1);
    // Must come last: the sum covers the whole packet, with its own field (bytes 2 and 3) still
    // zero.
    qToBigEndian(checksum(packet), packet.data() + 2);
    return packet;
}

bool isPingReply(const EchoRequestId &request, QByteArrayView message, quint32 sender)
{
    const auto reply = echoReplyHeader(message);
    return reply && sender == request.target && reply->sequence == request.sequence;
}

bool isRawReply(const EchoRequestId &request, QByteArrayView packet)
{
    const auto *bytes = reinterpret_cast<const uchar *>(packet.data());
    // Twenty bytes is the shortest IPv4 header; this much must be there before the protocol
    // (offset 9) and the source address (offset 12) are read.
    if (packet.size() < 20 || bytes[0] >> 4 != 4 || bytes[9] != IPPROTO_ICMP)
        return false;
    // The low four bits count 32-bit words: 0x45 gives 5 * 4 = 20. IP options make the header
    // longer and move the ICMP message back.
    const qsizetype headerLength = (bytes[0] & 0x0f) * 4;
    if (headerLength < 20 || packet.size() < headerLength)
        return false;
    const auto reply = echoReplyHeader(packet.sliced(headerLength));
    return reply && qFromBigEndian<quint32>(bytes + 12) == request.target
           && reply->identifier == request.identifier && reply->sequence == request.sequence;
}

EchoResult sendEcho(quint32 address, std::chrono::milliseconds wait, const std::function<void()> &betweenSteps)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + wait;

    bool raw = false;
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0) {
        raw = true;
        fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    }
    if (fd < 0)
        return {false, systemError(QStringLiteral("Cannot open an ICMP socket")), true};
    // Closes the descriptor on every return below.
    const SocketHandle socket(fd);

    // A ping socket's identifier is set by the kernel, whatever the request carries.
    const EchoRequestId request{address, raw ? quint16(::getpid()) : quint16(0), ++g_sequence};
    const QByteArray packet = echoRequest(request.identifier, request.sequence);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = htonl(address);
    if (::sendto(fd, packet.constData(), size_t(packet.size()), 0, reinterpret_cast<const sockaddr *>(&target),
                 sizeof target)
        < 0)
        return {false, systemError(QStringLiteral("Cannot send the echo request"))};

    char buffer[2048];
    for (;;) {
        // Rounded up, so that a remainder of 0.4 ms still polls for 1 ms instead of counting as
        // run out.
        const auto remaining = ceil<milliseconds>(deadline - steady_clock::now());
        if (remaining <= 0ms)
            return {};
        const auto step = betweenSteps ? std::min(remaining, 10ms) : remaining;
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, int(step.count())) > 0) {
            // Read everything that has arrived: other hosts' replies and ICMP errors are passed over.
            sockaddr_in sender{};
            socklen_t senderLength = sizeof sender;
            ssize_t length;
            // MSG_DONTWAIT ends the loop once the queue is empty; a blocking read here could
            // outlast the deadline.
            while ((length = ::recvfrom(fd, buffer, sizeof buffer, MSG_DONTWAIT, reinterpret_cast<sockaddr *>(&sender),
                                        &senderLength))
                   >= 0) {
                const QByteArrayView received(buffer, length);
                if (raw ? isRawReply(request, received)
                        : isPingReply(request, received, ntohl(sender.sin_addr.s_addr)))
                    return {true, {}};
                // recvfrom() stored the address's actual length here, so the full size is put back
                // before the next read.
                senderLength = sizeof sender;
            }
        }
        if (betweenSteps)
            betweenSteps();
    }
}

EchoResult pingProgramEcho(const QString &program, quint32 address, std::chrono::milliseconds wait,
                           const std::function<void()> &betweenSteps)
{
    using namespace std::chrono;
    // For a wait of 1500 ms the program gets 2 seconds and is stopped after 3; a wait of 0 still
    // gives it 1.
    const auto seconds = std::max<qint64>(1, ceil<std::chrono::seconds>(wait).count());
    QProcess ping;
    ping.setStandardInputFile(QProcess::nullDevice());
    // With -n the program looks up no host names, which could take longer than the wait.
    ping.start(program, {QStringLiteral("-n"), QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"),
                         QString::number(seconds), QHostAddress(address).toString()});
    if (!ping.waitForStarted())
        return {false, QStringLiteral("The ping program \"%1\" cannot be run: %2").arg(program, ping.errorString()),
                true};
    const auto deadline = steady_clock::now() + std::chrono::seconds(seconds + 1);
    while (!ping.waitForFinished(10)) {
        // waitForFinished() also gives false for a program that has already ended; the state tells
        // this from one still running.
        if (ping.state() == QProcess::NotRunning)
            break;
        if (steady_clock::now() >= deadline) {
            ping.kill();
            // kill() does not wait for the end, so the process is given up to a second to go
            // before its QProcess is destroyed.
            ping.waitForFinished(1000);
            return {false, QStringLiteral("The ping program \"%1\" did not end in time.").arg(program), true};
        }
        if (betweenSteps)
            betweenSteps();
    }
    // The exit code means something only after a normal exit, so the status is tested with it.
    if (ping.exitStatus() == QProcess::NormalExit && ping.exitCode() == 0)
        return {true, {}};
    if (ping.exitStatus() == QProcess::NormalExit && ping.exitCode() == 1)
        return {};
    return {false,
            QStringLiteral("The ping program \"%1\" failed: %2")
                .arg(program, QString::fromLocal8Bit(ping.readAllStandardError()).trimmed()),
            true};
}

} // namespace icmp
