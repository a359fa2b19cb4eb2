#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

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

// The same rules on UTF-8 text, such as a value of a parsed file, without making a QString of it: they give what
// they give on the text's UTF-16 form.
std::string_view trimText(std::string_view utf8);
inline std::optional<int> toInt32(std::string_view utf8);
std::optional<qint64> toInt64(std::string_view utf8);
// Whether the text, trimmed and in upper case, is the given upper-case ASCII text ("y" and " Y " are "Y").
bool isTrimmedUpper(std::string_view utf8, std::string_view upper);
// The same without trimming: " Y " is not "Y".
bool isUpper(std::string_view utf8, std::string_view upper);
// The text trimmed and in upper case, as UTF-8.
std::string trimmedUpper(std::string_view utf8);
// The UTF-8 text as a QString, for a message or a reading that needs one.
QString fromUtf8(std::string_view utf8);

// Whether a name read from a file, which becomes part of a path, is a plain folder or file name: not empty, not
// "." or "..", and without a separator, so that it can only name an entry of the folder it is joined to.
bool isPlainName(const QString &name);

// A truth value as the project files and check-box cells hold it: "Y" or "N".
QString yesNo(bool value);

// Puts the values, in order, in place of the "%d" and "%s" marks of a text from the text table. Texts from
// language files are never used as formats: a mark without a value, or any other "%", stays as it is.
QString fillPlaceholders(const QString &text, const QStringList &values);

namespace text_rules {
std::optional<int> wholeInt32(std::string_view utf8);
}

// The same rule for the readers of long lists: true with the number in value (false leaves value as it was), and no
// optional in between, whose making costs more than the reading here. Inline and with a quick way for a few plain
// digits, which most numbers of the list files are.
inline bool readInt32(std::string_view utf8, int &value)
{
    if (utf8.empty())
        return false;
    if (utf8.size() <= 9 && std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        value = 0;
        for (const char c : utf8)
            value = value * 10 + (c - '0');
        return true;
    }
    const std::optional<int> number = text_rules::wholeInt32(utf8);
    if (number)
        value = *number;
    return number.has_value();
}

inline std::optional<int> toInt32(std::string_view utf8)
{
    int value = 0;
    if (readInt32(utf8, value))
        return value;
    return std::nullopt;
}
