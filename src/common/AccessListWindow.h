#pragma once

#include <QList>
#include <QRect>
#include <QStringList>

#include "common/AccessLists.h"
#include "common/ListGridModel.h"
#include "common/TitlePanel.h"
#include "common/TitledDialog.h"
#include "common/TypedEntry.h"

class ListGrid;
class QPushButton;
class QTabWidget;
class QWidget;

// What the list windows share: lists under the title band, the row buttons along the bottom at the left, OK and
// Cancel at the right end, and grids built from a table of columns.
namespace AccessListWindow {

constexpr int ClientHeight = 337;
constexpr int ButtonPanelHeight = 40;
constexpr int ButtonTop = ClientHeight - ButtonPanelHeight + 6;
constexpr int ButtonWidth = 110;
constexpr int ButtonStep = ButtonWidth + 8;
constexpr int RowNumberWidth = 32; // the grids' column of row numbers
// The height left to the lists between the title band and the button panel.
constexpr int GridHeight = ClientHeight - TitlePanel::Height - ButtonPanelHeight;

// The frame of a window of the given client width.
TitledDialog::Frame frame(int width);
// The place of the index-th button from the left of the button panel, for buttons of the given width.
QRect buttonPlace(int index, int buttonWidth = ButtonWidth);
// The index-th button from the left of the button panel.
QPushButton *placeButton(QWidget *window, const char *name, int index, int buttonWidth = ButtonWidth);

enum class Editor {
    Text,
    CheckBox,
    List, // one of the items
    FreeList, // one of the items or any text
};

// How a grid column is edited, in the short form of the access lists' column tables (placed through designGrid);
// a hidden column is never shown but its cells are kept and saved.
struct GridColumn {
    int title;
    int width;
    Editor editor = Editor::Text;
    QStringList items = {};
    bool hidden = false;
    int hint = -1; // the text shown over the column's title; -1 for none
    TypedEntry entry = TypedEntry::AnyText; // what a text cell takes while the user types
    CheckBoxReading ticked = nullptr; // a check box's own reading of its texts; none: ticked for "Y"
};

// The numbers first to last as the items of a drop-down list.
QStringList numbers(int first, int last);

// A grid of the data columns (column 0 is the row number) with rowCount entries, filling the page.
ListGrid *placeGrid(QWidget *page, const char *name, const QList<GridColumn> &columns, int rowCount,
    int rowNumberWidth = RowNumberWidth);
// Reads the column titles and hints from the text table.
void setTitles(ListGrid &grid, int rowNumberTitle, const QList<GridColumn> &columns);
// The list on a page as the user sees it: the page's caption and the grid's column titles (none for a hidden column).
ListCaptions captionsOf(const QTabWidget &pages, int page, const ListGrid &grid);

// Shows the entry a refusal names, before the refusal is told: the page that holds the grid comes to the front and
// the entry's cell is chosen, in view, with the focus. Nothing for a row below 1 (a fault of no single entry).
void showRefusedEntry(ListGrid &grid, int row, int column);
} // namespace AccessListWindow
