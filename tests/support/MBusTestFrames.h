#pragma once

#include <vector>

#include <QtGlobal>

// Answer frames of made-up meters for the M-Bus tests.

using MBusBytes = std::vector<quint8>;

// A long answer frame (RSP_UD, CI 72) around the data block: 68 L L 68, C 08, the address, the fixed header with
// the identification bytes (least significant first), the manufacturer, version 1 and the medium, then the block,
// the checksum and 16.
MBusBytes mbusLongFrame(
    quint8 address, const MBusBytes &identification, quint16 manufacturer, quint8 medium, const MBusBytes &block);
