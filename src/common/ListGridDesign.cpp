/*
 * Builds a grid's columns and entries from a list of column designs and, as a separate step, gives
 * it its titles and hints. Both functions count alike: the design at list index 0 belongs to grid
 * column 1.
 */
#include "common/ListGridDesign.h"

#include "common/ListGrid.h"
#include "common/ProgramState.h"

void designGrid(ListGrid &grid, const QList<GridColumnDesign> &columns, int rows)
{
    const int count = int(columns.size());
    // Entries the grid already had go here, with their texts.
    grid.setGridSize(0, count);
    for (int column = 1; column <= count; ++column) {
        const GridColumnDesign &design = columns[column - 1];
        switch (design.kind) {
        case ListGridColumn::Kind::Text:
            break;
        case ListGridColumn::Kind::CheckBox:
            grid.setCheckBoxColumn(column, design.ticked);
            break;
        case ListGridColumn::Kind::DropDown:
            grid.setDropDownColumn(column, design.items, design.freeText);
            break;
        }
        if (design.readOnly)
            grid.setReadOnlyColumn(column);
        if (design.masked)
            grid.setMaskedColumn(column);
        grid.setTypedColumn(column, design.entry);
        grid.setDataColumnWidth(column, design.width);
        if (design.hidden)
            grid.hideDataColumn(column);
    }
    // The column count is the same as above, so this call adds only entries and the kinds just set
    // stay.
    grid.setGridSize(rows, count);
}

void applyGridTexts(ListGrid &grid, int rowNumberTitle, const QList<GridColumnDesign> &columns)
{
    const LangStrings &texts = state().Lang_Strings;
    grid.setColumnTitle(0, texts.text(rowNumberTitle));
    for (int column = 1; column <= int(columns.size()); ++column) {
        const GridColumnDesign &design = columns[column - 1];
        grid.setColumnTitle(column, texts.text(design.title));
        // Number 0 still counts as a hint; a negative one leaves the column's hint as it was.
        if (design.hint >= 0)
            grid.setColumnHint(column, texts.text(design.hint));
    }
}
