#include "support/FakeMBusConverter.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>

#include "mbus/MBusScanTelegrams.h"

FakeMBusConverter::FakeMBusConverter(Script script) : m_script(std::move(script))
{
    // Tests run side by side: each fake takes a loopback address whose command port is still free.
    std::mt19937 generator(std::random_device {}());
    for (int attempt = 0; attempt < 200 && m_address.isEmpty(); ++attempt) {
        const quint32 host = (127u << 24) | (generator() % 0xFFFFFEu + 1);
        const int candidate = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in local {};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(host);
        local.sin_port = htons(Analyzer_Port);
        if (::bind(candidate, reinterpret_cast<sockaddr *>(&local), sizeof local) == 0) {
            m_socket = candidate;
            char text[INET_ADDRSTRLEN];
            m_address = QString::fromLatin1(inet_ntop(AF_INET, &local.sin_addr, text, sizeof text));
        } else {
            ::close(candidate);
        }
    }
    m_thread = std::thread([this] { serve(); });
}

FakeMBusConverter::~FakeMBusConverter()
{
    m_running.store(false);
    m_thread.join();
    if (m_socket >= 0)
        ::close(m_socket);
}

std::vector<QByteArray> FakeMBusConverter::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void FakeMBusConverter::sendFromForeignPort(const QByteArray &datagram)
{
    std::vector<char> to;
    {
        std::lock_guard lock(m_mutex);
        to = m_lastSender;
    }
    const int foreign = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, m_address.toLatin1().constData(), &local.sin_addr);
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
        if (::poll(&ready, 1, 10) <= 0)
            continue;
        sockaddr_in from {};
        socklen_t fromLength = sizeof from;
        const ssize_t size
            = ::recvfrom(m_socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr *>(&from), &fromLength);
        if (size < 0)
            continue;
        const QByteArray request(buffer, size);
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(request);
            const char *sender = reinterpret_cast<const char *>(&from);
            m_lastSender.assign(sender, sender + fromLength);
        }
        for (const QByteArray &reply : m_script(request))
            ::sendto(
                m_socket, reply.constData(), size_t(reply.size()), 0, reinterpret_cast<sockaddr *>(&from), fromLength);
    }
}

FakeMBusConverter::Script analyzerConverter(FakeMBusConverter::Script meters)
{
    return [meters = std::move(meters)](const QByteArray &request) -> std::vector<QByteArray> {
        const auto &commands = Gateway_Command_Table();
        if (request == commands[gcEnableAnalyzer])
            return {commands[gcAnalyzerEnabled]};
        if (request == commands[gcDisableAnalyzer])
            return {commands[gcAnalyzerDisabled]};
        if (request.startsWith("Brivex_S_M:"))
            return {commands[gcBusParamDone]};
        return meters(request);
    };
}
