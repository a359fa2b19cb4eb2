#pragma once

#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

// The tree of one converter JSON file. Objects keep their members in the order they were added (nothing is
// sorted, a name may repeat); numbers are 32-bit integers or stored project texts put in as numbers.
class JsonValue
{
public:
    enum class Kind { Object, Array, String, Integer, NumberText, True, False, Null };

    static JsonValue object() { return JsonValue(Kind::Object); }
    static JsonValue array() { return JsonValue(Kind::Array); }
    static JsonValue string(const QString &text);
    static JsonValue integer(qint32 value);
    // A stored text that the file carries as a number; it must hold a whole number when the file is saved.
    static JsonValue numberText(const QString &text);
    static JsonValue boolean(bool value) { return JsonValue(value ? Kind::True : Kind::False); }
    static JsonValue null() { return JsonValue(Kind::Null); }

    // Adds a member to an object, or a value to an array; gives the added value, for filling it in place until the
    // next value is added to the same container.
    JsonValue &add(const QString &name, JsonValue value);
    JsonValue &append(JsonValue value);

    Kind kind() const { return m_kind; }
    const QString &text() const { return m_text; }
    qint32 integerValue() const { return m_integer; }
    const std::vector<std::pair<QString, JsonValue>> &members() const { return m_members; }
    const std::vector<JsonValue> &items() const { return m_items; }

private:
    explicit JsonValue(Kind kind) : m_kind(kind) {}

    Kind m_kind;
    QString m_text;
    qint32 m_integer = 0;
    std::vector<std::pair<QString, JsonValue>> m_members;
    std::vector<JsonValue> m_items;
};

// The compact text of a tree: no blank or line break anywhere, "/" written as "\/", the short escapes for
// backspace, tab, line feed, form feed and carriage return, "\u" with four upper-case hexadecimal digits for the
// other control characters and for every UTF-16 unit from U+0080 up, so that the text is plain ASCII. A number
// text is written as the whole number it holds.
QByteArray Json_Text(const JsonValue &root);

// Writes the text followed by CR LF, replacing the file. Throws OutputError, naming the file, when a number text
// holds no whole number or the file cannot be written.
void Save_Json_File(const JsonValue &root, const QString &path);
