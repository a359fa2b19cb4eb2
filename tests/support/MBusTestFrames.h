#pragma once

#include <initializer_list>
#include <vector>

#include <QByteArray>

#include "mbus/WirelessSlaves.h"

// Answer frames of made-up meters for the M-Bus tests, and the bytes written as the tests write them.

using MBusBytes = std::vector<quint8>;

// A long answer frame (RSP_UD, CI 72) around the data block: 68 L L 68, C 08, the address, the fixed header with
// the identification bytes (least significant first), the manufacturer, version 1 and the medium, then the block,
// the checksum and 16.
MBusBytes mbusLongFrame(
    quint8 address, const MBusBytes &identification, quint16 manufacturer, quint8 medium, const MBusBytes &block);

// The bytes of the values, one each.
QByteArray bytes(std::initializer_list<int> values);
// The bytes of a text of hexadecimal digit pairs.
QByteArray hex(const char *text);
// A meter's AES key from its 32 hexadecimal digits.
WirelessKey keyOf(const char *text);
