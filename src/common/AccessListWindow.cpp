/*
 * Places the buttons and grids of the list windows and ties a grid's cells to what a check
 * reports. The column tables pass through designs() both when placeGrid builds a grid and when
 * setTitles fills in its texts, so the two calls need the same columns in the same order. After a
 * refusal, captionsOf supplies the names for the message and showRefusedEntry brings the cell into
 * view.
 */
#include "common/AccessListWindow.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/ListGrid.h"
#include "common/ListGridDesign.h"
#include "common/PlaceControl.h"

namespace AccessListWindow {

namespace {

constexpr int ButtonHeight = 28;

QList<GridColumnDesign> designs(const QList<GridColumn> &columns)
{
    QList<GridColumnDesign> designs;
    designs.reserve(columns.size());
    for (const GridColumn &column : columns) {
        GridColumnDesign design {column.title, column.width};
        // List and FreeList both become drop-downs and differ in freeText alone; a text column
        // keeps the default kind of GridColumnDesign.
        if (column.editor == Editor::CheckBox)
            design.kind = ListGridColumn::Kind::CheckBox;
        else if (column.editor != Editor::Text)
            design.kind = ListGridColumn::Kind::DropDown;
        design.items = column.items;
        design.freeText = column.editor == Editor::FreeList;
        design.hidden = column.hidden;
        design.hint = column.hint;
        design.entry = column.entry;
        design.ticked = column.ticked;
        designs.append(design);
    }
    return designs;
}

} // namespace

TitledDialog::Frame frame(int width)
{
    // For a width of 1040 the two buttons start at 1040 - 236 = 804 and 1040 - 118 = 922; the
    // second ends at 1032, which leaves a margin of 8.
    return {width, ClientHeight, QRect(width - 2 * ButtonStep, ButtonTop, ButtonWidth, ButtonHeight),
        QRect(width - ButtonStep, ButtonTop, ButtonWidth, ButtonHeight)};
}

QRect buttonPlace(int index, int buttonWidth)
{
    // With the standard width of 110, index 0 starts at 16 and index 1 at 16 + 118 = 134.
    return {16 + index * (buttonWidth + 8), ButtonTop, buttonWidth, ButtonHeight};
}

QPushButton *placeButton(QWidget *window, const char *name, int index, int buttonWidth)
{
    const QRect place = buttonPlace(index, buttonWidth);
    auto *button = placeControl<QPushButton>(window, name, place.left(), place.top());
    button->resize(place.size());
    return button;
}

QStringList numbers(int first, int last)
{
    QStringList items;
    // Both ends are included: 1 and 3 give "1", "2", "3". The list is empty when first is above
    // last.
    for (int value = first; value <= last; ++value)
        items.append(QString::number(value));
    return items;
}

ListGrid *placeGrid(QWidget *page, const char *name, const QList<GridColumn> &columns, int rowCount, int rowNumberWidth)
{
    auto *grid = namedControl<ListGrid>(page, name);
    // Giving the page as parent installs the layout on it, so the page must not have a layout yet.
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    designGrid(*grid, designs(columns), rowCount);
    grid->verticalHeader()->setFixedWidth(rowNumberWidth);
    return grid;
}

void setTitles(ListGrid &grid, int rowNumberTitle, const QList<GridColumn> &columns)
{
    applyGridTexts(grid, rowNumberTitle, designs(columns));
}

ListCaptions captionsOf(const QTabWidget &pages, int page, const ListGrid &grid)
{
    ListCaptions captions {pages.tabText(page), {}};
    // Grid columns count from 1 but header sections from 0. A hidden column still adds an empty
    // title, which keeps later titles at the index of their attribute.
    for (int column = 1; column <= grid.dataColumnCount(); ++column) {
        captions.columns.append(grid.isDataColumnHidden(column)
                ? QString()
                : grid.model()->headerData(column - 1, Qt::Horizontal).toString());
    }
    return captions;
}

void showRefusedEntry(ListGrid &grid, int row, int column)
{
    if (row < 1)
        return;
    // The walk goes on past the first tab widget, so a grid inside nested pages has the right page
    // chosen at each level.
    for (QWidget *around = grid.parentWidget(); around; around = around->parentWidget()) {
        if (auto *pages = qobject_cast<QTabWidget *>(around)) {
            for (int page = 0; page < pages->count(); ++page) {
                if (pages->widget(page)->isAncestorOf(&grid))
                    pages->setCurrentIndex(page);
            }
        }
    }
    // The cell is selected before scrolling, since scrollTo follows the grid's current index.
    grid.selectCell(row, column);
    grid.scrollTo(grid.currentIndex());
    grid.setFocus();
}

} // namespace AccessListWindow
