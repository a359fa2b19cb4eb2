/*
 * Edits one device's slots in an upper grid and the parameters of the selected subslot in a lower
 * one. The caller sets Device, calls Prepare_Temp_Data and then shows the window; from there on
 * both grids work on SlotList. An edited cell is traced back to its subslot through the slot and
 * subslot texts of its row, and the change is written into SlotList at once. Choosing a module or
 * submodule rebuilds the upper grid, and the lower grid is refilled after it. The cell design
 * callbacks read m_slotRows and m_paramRows, which therefore have to match what the grids show.
 */
#include "profinet/TFPROFINET_Modules_Def.h"

#include <algorithm>

#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>

#include "common/ListGrid.h"
#include "common/ListGridDesign.h"
#include "common/PlaceControl.h"
#include "common/ProgramState.h"

namespace {

constexpr int ClientWidth = 1150;
constexpr int ClientHeight = 589;
constexpr int FirstText = 2100;
constexpr int LastText = 2125;

using Kind = ListGridColumn::Kind;

// The slot grid's columns, SlotGrid's order; the I/O areas are kept but not shown.
const QList<GridColumnDesign> SlotColumns = {
    {2106, 50},
    {2107, 60},
    {2108, 150},
    {2109, 200},
    {2110, 200},
    {2111, 70},
    {2112, 70, Kind::Text, {}, false, true},
    {2113, 70, Kind::Text, {}, false, true},
    {2114, 70, Kind::Text, {}, false, true},
    {2115, 100, Kind::Text, {}, false, true},
    {2124, 90, Kind::CheckBox},
    {2125, 90, Kind::CheckBox},
    {2122, 50},
    {2123, 50},
    {2116, 100},
};
// Each entry gives the title's text id and the width, in the order of ParamGrid's columns.
const QList<GridColumnDesign> ParamColumns = {{2117, 250}, {2118, 250}, {2119, 150}, {2120, 150}, {2121, 250}};

// Takes a SlotGrid column, counted from 0, not the grid's own column number, which starts at 1.
QColor slotColumnColour(int column)
{
    switch (column) {
    case SlotGrid::Slot:
    case SlotGrid::Subslot:
        return {255, 216, 176};
    case SlotGrid::Module:
    case SlotGrid::ModuleDesc:
    case SlotGrid::Submodule:
    case SlotGrid::SubmoduleDesc:
        return {224, 250, 254};
    case SlotGrid::Input:
    case SlotGrid::Output:
        return {202, 255, 202};
    case SlotGrid::Mnemonic:
        return Qt::white;
    default: // the I/O areas and the flags
        return {252, 215, 244};
    }
}

ListGrid *modulesGrid(QWidget *parent, const char *name, const QList<GridColumnDesign> &columns)
{
    auto *grid = namedControl<ListGrid>(parent, name);
    grid->ignoreTableOptions();
    designGrid(*grid, columns, 0);
    grid->verticalHeader()->hide();
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    return grid;
}

} // namespace

TFPROFINET_Modules_Def::TFPROFINET_Modules_Def(QWidget *parent)
    : TitledDialog(parent, "FPROFINET_Modules_Def", Frame::withButtonRow(ClientWidth, ClientHeight),
        {2100, 2101, 2102, 2104, 2103, 2105})
{
    setResizable(QSize(ClientWidth, ClientHeight), Qt::Horizontal | Qt::Vertical);
    // OK can close straight away because each edit has already been written into SlotList; the
    // caller reads the result from there.
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    Set_Lang();
}

void TFPROFINET_Modules_Def::build()
{
    auto *splitter = namedControl<QSplitter>(this, "Splitter");
    splitter->setOrientation(Qt::Vertical);
    stretchWithWindow(splitter, roomAboveButtons(8));
    ASG_SlotModule = modulesGrid(splitter, "ASG_SlotModule", SlotColumns);
    ASG_ModProp = modulesGrid(splitter, "ASG_ModProp", ParamColumns);
    // The slots take the larger part.
    splitter->setSizes({splitter->height() * 3 / 5, splitter->height() * 2 / 5});
    // Gives the parameter grid its single empty row before the design callbacks and change
    // handlers are attached.
    Show_Submodule_Parameters(nullptr);

    ASG_SlotModule->setCellDesign(
        [this](int row, int column, ListGridColumn &design) { ASG_SlotModuleGetEditorType(row, column, design); });
    ASG_ModProp->setCellDesign(
        [this](int row, int column, ListGridColumn &design) { ASG_ModPropGetEditorType(row, column, design); });
    // A new module or submodule changes which rows and choices exist and needs a full rebuild,
    // while another cell changes one value of its subslot. Grid columns count from 1 and
    // SlotGrid's from 0, hence the minus one.
    connect(ASG_SlotModule, &ListGrid::cellChanged, this, [this](int row, int column) {
        if (column - 1 == SlotGrid::Module || column - 1 == SlotGrid::Submodule)
            ASG_SlotModuleComboChange(row, column);
        else
            ASG_SlotModuleEditCellDone(row, column);
    });
    // Moving sideways within a row keeps the same subslot, so the parameters are refilled only
    // when the row changes.
    connect(ASG_SlotModule, &ListGrid::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (row != previousRow)
            showCurrentParameters();
    });
    connect(ASG_ModProp, &ListGrid::cellChanged, this, &TFPROFINET_Modules_Def::ASG_ModPropEditCellDone);
    applyTexts();
}

void TFPROFINET_Modules_Def::Set_Lang()
{
    setFrameTexts();
    m_texts = state().Lang_Strings.texts(FirstText, LastText);
    if (isBuilt())
        applyTexts();
}

void TFPROFINET_Modules_Def::applyTexts()
{
    const struct {
        ListGrid *grid;
        const QList<GridColumnDesign> &columns;
    } grids[] = {{ASG_SlotModule, SlotColumns}, {ASG_ModProp, ParamColumns}};
    for (const auto &g : grids) {
        // Title ids are turned into positions in the stored block, for example 2106 into entry 6.
        for (int column = 1; column <= int(g.columns.size()); ++column)
            g.grid->setColumnTitle(column, m_texts.value(g.columns[column - 1].title - FirstText));
    }
}

void TFPROFINET_Modules_Def::Prepare_Temp_Data()
{
    // Has to run before each showing, since FormShow reads SlotList and never Device. Without a
    // device the list is emptied, so nothing of the one edited before remains.
    SlotList = Device ? Device->SlotList : std::vector<TPROFINET_Slot> {};
}

void TFPROFINET_Modules_Def::FormShow()
{
    Compile_Def_Val_Table();
    if (ASG_SlotModule->lastRow() > 0)
        ASG_SlotModule->selectCell(1, 1);
    // Called directly because selecting the first cell sends no row change when that row was
    // already current, and an empty list selects nothing at all.
    showCurrentParameters();
}

void TFPROFINET_Modules_Def::Compile_Def_Val_Table()
{
    // The rows are made anew: the parameters are shown again once the grid holds them.
    const QSignalBlocker quiet(ASG_SlotModule);
    // The row data is replaced before the grid is resized and filled, because the cell design
    // looks up editability and choices in it by row number.
    m_slotRows = slotGridRows(SlotList);
    QList<QStringList> texts;
    texts.reserve(qsizetype(m_slotRows.size()));
    for (const SlotGridRow &row : m_slotRows)
        texts.append(row.texts);
    ASG_SlotModule->setGridSize(int(m_slotRows.size()), SlotGrid::ColumnCount);
    ASG_SlotModule->setRowTexts(texts);
}

// Finds the slot and subslot behind a grid row, counted from 1, by the numbers shown in its cells.
// A row outside the grid gives an empty target. The window keeps no such pointer between calls but
// looks it up again, as a change of module can replace what it pointed to.
SlotGridTarget TFPROFINET_Modules_Def::rowTarget(int row)
{
    if (row < 1 || row > ASG_SlotModule->lastRow())
        return {};
    return slotGridTarget(SlotList, ASG_SlotModule->cellText(row, SlotGrid::Slot + 1),
        ASG_SlotModule->cellText(row, SlotGrid::Subslot + 1));
}

void TFPROFINET_Modules_Def::showCurrentParameters()
{
    Show_Submodule_Parameters(rowTarget(ASG_SlotModule->selectedRow()).subslot);
}

void TFPROFINET_Modules_Def::Show_Submodule_Parameters(TPROFINET_Subslot *subslot)
{
    m_paramRows = subslot ? paramGridRows(subslot->ParametersList) : std::vector<ParamGridRow> {};
    QList<QStringList> texts;
    for (const ParamGridRow &row : m_paramRows)
        texts.append(row.texts);
    // Without parameters one empty row stays.
    ASG_ModProp->clearSpans();
    ASG_ModProp->setGridSize(std::max(1, int(m_paramRows.size())), ParamGrid::ColumnCount);
    ASG_ModProp->setRowTexts(texts);
    // Spans are set with the table's own positions from 0, whereas the cell texts and designs
    // count from 1: the group at index 2 is grid row 3.
    for (std::size_t i = 0; i < m_paramRows.size(); ++i) {
        if (m_paramRows[i].isGroup)
            ASG_ModProp->setSpan(int(i), 0, 1, ParamGrid::ColumnCount);
    }
}

void TFPROFINET_Modules_Def::ASG_SlotModuleGetEditorType(int row, int column, ListGridColumn &design) const
{
    const int at = column - 1;
    design.background = slotColumnColour(at);
    design.centred = at == SlotGrid::MapOnlyData || at == SlotGrid::DifferentWord;
    // A cell without row data behind it is locked, which also keeps the index below within
    // m_slotRows.
    if (row < 1 || std::size_t(row) > m_slotRows.size()) {
        design.readOnly = true;
        return;
    }
    const SlotGridRow &shown = m_slotRows[std::size_t(row - 1)];
    design.readOnly = !shown.editable.test(std::size_t(at));
    if (at == SlotGrid::Module || at == SlotGrid::Submodule) {
        design.kind = Kind::DropDown;
        // The choices come from the row itself, so two rows can offer different modules or
        // submodules.
        design.items = at == SlotGrid::Module ? shown.modules : shown.submodules;
        design.choiceAtOnce = true;
    }
}

void TFPROFINET_Modules_Def::ASG_SlotModuleComboChange(int row, int column)
{
    // Target and chosen text are both read before the rebuild below, which replaces the cells they
    // come from.
    const SlotGridTarget target = rowTarget(row);
    const QString chosen = ASG_SlotModule->cellText(row, column);
    if (column - 1 == SlotGrid::Module && target.slot)
        chooseModule(*target.slot, chosen);
    else if (column - 1 == SlotGrid::Submodule && target.subslot)
        chooseSubmodule(*target.subslot, chosen);
    else
        return;
    Compile_Def_Val_Table();
    if (ASG_SlotModule->lastRow() > 0)
        ASG_SlotModule->selectCell(std::min(row, ASG_SlotModule->lastRow()), column);
    showCurrentParameters();
}

void TFPROFINET_Modules_Def::ASG_SlotModuleEditCellDone(int row, int column)
{
    TPROFINET_Subslot *subslot = rowTarget(row).subslot;
    if (!subslot)
        return;
    // A number that is not one is kept as 0, and the cell shows what was kept.
    ASG_SlotModule->setCellText(
        row, column, editSubslotCell(*subslot, column - 1, ASG_SlotModule->cellText(row, column)));
}

void TFPROFINET_Modules_Def::ASG_ModPropGetEditorType(int row, int column, ListGridColumn &design) const
{
    const int at = column - 1;
    // Locked unless shown otherwise below, which covers the empty row that stands when there are
    // no parameters.
    design.readOnly = true;
    if (row < 1 || std::size_t(row) > m_paramRows.size())
        return;
    const ParamGridRow &shown = m_paramRows[std::size_t(row - 1)];
    design.background = shown.isGroup ? QColor(Qt::yellow) : QColor(Qt::white);
    if (shown.isGroup)
        return;
    design.readOnly = at != ParamGrid::Value && at != ParamGrid::Mnemonic;
    // Only a parameter with named values gets a list; the value of another one is typed.
    if (at == ParamGrid::Value && !shown.values.isEmpty()) {
        design.kind = Kind::DropDown;
        design.items = shown.values;
        design.choiceAtOnce = true;
    }
}

void TFPROFINET_Modules_Def::ASG_ModPropEditCellDone(int row, int column)
{
    // The parameter grid does not know its owner, so the subslot is taken from the slot grid's
    // selected row. When that row has no subslot, or paramAt finds no parameter, the edit changes
    // nothing.
    TPROFINET_Subslot *subslot = rowTarget(ASG_SlotModule->selectedRow()).subslot;
    if (!subslot)
        return;
    if (TParam *param = paramAt(subslot->ParametersList, row))
        editParam(*param, column - 1, ASG_ModProp->cellText(row, column));
}
