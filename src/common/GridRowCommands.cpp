/*
 * Carries out the row commands by reading the grid's texts, changing the list and writing it back
 * whole, with as many rows as before. The commands for the selected row get it from chosenRow or
 * rowToDelete, which tell the user when there is none, and pass it to the Grid_ functions, which
 * check the range again. Copy and paste meet in the program state's Copied_Row.
 */
#include "common/GridRowCommands.h"

#include <QList>
#include <QStringList>

#include "common/ListGrid.h"
#include "common/Messages.h"
#include "common/ProgramState.h"

namespace {

bool isEntry(const ListGrid &grid, int row)
{
    return row >= 1 && row <= grid.lastRow();
}

int chosenRowOrTell(const ListGrid &grid, int noRowTextId)
{
    const int row = grid.selectedRow();
    if (row < 1)
        showText(MessageKind::Error, noRowTextId);
    return row;
}

} // namespace

void Grid_Delete_Row(ListGrid &grid, int row)
{
    if (!isEntry(grid, row))
        return;
    QList<QStringList> rows = grid.rowTexts();
    // Rows count from 1, the list from 0. Deleting row 2 of A, B, C leaves A, C and an empty row,
    // so the number of rows holds.
    rows.removeAt(row - 1);
    rows.append(QStringList());
    grid.setRowTexts(rows);
}

int chosenRow(const ListGrid &grid)
{
    return chosenRowOrTell(grid, 1309);
}

int rowToDelete(const ListGrid &grid)
{
    return chosenRowOrTell(grid, 1308);
}

void confirmDeleteSelectedRow(ListGrid &grid, int questionTextId)
{
    const int row = rowToDelete(grid);
    if (row < 1)
        return;
    if (confirmRowDelete(row, questionTextId))
        Grid_Delete_Row(grid, row);
}

bool Grid_Insert_Row(ListGrid &grid, int row, bool enableInColumn1)
{
    if (!isEntry(grid, row))
        return false;
    // Checked before anything changes, because removeLast below drops the last row's texts.
    if (grid.rowInUse(grid.lastRow())) {
        showText(MessageKind::Error, 1306);
        return false;
    }
    QList<QStringList> rows = grid.rowTexts();
    rows.removeLast();
    // Inserting at the last row works too: after removeLast its index is the list's end, where
    // insert appends.
    rows.insert(row - 1, enableInColumn1 ? QStringList{QStringLiteral("Y")} : QStringList());
    grid.setRowTexts(rows);
    return true;
}

void Grid_Copy_Row(const ListGrid &grid, int row)
{
    if (isEntry(grid, row))
        state().Copied_Row = grid.rowTexts(row);
}

bool confirmRowDelete(int row, int questionTextId)
{
    const QString question = state().Lang_Strings.text(questionTextId) + QString::number(row);
    return showComposedText(MessageKind::Confirmation, questionTextId, question, MessageButton::Yes | MessageButton::No)
        == MessageButton::Yes;
}

bool confirmRowOverwrite()
{
    return showText(MessageKind::Confirmation, 1300, MessageButton::Yes | MessageButton::No) == MessageButton::Yes;
}

void Grid_Paste_Row(ListGrid &grid, int row, bool copiedHere)
{
    if (!isEntry(grid, row))
        return;
    if (!copiedHere) {
        showText(MessageKind::Error, 1302);
        return;
    }
    const QStringList &copied = state().Copied_Row;
    // Copied_Row may come from another window's grid with other columns.
    if (copied.size() != grid.dataColumnCount()) {
        showText(MessageKind::Error, 1301);
        return;
    }
    // Asked last, so that the user is not asked about a paste that would be refused anyway.
    if (grid.rowInUse(row) && !confirmRowOverwrite())
        return;
    grid.setRowTexts(row, copied);
}

bool insertSelectedRow(ListGrid &grid, bool enableInColumn1)
{
    const int row = chosenRow(grid);
    return row >= 1 && Grid_Insert_Row(grid, row, enableInColumn1);
}

bool copySelectedRow(const ListGrid &grid)
{
    const int row = chosenRow(grid);
    if (row < 1)
        return false;
    Grid_Copy_Row(grid, row);
    return true;
}

void pasteSelectedRow(ListGrid &grid, bool copiedHere)
{
    // chosenRow gives 0 when no row is selected, and has then already told the user.
    if (const int row = chosenRow(grid))
        Grid_Paste_Row(grid, row, copiedHere);
}
