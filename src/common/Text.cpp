#include "common/Text.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

namespace {

// The units the text rules look at are all ASCII, so a UTF-8 text gives the same results as its UTF-16 form.
char16_t unitAt(QStringView text, qsizetype i)
{
    return text[i].unicode();
}

char16_t unitAt(std::string_view text, qsizetype i)
{
    return static_cast<unsigned char>(text[size_t(i)]);
}

// The bounds of the text without the units up to U+0020 at both ends.
template<class View> std::pair<qsizetype, qsizetype> trimmedBounds(View text)
{
    qsizetype begin = 0;
    auto end = qsizetype(text.size());
    while (begin < end && unitAt(text, begin) <= 0x20)
        ++begin;
    while (end > begin && unitAt(text, end - 1) <= 0x20)
        --end;
    return {begin, end};
}

template<class View> std::optional<qint64> wholeNumber(View text)
{
    const auto size = qsizetype(text.size());
    qsizetype i = 0;
    while (i < size && unitAt(text, i) == u' ')
        ++i;
    bool negative = false;
    if (i < size && (unitAt(text, i) == u'+' || unitAt(text, i) == u'-')) {
        negative = unitAt(text, i) == u'-';
        ++i;
    }
    if (i == size)
        return std::nullopt;
    // Accumulate as a negative value so that the most negative number fits: value * 10 - digit stays in range
    // while value is above the tenth of the minimum, or at it with a digit up to the minimum's last.
    constexpr qint64 Limit = std::numeric_limits<qint64>::min() / 10;
    constexpr int LastDigit = -int(std::numeric_limits<qint64>::min() % 10);
    qint64 value = 0;
    for (; i < size; ++i) {
        const char16_t c = unitAt(text, i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        if (value < Limit || (value == Limit && digit > LastDigit))
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        if (value == std::numeric_limits<qint64>::min())
            return std::nullopt;
        value = -value;
    }
    return value;
}

template<class View> std::optional<int> wholeNumber32(View text)
{
    const std::optional<qint64> value = wholeNumber(text);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

} // namespace

QString trimText(QStringView text)
{
    const auto [begin, end] = trimmedBounds(text);
    return text.sliced(begin, end - begin).toString();
}

std::string_view trimText(std::string_view utf8)
{
    const auto [begin, end] = trimmedBounds(utf8);
    return utf8.substr(size_t(begin), size_t(end - begin));
}

namespace {

bool isAscii(std::string_view utf8)
{
    return std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// Letters beyond ASCII are upper-cased as any text is, by way of its UTF-16 form.
QString unicodeUpper(std::string_view utf8)
{
    return fromUtf8(utf8).toUpper();
}

} // namespace

QString fromUtf8(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

bool isUpper(std::string_view utf8, std::string_view upper)
{
    // ASCII characters are compared as they come, and upper-case to one character each, so a difference among
    // them is final. From the first character beyond ASCII on, the rest is upper-cased as any text is.
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (static_cast<unsigned char>(utf8[i]) >= 0x80)
            return unicodeUpper(utf8.substr(i)) == QLatin1StringView(upper.substr(i));
        if (i == upper.size() || asciiUpper(utf8[i]) != upper[i])
            return false;
    }
    return utf8.size() == upper.size();
}

bool isTrimmedUpper(std::string_view utf8, std::string_view upper)
{
    return isUpper(trimText(utf8), upper);
}

std::string trimmedUpper(std::string_view utf8)
{
    if (!isAscii(utf8))
        return unicodeUpper(trimText(utf8)).toStdString();
    std::string upper(trimText(utf8));
    std::transform(upper.begin(), upper.end(), upper.begin(), asciiUpper);
    return upper;
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("Y") : QStringLiteral("N");
}

std::optional<qint64> toInt64(QStringView text)
{
    return wholeNumber(text);
}

std::optional<qint64> toInt64(std::string_view utf8)
{
    return wholeNumber(utf8);
}

std::optional<int> toInt32(QStringView text)
{
    return wholeNumber32(text);
}

std::optional<int> text_rules::wholeInt32(std::string_view utf8)
{
    return wholeNumber32(utf8);
}

bool isPlainName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\');
}

QString fillPlaceholders(const QString &text, const QStringList &values)
{
    QString result;
    result.reserve(text.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool mark = text[i] == u'%' && i + 1 < text.size() && (text[i + 1] == u'd' || text[i + 1] == u's');
        if (mark && next < values.size()) {
            result += values[next++];
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}
