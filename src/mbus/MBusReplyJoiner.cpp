/*
 * Gathers serial bytes up to kAnswerBufferSize, dropping any excess, and empties its buffer when
 * handing them over.
 */
#include "mbus/MBusReplyJoiner.h"

#include <algorithm>
#include <utility>

#include "mbus/MBusScanTelegrams.h"

void MBusReplyJoiner::add(QByteArrayView piece)
{
    m_reply.append(piece.first(std::min<qsizetype>(piece.size(), kAnswerBufferSize - m_reply.size())));
}

QByteArray MBusReplyJoiner::takeReply()
{
    return std::exchange(m_reply, {});
}
