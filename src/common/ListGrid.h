#pragma once

#include <functional>

#include <QHash>
#include <QList>
#include <QStringList>
#include <QTableView>

#include "common/ListGridModel.h"

class QAbstractButton;

// The grid of a list window: a fixed number of entries, one per row, whose cells hold texts in data columns of
// plain text, check boxes or drop-down lists. The window's list of records is the model; the grid shows it
// (setRowTexts) and gives it back as edited (rowTexts). The texts live in a ListGridModel; no cell has an object of
// its own.
//
// Rows and columns are counted as the lists count them: row 0 holds the column titles (shown in the horizontal
// header) and column 0 the row numbers (the vertical header); the entries are rows 1 to lastRow() and their cells
// lie in the data columns 1 to dataColumnCount(), hidden ones included. Every function and signal of this class and
// of the row commands counts so; the functions inherited from QTableView and the model's indexes keep Qt's counting
// (entry 1 is Qt's row 0).
//
// Tab and Shift+Tab move from cell to cell and leave the grid from its last cell (Shift+Tab from its first) for the
// window's next (previous) control; Ctrl+Tab and Ctrl+Shift+Tab always leave it, so that the keyboard reaches every
// control of a window whatever cell is selected.
//
// A grid honours the user's two table options unless its window leaves them out: Enter moves to the next cell
// (Grid_Enter_Next_Cell) and a double click on a column title sizes the column (Grid_Auto_Size_Col).
class ListGrid : public QTableView
{
    Q_OBJECT

public:
    using ColumnKind = ListGridColumn::Kind;
    // Gives the hint shown over an entry's cell (row and column counted as the lists count); empty for none.
    using CellHint = std::function<QString(int row, int column)>;

    explicit ListGrid(QWidget *parent = nullptr);

    // Sets the number of entries and of data columns. New cells are empty; existing cells and the kinds of the
    // existing columns are kept.
    void setGridSize(int lastRow, int dataColumnCount);
    int lastRow() const { return m_model->rowCount(); }
    int dataColumnCount() const { return m_model->columnCount(); }

    // A column's kind is set after the grid has its size; the cells keep their texts. A check box is ticked for "Y"
    // unless the column reads its texts by a rule of its own.
    void setCheckBoxColumn(int column, CheckBoxReading ticked = nullptr);
    // A drop-down column whose list takes free text lets the user type a text that is none of its items.
    void setDropDownColumn(int column, const QStringList &items, bool freeText = false);
    void setTextColumn(int column);
    // The user cannot change the column's cells (a check box of the column cannot be ticked either).
    void setReadOnlyColumn(int column);
    // The column's texts are shown as bullets, also to assistive tools and in a copy of the cell, and typed unseen.
    void setMaskedColumn(int column);
    // The column's text cells take only what the entry can hold while the user types.
    void setTypedColumn(int column, TypedEntry entry);
    ColumnKind columnKind(int column) const { return m_model->column(column - 1).kind; }
    // A hidden column is still a data column: its cells keep their texts and move with their rows.
    void hideDataColumn(int column);
    bool isDataColumnHidden(int column) const { return isColumnHidden(column - 1); }

    // The title of column 0 stands above the row numbers.
    void setColumnTitle(int column, const QString &title);
    // The designed width of a data column; the column is widened while its title needs more room.
    void setDataColumnWidth(int column, int width);
    // The hint shown over the title of a data column.
    void setColumnHint(int column, const QString &hint);
    // A double click on the column's cells is the window's own action (opening a dialog), not the cell's editor.
    void setDoubleClickAction(int column);
    // Leaves out the user's two table options; a grid follows them from its creation.
    void ignoreTableOptions() { m_followsTableOptions = false; }
    bool followsTableOptions() const { return m_followsTableOptions; }
    // Leaves out only the first: Enter keeps its usual meaning.
    void ignoreEnterOption() { m_followsEnterOption = false; }
    bool followsEnterOption() const { return m_followsTableOptions && m_followsEnterOption; }

    // The hints over the entries' cells; none until set.
    void setCellHint(CellHint hint) { m_cellHint = std::move(hint); }
    // Lets single entries' cells differ from their column's design (a drop-down whose items differ per entry, a
    // cell that cannot be changed, a colour); asked each time a cell is drawn or edited, the cell counted as the
    // lists count.
    void setCellDesign(ListGridCellDesign design);

    QString cellText(int row, int column) const { return m_model->text(row - 1, column - 1); }
    void setCellText(int row, int column, const QString &text) { m_model->setText(row - 1, column - 1, text); }
    // The texts of one entry's data columns, column 1 first.
    QStringList rowTexts(int row) const;
    // Missing texts leave their cells empty; texts beyond the last data column are left out.
    void setRowTexts(int row, const QStringList &texts);
    // Every entry, row 1 first.
    QList<QStringList> rowTexts() const;
    // Fills the entries from the records in order; the entries after the last record become empty and records
    // beyond the last row are left out. A fill is one change of the whole grid: it emits no cellChanged.
    void setRowTexts(const QList<QStringList> &rows) { m_model->setRows(rows); }

    // An entry is in use when it holds anything (entryHoldsAnything): check boxes alone never count.
    bool rowInUse(int row) const;
    // The number of cells whose texts the grid stores: in each entry, those up to its last text. An empty entry
    // stores none.
    int storedCellCount() const { return m_model->storedCellCount(); }

    // The selected cell (the current one, which the grid frames while it has the focus); row and column are 0 while
    // there is none. The grid always shows it marked as well: the cell it stands on is the one the user sees chosen.
    int selectedRow() const { return currentIndex().row() + 1; }
    int selectedColumn() const { return currentIndex().column() + 1; }
    void selectCell(int row, int column) { setCurrentIndex(m_model->index(row - 1, column - 1)); }

    // Opens the editor of a cell given by its model index, as QAbstractItemView does.
    using QTableView::edit;

Q_SIGNALS:
    // A cell's text changed: the user edited it or ticked its box, or setCellText or setRowTexts(row, ...) changed
    // it. A whole-grid fill emits none.
    void cellChanged(int row, int column);
    // The selected cell moved; a row and column of 0 stand for no cell.
    void currentCellChanged(int row, int column, int previousRow, int previousColumn);
    void cellDoubleClicked(int row, int column);

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    class CellDelegate;

    template<typename Change>
    void changeColumn(int column, Change change);

    // Whether Tab (next) or Shift+Tab, with Ctrl or without, leaves the grid from the selected cell.
    bool tabLeavesGrid(bool next, bool withCtrl) const;
    // Gives the focus to the window's next or previous control; an open cell editor keeps what was typed.
    bool leaveGrid(bool next);

    // Gives the column its designed width, or the width its title needs when that is more.
    void fitColumnWidth(int column);
    // Marks the selected cell while nothing is marked.
    void markSelectedCell();

    ListGridModel *m_model;
    QHash<int, int> m_designedWidths;  // by data column
    CellHint m_cellHint;
    bool m_followsTableOptions = true;
    bool m_followsEnterOption = true;
    QAbstractButton *m_corner = nullptr;  // the header cell of row 0, column 0
};

// Enter (Return or the keypad's Enter) moves to the next shown cell of the row, from the last one to the first cell
// of the next row, and from the last row to row 1, while the user's option Enable_Jump_Field_Tables is on. True when
// the key was Enter and the option on: then the key is used up, also when no cell is selected.
bool Grid_Enter_Next_Cell(ListGrid &grid, int key);
// Sizes the data column to its widest text, title included, while the user's option Enable_Auto_Size is on.
void Grid_Auto_Size_Col(ListGrid &grid, int column);
