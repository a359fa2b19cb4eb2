#pragma once

#include <atomic>
#include <thread>

#include <QString>

#include "mbus/MBusScanTransport.h"

// The converter's UDP command channel: one socket on a free local port sends to the converter's port, and a
// listener thread takes the replies that come back to it. Only datagrams from the converter's address and port are
// taken; any other host could otherwise put frames into the scan's result.
//
// A channel with a local port of its own (the wireless scan's) listens on that port of the address that faces the
// converter, where the converter also relays the telegrams its radio module hears; it takes them from whichever
// port of the converter's address sends them.
class MBusUdpChannel : public MBusScanTransport {
public:
    MBusUdpChannel(QString address, quint16 port, quint16 localPort = 0);
    ~MBusUdpChannel() override;

    bool open(QString &error) override;
    void close() override;
    void send(QByteArrayView bytes) override;

    // The local port replies come back to; 0 while closed.
    quint16 localPort() const;

private:
    void listen();

    QString m_address;
    quint16 m_port;
    quint16 m_localPort;
    int m_socket = -1;
    quint32 m_converter = 0; // network byte order
    std::atomic<bool> m_listening {false};
    std::thread m_listener;
};
