#pragma once

#include <QList>
#include <QStringList>

#include "common/ListGridModel.h"

class ListGrid;

// A data column of a list window's grid as the window designs it: its title and hint from the text table, its
// width and how it is edited. A hidden column is never shown but its cells are kept and saved.
struct GridColumnDesign {
    int title;
    int width;
    ListGridColumn::Kind kind = ListGridColumn::Kind::Text;
    QStringList items = {}; // of a drop-down column
    bool freeText = false; // a drop-down column that takes any text
    bool hidden = false;
    int hint = -1; // the hint over the title; none for -1
    bool readOnly = false;
    bool masked = false;
    TypedEntry entry = TypedEntry::AnyText; // what a text cell takes while the user types
    CheckBoxReading ticked = nullptr; // a check box's own reading of its texts; none: ticked for "Y"
};

// Gives the grid its data columns (column 1 first) and then its entries: the kinds are set while the grid has no
// rows, so that each cell is made once, of its column's kind.
void designGrid(ListGrid &grid, const QList<GridColumnDesign> &columns, int rows);
// Reads the titles and hints from the text table; column 0's title is rowNumberTitle.
void applyGridTexts(ListGrid &grid, int rowNumberTitle, const QList<GridColumnDesign> &columns);
