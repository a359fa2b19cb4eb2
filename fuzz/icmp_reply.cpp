// A packet read from the ICMP socket while the reachability check waits. The input starts with the request it is
// matched against (target, identifier, sequence) and the sender, the rest is the packet.
#include "FuzzSupport.h"

#include <QtEndian>

#include "platform/IcmpEcho.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    constexpr size_t HeadSize = 12;
    if (size < HeadSize)
        return 0;
    const icmp::EchoRequestId request {
        qFromBigEndian<quint32>(data), qFromBigEndian<quint16>(data + 4), qFromBigEndian<quint16>(data + 6)};
    const quint32 sender = qFromBigEndian<quint32>(data + 8);
    const QByteArrayView packet = fuzz::bytesOf(data + HeadSize, size - HeadSize);
    icmp::isPingReply(request, packet, sender);
    icmp::isRawReply(request, packet);
    icmp::checksum(packet);
    return 0;
}
