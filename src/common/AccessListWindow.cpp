#include "common/AccessListWindow.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ListGrid.h"
#include "common/PlaceControl.h"
#include "common/ProgramState.h"

namespace AccessListWindow {

namespace {

constexpr int ButtonHeight = 28;

} // namespace

TitledDialog::Frame frame(int width)
{
    return {width, ClientHeight, QRect(width - 2 * ButtonStep, ButtonTop, ButtonWidth, ButtonHeight),
        QRect(width - ButtonStep, ButtonTop, ButtonWidth, ButtonHeight)};
}

QRect buttonPlace(int index, int buttonWidth)
{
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
    for (int value = first; value <= last; ++value)
        items.append(QString::number(value));
    return items;
}

ListGrid *placeGrid(QWidget *page, const char *name, const QList<GridColumn> &columns, int rowCount, int rowNumberWidth)
{
    auto *grid = namedControl<ListGrid>(page, name);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);

    // The kinds are set while the grid has no rows, so that each cell is made once, of its column's kind.
    const int count = int(columns.size());
    grid->setGridSize(0, count);
    for (int column = 1; column <= count; ++column) {
        const GridColumn &design = columns[column - 1];
        switch (design.editor) {
        case Editor::Text:
            break;
        case Editor::CheckBox:
            grid->setCheckBoxColumn(column);
            break;
        case Editor::List:
        case Editor::FreeList:
            grid->setDropDownColumn(column, design.items, design.editor == Editor::FreeList);
            break;
        }
        grid->setDataColumnWidth(column, design.width);
        if (design.hidden)
            grid->hideDataColumn(column);
    }
    grid->setGridSize(rowCount, count);
    grid->verticalHeader()->setFixedWidth(rowNumberWidth);
    return grid;
}

void setTitles(ListGrid &grid, int rowNumberTitle, const QList<GridColumn> &columns)
{
    const LangStrings &texts = state().Lang_Strings;
    grid.setColumnTitle(0, texts.text(rowNumberTitle));
    for (int column = 1; column <= int(columns.size()); ++column) {
        const GridColumn &design = columns[column - 1];
        grid.setColumnTitle(column, texts.text(design.title));
        if (design.hint >= 0)
            grid.setColumnHint(column, texts.text(design.hint));
    }
}

} // namespace AccessListWindow
