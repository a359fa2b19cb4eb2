// The bytes a scan receives on the serial line, in pieces: each part of the input is a piece that arrived, an empty
// part a moment in which the line was quiet. The pieces are joined as the serial channel joins them: a reply is the
// pieces since the last quiet moment, cut to the answer buffer (which the channel stores as the UDP channel stores a
// datagram: the replies harness).
#include "FuzzSupport.h"

#include "mbus/MBusReplyJoiner.h"
#include "mbus/MBusScanTelegrams.h"

namespace {

void checkReply(MBusReplyJoiner &joiner, const QByteArray &sent)
{
    if (joiner.takeReply() != sent)
        fuzz::fuzzFault("the reply is not the pieces since the last quiet moment, cut to the answer buffer");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    MBusReplyJoiner joiner;
    QByteArray sent;
    for (const QByteArrayView piece : fuzz::splitParts(fuzz::bytesOf(data, size), 32)) {
        if (piece.isEmpty()) {
            checkReply(joiner, sent);
            sent.clear();
            continue;
        }
        joiner.add(piece);
        sent.append(piece.first(std::min<qsizetype>(piece.size(), kAnswerBufferSize)));
        sent.truncate(kAnswerBufferSize);
    }
    checkReply(joiner, sent);
    return 0;
}
