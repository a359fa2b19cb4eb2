/*
 * Does a list grid's work with nothing but Qt and pugixml: texts become new table items, the
 * items' texts become rows again, and the rows become attributes of an XML section.
 */
#include "BareLists.h"

#include <QTableWidget>

void fillBare(QTableWidget &table, const QList<QStringList> &rows)
{
    // The table must already have enough rows and columns, as setItem does not grow it; it takes
    // ownership of the items.
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows[row].size(); ++column)
            table.setItem(row, column, new QTableWidgetItem(rows[row][column]));
    }
}

QList<QStringList> readBare(const QTableWidget &table)
{
    QList<QStringList> rows;
    rows.reserve(table.rowCount());
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList texts;
        texts.reserve(table.columnCount());
        // Every cell must hold an item, because item() gives null for an unset one.
        for (int column = 0; column < table.columnCount(); ++column)
            texts.append(table.item(row, column)->text());
        rows.append(texts);
    }
    return rows;
}

void appendBare(pugi::xml_node root, const char *name, const char *const *attributes, const QList<QStringList> &rows)
{
    pugi::xml_node section = root.append_child(name);
    for (const QStringList &row : rows) {
        pugi::xml_node element = section.append_child("row");
        for (int column = 0; column < row.size(); ++column)
            element.append_attribute(attributes[column]) = row[column].toUtf8().constData();
    }
}
