#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QString>

#include "mbus/MBusScanTelegrams.h"
#include "support/SettledScanClock.h"

// A converter of our own on the loopback interface: it listens on the converter's command port of a loopback
// address that is free, records every datagram it gets and answers each one as its script says (a list of
// datagrams, sent in order to the sender). Never real hardware.
//
// It tells the tests' scan clock whether it has settled: no request waits in its socket or is being answered, and
// no answer it sent is still on its way. An answer counts as on its way until the next request comes, since the
// scan sends its next telegram only once it has taken the answer (or given up waiting); a script that answers where
// the scan ignores the answer and waits its time out stops the scan's time. A datagram sent on loopback is in the
// receiving socket when the send returns, so a request the scan sent is never missed.
class FakeMBusConverter {
public:
    using Script = std::function<std::vector<QByteArray>(const QByteArray &request)>;

    // Port 0 takes a port that is also free on 127.0.0.1, where a scan that listens on the same port binds.
    explicit FakeMBusConverter(Script script, quint16 port = Analyzer_Port);
    ~FakeMBusConverter();
    FakeMBusConverter(const FakeMBusConverter &) = delete;
    FakeMBusConverter &operator=(const FakeMBusConverter &) = delete;

    // The dotted address it listens on (a 127.x.y.z address of its own).
    QString address() const { return m_address; }
    quint16 port() const { return m_port; }
    std::vector<QByteArray> requests() const;
    // Sends the datagram to whoever sent the last request, from another port of the same address: a foreign
    // sender.
    void sendFromForeignPort(const QByteArray &datagram);
    // Sends the datagram to whoever sent the last request, from another loopback address.
    void sendFromForeignAddress(const QByteArray &datagram);
    // Sends the datagram to whoever sent the last request, as the converter: a telegram its radio module heard.
    void send(const QByteArray &datagram);

private:
    void serve();
    void sendFrom(const QString &address, const QByteArray &datagram);
    bool settled() const;

    Script m_script;
    QString m_address;
    quint16 m_port = 0;
    int m_socket = -1;
    mutable std::mutex m_mutex;
    std::vector<QByteArray> m_requests;
    std::vector<char> m_lastSender; // the sockaddr of the last request
    std::atomic<bool> m_running {true};
    std::atomic<bool> m_handling {false};
    std::atomic<bool> m_answerOnItsWay {false};
    std::thread m_thread;
    std::unique_ptr<SettledScanClock::Peer> m_peer;
};

// The converter's answers to its text commands (analyzer mode on and off, the bus parameters); every other request
// goes to the meters' script.
FakeMBusConverter::Script analyzerConverter(FakeMBusConverter::Script meters);

// The converter in its configuration mode with a radio module of the kind it names ("TELIT" or "RADIOCRAFTS"): it
// answers its own text commands, and every other request goes to the module's script.
FakeMBusConverter::Script radioConverter(const QByteArray &moduleName, FakeMBusConverter::Script module);
// A Telit module that answers every command with OK CR.
std::vector<QByteArray> telitModule(const QByteArray &request);
// A Radiocrafts module that answers with its prompt, its 256-byte configuration and the prompt for "0", and nothing
// for "X", which sends it listening.
std::vector<QByteArray> radiocraftsModule(const QByteArray &request);
