#pragma once

class ListGrid;

// The row commands of the list windows, on an entry of a grid (rows 1 to the last row; any other row, as while no
// cell is selected, does nothing). They act on every data column, hidden ones included, and never change the number
// of rows. The copied row is the program's one Copied_Row, shared by every window.

// Moves the entries below the row up by one; the last entry becomes empty.
void Grid_Delete_Row(ListGrid &grid, int row);
// The row that the window's row commands take: the grid's selected row, which the grid shows chosen. Without one (no
// cell of the grid was chosen yet) the user is told to select a row first, and 0 comes back; rowToDelete tells it in
// Delete Row's words.
int chosenRow(const ListGrid &grid);
int rowToDelete(const ListGrid &grid);
// Asks text questionTextId followed by the number of the row to delete (rowToDelete) and deletes the row on Yes.
void confirmDeleteSelectedRow(ListGrid &grid, int questionTextId);
// The window's Insert Row, Copy Row and Paste Row on the chosen row (chosenRow). True when the row was inserted, or
// copied: the window then sets its copy flag.
bool insertSelectedRow(ListGrid &grid, bool enableInColumn1);
bool copySelectedRow(const ListGrid &grid);
void pasteSelectedRow(ListGrid &grid, bool copiedHere);
// Moves the row and the entries below it down by one and empties the row, putting "Y" into its column 1 when asked.
// While the last entry is in use nothing moves (it would be lost) and the user is told to delete a row first.
// True when the row was inserted.
bool Grid_Insert_Row(ListGrid &grid, int row, bool enableInColumn1);
// Makes the row's texts the copied row.
void Grid_Copy_Row(const ListGrid &grid, int row);
// The questions of Delete Row (text questionTextId followed by the row's number) and of Paste Row onto a row in
// use, for windows whose rows stand for more than the grid shows; Yes and No, true for Yes.
bool confirmRowDelete(int row, int questionTextId);
bool confirmRowOverwrite();
// Writes the copied row into the row. copiedHere tells that the window copied a row from this grid since it was
// shown; without it, or when the copied row has another number of cells, the user is told to copy a valid row. A row
// in use is overwritten only when the user agrees.
void Grid_Paste_Row(ListGrid &grid, int row, bool copiedHere);
