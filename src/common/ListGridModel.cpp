/*
 * Keeps the texts of a grid as one list per row, cut after the row's last text, and answers the
 * view's questions from them and from the column designs. Reads go through text(), where a
 * position past the end of a row's list is an empty cell. Single edits, from the view by setData
 * or from the program, meet in setText, while setRows replaces the whole content in one change.
 * What changes a row's list or the column count must leave each row in its stored form, because
 * storedCellCount relies on it.
 */
#include "common/ListGridModel.h"

#include <algorithm>

#include "common/PlainToolTip.h"
#include "common/Text.h"

namespace {

// A masked cell shows one bullet for each character of its text.
QString maskedText(const QString &text)
{
    return QString(text.size(), QChar(0x2022));
}

} // namespace

int ListGridModel::rowCount(const QModelIndex &parent) const
{
    // The model is a flat table, so a valid parent, which is a cell, has no rows below it.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ListGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ListGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        // What the cell shows is all that is told of it: the view draws it, and assistive tools, the clipboard's
        // copy of the cell and the search by typed letters read it too. The editor takes the text itself.
        const QString cell = text(index.row(), index.column());
        return cellDesign(index.row(), index.column()).masked ? maskedText(cell) : cell;
    }
    case Qt::EditRole:
        return text(index.row(), index.column());
    case Qt::CheckStateRole: {
        const ListGridColumn design = cellDesign(index.row(), index.column());
        if (design.kind != ListGridColumn::Kind::CheckBox)
            return {};
        const QString cell = text(index.row(), index.column());
        // Without a reading of its own the box is ticked for exactly "Y"; "N", "y" and an empty
        // text all show it unticked.
        const bool ticked = design.ticked ? design.ticked(cell) : cell == u"Y";
        return int(ticked ? Qt::Checked : Qt::Unchecked);
    }
    case Qt::BackgroundRole: {
        const QColor background = cellDesign(index.row(), index.column()).background;
        return background.isValid() ? QVariant(background) : QVariant();
    }
    default:
        return {};
    }
}

bool ListGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    // The result is true even when the text was already the same; setText then changes nothing and
    // emits nothing.
    if (role == Qt::EditRole)
        setText(index.row(), index.column(), value.toString());
    else if (role == Qt::CheckStateRole
             && cellDesign(index.row(), index.column()).kind == ListGridColumn::Kind::CheckBox)
        setText(index.row(), index.column(), yesNo(value.toInt() == Qt::Checked));
    else
        return false;
    return true;
}

Qt::ItemFlags ListGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const ListGridColumn design = cellDesign(index.row(), index.column());
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A check box is never given the editable flag: it is changed through its check state, so no
    // text editor opens on it.
    if (!design.readOnly)
        flags |= design.kind == ListGridColumn::Kind::CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

QVariant ListGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount()) {
        const ListGridColumn &design = column(section);
        // A title that is empty but not null is shown as a blank header; a null one falls through
        // to the base class, which gives the section's number counted from 1.
        if (role == Qt::DisplayRole && !design.title.isNull())
            return design.title;
        if (role == Qt::ToolTipRole)
            return design.hint.isNull() ? QVariant() : QVariant(plainToolTip(design.hint));
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ListGridModel::resize(int rows, int columns)
{
    const int oldColumns = columnCount();
    if (columns < oldColumns) {
        beginRemoveColumns(QModelIndex(), columns, oldColumns - 1);
        // The columns shrink before the rows are cut, since storedForm takes its limit from
        // columnCount(). Cut to two columns, a row "a", "", "c" loses "c" and then the empty text
        // now at its end, leaving "a".
        m_columns.resize(columns);
        for (QStringList &texts : m_rows)
            texts = storedForm(texts);
        endRemoveColumns();
    } else if (columns > oldColumns) {
        beginInsertColumns(QModelIndex(), oldColumns, columns - 1);
        // The rows need no change: their lists may be shorter than the column count, and the new
        // cells read as empty.
        m_columns.resize(columns);
        endInsertColumns();
    }

    const int oldRows = rowCount();
    if (rows < oldRows) {
        beginRemoveRows(QModelIndex(), rows, oldRows - 1);
        m_rows.resize(rows);
        endRemoveRows();
    } else if (rows > oldRows) {
        beginInsertRows(QModelIndex(), oldRows, rows - 1);
        m_rows.resize(rows);
        endInsertRows();
    }
}

void ListGridModel::setColumn(int column, const ListGridColumn &design)
{
    m_columns[column] = design;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    // With no rows there is no cell to report, and the last index would be invalid.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column));
}

void ListGridModel::setCellDesign(ListGridCellDesign design)
{
    m_cellDesign = std::move(design);
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

ListGridColumn ListGridModel::cellDesign(int row, int column) const
{
    // This is a copy, so what the cell design changes holds for this one answer and never reaches
    // the column.
    ListGridColumn design = m_columns.at(column);
    if (m_cellDesign)
        m_cellDesign(row, column, design);
    return design;
}

bool ListGridModel::isCell(int row, int column) const
{
    return row >= 0 && row < rowCount() && column >= 0 && column < columnCount();
}

QString ListGridModel::text(int row, int column) const
{
    Q_ASSERT_X(isCell(row, column), "ListGridModel", "a cell outside the entries and data columns");
    return m_rows.at(row).value(column);
}

void ListGridModel::setText(int row, int column, const QString &text)
{
    Q_ASSERT_X(isCell(row, column), "ListGridModel", "a cell outside the entries and data columns");
    QStringList &texts = m_rows[row];
    // A null and an empty QString compare equal, so clearing a cell that has no stored text ends
    // here, before the list could grow.
    if (texts.value(column) == text)
        return;
    // Setting column 3 of a row that holds only "a" makes its list four long, with empty texts at
    // 1 and 2. Clearing that cell again trims the list back to "a".
    if (column >= texts.size())
        texts.resize(column + 1);
    texts[column] = text;
    if (text.isEmpty())
        texts = storedForm(texts);
    const QModelIndex cell = index(row, column);
    // The row is in its stored form before either signal goes out, so a receiver that reads or
    // changes the model finds it consistent.
    Q_EMIT dataChanged(cell, cell);
    Q_EMIT textChanged(row, column);
}

QStringList ListGridModel::storedForm(const QStringList &texts) const
{
    qsizetype end = std::min(texts.size(), qsizetype(columnCount()));
    while (end > 0 && texts.at(end - 1).isEmpty())
        --end;
    if (end == 0)
        return {};
    return end == texts.size() ? texts : texts.first(end);
}

void ListGridModel::setRows(const QList<QStringList> &rows)
{
    // Each row is replaced whole, so no text of the previous fill can remain in it.
    for (int row = 0; row < rowCount(); ++row)
        m_rows[row] = row < rows.size() ? storedForm(rows.at(row)) : QStringList();
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int ListGridModel::storedCellCount() const
{
    int count = 0;
    // Empty texts before a row's last text count too: "a", "", "c" adds 3.
    for (const QStringList &texts : m_rows)
        count += int(texts.size());
    return count;
}
