#pragma once

#include <optional>

#include <QString>
#include <QStringView>

// The text rules that every part of the program shares.

// Removes every character up to U+0020 (blanks and control characters) at both ends.
QString trimText(QStringView text);

// A number typed as text: optional leading blanks, an optional "+" or "-", then decimal digits and nothing else,
// fitting a signed 32-bit integer. Anything else gives no value.
std::optional<int> toInt32(QStringView text);
