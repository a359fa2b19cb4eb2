#pragma once

#include <QString>
#include <QStringList>

// A text of the text table with the values of its "%s" and "%d" marks, such as why a file cannot be read. A reader
// gives it as numbers and values, needing no text table; the text is read when it is shown.
struct TextWith {
    int textId = 0; // 0: no text
    QStringList values;

    explicit operator bool() const { return textId != 0; }
    bool operator==(const TextWith &) const = default;
};

// The text as the text table holds it now, its marks filled with the values in order.
QString composedText(const TextWith &text);
