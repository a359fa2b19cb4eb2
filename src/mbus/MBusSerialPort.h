#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <mutex>

#include <QByteArray>
#include <QString>
#include <QThread>

#include "mbus/MBusScanTransport.h"

// The scan's serial way to the meters (a local port, 115200 baud, 8 data bits, no parity, 1 stop bit, no flow
// control). The port lives on a thread of its own, which writes what is sent and reads what comes back: the bytes
// of one reply arrive in pieces and are joined (MBusReplyJoiner) until the line has been quiet for a moment.
class MBusSerialPort : public MBusScanTransport {
public:
    // The device as the scan window names it; a "\\.\" prefix is dropped.
    explicit MBusSerialPort(QString device);
    ~MBusSerialPort() override;

    bool open(QString &error) override;
    void close() override;
    void send(QByteArrayView bytes) override;

private:
    void run(std::promise<QString> &opened);

    QString m_device;
    std::mutex m_mutex;
    QByteArray m_outgoing;
    std::atomic<bool> m_running {false};
    // A QThread, since the port's notifiers need one.
    std::unique_ptr<QThread> m_thread;
};
