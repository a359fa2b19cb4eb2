/*
 * Builds wired M-Bus answer frames from their parts and turns number lists and hexadecimal texts
 * into bytes and keys.
 */
#include "support/MBusTestFrames.h"

#include <algorithm>

MBusBytes mbusLongFrame(
    quint8 address, const MBusBytes &identification, quint16 manufacturer, quint8 medium, const MBusBytes &block)
{
    MBusBytes body = {0x08, address, 0x72};
    body.insert(body.end(), identification.begin(), identification.end());
    // The manufacturer goes low byte first: 0x2C2D becomes 2D 2C.
    body.insert(body.end(), {quint8(manufacturer), quint8(manufacturer >> 8), 0x01, medium, 0x2A, 0x00, 0x00, 0x00});
    body.insert(body.end(), block.begin(), block.end());
    quint8 sum = 0;
    for (quint8 byte : body)
        sum = quint8(sum + byte);
    // The length counts the body alone and must fit one byte. Four identification bytes and an
    // empty block give 15, so 0F twice.
    MBusBytes frame = {0x68, quint8(body.size()), quint8(body.size()), 0x68};
    frame.insert(frame.end(), body.begin(), body.end());
    frame.insert(frame.end(), {sum, 0x16});
    return frame;
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

WirelessKey keyOf(const char *text)
{
    const QByteArray digits = hex(text);
    WirelessKey key {};
    // Digits beyond the key's size are dropped; a shorter text leaves the rest of the key zero.
    std::copy_n(digits.begin(), std::min<qsizetype>(digits.size(), qsizetype(key.size())), key.begin());
    return key;
}
