/*
 * Lets the user edit two lists of BACnet objects on two tab pages and moves them between an XML
 * file and the grids. The controls are made once in build(), while FormShow() runs at each
 * showing: it reads the name length setting, sizes both grids from it and then loads the file, in
 * that order. OK goes through Controllo_dati(), the write and accept(), and a failure at either of
 * the first two steps keeps the window open. The row buttons act on the grid of the page in front,
 * and a double click on a unit cell borrows the shared unit picker.
 */
#include "bacnet_modbus/TFBACnetSlaveSetAccess.h"

#include <QDir>
#include <QPushButton>
#include <QTabWidget>

#include "bacnet_modbus/BACnetSlaveChecks.h"
#include "bacnet_modbus/BACnetSlaveFile.h"
#include "bacnet_modbus/TFBACnet_Eng_Unit.h"
#include "common/AccessListWindow.h"
#include "common/GridRowCommands.h"
#include "common/ListGrid.h"
#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/PlainToolTip.h"
#include "common/ProgramState.h"
#include "common/TitlePanel.h"

using namespace AccessListWindow;

namespace {

constexpr int ClientWidth = 850;
constexpr int SlaveButtonWidth = 125;
constexpr int SlaveRowNumberWidth = 40;

// Built on the first call and then shared by both grids; the choices run from 0 to
// BACnetSlaveDataBytes - 1, so the last one is the last byte of the area.
const QStringList &positions()
{
    static const QStringList items = numbers(0, BACnetSlaveDataBytes - 1);
    return items;
}

// The order here fixes the column numbers, so it must agree with BACnetSlave::DataType, Length and
// EngUnit, by which the handlers address cells. Titles run on from firstTitle, except that the
// word swap title has a number of its own and stands before the last column. For the read list
// 2616 gives 2617 to 2622, then 2661, then 2623.
QList<GridColumn> columns(const QStringList &dataTypes, int firstTitle, int swapWordTitle)
{
    return {
        {firstTitle + 1, 150, Editor::List, dataTypes},
        {firstTitle + 2, 100},
        {firstTitle + 3, 64, Editor::List, positions()},
        {firstTitle + 4, 64, Editor::List, numbers(0, 7)},
        {firstTitle + 5, 64},
        {firstTitle + 6, 40, Editor::CheckBox},
        {swapWordTitle, 75, Editor::CheckBox},
        {firstTitle + 7, 215},
    };
}

const QList<GridColumn> &readColumns()
{
    static const QList<GridColumn> design
        = columns({"Analog Input", "Analog Value", "Binary Input", "Binary Value", "Positive Integer Value",
                      "Large Analog Value", "Integer Value", "Multi State Input", "Multi State Value",
                      "Life Safety Point", "Life Safety Zone", "Access Door", "Accumulator"},
            2616, 2661);
    return design;
}

const QList<GridColumn> &writeColumns()
{
    static const QList<GridColumn> design
        = columns({"Analog Out", "Analog Value", "Binary Out", "Binary Value", "Positive Integer Value",
                      "Large Analog Value", "Integer Value", "Multi State Output", "Multi State Value", "Access Door"},
            2624, 2662);
    return design;
}

} // namespace

// The unit picker is kept as a reference, so it must outlive this window. OK can be connected here
// because the base class has already made it; the window's own controls are still null until
// build().
TFBACnetSlaveSetAccess::TFBACnetSlaveSetAccess(QWidget *parent, TFBACnet_Eng_Unit &unitPicker)
    : TitledDialog(parent, "FBACnetSlaveSetAccess",
        {ClientWidth, ClientHeight, buttonPlace(4, SlaveButtonWidth), buttonPlace(5, SlaveButtonWidth)},
        {2600, 2601, 2602, 2603, 2610, 2611}),
      m_unitPicker(unitPicker)
{
    connect(Btn_OK, &QPushButton::clicked, this, &TFBACnetSlaveSetAccess::bitbtn1Click);
    applyTextsOnFirstShowing();
}

// The two grids of 2000 entries are made when the window is first shown.
void TFBACnetSlaveSetAccess::build()
{
    // Places 0 to 3 of the button row; the constructor gives 4 and 5 to the frame's own two
    // buttons.
    Btn_DelRow = placeButton(this, "Btn_DelRow", 0, SlaveButtonWidth);
    Btn_InsRow = placeButton(this, "Btn_InsRow", 1, SlaveButtonWidth);
    Btn_CopyRow = placeButton(this, "Btn_CopyRow", 2, SlaveButtonWidth);
    Btn_PasteRow = placeButton(this, "Btn_PasteRow", 3, SlaveButtonWidth);
    PageControl1 = placeControl<QTabWidget>(this, "PageControl1", 0, TitlePanel::Height);
    PageControl1->resize(ClientWidth, GridHeight);
    TS_BACnet_in_Read = namedControl<QWidget>(PageControl1, "TS_BACnet_in_Read");
    TS_BACnet_in_Write = namedControl<QWidget>(PageControl1, "TS_BACnet_in_Write");
    ACG_BACnet_in_Read
        = placeGrid(TS_BACnet_in_Read, "ACG_BACnet_in_Read", readColumns(), BACnetSlaveRows, SlaveRowNumberWidth);
    ACG_BACnet_in_Write
        = placeGrid(TS_BACnet_in_Write, "ACG_BACnet_in_Write", writeColumns(), BACnetSlaveRows, SlaveRowNumberWidth);
    // The read page must be added first: Set_Lang() and Controllo_dati() address the pages as tab
    // 0 and tab 1.
    PageControl1->addTab(TS_BACnet_in_Read, QString());
    PageControl1->addTab(TS_BACnet_in_Write, QString());

    // The lambda captures the grid pointer by value, since the loop variable is gone by the time a
    // cell is clicked. That pointer tells pickUnit() which of the two lists to change.
    for (ListGrid *grid : {ACG_BACnet_in_Read, ACG_BACnet_in_Write}) {
        grid->setDoubleClickAction(BACnetSlave::EngUnit);
        connect(grid, &ListGrid::cellDoubleClicked, this,
            [this, grid](int row, int column) { pickUnit(*grid, row, column); });
    }
    connect(ACG_BACnet_in_Write, &ListGrid::cellChanged, this, &TFBACnetSlaveSetAccess::ACG_BACnet_in_WriteComboChange);
    connect(Btn_DelRow, &QPushButton::clicked, this, &TFBACnetSlaveSetAccess::Btn_DelRow_Click);
    connect(Btn_InsRow, &QPushButton::clicked, this, &TFBACnetSlaveSetAccess::Btn_InsRowClick);
    connect(Btn_CopyRow, &QPushButton::clicked, this, &TFBACnetSlaveSetAccess::Btn_CopyRowClick);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &TFBACnetSlaveSetAccess::Btn_PasteRowClick);
}

void TFBACnetSlaveSetAccess::Set_Lang()
{
    setFrameTexts();
    // May run before the first showing, when the buttons and grids do not exist yet, so just the
    // frame is given its texts then.
    if (!isBuilt())
        return;
    const LangStrings &texts = state().Lang_Strings;
    // Both numbers advance with the button list, so its order matters: captions 2604 to 2607 and
    // hints 2612 to 2615 for delete, insert, copy and paste.
    int caption = 2604;
    int hint = 2612;
    for (QPushButton *button : {Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow}) {
        button->setText(texts.text(caption++));
        button->setToolTip(plainToolTip(texts.text(hint++)));
    }
    PageControl1->setTabText(0, texts.text(2608));
    PageControl1->setTabText(1, texts.text(2609));
    setTitles(*ACG_BACnet_in_Read, 2616, readColumns());
    setTitles(*ACG_BACnet_in_Write, 2624, writeColumns());
}

void TFBACnetSlaveSetAccess::FormShow()
{
    PageControl1->setCurrentWidget(TS_BACnet_in_Read);
    // Must come before the row limit, which depends on it, and before loading, which takes the
    // grid's last row as the limit for the file. Controllo_dati() later checks against the same
    // value.
    Desc_Lenght = readBACnetLongNames();
    const int rows = bacnetSlaveRowLimit(Desc_Lenght);
    ACG_BACnet_in_Read->setGridSize(rows, BACnetSlave::ColumnCount);
    ACG_BACnet_in_Write->setGridSize(rows, BACnetSlave::ColumnCount);
    loadLists();
    // A row copied in an earlier showing cannot be pasted in this one.
    Do_Copy_Read = false;
    Do_Copy_Write = false;
}

void TFBACnetSlaveSetAccess::loadLists()
{
    const QString &path = state().File_BACnet_Slave;
    // Both grids were given the same size, so the read grid's last row serves as the limit for
    // both lists.
    const BACnetSlaveFileRead file = readBACnetSlave(path, ACG_BACnet_in_Read->lastRow());
    ACG_BACnet_in_Read->setRowTexts(file.lists.read);
    ACG_BACnet_in_Write->setRowTexts(file.lists.write);
    const QString shown = QDir::toNativeSeparators(path);
    // The grids are filled before any message appears. A damaged file is reported with its fault,
    // and the counts of dropped rows are then not shown; a file with too many rows names the limit
    // and the number lost from each list.
    if (file.outcome == XmlRead::Damaged)
        showTextWith(MessageKind::Warning, 2663, {shown, composedText(file.fault)});
    else if (file.droppedRead > 0 || file.droppedWrite > 0)
        showTextWith(MessageKind::Warning, 2664,
            {shown, QString::number(ACG_BACnet_in_Read->lastRow()), QString::number(file.droppedRead),
                QString::number(file.droppedWrite)});
}

BACnetSlaveLists TFBACnetSlaveSetAccess::lists() const
{
    return {ACG_BACnet_in_Read->rowTexts(), ACG_BACnet_in_Write->rowTexts()};
}

bool TFBACnetSlaveSetAccess::Controllo_dati()
{
    // The captions go in as a pair, read list first, matching the order of the pages and of
    // lists().
    const std::optional<BACnetSlaveFault> fault = checkBACnetSlaveLists(lists(), Desc_Lenght,
        {captionsOf(*PageControl1, 0, *ACG_BACnet_in_Read), captionsOf(*PageControl1, 1, *ACG_BACnet_in_Write)});
    if (!fault)
        return true;
    // The refused row is brought up, at the key column, before the error text is shown, so the
    // user sees which entry is meant.
    showRefusedEntry(fault->list == BACnetSlaveReadList ? *ACG_BACnet_in_Read : *ACG_BACnet_in_Write, fault->row,
        BACnetSlaveShape.keyColumn);
    showComposedText(MessageKind::Error, fault->textId, fault->message);
    return false;
}

bool TFBACnetSlaveSetAccess::writePageActive() const
{
    return PageControl1->currentWidget() == TS_BACnet_in_Write;
}

ListGrid *TFBACnetSlaveSetAccess::activeGrid() const
{
    return writePageActive() ? ACG_BACnet_in_Write : ACG_BACnet_in_Read;
}

void TFBACnetSlaveSetAccess::bitbtn1Click()
{
    if (!Controllo_dati())
        return;
    const QString &path = state().File_BACnet_Slave;
    // When the write fails the window stays open and the grids keep the entries, so the user can
    // try again.
    if (!savedOrTold(writeBACnetSlave(lists(), path), 2665, {QDir::toNativeSeparators(path)}))
        return;
    accept();
}

void TFBACnetSlaveSetAccess::Btn_DelRow_Click()
{
    confirmDeleteSelectedRow(*activeGrid(), 2660);
}

void TFBACnetSlaveSetAccess::Btn_InsRowClick()
{
    insertSelectedRow(*activeGrid(), false);
}

void TFBACnetSlaveSetAccess::Btn_CopyRowClick()
{
    if (!copySelectedRow(*activeGrid()))
        return;
    // Set only after a row was really copied, and exactly one of the two flags is then true. The
    // lists offer different data types, so a row is pasted only into the list it came from.
    Do_Copy_Write = writePageActive();
    Do_Copy_Read = !Do_Copy_Write;
}

void TFBACnetSlaveSetAccess::Btn_PasteRowClick()
{
    // Passes the flag of the page in front. After a copy on the read page, a paste on the write
    // page passes false.
    pasteSelectedRow(*activeGrid(), writePageActive() ? Do_Copy_Write : Do_Copy_Read);
}

// A double click on a title sizes its column in the grid itself.
void TFBACnetSlaveSetAccess::pickUnit(ListGrid &grid, int row, int column)
{
    if (column != BACnetSlave::EngUnit)
        return;
    // The picker opens with the cell's present code; the cell is written only when the picker is
    // accepted, so Cancel leaves it as it was.
    m_unitPicker.setSelectedCode(grid.cellText(row, column));
    if (m_unitPicker.showModal() == QDialog::Accepted)
        grid.setCellText(row, column, m_unitPicker.selectedCode());
}

void TFBACnetSlaveSetAccess::ACG_BACnet_in_WriteComboChange(int row, int column)
{
    if (column != BACnetSlave::DataType)
        return;
    // A data type without a default leaves the length as it is. Writing the length cell cannot
    // lead back here, because the column test above lets just the data type through.
    if (const std::optional<QString> length = defaultWriteLength(ACG_BACnet_in_Write->cellText(row, column)))
        ACG_BACnet_in_Write->setCellText(row, BACnetSlave::Length, *length);
}
