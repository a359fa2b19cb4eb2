#pragma once

#include <QList>
#include <QStringList>

class ListGrid;
class QWidget;

// The design of a list window's grid as a table of its data columns, from which the grid is made and titled.

enum class GridEditor {
    Text,
    CheckBox,
    List, // one of the items
    FreeList, // one of the items or any text
};

// How a data column is edited; a hidden column is never shown but its cells are kept and saved.
struct GridColumn {
    int title; // the number of its title in the text table
    int width;
    GridEditor editor = GridEditor::Text;
    QStringList items = {};
    bool hidden = false;
};

// The texts of the numbers first to last, in order: the items of a position or bit list.
QStringList numberItems(int first, int last);

// Makes the grid under its name as the one content of the page, with the data columns of the design (column 1
// first), the given number of entries and the row numbers' column of the given width.
ListGrid *placeListGrid(
    QWidget *page, const char *name, const QList<GridColumn> &columns, int rows, int rowNumberWidth);

// Gives the row numbers' column and every data column its title from the text table.
void setGridTitles(ListGrid &grid, int rowNumberTitle, const QList<GridColumn> &columns);
