/*
 * Reads a telegram layer by layer, checking that each layer fits before its bytes are read. Up to
 * the transport layer, position stands on the current CI byte and each layer moves it to the next.
 * Nothing is decrypted here: the security mode, block count and data offset are only noted for the
 * caller. A telegram whose layers fit but whose records cannot be located is still returned, with
 * dataOffset left at -1, so its meter is listed all the same.
 */
#include "mbus/WirelessTelegram.h"

namespace {

// Neither byte nor number checks the range, so has must come first. The bytes are only viewed and
// must outlive the reader.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : m_bytes(bytes) { }
    bool has(qsizetype position, qsizetype count) const { return position >= 0 && position + count <= m_bytes.size(); }
    quint8 byte(qsizetype position) const { return quint8(m_bytes[position]); }
    // Least significant byte first.
    quint32 number(qsizetype position, int count) const
    {
        // Starts at the highest byte: 34 12 in the telegram gives 0x1234.
        quint32 value = 0;
        for (int index = count - 1; index >= 0; --index)
            value = value << 8 | byte(position + index);
        return value;
    }

private:
    QByteArrayView m_bytes;
};

// The extended link layer's length after its CI.
int extendedLinkLayerLength(quint8 ci)
{
    switch (ci) {
    case 0x8C:
        return 2; // CC, ACC
    case 0x8D:
        return 8; // CC, ACC, SN, CRC
    case 0x8E:
        return 10; // CC, ACC, M, A
    default:
        return 16; // 8F: CC, ACC, M, A, SN, CRC
    }
}

constexpr quint16 kMessageCounterLengthPresent = 1 << 13;
constexpr quint16 kMessageCounterPresent = 1 << 11;
constexpr quint16 kKeyInformationPresent = 1 << 9;

} // namespace

std::optional<WirelessTelegram> readWirelessTelegram(QByteArrayView datagram, TRadioModule module)
{
    if (datagram.isEmpty())
        return std::nullopt;
    const int length = quint8(datagram[0]);
    // The Telit module adds two bytes after the telegram; the Radiocrafts module counts its one byte in the length.
    const qsizetype expected = module == rmTelit ? length + 3 : length + 1;
    // The length byte does not count itself: with 30 in it, a Telit datagram must have 33 bytes
    // and a Radiocrafts one 31.
    if (datagram.size() != expected)
        return std::nullopt;
    const auto last = qint8(datagram.back());
    WirelessTelegram telegram;
    // The last byte is taken as signed: 70 from the Telit module gives -72, -100 from the
    // Radiocrafts module gives -49.
    telegram.rssi = module == rmTelit ? -int(last) - 2 : int(last) / 2 + 1;
    telegram.bytes = (module == rmTelit ? datagram.first(length + 1) : datagram.chopped(1)).toByteArray();

    const Reader at(telegram.bytes);
    // Length, C field, manufacturer (2), address (4), version, device type and the first CI make
    // 11 bytes.
    if (!at.has(0, 11))
        return std::nullopt;
    telegram.cField = at.byte(1);
    telegram.llaManufacturer = quint16(at.number(2, 2));
    telegram.llaAddress = at.number(4, 4);
    telegram.llaVersion = at.byte(8);
    telegram.llaDeviceType = at.byte(9);
    // The link layer's identity stands unless a long transport header replaces it below.
    telegram.alaManufacturer = telegram.llaManufacturer;
    telegram.alaAddress = telegram.llaAddress;
    telegram.alaVersion = telegram.llaVersion;
    telegram.alaDeviceType = telegram.llaDeviceType;

    qsizetype position = 10;
    quint8 ci = at.byte(position);
    if (ci >= 0x8C && ci <= 0x8F) {
        const int ellLength = extendedLinkLayerLength(ci);
        if (!at.has(position, 1 + ellLength + 1))
            return std::nullopt;
        // The access number is the layer's second byte in all four forms. The session number,
        // where there is one, starts six bytes before the layer's end, ahead of the CRC, and its
        // top three bits are the encryption bits.
        telegram.accessNumber = at.byte(position + 2);
        // A session number whose encryption bits are set hides the rest by a mode of the link layer's own.
        if ((ci == 0x8D || ci == 0x8F) && at.number(position + 1 + ellLength - 6, 4) >> 29 != 0)
            telegram.securityMode = -1;
        position += 1 + ellLength;
        ci = at.byte(position);
    }
    if (ci == 0x90) {
        if (!at.has(position, 4))
            return std::nullopt;
        const int aflLength = at.byte(position + 1);
        // The extra byte is the next CI, read below; a length under 2 could not hold the control
        // field.
        if (!at.has(position + 2, aflLength + 1) || aflLength < 2)
            return std::nullopt;
        const quint16 fcl = quint16(at.number(position + 2, 2));
        // The optional fields before the counter are only stepped over. With all three flags set
        // the counter starts at position + 7, so the layer's length must be at least 9.
        qsizetype field = position + 4;
        if (fcl & kMessageCounterLengthPresent)
            field += 1;
        if (fcl & kKeyInformationPresent)
            field += 2;
        if (fcl & kMessageCounterPresent) {
            if (field + 4 > position + 2 + aflLength)
                return std::nullopt;
            telegram.messageCounter = at.number(field, 4);
        }
        position += 2 + aflLength;
        ci = at.byte(position);
    }
    // The mode is not 0, so the telegram counts as encrypted, and without a data offset no
    // decryption is tried.
    if (telegram.securityMode == -1)
        return telegram;

    quint16 configuration = 0;
    switch (ci) {
    case 0x78:
        telegram.dataOffset = int(position + 1);
        return telegram;
    case 0x7A:
        if (!at.has(position, 5))
            return std::nullopt;
        telegram.accessNumber = at.byte(position + 1);
        configuration = quint16(at.number(position + 3, 2));
        position += 5;
        break;
    case 0x72:
        if (!at.has(position, 13))
            return std::nullopt;
        telegram.longHeader = true;
        telegram.alaAddress = at.number(position + 1, 4);
        telegram.alaManufacturer = quint16(at.number(position + 5, 2));
        telegram.alaVersion = at.byte(position + 7);
        telegram.alaDeviceType = at.byte(position + 8);
        telegram.accessNumber = at.byte(position + 9);
        configuration = quint16(at.number(position + 11, 2));
        position += 13;
        break;
    default:
        return telegram; // a transport layer of no records we read
    }
    // A configuration of 0x0530 means mode 5 with 3 encrypted blocks, so 48 bytes must follow.
    telegram.securityMode = configuration >> 8 & 0x1F;
    if (telegram.securityMode == 7)
        position += 1; // the configuration field's extension
    telegram.encryptedBlocks = telegram.securityMode == 0 ? 0 : configuration >> 4 & 0x0F;
    // With no encrypted blocks this still passes when position equals the size: the telegram then
    // has no records.
    if (!at.has(position, qsizetype(telegram.encryptedBlocks) * 16))
        return std::nullopt;
    telegram.dataOffset = int(position);
    return telegram;
}
