#include "mbus/MBusUdpChannel.h"

#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <cstring>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "mbus/MBusScanTelegrams.h"

namespace {

// How often the listener looks whether it should stop.
constexpr int kListenerPollMs = 20;
// The receive buffer asked of the system: room for some 5000 small datagrams (each takes about 1 KB of it), so
// that a burst of relayed telegrams waits there while the listener is not running. The system grants at most its
// own limit (net.core.rmem_max); what it drops beyond that is counted.
constexpr int kReceiveBufferBytes = 4 * 1024 * 1024;
// The datagrams the listener takes at most before it looks again whether it should stop.
constexpr int kMostPerWake = 256;

// The datagrams the system dropped at the socket since it was opened, for want of room in its receive buffer.
quint64 socketDrops(int socket)
{
    std::array<quint32, SK_MEMINFO_VARS> info {};
    socklen_t length = sizeof info;
    if (::getsockopt(socket, SOL_SOCKET, SO_MEMINFO, info.data(), &length) != 0 || length <= SK_MEMINFO_DROPS * 4)
        return 0;
    return info[SK_MEMINFO_DROPS];
}

// The local address from which datagrams to the converter leave; false when no route leads there.
bool addressFacing(in_addr_t converter, quint16 port, in_addr_t &local)
{
    const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = converter;
    to.sin_port = htons(port);
    sockaddr_in from {};
    socklen_t length = sizeof from;
    const bool found = probe >= 0 && ::connect(probe, reinterpret_cast<sockaddr *>(&to), sizeof to) == 0
        && ::getsockname(probe, reinterpret_cast<sockaddr *>(&from), &length) == 0;
    const int why = errno;
    if (probe >= 0)
        ::close(probe);
    errno = why;
    local = from.sin_addr.s_addr;
    return found;
}

} // namespace

MBusUdpChannel::MBusUdpChannel(QString address, quint16 port, quint16 localPort)
    : m_address(std::move(address)), m_port(port), m_localPort(localPort)
{
}

MBusUdpChannel::~MBusUdpChannel()
{
    close();
}

bool MBusUdpChannel::open(QString &error)
{
    close();
    in_addr converter {};
    if (inet_pton(AF_INET, m_address.trimmed().toLatin1().constData(), &converter) != 1) {
        error = QStringLiteral("\"%1\" is not an IPv4 address").arg(m_address);
        return false;
    }
    m_converter = converter.s_addr;
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = htons(m_localPort);
    if (m_localPort != 0 && !addressFacing(m_converter, m_port, local.sin_addr.s_addr)) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        close();
        return false;
    }
    // A smaller buffer than asked for still works; only a burst is more likely to overflow it.
    ::setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &kReceiveBufferBytes, sizeof kReceiveBufferBytes);
    clearAnswer();
    m_listening.store(true);
    m_listener = std::thread([this] { listen(); });
    return true;
}

void MBusUdpChannel::close()
{
    m_listening.store(false);
    if (m_listener.joinable())
        m_listener.join();
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}

void MBusUdpChannel::send(QByteArrayView bytes)
{
    if (m_socket < 0)
        return;
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = m_converter;
    to.sin_port = htons(m_port);
    // A datagram that cannot be sent is a reply that never comes: the wait runs out.
    ::sendto(m_socket, bytes.data(), size_t(bytes.size()), 0, reinterpret_cast<sockaddr *>(&to), sizeof to);
}

quint16 MBusUdpChannel::localPort() const
{
    sockaddr_in local {};
    socklen_t length = sizeof local;
    if (m_socket < 0 || ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&local), &length) != 0)
        return 0;
    return ntohs(local.sin_port);
}

void MBusUdpChannel::listen()
{
    // One byte more than the answer buffer, so that a longer datagram is seen and cut rather than read in part.
    char buffer[kAnswerBufferSize + 1];
    quint64 drops = socketDrops(m_socket);
    while (m_listening.load()) {
        pollfd ready {m_socket, POLLIN, 0};
        if (::poll(&ready, 1, kListenerPollMs) > 0) {
            // Everything waiting is taken at once, so the buffer empties as fast as datagrams come.
            for (int taken = 0; taken < kMostPerWake; ++taken) {
                sockaddr_in from {};
                socklen_t fromLength = sizeof from;
                const ssize_t size = ::recvfrom(m_socket, buffer, sizeof buffer, MSG_DONTWAIT,
                    reinterpret_cast<sockaddr *>(&from), &fromLength);
                if (size < 0)
                    break;
                if (from.sin_family == AF_INET && from.sin_addr.s_addr == m_converter
                    && (m_localPort != 0 || ntohs(from.sin_port) == m_port))
                    storeAnswer(QByteArrayView(buffer, size));
            }
        }
        // Drops from any sender are counted: the socket does not say whose datagrams it had no room for.
        const quint64 now = socketDrops(m_socket);
        if (now > drops)
            countLost(now - drops);
        drops = now;
    }
}
