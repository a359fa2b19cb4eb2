#include "common/ListGrid.h"

#include <algorithm>
#include <optional>

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "common/ColumnTitleWidth.h"
#include "common/ListEntries.h"
#include "common/PlainToolTip.h"
#include "common/ProgramState.h"
#include "common/TypedEntry.h"

namespace {

// The first shown data column after the given one; 0 when there is none.
int nextShownColumn(const ListGrid &grid, int column)
{
    for (int next = column + 1; next <= grid.dataColumnCount(); ++next) {
        if (!grid.isDataColumnHidden(next))
            return next;
    }
    return 0;
}

// The first shown data column before the given one; 0 when there is none.
int previousShownColumn(const ListGrid &grid, int column)
{
    for (int previous = column - 1; previous >= 1; --previous) {
        if (!grid.isDataColumnHidden(previous))
            return previous;
    }
    return 0;
}

// The way a key moves along the window's Tab order: Tab forward, Shift+Tab back; none for other keys.
std::optional<bool> tabDirection(const QKeyEvent &event)
{
    if (event.key() == Qt::Key_Backtab)
        return false;
    if (event.key() == Qt::Key_Tab)
        return !(event.modifiers() & Qt::ShiftModifier);
    return std::nullopt;
}

} // namespace

// Draws and edits the cells by their column's kind: a check box without its text, a list to choose from, a password
// field for a masked text. It also sees the keys typed into an open cell editor, so that Enter moves on from there
// too.
class ListGrid::CellDelegate : public QStyledItemDelegate
{
public:
    explicit CellDelegate(ListGrid &grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        const ListGridColumn design = m_grid.m_model->cellDesign(index.row(), index.column());
        if (design.kind != ColumnKind::DropDown) {
            QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
            if (auto *line = qobject_cast<QLineEdit *>(editor)) {
                if (design.masked)
                    line->setEchoMode(QLineEdit::Password);
                limitTyping(line, design.entry);
            }
            return editor;
        }
        auto *list = new QComboBox(parent);
        list->setEditable(design.freeText);
        list->addItems(design.items);
        if (design.choiceAtOnce && !design.freeText) {
            // Closed first, so that a window which reshapes the grid on the change finds no editor open.
            auto *self = const_cast<CellDelegate *>(this);
            connect(list, &QComboBox::activated, self, [self, list, cell = QPersistentModelIndex(index)] {
                const QString chosen = list->currentText();
                Q_EMIT self->closeEditor(list);
                if (cell.isValid())
                    self->m_grid.m_model->setData(cell, chosen);
            });
        }
        return list;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (isDropDown(index)) {
            auto *list = static_cast<QComboBox *>(editor);
            const QString text = index.data(Qt::EditRole).toString();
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

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int offset = centredCheckOffset(option, index);
        if (offset == 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        QStyleOptionViewItem box = cell;
        cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        QStyle *style = m_grid.style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, &m_grid);
        box.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &box, &m_grid).translated(offset, 0);
        box.state = box.state & ~QStyle::State_HasFocus;
        box.state |= box.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, &m_grid);
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // The click is looked for where the box is drawn.
        QStyleOptionViewItem shifted = option;
        shifted.rect.translate(centredCheckOffset(option, index), 0);
        return QStyledItemDelegate::editorEvent(event, model, shifted, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_grid.m_model->cellDesign(index.row(), index.column()).kind == ColumnKind::CheckBox) {
            option->features &= ~QStyleOptionViewItem::HasDisplay;
            option->text.clear();
        }
    }

    bool eventFilter(QObject *editor, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto &key = *static_cast<const QKeyEvent *>(event);
            // Moving to another cell commits the editor's text and closes it.
            if (Grid_Enter_Next_Cell(m_grid, key.key()))
                return true;
            const std::optional<bool> next = tabDirection(key);
            if (next && m_grid.tabLeavesGrid(*next, key.modifiers() & Qt::ControlModifier)) {
                m_grid.leaveGrid(*next);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    // How far a centred check box lies right of where the style puts it (at the cell's left); 0 for other cells.
    int centredCheckOffset(const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        if (!m_grid.m_model->cellDesign(index.row(), index.column()).centred)
            return 0;
        QStyleOptionViewItem box = option;
        initStyleOption(&box, index);
        const QRect left = m_grid.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &box, &m_grid);
        return option.rect.center().x() - left.center().x();
    }

    bool isDropDown(const QModelIndex &index) const
    {
        return m_grid.m_model->cellDesign(index.row(), index.column()).kind == ColumnKind::DropDown;
    }

    ListGrid &m_grid;
};

ListGrid::ListGrid(QWidget *parent) : QTableView(parent), m_model(new ListGridModel(this))
{
    setModel(m_model);
    setItemDelegate(new CellDelegate(*this));
    // One selected cell, whose row the row commands act on; a click on a title selects nothing.
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Sizing a column measures every entry, not only the first thousand.
    horizontalHeader()->setResizeContentsPrecision(-1);
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { Grid_Auto_Size_Col(*this, section + 1); });

    connect(m_model, &ListGridModel::textChanged, this,
            [this](int row, int column) { Q_EMIT cellChanged(row + 1, column + 1); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                markSelectedCell();
                Q_EMIT currentCellChanged(current.row() + 1, current.column() + 1, previous.row() + 1,
                                          previous.column() + 1);
            });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListGrid::markSelectedCell);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { Q_EMIT cellDoubleClicked(index.row() + 1, index.column() + 1); });

    m_corner = findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    Q_ASSERT(m_corner);
    m_corner->installEventFilter(this);
}

void ListGrid::setGridSize(int lastRow, int dataColumnCount)
{
    m_model->resize(lastRow, dataColumnCount);
}

template<typename Change>
void ListGrid::changeColumn(int column, Change change)
{
    ListGridColumn design = m_model->column(column - 1);
    change(design);
    m_model->setColumn(column - 1, design);
}

void ListGrid::setCheckBoxColumn(int column, CheckBoxReading ticked)
{
    changeColumn(column, [ticked](ListGridColumn &design) {
        design.kind = ColumnKind::CheckBox;
        design.ticked = ticked;
    });
}

void ListGrid::setDropDownColumn(int column, const QStringList &items, bool freeText)
{
    changeColumn(column, [&](ListGridColumn &design) {
        design.kind = ColumnKind::DropDown;
        design.items = items;
        design.freeText = freeText;
    });
}

void ListGrid::setTextColumn(int column)
{
    changeColumn(column, [](ListGridColumn &design) { design.kind = ColumnKind::Text; });
}

void ListGrid::setReadOnlyColumn(int column)
{
    changeColumn(column, [](ListGridColumn &design) { design.readOnly = true; });
}

void ListGrid::setMaskedColumn(int column)
{
    changeColumn(column, [](ListGridColumn &design) { design.masked = true; });
}

void ListGrid::setTypedColumn(int column, TypedEntry entry)
{
    changeColumn(column, [entry](ListGridColumn &design) { design.entry = entry; });
}

void ListGrid::hideDataColumn(int column)
{
    setColumnHidden(column - 1, true);
}

void ListGrid::setCellDesign(ListGridCellDesign design)
{
    if (!design) {
        m_model->setCellDesign({});
        return;
    }
    m_model->setCellDesign(
        [design = std::move(design)](int row, int column, ListGridColumn &cell) { design(row + 1, column + 1, cell); });
}

void ListGrid::setColumnTitle(int column, const QString &title)
{
    if (column == 0) {
        m_corner->setText(title);
        return;
    }
    changeColumn(column, [&](ListGridColumn &design) { design.title = title; });
    if (m_designedWidths.contains(column))
        fitColumnWidth(column);
}

void ListGrid::setDataColumnWidth(int column, int width)
{
    m_designedWidths.insert(column, width);
    fitColumnWidth(column);
}

void ListGrid::fitColumnWidth(int column)
{
    const int titleWidth = columnTitleWidth(*horizontalHeader(), m_model->column(column - 1).title);
    setColumnWidth(column - 1, std::max(m_designedWidths.value(column), titleWidth));
}

void ListGrid::setColumnHint(int column, const QString &hint)
{
    changeColumn(column, [&](ListGridColumn &design) { design.hint = hint; });
}

void ListGrid::setDoubleClickAction(int column)
{
    changeColumn(column, [](ListGridColumn &design) { design.doubleClickAction = true; });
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

void ListGrid::markSelectedCell()
{
    // Qt leaves the selected cell unmarked where a grid takes the focus without one (it stands on the first cell,
    // for the arrow keys) and where Ctrl+click unmarks it. With nothing marked the cell the grid stands on is marked,
    // so that the row the commands take is always the one shown chosen.
    const QModelIndex current = currentIndex();
    if (current.isValid() && !selectionModel()->hasSelection())
        selectionModel()->select(current, selectionCommand(current));
}

bool ListGrid::rowInUse(int row) const
{
    TickColumns ticks;
    for (int column = 1; column <= dataColumnCount(); ++column) {
        if (columnKind(column) == ColumnKind::CheckBox)
            ticks.add(column);
    }
    return entryHoldsAnything(rowTexts(row), ticks);
}

bool ListGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (trigger == DoubleClicked && index.isValid() && m_model->column(index.column()).doubleClickAction)
        return false;
    return QTableView::edit(index, trigger, event);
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
            QToolTip::showText(help->globalPos(), plainToolTip(hint), viewport(), visualRect(index));
        return true;
    }
    return QTableView::viewportEvent(event);
}

void ListGrid::keyPressEvent(QKeyEvent *event)
{
    // Tab without Ctrl comes as focusNextPrevChild.
    const std::optional<bool> next = tabDirection(*event);
    if (next && (event->modifiers() & Qt::ControlModifier))
        leaveGrid(*next);
    else if (!Grid_Enter_Next_Cell(*this, event->key()))
        QTableView::keyPressEvent(event);
}

bool ListGrid::focusNextPrevChild(bool next)
{
    if (!tabLeavesGrid(next, false))
        return QTableView::focusNextPrevChild(next);
    return leaveGrid(next);
}

bool ListGrid::tabLeavesGrid(bool next, bool withCtrl) const
{
    const int row = selectedRow();
    const int column = selectedColumn();
    if (withCtrl || row == 0 || column == 0)
        return true;
    if (next)
        return row == lastRow() && nextShownColumn(*this, column) == 0;
    return row == 1 && previousShownColumn(*this, column) == 0;
}

bool ListGrid::leaveGrid(bool next)
{
    // The focus goes on from the grid, not from an open editor, which commits its text as it loses the focus.
    if (!hasFocus())
        setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return QWidget::focusNextPrevChild(next);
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
    return QTableView::eventFilter(watched, event);
}

bool Grid_Enter_Next_Cell(ListGrid &grid, int key)
{
    if (!grid.followsEnterOption() || !state().Enable_Jump_Field_Tables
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
