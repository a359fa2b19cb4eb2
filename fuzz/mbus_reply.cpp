// The replies a scan receives, one datagram per part of the input: each is stored as the listener stores it (cut
// to the answer buffer), told apart as the step machine tells them apart, and the long frames among them decoded
// as the frames of one slave, the first making the slave and the others adding to it.
#include "FuzzSupport.h"

#include "mbus/MBusRecordDecoder.h"
#include "mbus/MBusScanTelegrams.h"
#include "mbus/MBusScanTransport.h"

namespace {

// A transport whose replies are the fuzzer's.
class FuzzedReplies : public MBusScanTransport {
public:
    bool open(QString &) override { return true; }
    void close() override { }
    void send(QByteArrayView) override { }
    void arrive(QByteArrayView reply) { storeAnswer(reply); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedReplies transport;
    MBusRecordDecoder decoder(u'.');
    MBusSlaveList slaves;
    int slave = -1;
    for (const QByteArrayView datagram : fuzz::splitParts(fuzz::bytesOf(data, size), 4)) {
        transport.clearAnswer();
        transport.arrive(datagram);
        const QByteArray reply = transport.answer();
        if (!transport.answerArrived() || reply.size() > kAnswerBufferSize
            || reply != datagram.first(std::min<qsizetype>(datagram.size(), kAnswerBufferSize)))
            fuzz::fuzzFault("the reply was not stored as it came");
        const int kinds = int(isAcknowledge(reply)) + int(isNoSlave(reply)) + int(isValidLongFrame(reply))
            + int(reply == Gateway_Command_Table()[gcAnalyzerEnabled]);
        if (kinds > 1)
            fuzz::fuzzFault("a reply was taken for two kinds at once");
        if (!isValidLongFrame(reply))
            continue;
        bool last = true;
        const auto bytes = std::span(reinterpret_cast<const quint8 *>(reply.constData()), size_t(reply.size()));
        slave = decoder.Add_Slave_RSP_UD(slaves, slave, bytes, last);
        if (slave != 0 || slaves.size() != 1)
            fuzz::fuzzFault("the frames of one slave made more than one");
    }
    return 0;
}
