#include "common/ListGrid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "common/ProgramState.h"
#include "common/Text.h"

namespace {

// A cell of a check-box column. Its text ("Y", "N", or empty until first set) is shown as a check box, ticked for
// "Y"; ticking or clearing the box sets the text.
class CheckBoxCell : public QTableWidgetItem
{
public:
    explicit CheckBoxCell(bool readOnly)
    {
        setFlags(readOnly ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                          : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    }

    QVariant data(int role) const override
    {
        if (role == Qt::CheckStateRole)
            return int(text() == u"Y" ? Qt::Checked : Qt::Unchecked);
        return QTableWidgetItem::data(role);
    }

    void setData(int role, const QVariant &value) override
    {
        if (role == Qt::CheckStateRole)
            setText(yesNo(value.toInt() == Qt::Checked));
        else
            QTableWidgetItem::setData(role, value);
    }
};

// The first shown data column after the given one; 0 when there is none.
int nextShownColumn(const ListGrid &grid, int column)
{
    for (int next = column + 1; next <= grid.dataColumnCount(); ++next) {
        if (!grid.isDataColumnHidden(next))
            return next;
    }
    return 0;
}

} // namespace

// Draws and edits the cells by their column's kind: a check box without its text, a list to choose from. It also
// sees the keys typed into an open cell editor, so that Enter moves on from there too.
class ListGrid::CellDelegate : public QStyledItemDelegate
{
public:
    explicit CellDelegate(ListGrid &grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        const Column &column = m_grid.m_columns.at(index.column());
        if (!isDropDown(index)) {
            QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
            if (auto *line = qobject_cast<QLineEdit *>(editor); line && column.masked)
                line->setEchoMode(QLineEdit::Password);
            return editor;
        }
        auto *list = new QComboBox(parent);
        list->setEditable(column.freeText);
        list->addItems(column.items);
        return list;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (isDropDown(index)) {
            auto *list = static_cast<QComboBox *>(editor);
            const QString text = index.data().toString();
            list->setCurrentIndex(list->findText(text));
            if (list->isEditable())
                list->setEditText(text);
        } else {
            QStyledItemDelegate::setEditorData(editor, index);
        }
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (!isDropDown(index)) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        // A text that is none of the items (read from a file) stays until the user chooses one or types another.
        const auto *list = static_cast<QComboBox *>(editor);
        if (list->isEditable() || list->currentIndex() >= 0)
            model->setData(index, list->currentText());
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const Column &column = m_grid.m_columns.at(index.column());
        if (column.kind == ColumnKind::CheckBox) {
            option->features &= ~QStyleOptionViewItem::HasDisplay;
            option->text.clear();
        } else if (column.masked) {
            option->text = QString(option->text.size(), QChar(0x2022));
        }
    }

    bool eventFilter(QObject *editor, QEvent *event) override
    {
        // Moving to another cell commits the editor's text and closes it.
        if (event->type() == QEvent::KeyPress
            && Grid_Enter_Next_Cell(m_grid, static_cast<const QKeyEvent *>(event)->key()))
            return true;
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    bool isDropDown(const QModelIndex &index) const
    {
        return m_grid.m_columns.at(index.column()).kind == ColumnKind::DropDown;
    }

    ListGrid &m_grid;
};

ListGrid::ListGrid(QWidget *parent) : QTableWidget(parent)
{
    setItemDelegate(new CellDelegate(*this));
    // One selected cell, whose row the row commands act on; a click on a title selects nothing.
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Sizing a column measures every entry, not only the first thousand.
    horizontalHeader()->setResizeContentsPrecision(-1);
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { Grid_Auto_Size_Col(*this, section + 1); });

    m_corner = findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    Q_ASSERT(m_corner);
    m_corner->installEventFilter(this);
}

template<typename Change>
void ListGrid::changeCells(Change change)
{
    {
        const QSignalBlocker blocker(model());
        change();
    }
    viewport()->update();
}

void ListGrid::setGridSize(int lastRow, int dataColumnCount)
{
    setRowCount(lastRow);
    setColumnCount(dataColumnCount);
    m_columns.resize(dataColumnCount);
    changeCells([&] {
        for (int row = 1; row <= lastRow; ++row) {
            for (int column = 1; column <= dataColumnCount; ++column) {
                if (!item(row - 1, column - 1))
                    setItem(row - 1, column - 1, newCell(column));
            }
        }
    });
}

QTableWidgetItem *ListGrid::newCell(int column) const
{
    const Column &kind = m_columns.at(column - 1);
    if (kind.kind == ColumnKind::CheckBox)
        return new CheckBoxCell(kind.readOnly);
    auto *fresh = new QTableWidgetItem;
    if (kind.readOnly)
        fresh->setFlags(fresh->flags() & ~Qt::ItemIsEditable);
    return fresh;
}

void ListGrid::setColumnKind(int column, ColumnKind kind)
{
    m_columns[column - 1].kind = kind;
    changeCells([&] {
        for (int row = 1; row <= lastRow(); ++row) {
            QTableWidgetItem *fresh = newCell(column);
            fresh->setText(cellText(row, column));
            setItem(row - 1, column - 1, fresh);
        }
    });
}

void ListGrid::setCheckBoxColumn(int column)
{
    setColumnKind(column, ColumnKind::CheckBox);
}

void ListGrid::setDropDownColumn(int column, const QStringList &items, bool freeText)
{
    m_columns[column - 1].items = items;
    m_columns[column - 1].freeText = freeText;
    setColumnKind(column, ColumnKind::DropDown);
}

void ListGrid::setTextColumn(int column)
{
    setColumnKind(column, ColumnKind::Text);
}

void ListGrid::setReadOnlyColumn(int column)
{
    m_columns[column - 1].readOnly = true;
    setColumnKind(column, columnKind(column));
}

void ListGrid::setMaskedColumn(int column)
{
    m_columns[column - 1].masked = true;
    viewport()->update();
}

void ListGrid::hideDataColumn(int column)
{
    setColumnHidden(column - 1, true);
}

void ListGrid::setColumnTitle(int column, const QString &title)
{
    if (column == 0) {
        m_corner->setText(title);
        return;
    }
    titleCell(column)->setText(title);
}

void ListGrid::setColumnHint(int column, const QString &hint)
{
    titleCell(column)->setToolTip(hint);
}

QTableWidgetItem *ListGrid::titleCell(int column)
{
    if (!horizontalHeaderItem(column - 1))
        setHorizontalHeaderItem(column - 1, new QTableWidgetItem);
    return horizontalHeaderItem(column - 1);
}

QTableWidgetItem *ListGrid::cell(int row, int column) const
{
    QTableWidgetItem *found = item(row - 1, column - 1);
    Q_ASSERT_X(found, "ListGrid", "a cell outside the entries and data columns");
    return found;
}

QString ListGrid::cellText(int row, int column) const
{
    return cell(row, column)->text();
}

void ListGrid::setCellText(int row, int column, const QString &text)
{
    cell(row, column)->setText(text);
}

QStringList ListGrid::rowTexts(int row) const
{
    QStringList texts;
    texts.reserve(dataColumnCount());
    for (int column = 1; column <= dataColumnCount(); ++column)
        texts.append(cellText(row, column));
    return texts;
}

void ListGrid::setRowTexts(int row, const QStringList &texts)
{
    for (int column = 1; column <= dataColumnCount(); ++column)
        setCellText(row, column, texts.value(column - 1));
}

QList<QStringList> ListGrid::rowTexts() const
{
    QList<QStringList> rows;
    rows.reserve(lastRow());
    for (int row = 1; row <= lastRow(); ++row)
        rows.append(rowTexts(row));
    return rows;
}

void ListGrid::setRowTexts(const QList<QStringList> &rows)
{
    changeCells([&] {
        for (int row = 1; row <= lastRow(); ++row)
            setRowTexts(row, rows.value(row - 1));
    });
}

bool ListGrid::rowInUse(int row) const
{
    for (int column = 1; column <= dataColumnCount(); ++column) {
        if (columnKind(column) != ColumnKind::CheckBox && !trimText(cellText(row, column)).isEmpty())
            return true;
    }
    return false;
}

void ListGrid::setDoubleClickAction(int column)
{
    m_columns[column - 1].doubleClickAction = true;
}

bool ListGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (trigger == DoubleClicked && index.isValid() && m_columns.at(index.column()).doubleClickAction)
        return false;
    return QTableWidget::edit(index, trigger, event);
}

bool ListGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && m_cellHint) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString hint = index.isValid() ? m_cellHint(index.row() + 1, index.column() + 1) : QString();
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, viewport(), visualRect(index));
        return true;
    }
    return QTableWidget::viewportEvent(event);
}

void ListGrid::keyPressEvent(QKeyEvent *event)
{
    if (!Grid_Enter_Next_Cell(*this, event->key()))
        QTableWidget::keyPressEvent(event);
}

bool ListGrid::eventFilter(QObject *watched, QEvent *event)
{
    // The corner cell is drawn as a header section that carries the title of column 0.
    if (watched == m_corner && event->type() == QEvent::Paint) {
        QStyleOptionHeader option;
        option.initFrom(m_corner);
        option.rect = m_corner->rect();
        option.text = m_corner->text();
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::OnlyOneSection;
        QStylePainter(m_corner).drawControl(QStyle::CE_Header, option);
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

bool Grid_Enter_Next_Cell(ListGrid &grid, int key)
{
    if (!grid.followsTableOptions() || !state().Enable_Jump_Field_Tables
        || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return false;
    const int row = grid.selectedRow();
    const int column = grid.selectedColumn();
    if (row > 0 && column > 0) {
        if (const int next = nextShownColumn(grid, column))
            grid.selectCell(row, next);
        else
            grid.selectCell(row < grid.lastRow() ? row + 1 : 1, nextShownColumn(grid, 0));
    }
    return true;
}

void Grid_Auto_Size_Col(ListGrid &grid, int column)
{
    if (grid.followsTableOptions() && state().Enable_Auto_Size)
        grid.resizeColumnToContents(column - 1);
}
