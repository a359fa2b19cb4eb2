#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QString>

// A converter of our own on the loopback interface: it listens on the converter's command port of a loopback
// address that is free, records every datagram it gets and answers each one as its script says (a list of
// datagrams, sent in order to the sender). Never real hardware.
class FakeMBusConverter {
public:
    using Script = std::function<std::vector<QByteArray>(const QByteArray &request)>;

    explicit FakeMBusConverter(Script script);
    ~FakeMBusConverter();
    FakeMBusConverter(const FakeMBusConverter &) = delete;
    FakeMBusConverter &operator=(const FakeMBusConverter &) = delete;

    // The dotted address it listens on (a 127.x.y.z address of its own).
    QString address() const { return m_address; }
    std::vector<QByteArray> requests() const;
    // Sends the datagram to whoever sent the last request, from another port of the same address: a foreign
    // sender.
    void sendFromForeignPort(const QByteArray &datagram);

private:
    void serve();

    Script m_script;
    QString m_address;
    int m_socket = -1;
    mutable std::mutex m_mutex;
    std::vector<QByteArray> m_requests;
    std::vector<char> m_lastSender; // the sockaddr of the last request
    std::atomic<bool> m_running {true};
    std::thread m_thread;
};

// The converter's answers to its text commands (analyzer mode on and off, the bus parameters); every other request
// goes to the meters' script.
FakeMBusConverter::Script analyzerConverter(FakeMBusConverter::Script meters);
