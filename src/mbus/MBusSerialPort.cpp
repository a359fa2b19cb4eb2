/*
 * Runs a serial port on a worker thread. open() starts the thread and waits for its report, send()
 * only queues bytes under the mutex, and run() writes the queue, collects incoming pieces and
 * stores a reply once the line falls quiet. close() stops the thread and waits for it.
 */
#include "mbus/MBusSerialPort.h"

#include <QSerialPort>

#include "mbus/MBusReplyJoiner.h"

namespace {

// A reply is whole once no byte has come for this long (at 115200 baud a byte takes less than 0.1 ms).
constexpr int kReplyGapMs = 20;
constexpr qint64 kBufferSize = 4096;

} // namespace

MBusSerialPort::MBusSerialPort(QString device) : m_device(std::move(device))
{
    // Drops exactly the four characters of the prefix: "\\.\COM10" becomes "COM10".
    if (m_device.startsWith(QStringLiteral("\\\\.\\")))
        m_device.remove(0, 4);
}

MBusSerialPort::~MBusSerialPort()
{
    close();
}

bool MBusSerialPort::open(QString &error)
{
    close();
    clearAnswer();
    std::promise<QString> opened;
    std::future<QString> result = opened.get_future();
    m_running.store(true);
    m_thread.reset(QThread::create([this, &opened] { run(opened); }));
    m_thread->start();
    // Blocks until run() has reported; an empty text means the port is open.
    error = result.get();
    if (error.isEmpty())
        return true;
    close();
    return false;
}

void MBusSerialPort::close()
{
    // The flag must fall before the wait, or the loop in run() would not end.
    m_running.store(false);
    if (m_thread)
        m_thread->wait();
    m_thread.reset();
}

void MBusSerialPort::send(QByteArrayView bytes)
{
    std::lock_guard lock(m_mutex);
    m_outgoing.append(bytes);
}

void MBusSerialPort::run(std::promise<QString> &opened)
{
    QSerialPort port(m_device);
    port.setReadBufferSize(kBufferSize);
    const bool isOpen = port.open(QIODevice::ReadWrite) && port.setBaudRate(QSerialPort::Baud115200)
        && port.setDataBits(QSerialPort::Data8) && port.setParity(QSerialPort::NoParity)
        && port.setStopBits(QSerialPort::OneStop) && port.setFlowControl(QSerialPort::NoFlowControl);
    if (!isOpen) {
        m_running.store(false);
        // The device name stands in for a missing error text, since an empty one would count as
        // success.
        opened.set_value(port.errorString().isEmpty() ? m_device : port.errorString());
        return;
    }
    opened.set_value(QString());
    MBusReplyJoiner joiner;
    while (m_running.load()) {
        QByteArray outgoing;
        {
            std::lock_guard lock(m_mutex);
            // Swapping keeps the lock short, so send() does not wait for the write.
            outgoing.swap(m_outgoing);
        }
        if (!outgoing.isEmpty()) {
            port.write(outgoing);
            port.waitForBytesWritten(100);
        }
        if (port.waitForReadyRead(kReplyGapMs)) {
            joiner.add(port.readAll());
        } else if (const QByteArray reply = joiner.takeReply(); !reply.isEmpty()) {
            storeAnswer(reply);
        }
    }
    port.close();
}
