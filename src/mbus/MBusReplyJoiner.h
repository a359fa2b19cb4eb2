#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Joins the pieces in which a reply arrives on the serial line. A reply is whole once the line has been quiet for a
// moment; it keeps at most the answer buffer's bytes, and what comes after them until the line is quiet is dropped,
// as a longer datagram is cut on the converter's channel. So a device that never pauses holds no more than that.
class MBusReplyJoiner {
public:
    void add(QByteArrayView piece);
    // The line has been quiet: the reply joined since the last one (empty when nothing came), and a new one starts.
    QByteArray takeReply();

private:
    QByteArray m_reply;
};
