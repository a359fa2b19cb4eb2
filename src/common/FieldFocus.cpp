/*
 * Sets the focus, then selects the text by trying the typed-in kinds of widget in turn. A
 * drop-down list that is not editable has no line edit, matches no branch and stays untouched.
 */
#include "common/FieldFocus.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

void focusField(QWidget &field)
{
    field.setFocus(Qt::TabFocusReason);
    selectFieldText(field);
}

void selectFieldText(QWidget &field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(&field))
        edit->selectAll();
    else if (auto *number = qobject_cast<QAbstractSpinBox *>(&field))
        number->selectAll();
    else if (auto *list = qobject_cast<QComboBox *>(&field); list && list->lineEdit())
        list->lineEdit()->selectAll();
    else if (auto *text = qobject_cast<QPlainTextEdit *>(&field))
        text->selectAll();
}
