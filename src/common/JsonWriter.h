#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>

class PendingFiles;

// Writes one converter JSON file as it goes, appending to its text: members keep the order they are written in
// (nothing is sorted, a name may repeat). The text is compact: no blank or line break anywhere, "/" written as
// "\/", the short escapes for backspace, tab, line feed, form feed and carriage return, "\u" with four upper-case
// hexadecimal digits for the other control characters and for every UTF-16 unit from U+0080 up, so that the text is
// plain ASCII. Texts come as UTF-16 or as UTF-8 (a name written in the code, a value of a parsed project file).
class JsonWriter
{
public:
    JsonWriter &beginObject() { return open('{'); }
    JsonWriter &endObject() { return close('}'); }
    JsonWriter &beginArray() { return open('['); }
    JsonWriter &endArray() { return close(']'); }
    // The name of the next member of the open object.
    JsonWriter &name(std::string_view utf8);
    JsonWriter &string(QStringView text);
    JsonWriter &string(std::string_view utf8);
    JsonWriter &integer(qint64 value);
    // A stored text that the file carries as a number, written as the whole number it holds: optional blanks, an
    // optional sign and decimal digits that fit 32 bits (signed), so that "010" or "+5" still give valid JSON. The first text
    // that holds no whole number is kept (and written as it stands); the file cannot be saved then.
    JsonWriter &numberText(QStringView text);
    JsonWriter &boolean(bool value);
    JsonWriter &null();

    // Makes room for a text of that many bytes at once, so that a large file does not grow it step by step.
    void reserve(size_t bytes) { m_text.reserve(bytes); }

    // The text so far, as a copy and as it stands.
    QByteArray text() const { return QByteArray::fromStdString(m_text); }
    std::string_view bytes() const { return m_text; }
    // The text, taken out of the writer without a copy.
    std::string takeText() && { return std::move(m_text); }
    const std::optional<QString> &badNumber() const { return m_badNumber; }

private:
    JsonWriter &open(char bracket);
    JsonWriter &close(char bracket);
    void separate();
    void appendUtf16(QStringView text);

    std::string m_text;
    bool m_afterValue = false; // a value or a closed container ends the text: the next one needs a comma
    std::optional<QString> m_badNumber;
};

// Hands the text followed by CR LF over to the run as the file at the path, which the run writes once it has passed
// whole (PendingFiles); the writer is left empty. Throws OutputError, naming the file, when a number text holds no
// whole number.
void Save_Json_File(JsonWriter &&json, const QString &path, PendingFiles &output);
