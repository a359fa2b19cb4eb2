#pragma once

#include <chrono>
#include <functional>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

// ICMP echo ("ping") for the reachability checks of the converter: one request to an IPv4 address, answered or
// not within a given time. Windows ask echoClient(); tests of those windows install a client that answers as they
// need, so no window test depends on the network.

struct EchoResult {
    bool answered = false;
    QString error;  // why no request could be sent (no ICMP socket, send refused); empty otherwise
    // Nothing on this computer can send an echo request: no ICMP socket may be opened and the system's ping program
    // cannot be run. The error says why; the converter may well be there.
    bool cannotCheck = false;
};

class EchoClient
{
public:
    virtual ~EchoClient() = default;
    // Sends one echo request to the address (host byte order, as QHostAddress::toIPv4Address gives it) and waits
    // at most `wait` for its reply.
    virtual EchoResult echo(quint32 address, std::chrono::milliseconds wait) = 0;
};

// The real client. While it waits it keeps the user-interface thread painting: it polls the socket in steps of
// 10 ms and processes the pending events between them, user input excluded, so the window is neither frozen nor
// clicked again while the check runs. Where the program may open no ICMP socket (an ordinary user on a system
// without ping sockets for the user's group), the system's ping program, which carries that right, sends it.
class IcmpEchoClient : public EchoClient
{
public:
    EchoResult echo(quint32 address, std::chrono::milliseconds wait) override;
};

// The echo client in use: the real one unless another is installed. nullptr installs the real one again.
EchoClient &echoClient();
void setEchoClient(EchoClient *client);

namespace icmp {

// The payload of every request; the converter echoes it back.
inline constexpr char payload[] = "abcdefghijklmnopqrstuvwa";

// Sends one echo request and waits until its reply arrives or `wait` has passed. With `betweenSteps` the socket is
// polled in steps of at most 10 ms and `betweenSteps` runs after each step that brought no reply; without it the
// call blocks in one poll. The unprivileged ping socket is used where the system allows it
// (net.ipv4.ping_group_range), a raw socket otherwise (which needs root or CAP_NET_RAW).
EchoResult sendEcho(quint32 address, std::chrono::milliseconds wait, const std::function<void()> &betweenSteps = {});

// Has the ping program (found by name on the PATH, or a path) send one echo request, waiting for its reply whole
// seconds, at least one, that cover `wait`; the program is given a list of arguments, never a command line.
// `betweenSteps` runs every 10 ms while it runs; a program that has not ended a second after its wait is stopped.
// Its exit code 0 means answered and 1 not answered; any other end, or a program that cannot be started, leaves the
// reachability unchecked (cannotCheck).
EchoResult pingProgramEcho(const QString &program, quint32 address, std::chrono::milliseconds wait,
                           const std::function<void()> &betweenSteps = {});

// What identifies the reply to one request.
struct EchoRequestId {
    quint32 target = 0;  // host byte order
    quint16 identifier = 0;
    quint16 sequence = 0;
};

// The Internet checksum (RFC 1071) of the data, as the 16-bit value to be stored big-endian in the packet.
quint16 checksum(QByteArrayView data);
// An echo request (type 8) with the payload and its checksum.
QByteArray echoRequest(quint16 identifier, quint16 sequence);

// Whether a message read from a ping socket is the reply to the request. A ping socket delivers the ICMP message
// without the IP header, and the kernel chose the identifier and delivers only replies that carry it, so the
// sequence and the sender (host byte order) decide.
bool isPingReply(const EchoRequestId &request, QByteArrayView message, quint32 sender);
// Whether a packet read from a raw socket is the reply to the request. A raw socket delivers every ICMP packet that
// reaches the host, IP header first: the reply must come from the target and carry our identifier and sequence.
bool isRawReply(const EchoRequestId &request, QByteArrayView packet);

} // namespace icmp
