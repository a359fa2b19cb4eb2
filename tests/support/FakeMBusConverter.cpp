/*
 * Binds a UDP socket to a random loopback address and answers what arrives there from a thread of
 * its own. The constructor finds the address, then starts serve(), which records each request and
 * its sender under m_mutex, runs the script and sends the replies back in order. The send
 * functions aim at that recorded sender, so a request has to come first. settled() works out from
 * the socket and two atomic flags whether anything is still pending. The script builders at the
 * end wrap another script and pass on the requests they do not answer themselves.
 */
#include "support/FakeMBusConverter.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>

#include "mbus/MBusScanTelegrams.h"

namespace {

constexpr quint32 kLocalHost = (127u << 24) | 1;

// A loopback address other than 127.0.0.1.
quint32 randomLoopbackHost(std::mt19937 &generator)
{
    quint32 host = kLocalHost;
    while (host == kLocalHost)
        host = (127u << 24) | (generator() % 0xFFFFFEu + 1);
    return host;
}

// A port that is free on 127.0.0.1 at this moment.
quint16 freeLocalPort()
{
    const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // sin_port stays 0, which lets the system choose the port; getsockname then reads the choice.
    // The result is 0 when either call fails.
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(kLocalHost);
    socklen_t length = sizeof local;
    quint16 port = 0;
    if (::bind(probe, reinterpret_cast<sockaddr *>(&local), sizeof local) == 0
        && ::getsockname(probe, reinterpret_cast<sockaddr *>(&local), &length) == 0)
        port = ntohs(local.sin_port);
    ::close(probe);
    return port;
}

} // namespace

FakeMBusConverter::FakeMBusConverter(Script script, quint16 port) : m_script(std::move(script))
{
    // Tests run side by side: each fake takes a loopback address whose command port is still free.
    std::mt19937 generator(std::random_device {}());
    // An attempt has succeeded once m_address is set. Should all 200 fail, m_address stays empty
    // and m_socket stays -1, and serve() returns at once.
    for (int attempt = 0; attempt < 200 && m_address.isEmpty(); ++attempt) {
        const quint32 host = randomLoopbackHost(generator);
        const int candidate = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        m_port = port != 0 ? port : freeLocalPort();
        sockaddr_in local {};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(host);
        local.sin_port = htons(m_port);
        if (::bind(candidate, reinterpret_cast<sockaddr *>(&local), sizeof local) == 0) {
            m_socket = candidate;
            char text[INET_ADDRSTRLEN];
            m_address = QString::fromLatin1(inet_ntop(AF_INET, &local.sin_addr, text, sizeof text));
        } else {
            ::close(candidate);
        }
    }
    // Started only now because serve() reads m_socket without a lock; it must not change while the
    // thread runs.
    m_thread = std::thread([this] { serve(); });
    m_peer = std::make_unique<SettledScanClock::Peer>([this] { return settled(); });
}

FakeMBusConverter::~FakeMBusConverter()
{
    // The order matters: the peer's callback uses this object, so it goes first. The thread sees
    // m_running at the latest after its 10 ms poll, and only after the join may the socket close,
    // or serve() could poll a closed descriptor.
    m_peer.reset();
    m_running.store(false);
    m_thread.join();
    if (m_socket >= 0)
        ::close(m_socket);
}

std::vector<QByteArray> FakeMBusConverter::requests() const
{
    // The copy is made under the lock, since serve() may be appending meanwhile.
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void FakeMBusConverter::sendFromForeignPort(const QByteArray &datagram)
{
    sendFrom(m_address, datagram);
}

void FakeMBusConverter::sendFromForeignAddress(const QByteArray &datagram)
{
    std::mt19937 generator(std::random_device {}());
    QString other = m_address;
    // Compares the dotted texts and draws again if the host happens to be the converter's own.
    while (other == m_address) {
        in_addr host {htonl(randomLoopbackHost(generator))};
        char text[INET_ADDRSTRLEN];
        other = QString::fromLatin1(inet_ntop(AF_INET, &host, text, sizeof text));
    }
    sendFrom(other, datagram);
}

void FakeMBusConverter::send(const QByteArray &datagram)
{
    // Goes out through m_socket, so the receiver sees the converter's own address and port. Before
    // the first request there is nobody to send to and nothing happens.
    std::lock_guard lock(m_mutex);
    if (m_lastSender.empty())
        return;
    ::sendto(m_socket, datagram.constData(), size_t(datagram.size()), 0,
        reinterpret_cast<const sockaddr *>(m_lastSender.data()), socklen_t(m_lastSender.size()));
}

// From a socket of its own on a free port of the address.
void FakeMBusConverter::sendFrom(const QString &address, const QByteArray &datagram)
{
    // Copied under the lock, so that serve() can replace the sender while the socket calls below
    // run without it.
    std::vector<char> to;
    {
        std::lock_guard lock(m_mutex);
        to = m_lastSender;
    }
    const int foreign = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // Port 0 again: the system picks a free one, which on the converter's own address cannot be
    // m_port, as m_socket holds that.
    sockaddr_in local {};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, address.toLatin1().constData(), &local.sin_addr);
    ::bind(foreign, reinterpret_cast<sockaddr *>(&local), sizeof local);
    ::sendto(foreign, datagram.constData(), size_t(datagram.size()), 0, reinterpret_cast<sockaddr *>(to.data()),
        socklen_t(to.size()));
    ::close(foreign);
}

void FakeMBusConverter::serve()
{
    char buffer[4096];
    while (m_running.load() && m_socket >= 0) {
        pollfd ready {m_socket, POLLIN, 0};
        // The 10 ms limit makes the loop look at m_running again even when no request comes.
        if (::poll(&ready, 1, 10) <= 0)
            continue;
        // Busy from before the request leaves the socket until its answers have left.
        m_handling.store(true);
        sockaddr_in from {};
        socklen_t fromLength = sizeof from;
        const ssize_t size
            = ::recvfrom(m_socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr *>(&from), &fromLength);
        // A size of 0 is a request too: UDP can carry an empty datagram. Only a failed read is
        // skipped.
        if (size >= 0) {
            const QByteArray request(buffer, size);
            {
                std::lock_guard lock(m_mutex);
                m_requests.push_back(request);
                const char *sender = reinterpret_cast<const char *>(&from);
                m_lastSender.assign(sender, sender + fromLength);
            }
            // Runs on this thread with the mutex released, so a script may itself call requests()
            // or send().
            const std::vector<QByteArray> replies = m_script(request);
            for (const QByteArray &reply : replies)
                ::sendto(m_socket, reply.constData(), size_t(reply.size()), 0, reinterpret_cast<sockaddr *>(&from),
                    fromLength);
            // Set anew by each request: a script that returns no datagrams clears what an earlier
            // answer left. It has to happen before m_handling is cleared, or settled() could find
            // both flags false with an answer just sent.
            m_answerOnItsWay.store(!replies.empty());
        }
        m_handling.store(false);
    }
}

bool FakeMBusConverter::settled() const
{
    // In this order: a request taken from the socket after the first look has set m_handling before it left, and
    // an answer sent before m_handling was cleared has set m_answerOnItsWay.
    pollfd ready {m_socket, POLLIN, 0};
    // A time limit of 0 only looks and never waits.
    if (m_socket >= 0 && ::poll(&ready, 1, 0) > 0)
        return false;
    return !m_handling.load() && !m_answerOnItsWay.load();
}

FakeMBusConverter::Script analyzerConverter(FakeMBusConverter::Script meters)
{
    return [meters = std::move(meters)](const QByteArray &request) -> std::vector<QByteArray> {
        const auto &commands = Gateway_Command_Table();
        if (request == commands[gcEnableAnalyzer])
            return {commands[gcAnalyzerEnabled]};
        if (request == commands[gcDisableAnalyzer])
            return {commands[gcAnalyzerDisabled]};
        // Compared by its start alone, as the parameters that follow vary; the other commands must
        // match byte for byte.
        if (request.startsWith("Brivex_S_M:"))
            return {commands[gcBusParamDone]};
        return meters(request);
    };
}

FakeMBusConverter::Script radioConverter(const QByteArray &moduleName, FakeMBusConverter::Script module)
{
    return [moduleName, module = std::move(module)](const QByteArray &request) -> std::vector<QByteArray> {
        const auto &commands = Gateway_Command_Table();
        if (request == commands[gcEnableConfiguration])
            return {commands[gcConfigurationEnabled]};
        if (request == commands[gcDisableConfiguration])
            return {commands[gcConfigurationDisabled]};
        // The name comes between two LF CR pairs: TELIT is sent as LF CR TELIT LF CR, nine bytes
        // in one datagram.
        if (request == commands[gcTypeRadioModule])
            return {"\n\r" + moduleName + "\n\r"};
        return module(request);
    };
}

std::vector<QByteArray> telitModule(const QByteArray &)
{
    return {"OK\r"};
}

std::vector<QByteArray> radiocraftsModule(const QByteArray &request)
{
    // One datagram of 257 bytes: 256 times 0x55, then the prompt.
    if (request == "0")
        return {QByteArray(256, '\x55') + '>'};
    // No datagram at all, so serve() leaves m_answerOnItsWay false and the scan's time can go on.
    if (request == "X")
        return {};
    return {">"};
}
