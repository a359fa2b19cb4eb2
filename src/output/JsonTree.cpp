/*
 * Writes a tree of JSON values as compact text, recursing through objects and arrays and appending
 * to one byte array. Strings come out as pure ASCII. A number text that is no whole number does
 * not stop the writing; the first one is remembered and handed back through a pointer. Json_Text
 * disregards it, while Save_Json_File refuses the tree before it touches the file.
 */
#include "output/JsonTree.h"

#include <optional>

#include <QDir>
#include <QSaveFile>

#include "common/OutputError.h"
#include "common/Text.h"

namespace {

// A stored text put in as a number: optional blanks, an optional sign and decimal digits that fit 64 bits. It is
// written as that number, so "010" or "+5" still give valid JSON; any other text has no number.
std::optional<qint64> wholeNumber(const QString &text)
{
    const QString trimmed = trimText(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    // A sign alone, with no digit after it, is no number.
    qsizetype first = trimmed[0] == u'+' || trimmed[0] == u'-' ? 1 : 0;
    if (first == trimmed.size())
        return std::nullopt;
    for (qsizetype i = first; i < trimmed.size(); ++i) {
        if (trimmed[i] < u'0' || trimmed[i] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    // Only digits are left at this point, so this fails just on overflow: 9223372036854775808 is
    // one too many.
    const qint64 value = trimmed.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// A unit written as it stands: printable ASCII other than the quote, the backslash and the slash.
bool isPlain(char16_t unit)
{
    return unit >= 0x20 && unit < 0x80 && unit != u'"' && unit != u'\\' && unit != u'/';
}

void appendEscaped(QByteArray &out, char16_t unit)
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
    default:
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4)
            out += hex[(unit >> shift) & 0xF];
    }
}

void appendString(QByteArray &out, const QString &text)
{
    out += '"';
    const auto *units = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype size = text.size();
    // The loop head does not advance i: a plain run moves it to end, an escaped unit moves it by
    // one.
    for (qsizetype i = 0; i < size;) {
        // Runs of plain units go in at once.
        qsizetype end = i;
        while (end < size && isPlain(units[end]))
            ++end;
        if (end > i) {
            const qsizetype at = out.size();
            out.resize(at + (end - i));
            // Fetched after the resize, which may move the buffer.
            char *to = out.data() + at;
            for (; i < end; ++i)
                *to++ = char(units[i]);
            continue;
        }
        appendEscaped(out, units[i++]);
    }
    out += '"';
}

// Writes the value; gives the first number text that holds no whole number, if any.
void appendValue(QByteArray &out, const JsonValue &value, const QString *&badNumber)
{
    switch (value.kind()) {
    case JsonValue::Kind::Object: {
        out += '{';
        bool first = true;
        for (const auto &[name, member] : value.members()) {
            // The exchange yields true for the first member alone, so a comma goes before every
            // later one and none trails.
            if (!std::exchange(first, false))
                out += ',';
            appendString(out, name);
            out += ':';
            appendValue(out, member, badNumber);
        }
        out += '}';
        break;
    }
    case JsonValue::Kind::Array: {
        out += '[';
        bool first = true;
        for (const JsonValue &item : value.items()) {
            if (!std::exchange(first, false))
                out += ',';
            appendValue(out, item, badNumber);
        }
        out += ']';
        break;
    }
    case JsonValue::Kind::String:
        appendString(out, value.text());
        break;
    case JsonValue::Kind::Integer:
        out += QByteArray::number(value.integerValue());
        break;
    case JsonValue::Kind::NumberText:
        if (const std::optional<qint64> number = wholeNumber(value.text())) {
            out += QByteArray::number(*number);
        } else {
            // Keeps the first bad text only. The pointer leads into the tree, which must stay
            // alive and unchanged while it is used.
            if (!badNumber)
                badNumber = &value.text();
            // Goes out without quotes, as it stands; Save_Json_File throws this output away.
            out += value.text().toLatin1();
        }
        break;
    case JsonValue::Kind::True:
        out += "true";
        break;
    case JsonValue::Kind::False:
        out += "false";
        break;
    case JsonValue::Kind::Null:
        out += "null";
        break;
    }
}

} // namespace

JsonValue JsonValue::string(const QString &text)
{
    JsonValue value(Kind::String);
    value.m_text = text;
    return value;
}

JsonValue JsonValue::integer(qint32 number)
{
    JsonValue value(Kind::Integer);
    value.m_integer = number;
    return value;
}

JsonValue JsonValue::numberText(const QString &text)
{
    JsonValue value(Kind::NumberText);
    value.m_text = text;
    return value;
}

JsonValue &JsonValue::add(const QString &name, JsonValue value)
{
    // The assertion is gone in release builds; members added to another kind would be stored, but
    // appendValue would not write them.
    Q_ASSERT(m_kind == Kind::Object);
    m_members.emplace_back(name, std::move(value));
    // The stored value is returned, not the argument, so a caller can go on filling a nested
    // object or array in place.
    return m_members.back().second;
}

JsonValue &JsonValue::append(JsonValue value)
{
    Q_ASSERT(m_kind == Kind::Array);
    m_items.push_back(std::move(value));
    return m_items.back();
}

QByteArray Json_Text(const JsonValue &root)
{
    QByteArray out;
    const QString *badNumber = nullptr;
    appendValue(out, root, badNumber);
    return out;
}

void Save_Json_File(const JsonValue &root, const QString &path)
{
    QByteArray text;
    const QString *badNumber = nullptr;
    // The whole text is made before the file is opened, so a bad number leaves an existing file as
    // it was.
    appendValue(text, root, badNumber);
    const QString file = QDir::toNativeSeparators(path);
    if (badNumber) {
        // Both texts go into a single arg call: chained calls would also replace a "%2" that
        // happened to stand in the path.
        throw OutputError{QStringLiteral("The converter file %1 cannot be written: the value \"%2\" must be a whole "
                                         "number.")
                              .arg(file, *badNumber)};
    }
    text += "\r\n";
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failure up
    // to then keeps the old file. A short write counts as a failure too.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        throw OutputError{QStringLiteral("The converter file %1 cannot be written.").arg(file)};
}
