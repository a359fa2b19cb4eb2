#include "common/LangStrings.h"

#include <string>

#include <QFile>

#include "common/BuiltinTexts.h"
#include "common/Text.h"
#include "common/Windows1252.h"

void LangStrings::Load_Default_Strings(const QString &factoryCredential)
{
    m_texts = QList<QString>(Size, QStringLiteral(" "));
    // The built-in texts are constants of the program: the table refers to them instead of copying each one.
    for (const BuiltinText &entry : builtinTexts()) {
        m_texts[entry.id] = QString::fromRawData(
            reinterpret_cast<const QChar *>(entry.text), qsizetype(std::char_traits<char16_t>::length(entry.text)));
    }
    m_texts[FactoryValuesTextId] = factoryValuesText(factoryCredential);
}

bool LangStrings::Load_Language_File(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;

    const QString text = decodeTextFileOrUtf8(bytes);
    const int count = Num_Lang_Strings();
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        if (auto entry = parseLanguageLine(QStringView(text).sliced(start, end - start), count))
            m_texts[entry->first] = std::move(entry->second);
        // CR LF ends one line, as do a lone CR and a lone LF.
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    return true;
}

std::optional<std::pair<int, QString>> LangStrings::parseLanguageLine(QStringView line, int numLangStrings)
{
    const QString trimmed = trimText(line);
    if (!trimmed.startsWith(QStringLiteral("STR")))
        return std::nullopt;
    const qsizetype equals = trimmed.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;

    // The id stands between "STR" and "=", less the one character before "=" (the blank of "STR12 = text"):
    // a line written without that blank loses the last digit of its id.
    const qsizetype idLength = equals - 4;
    const auto id = toInt32(idLength > 0 ? trimText(QStringView(trimmed).sliced(3, idLength)) : QString());
    if (!id || *id < 0 || *id >= numLangStrings)
        return std::nullopt;

    QString text = trimText(QStringView(trimmed).sliced(equals + 1));
    // "/#/" starts a translator's note.
    if (const qsizetype note = text.indexOf(QStringLiteral("/#/")); note >= 0)
        text = trimText(QStringView(text).first(note));
    if (text.isEmpty())
        return std::nullopt;

    // Two "¶" marks keep the blanks between them, which trimming would remove: "¶ / ¶" is " / ".
    constexpr QChar mark(0x00B6);
    if (text.startsWith(mark))
        text.remove(0, 1);
    if (const qsizetype end = text.indexOf(mark); end >= 0)
        text.truncate(end);
    return std::pair{*id, text};
}

QStringList LangStrings::texts(int first, int last) const
{
    QStringList block;
    for (int id = first; id <= last; ++id)
        block.append(text(id));
    return block;
}
