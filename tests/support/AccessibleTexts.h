#pragma once

#include <QString>

class ListGrid;
class QAccessibleInterface;
class QObject;

// What assistive tools can read of an object: its name, value, description and help, and the text of its text
// interface (a field's text, as a screen reader reads it by characters).
struct AccessibleTexts {
    QString name;
    QString value;
    QString description;
    QString help;
    QString text;

    // Whether any of them holds the text.
    bool holds(const QString &secret) const;
};

AccessibleTexts accessibleTexts(QAccessibleInterface &object);
AccessibleTexts accessibleTexts(QObject &object);

// An entry's cell (counted as the lists count) as assistive tools reach it: through the grid's table.
AccessibleTexts accessibleCellTexts(ListGrid &grid, int row, int column);
