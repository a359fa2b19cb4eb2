/*
 * Collects what Qt's accessibility layer tells about an object or a grid cell, so that a test can
 * ask with holds whether some text is among it. A missing interface is reported as a test failure
 * and gives empty texts, so the caller goes on without a null pointer.
 */
#include "support/AccessibleTexts.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include "common/ListGrid.h"

bool AccessibleTexts::holds(const QString &secret) const
{
    for (const QString *told : {&name, &value, &description, &help, &text}) {
        if (told->contains(secret))
            return true;
    }
    return false;
}

AccessibleTexts accessibleTexts(QAccessibleInterface &object)
{
    AccessibleTexts texts {object.text(QAccessible::Name), object.text(QAccessible::Value),
        object.text(QAccessible::Description), object.text(QAccessible::Help), QString()};
    // Objects without a text interface keep an empty text.
    if (QAccessibleTextInterface *text = object.textInterface())
        texts.text = text->text(0, text->characterCount());
    return texts;
}

AccessibleTexts accessibleTexts(QObject &object)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&object);
    EXPECT_NE(accessible, nullptr) << object.objectName().toStdString();
    return accessible ? accessibleTexts(*accessible) : AccessibleTexts();
}

AccessibleTexts accessibleCellTexts(ListGrid &grid, int row, int column)
{
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&grid);
    QAccessibleTableInterface *cells = table ? table->tableInterface() : nullptr;
    EXPECT_NE(cells, nullptr) << grid.objectName().toStdString();
    // The lists count from 1 and cellAt from 0, so entry 1, 1 is cellAt(0, 0).
    QAccessibleInterface *cell = cells ? cells->cellAt(row - 1, column - 1) : nullptr;
    EXPECT_NE(cell, nullptr) << row << "," << column;
    return cell ? accessibleTexts(*cell) : AccessibleTexts();
}
