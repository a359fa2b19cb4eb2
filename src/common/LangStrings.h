#pragma once

#include <optional>
#include <utility>

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The program-wide text table: every caption, hint, column title and message, by number. It is filled with the
// built-in English texts and then overridden, text by text, from the chosen language file.
class LangStrings
{
public:
    static constexpr int Size = 4600;

    // Empties the table and fills it with the built-in English texts.
    void Load_Default_Strings(const QString &factoryCredential);
    // Overrides the texts that a language file sets. False when the file cannot be read (the table is unchanged).
    bool Load_Language_File(const QString &path);

    // Text number id; ids outside the table give an empty text.
    QString text(int id) const { return m_texts.value(id); }
    // Texts first to last, in order: a window's block.
    QStringList texts(int first, int last) const;
    void setText(int id, const QString &text) { m_texts[id] = text; }
    int Num_Lang_Strings() const { return int(m_texts.size()); }

    // One line of a language file: "STR", the id, a blank, "=" and the text. Gives the id and the text it sets,
    // or nothing for a line that sets nothing.
    static std::optional<std::pair<int, QString>> parseLanguageLine(QStringView line, int numLangStrings);

private:
    QList<QString> m_texts;
};
