#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QStringView>

// The text rules that every part of the program shares.

// Removes every character up to U+0020 (blanks and control characters) at both ends.
QString trimText(QStringView text);

// A number typed as text: optional leading blanks, an optional "+" or "-", then decimal digits and nothing else,
// fitting a signed 32-bit integer. Anything else gives no value.
std::optional<int> toInt32(QStringView text);
// The same rule for a signed 64-bit integer.
std::optional<qint64> toInt64(QStringView text);

// A truth value as the project files and check-box cells hold it: "Y" or "N".
QString yesNo(bool value);

// Puts the values, in order, in place of the "%d" and "%s" marks of a text from the text table. Texts from
// language files are never used as formats: a mark without a value, or any other "%", stays as it is.
QString fillPlaceholders(const QString &text, const QStringList &values);
