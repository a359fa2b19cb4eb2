#include "mbus/MBusScanTransport.h"

#include <utility>

#include "mbus/MBusScanTelegrams.h"

namespace {

// The most datagrams kept between two passes of the scan; a flood beyond them is dropped rather than stored.
constexpr size_t kMostHeard = 4096;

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
        if (m_listening && m_heard.size() < kMostHeard)
            m_heard.push_back(m_answer);
    }
    m_answerArrived.store(true);
}

void MBusScanTransport::setListening(bool listening)
{
    std::lock_guard lock(m_mutex);
    m_listening = listening;
    m_heard.clear();
}

std::vector<QByteArray> MBusScanTransport::takeHeard()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_heard, {});
}
