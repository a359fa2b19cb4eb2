#include "mbus/MBusScanTransport.h"

#include "mbus/MBusScanTelegrams.h"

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
    }
    m_answerArrived.store(true);
}
