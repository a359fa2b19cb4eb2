#pragma once

#include <functional>

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QStringList>

#include "common/TypedEntry.h"

// How a check box reads its cell's text: whether the box is ticked.
using CheckBoxReading = bool (*)(const QString &text);

// What a data column of a list grid holds, how the user edits it, and its title.
struct ListGridColumn {
    enum class Kind {
        Text,
        CheckBox,  // holds "Y" or "N", shown as a check box that is ticked for "Y" (or as its reading says)
        DropDown,  // edited by choosing one of a fixed list of items, or typing any text when the list allows it
    };

    Kind kind = Kind::Text;
    QStringList items;  // of a drop-down column
    bool freeText = false;
    bool readOnly = false;
    bool masked = false;  // shows its text as bullets, also to assistive tools; edited in a password field
    TypedEntry entry = TypedEntry::AnyText;  // what a text cell takes while the user types
    bool doubleClickAction = false;
    // A choice from a fixed list is stored at once and closes the list (for a window that reshapes the grid on it).
    bool choiceAtOnce = false;
    bool centred = false;  // a check box drawn in the middle of its cell
    // A check box whose texts the program reads by a rule of its own (a row's Enable) shows them by that rule.
    CheckBoxReading ticked = nullptr;
    QColor background;  // the grid's own while invalid
    QString title;  // none (the column's number is shown) while null
    QString hint;
};

// Gives one cell a design of its own (another kind, list of items, colour, read-only), changing the design of its
// column that it is handed.
using ListGridCellDesign = std::function<void(int row, int column, ListGridColumn &design)>;

// The texts of a list grid's entries and the design of its columns, for the grid to show and edit. Rows and columns
// count as Qt's models count: entry 1 is row 0, data column 1 is column 0.
//
// Only texts are kept, no object per cell: an entry whose cells are all empty costs no storage of its own, and the
// column titles and hints are the model's header data.
class ListGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // New cells are empty; the texts and designs of the cells and columns that stay are kept.
    void resize(int rows, int columns);

    const ListGridColumn &column(int column) const { return m_columns.at(column); }
    void setColumn(int column, const ListGridColumn &design);
    // Asked each time a cell is drawn or edited; none: every cell has its column's design.
    void setCellDesign(ListGridCellDesign design);
    // The design of one cell: its column's, as the cell design changes it.
    ListGridColumn cellDesign(int row, int column) const;

    QString text(int row, int column) const;
    // Emits textChanged when the text differs from the cell's (an empty text is no text).
    void setText(int row, int column, const QString &text);
    // Gives every row its texts in one change, without textChanged: missing texts leave cells empty, texts beyond
    // the last column and rows beyond the last row are left out.
    void setRows(const QList<QStringList> &rows);

    // The number of cells whose texts are stored: in each row, those up to its last text. What the storage of the
    // texts grows with.
    int storedCellCount() const;

Q_SIGNALS:
    // One cell's text changed, by the user or by setText.
    void textChanged(int row, int column);

private:
    bool isCell(int row, int column) const;
    // The texts as a row keeps them: without the texts beyond the last column and without empty texts at the end.
    QStringList storedForm(const QStringList &texts) const;

    QList<ListGridColumn> m_columns;
    ListGridCellDesign m_cellDesign;
    // One list per row, ending at the row's last text (storedForm): empty while the row has no text.
    QList<QStringList> m_rows;
};
