/*
 * Builds the byte sequences a scan sends to the converter and the meters, recognises the replies
 * and computes how long to wait for them. The telegram builders choose the control field and body,
 * and the shared frame helpers add framing and checksum; the same checksum function later verifies
 * received long frames. Nothing is remembered between calls, so the caller supplies the frame
 * count, digits and tick counts.
 */
#include "mbus/MBusScanTelegrams.h"

namespace {

constexpr int kSlaveTimeoutBase = 400;

quint8 checksum(QByteArrayView bytes)
{
    quint8 sum = 0;
    for (char byte : bytes)
        sum = quint8(sum + quint8(byte));
    return sum;
}

quint8 controlField(CField cField)
{
    return cField.fixed && cField.value == 0 ? 0x53 : 0x73;
}

QByteArray shortFrame(quint8 c, quint8 address)
{
    // The cast keeps the low byte of the sum: 40 + FD is 13D, so the checksum is 3D.
    const char bytes[] = {0x10, char(c), char(address), char(quint8(c + address)), 0x16};
    return QByteArray(bytes, sizeof bytes);
}

// 68 L L 68 followed by the body, its checksum and 16.
QByteArray longFrame(const QByteArray &body)
{
    QByteArray frame;
    frame.reserve(body.size() + 6);
    // The length is a single byte sent twice, so a body must not exceed 255 bytes; the 11-byte
    // select body gives 0B 0B.
    frame.append(char(0x68)).append(char(body.size())).append(char(body.size())).append(char(0x68));
    frame.append(body).append(char(checksum(body))).append(char(0x16));
    return frame;
}

} // namespace

const std::array<QByteArray, 13> &Gateway_Command_Table()
{
    // Entries stand in the order of GatewayCommand, so a change to one must be made in the other.
    static const std::array<QByteArray, 13> table = {
        QByteArrayLiteral("Brivex_Enable_Analyzer_Mode"),
        QByteArrayLiteral("\n\rAnalyzer_Mode Enabled!\n\r"),
        QByteArrayLiteral("Brivex_Disable_Analyzer_Mode"),
        QByteArrayLiteral("\n\rAnalyzer_Mode Disabled!\n\r"),
        QByteArrayLiteral("\n\rDone!"),
        QByteArrayLiteral("Brivex_Enable_Configuration_Mode"),
        QByteArrayLiteral("\n\rConfiguration_Mode Enabled!\n\r"),
        QByteArrayLiteral("Brivex_Type_Radio_Module"),
        QByteArrayLiteral("\n\rTELIT\n\r"),
        QByteArrayLiteral("\n\rRADIOCRAFTS\n\r"),
        QByteArrayLiteral("Brivex_Disable_Configuration_Mode"),
        QByteArrayLiteral("\n\rConfiguration_Mode Disabled!\n\r"),
        QByteArrayLiteral("OK\r"),
    };
    return table;
}

QByteArray Build_SND_NKE(quint8 address)
{
    return shortFrame(0x40, address);
}

QByteArray Build_REQ_UD2(quint8 address, int framesRead, CField cField)
{
    // With a fixed C field the frame count is ignored, and any value other than 1 gives 5B.
    const bool odd = cField.fixed ? cField.value != 1 : framesRead % 2 != 0;
    return shortFrame(odd ? 0x5B : 0x7B, address);
}

QByteArray Build_App_Reset(quint8 address, int resetByte, CField cField)
{
    QByteArray body;
    body.append(char(controlField(cField))).append(char(address)).append(char(0x50));
    if (resetByte >= 0)
        body.append(char(resetByte));
    return longFrame(body);
}

QByteArray Build_Select_Secondary(const std::array<int, 8> &digits, CField cField)
{
    // Digits 1 to 8 in order go out as 78 56 34 12; a wildcard in the last place turns 78 into 7F.
    const auto nibble = [&digits](int i) { return digits[i] < 0 ? 0x0F : digits[i]; };
    QByteArray body;
    body.append(char(controlField(cField))).append(char(kSelectedSlaveAddress)).append(char(0x52));
    // The identification number least significant byte first; manufacturer, version and medium are wildcards.
    for (int i = 6; i >= 0; i -= 2)
        body.append(char(nibble(i) << 4 | nibble(i + 1)));
    body.append(4, char(0xFF));
    return longFrame(body);
}

QByteArray Build_Bus_Param(qint32 baudrate, int parity)
{
    QByteArray frame = QByteArrayLiteral("Brivex_S_M:");
    const quint32 baud = quint32(baudrate);
    // Most significant byte first: 2400 becomes 00 00 09 60.
    frame.append(char(baud >> 24)).append(char(baud >> 16)).append(char(baud >> 8)).append(char(baud));
    frame.append(',');
    // The converter's parity codes: 0 none, 2 even, 1 odd.
    frame.append(char(parity == 1 ? 2 : parity == 2 ? 1 : 0));
    return frame;
}

bool isAcknowledge(QByteArrayView reply)
{
    return reply.size() == 1 && quint8(reply[0]) == 0xE5;
}

bool isNoSlave(QByteArrayView reply)
{
    return reply == QByteArrayView("NO_SLAVE\n\r");
}

bool isValidLongFrame(QByteArrayView reply)
{
    const qsizetype size = reply.size();
    // The size test comes first, which keeps the indexing and the slice within the reply.
    return size > 21 && quint8(reply[0]) == 0x68 && quint8(reply[3]) == 0x68 && reply[1] == reply[2]
        && quint8(reply[size - 1]) == 0x16 && quint8(reply[size - 2]) == checksum(reply.sliced(4, size - 6));
}

int textTimeout(int addTimeout)
{
    return addTimeout + 1000;
}

int shortTelegramTimeout(int baudrate, int addTimeout)
{
    // Integer division, so baudrate must not be 0; 2400 baud gives 137 + 450 = 587 ms before
    // addTimeout.
    return 330000 / baudrate + kSlaveTimeoutBase + 50 + addTimeout;
}

int reqUd2Timeout(int baudrate, int addTimeout)
{
    return 3245000 / baudrate + kSlaveTimeoutBase + 50 + addTimeout;
}

bool TimeOut_Expired(quint32 startSend, quint32 timeout, quint32 now)
{
    // The sum is widened to 64 bits so that it cannot wrap.
    const quint64 deadline = quint64(startSend) + timeout;
    // A tick count below the start means the counter wrapped, which lies past such a deadline.
    if (deadline < 0xFFFFFFFFu)
        return now > deadline || now < startSend;
    return now < startSend && now > timeout;
}
