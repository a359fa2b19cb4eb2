#pragma once

#include <variant>

#include <QString>

#include "mbus/WirelessSlaves.h"

// A meter's AES key typed as 32 hexadecimal characters (0-9, A-F): the 16 bytes, two characters each, or the number
// of the text that says what is wrong (3304 the length, 3303 a character).
std::variant<WirelessKey, int> readWirelessKey(const QString &text);
