#include "mbus/MBusScanTransport.h"

#include <utility>

#include "mbus/MBusScanTelegrams.h"

namespace {

// The most memory that datagrams kept between two passes of the scan take, each its bytes and its place in the
// queue (some 70,000 radio telegrams, more than the socket holds): a flood beyond it is dropped and counted rather
// than stored.
constexpr qsizetype kMostHeardBytes = 8 * 1024 * 1024;
constexpr qsizetype kHeardEntryBytes = 64;

} // namespace

QByteArray MBusScanTransport::answer() const
{
    std::lock_guard lock(m_mutex);
    return m_answer;
}

void MBusScanTransport::storeAnswer(QByteArrayView reply)
{
    {
        std::lock_guard lock(m_mutex);
        m_answer = reply.first(std::min<qsizetype>(reply.size(), kAnswerBufferSize)).toByteArray();
        const qsizetype cost = m_answer.size() + kHeardEntryBytes;
        if (m_listening && m_heardBytes + cost <= kMostHeardBytes) {
            m_heard.push_back(m_answer);
            m_heardBytes += cost;
        } else if (m_listening) {
            m_lost.fetch_add(1);
        }
    }
    m_answerArrived.store(true);
}

void MBusScanTransport::countLost(quint64 count)
{
    std::lock_guard lock(m_mutex);
    if (m_listening)
        m_lost.fetch_add(count);
}

void MBusScanTransport::setListening(bool listening)
{
    std::lock_guard lock(m_mutex);
    m_listening = listening;
    m_heard.clear();
    m_heardBytes = 0;
}

std::vector<QByteArray> MBusScanTransport::takeHeard()
{
    std::lock_guard lock(m_mutex);
    m_heardBytes = 0;
    return std::exchange(m_heard, {});
}
