#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The way the scan reaches the meters: it sends one telegram or command at a time and looks at the last reply.
// Replies arrive on a thread of the transport's own; each replaces the one before, is stored whole before it is
// announced, and is handed out as a copy, so a reply that arrives while the scan examines one changes nothing.
class MBusScanTransport {
public:
    virtual ~MBusScanTransport() = default;

    // False, with a text saying why, when the way cannot be opened.
    virtual bool open(QString &error) = 0;
    virtual void close() = 0;
    virtual void send(QByteArrayView bytes) = 0;

    void clearAnswer() { m_answerArrived.store(false); }
    bool answerArrived() const { return m_answerArrived.load(); }
    // A copy of the last reply.
    QByteArray answer() const;
    // While listening, every datagram is also queued in the order it came, for the scan to take all of them at once.
    void setListening(bool listening);
    // The datagrams queued since the last call.
    std::vector<QByteArray> takeHeard();

protected:
    // Keeps at most the answer buffer's 2048 bytes of a reply.
    void storeAnswer(QByteArrayView reply);

private:
    mutable std::mutex m_mutex;
    QByteArray m_answer;
    bool m_listening = false;
    std::vector<QByteArray> m_heard;
    std::atomic<bool> m_answerArrived {false};
};
