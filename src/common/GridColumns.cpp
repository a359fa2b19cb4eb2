/*
 * Builds a list window's grid from a table of column designs and titles it from the same table.
 * Position links the two steps: entry 0 describes grid column 1, as column 0 holds the row
 * numbers. Both functions must therefore be given the columns in the same order.
 */
#include "common/GridColumns.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "common/ListGrid.h"
#include "common/PlaceControl.h"
#include "common/ProgramState.h"

QStringList numberItems(int first, int last)
{
    QStringList items;
    // Both ends count: 0 to 7 makes eight items.
    items.reserve(last - first + 1);
    for (int value = first; value <= last; ++value)
        items.append(QString::number(value));
    return items;
}

ListGrid *placeListGrid(QWidget *page, const char *name, const QList<GridColumn> &columns, int rows, int rowNumberWidth)
{
    auto *grid = namedControl<ListGrid>(page, name);
    // Installs itself on the page, which then owns it. The page must not have a layout yet, as Qt
    // does not replace an existing one.
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);

    // The kinds are set while the grid has no rows, so that each cell is made once, of its column's kind.
    const int count = int(columns.size());
    grid->setGridSize(0, count);
    for (int column = 1; column <= count; ++column) {
        const GridColumn &design = columns[column - 1];
        switch (design.editor) {
        case GridEditor::Text:
            break;
        case GridEditor::CheckBox:
            grid->setCheckBoxColumn(column);
            break;
        case GridEditor::List:
        case GridEditor::FreeList:
            // The two list kinds differ only in the last argument, which is true where free text
            // is allowed.
            grid->setDropDownColumn(column, design.items, design.editor == GridEditor::FreeList);
            break;
        }
        grid->setDataColumnWidth(column, design.width);
        if (design.hidden)
            grid->hideDataColumn(column);
    }
    grid->setGridSize(rows, count);
    grid->verticalHeader()->setFixedWidth(rowNumberWidth);
    return grid;
}

void setGridTitles(ListGrid &grid, int rowNumberTitle, const QList<GridColumn> &columns)
{
    const LangStrings &texts = state().Lang_Strings;
    grid.setColumnTitle(0, texts.text(rowNumberTitle));
    for (int column = 1; column <= int(columns.size()); ++column)
        grid.setColumnTitle(column, texts.text(columns[column - 1].title));
}
