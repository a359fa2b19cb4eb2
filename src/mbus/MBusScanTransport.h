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
    // The datagrams that arrived while listening but were never queued, since the way was made: those beyond the
    // queue's bound, and those the way itself had no room for (countLost).
    quint64 lost() const { return m_lost.load(); }

protected:
    // Keeps at most the answer buffer's 2048 bytes of a reply.
    void storeAnswer(QByteArrayView reply);
    // Datagrams that the way dropped before they could be stored; counted while listening.
    void countLost(quint64 count);

private:
    mutable std::mutex m_mutex;
    QByteArray m_answer;
    bool m_listening = false;
    std::vector<QByteArray> m_heard;
    qsizetype m_heardBytes = 0;
    std::atomic<quint64> m_lost {0};
    std::atomic<bool> m_answerArrived {false};
};
