/*
 * Builds JSON by appending to one string, with a single flag deciding where commas go. Values and
 * opening brackets first call separate(); a value or closing bracket then sets the flag, while an
 * opening bracket or a name clears it. Nothing checks that brackets match or that names stand
 * inside objects, so callers must make their calls in a valid order. Save_Json_File ends the path
 * by moving the finished text into the pending files.
 */
#include "common/JsonWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include <QDir>

#include "common/OutputError.h"
#include "common/PendingFiles.h"
#include "common/Text.h"

namespace {

// The bytes written as they stand: printable ASCII other than the quote, the backslash and the slash.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain {};
    for (int c = 0x20; c < 0x80; ++c)
        plain[size_t(c)] = c != '"' && c != '\\' && c != '/';
    return plain;
}();

bool isPlain(char16_t unit)
{
    // The range test must come first: a UTF-16 unit can be far larger than the table's 256
    // entries.
    return unit < 0x80 && kPlain[unit];
}

void appendEscaped(std::string &out, char16_t unit)
{
    static const char hex[] = "0123456789ABCDEF";
    switch (unit) {
    case u'"':
        out += "\\\"";
        break;
    case u'\\':
        out += "\\\\";
        break;
    case u'/':
        out += "\\/";
        break;
    case u'\b':
        out += "\\b";
        break;
    case u'\t':
        out += "\\t";
        break;
    case u'\n':
        out += "\\n";
        break;
    case u'\f':
        out += "\\f";
        break;
    case u'\r':
        out += "\\r";
        break;
    default: {
        const char escape[]
            = {'\\', 'u', hex[(unit >> 12) & 0xF], hex[(unit >> 8) & 0xF], hex[(unit >> 4) & 0xF], hex[unit & 0xF]};
        out.append(escape, sizeof escape);
    }
    }
}

} // namespace

void JsonWriter::separate()
{
    if (m_afterValue)
        m_text += ',';
}

JsonWriter &JsonWriter::open(char bracket)
{
    separate();
    m_text += bracket;
    m_afterValue = false;
    return *this;
}

JsonWriter &JsonWriter::close(char bracket)
{
    // No separate() here, or a comma would stand before the bracket. Setting the flag makes
    // whatever follows the container start with one, as in "[[1],2]".
    m_text += bracket;
    m_afterValue = true;
    return *this;
}

JsonWriter &JsonWriter::name(std::string_view utf8)
{
    string(utf8);
    m_text += ':';
    // string() has just set the flag; clearing it keeps a comma from landing between the colon and
    // the member's value.
    m_afterValue = false;
    return *this;
}

void JsonWriter::appendUtf16(QStringView text)
{
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        // Runs of plain units go in at once.
        qsizetype end = i;
        while (end < size && isPlain(units[end]))
            ++end;
        if (end > i) {
            const size_t at = m_text.size();
            m_text.resize(at + size_t(end - i));
            // Narrowing each 16-bit unit to one byte loses nothing, since plain units are all
            // below 0x80.
            std::copy(units + i, units + end, m_text.begin() + qsizetype(at));
            i = end;
            continue;
        }
        appendEscaped(m_text, units[i++]);
    }
}

JsonWriter &JsonWriter::string(QStringView text)
{
    separate();
    m_text += '"';
    appendUtf16(text);
    m_text += '"';
    m_afterValue = true;
    return *this;
}

JsonWriter &JsonWriter::string(std::string_view utf8)
{
    separate();
    m_text += '"';
    for (size_t i = 0; i < utf8.size();) {
        size_t end = i;
        // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
        while (end < utf8.size() && kPlain[static_cast<unsigned char>(utf8[end])])
            ++end;
        if (end > i) {
            m_text.append(utf8.data() + i, end - i);
            i = end;
            continue;
        }
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte >= 0x80) {
            // Everything before is ASCII, so the rest decodes as it would within the whole text.
            appendUtf16(QString::fromUtf8(utf8.data() + i, qsizetype(utf8.size() - i)));
            // The call above has written the whole remainder, later ASCII included, so going on
            // would write it twice.
            break;
        }
        appendEscaped(m_text, byte);
        ++i;
    }
    m_text += '"';
    m_afterValue = true;
    return *this;
}

JsonWriter &JsonWriter::integer(qint64 value)
{
    separate();
    // The longest qint64, "-9223372036854775808", takes 20 characters, so the conversion always
    // fits.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    m_text.append(digits, size_t(result.ptr - digits));
    m_afterValue = true;
    return *this;
}

JsonWriter &JsonWriter::numberText(QStringView text)
{
    // integer() places its own comma, so separate() is called only on the fallback path below.
    if (const std::optional<int> number = toInt32(trimText(text)))
        return integer(*number);
    if (!m_badNumber)
        m_badNumber = text.toString();
    separate();
    m_text += text.toLatin1().toStdString();
    m_afterValue = true;
    return *this;
}

JsonWriter &JsonWriter::boolean(bool value)
{
    separate();
    m_text += value ? "true" : "false";
    m_afterValue = true;
    return *this;
}

JsonWriter &JsonWriter::null()
{
    separate();
    m_text += "null";
    m_afterValue = true;
    return *this;
}

void Save_Json_File(JsonWriter &&json, const QString &path, PendingFiles &output)
{
    // Checked before the text is taken, so a refused writer keeps its text and nothing is added to
    // the output.
    if (json.badNumber())
        throw outputError(86, {QDir::toNativeSeparators(path), *json.badNumber()});
    std::string text = std::move(json).takeText();
    text += "\r\n";
    output.add(path, std::move(text));
}
