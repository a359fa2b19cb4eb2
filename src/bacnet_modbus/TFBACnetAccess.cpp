/*
 * Runs the window that edits the read and write lists of the BACnet master access file, one grid
 * on each of two tab pages. Each showing first resets both grids to fresh lists, then reads the
 * application's BACnet type, and only then lays the file's rows over them. From there the grids
 * hold the working data: row commands act on the page in front, and an import replaces the rows of
 * both. OK checks the grids' texts against the BACnet type, writes them to the file and closes the
 * window only if both steps succeed.
 */
#include "bacnet_modbus/TFBACnetAccess.h"

#include <algorithm>

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

#include "bacnet_modbus/BACnetMasterAccessFile.h"
#include "bacnet_modbus/BACnetMasterChecks.h"
#include "bacnet_modbus/BACnetMasterTable.h"
#include "bacnet_modbus/TFImportEDEFile.h"
#include "common/AccessListWindow.h"
#include "common/GridRowCommands.h"
#include "common/ListGrid.h"
#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/ProgramState.h"
#include "common/TitlePanel.h"
#include "platform/Platform.h"

namespace {

using namespace AccessListWindow;

// The width is settled once, when the constructor asks for the frame. Without a primary screen,
// NarrowWidth stands in for the available width, so clientWidthFor() still gets a usable number.
int clientWidth()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return TFBACnetAccess::clientWidthFor(state().Product_Type,
                                          screen ? screen->availableGeometry().width() : TFBACnetAccess::NarrowWidth);
}

// OK and Cancel stand at the right end of the button panel.
TitledDialog::Frame windowFrame()
{
    return frame(clientWidth());
}

const QStringList &destinationLengths()
{
    static const QStringList items = {"1", "2", "6", "M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8"};
    return items;
}

const QStringList &positions()
{
    static const QStringList items = numbers(0, 1439);
    return items;
}

const QStringList &startBits()
{
    static const QStringList items = numbers(0, 7);
    return items;
}

// Data columns 1 on; column 0 is the row number.
const QList<GridColumn> &readColumns()
{
    // Each entry starts with the number of its title text, followed by the width. The order is the
    // grid's column order and has to agree with the BACnetRead column numbers: setKeyTitles()
    // retitles BACnetRead::Device, the column listed here with 4309. The first entry names its
    // members because it also sets ticked, which the others leave at its default.
    static const QList<GridColumn> columns = {
        {.title = 4390, .width = 45, .editor = Editor::CheckBox, .ticked = bacnetMasterCellEnabled},
        {4309, 90},
        {4311, 125, Editor::FreeList,
         {"Accumulator", "Multi-State Input", "Multi-State Output", "Multi-State Value", "Analog Input",
          "Analog Output", "Analog Value", "Binary Input", "Binary Output", "Binary Value", "Integer Value",
          "Large Analog Value", "Positive Integer Value", "Life Safety Point", "Life Safety Zone",
          "BitString Value"}},
        {4312, 56},
        {4313, 115, Editor::FreeList,
         {"Present Value (85)", "Object Identifier (75)", "Units (117)", "Scale (187)", "PreScale (185)",
          "Polarity (84)", "Event State (36)", "Status Flags (111)", "Object Type (79)", "Number of States (74)",
          "Mode (160)"}},
        {4314, 45},
        {4362, 50, Editor::CheckBox},
        {4363, 45},
        {4364, 45, Editor::List, destinationLengths()},
        {4365, 60},
        {4315, 58},
        {4316, 50},
        {4317, 56, Editor::List, positions()},
        {4318, 56, Editor::List, startBits()},
        {4360, 38, Editor::CheckBox},
        {4380, 115, Editor::List, {"None", "Float to Int", "(Float to Int) * 10", "(Float to Int) * 100"}, true},
        {4394, 75, Editor::CheckBox, {}, true},
        {4395, 75, Editor::Text, {}, true},
        {4319, 307},
    };
    return columns;
}

const QList<GridColumn> &writeColumns()
{
    // As with the read columns, the order must agree with the BACnetWrite column numbers;
    // BACnetWrite::Device is the entry with title 4321.
    static const QList<GridColumn> columns = {
        {.title = 4391, .width = 45, .editor = Editor::CheckBox, .ticked = bacnetMasterCellEnabled},
        {4321, 90},
        {4323, 125, Editor::FreeList,
         {"Multi-State Output", "Multi-State Value", "Analog Output", "Analog Value", "Binary Output", "Binary Value",
          "Integer Value", "Large Analog Value", "Positive Integer Value", "Life Safety Point", "Life Safety Zone",
          "BitString Value"}},
        {4324, 100, Editor::List,
         {"Null", "Boolean", "Unsigned Int", "Signed Int", "Real", "Double", "Octet String", "Character String",
          "Bit String", "Enumerated", "Date", "Time", "Object ID"}},
        {4325, 56},
        {4326, 100, Editor::FreeList, {"Present Value (85)", "Mode (160)"}},
        {4327, 56},
        {4328, 45},
        {4366, 50, Editor::CheckBox},
        {4367, 45},
        {4368, 45, Editor::List, destinationLengths()},
        {4369, 60},
        {4329, 55, Editor::CheckBox},
        {4400, 50, Editor::CheckBox},
        {4330, 45, Editor::CheckBox},
        {4331, 58},
        {4332, 50},
        {4333, 56, Editor::List, positions()},
        {4334, 56, Editor::List, startBits()},
        {4361, 38, Editor::CheckBox},
        {4381, 115, Editor::List, {"None", "Int to Float", "(Int to Float) / 10", "(Int to Float) / 100"}, true},
        {4396, 75, Editor::CheckBox, {}, true},
        {4397, 75, Editor::Text, {}, true},
        {4335, 66},
    };
    return columns;
}

} // namespace

TFBACnetAccess::TFBACnetAccess(QWidget *parent, TFImportEDEFile &importDialog)
    : TitledDialog(parent, "FBACnetAccess", windowFrame(), {4300, 4301, 4302, 4303, -1, -1}),
      m_importDialog(importDialog)
{
    // Btn_OK is connected here because it comes with the frame; the window's other buttons exist
    // only after build(), which connects them itself. The import dialog is held by reference and
    // must outlive this window.
    connect(Btn_OK, &QPushButton::clicked, this, &TFBACnetAccess::Btn_OKClick);
    applyTextsOnFirstShowing();
}

// The two grids of 1024 entries are made when the window is first shown.
void TFBACnetAccess::build()
{
    Btn_DelRow = placeButton(this, "Btn_DelRow", 0);
    Btn_InsRow = placeButton(this, "Btn_InsRow", 1);
    Btn_Import_CSV = placeButton(this, "Btn_Import_CSV", 2);
    PageControl1 = placeControl<QTabWidget>(this, "PageControl1", 0, TitlePanel::Height);
    TS_BACnet_Read = namedControl<QWidget>(PageControl1, "TS_BACnet_Read");
    TS_BACnet_Write = namedControl<QWidget>(PageControl1, "TS_BACnet_Write");
    ACG1 = placeGrid(TS_BACnet_Read, "ACG1", readColumns(), BACnetListRows);
    ACG2 = placeGrid(TS_BACnet_Write, "ACG2", writeColumns(), BACnetListRows);
    // Enter and a double click on a title keep their usual meaning in these lists.
    ACG1->ignoreTableOptions();
    ACG2->ignoreTableOptions();
    PageControl1->resize(width(), GridHeight);
    // The captions stay empty until Set_Lang() fills them. The order counts: Set_Lang() and
    // Controllo_dati() address the read page as tab 0 and the write page as tab 1.
    PageControl1->addTab(TS_BACnet_Read, QString());
    PageControl1->addTab(TS_BACnet_Write, QString());
    // The hint is worked out from the row's texts at the moment it is asked for, so it follows
    // edits that are not saved yet.
    ACG1->setCellHint([this](int row, int column) { return Str_Hint_Read(ACG1->rowTexts(row), column); });

    connect(Btn_DelRow, &QPushButton::clicked, this, &TFBACnetAccess::Btn_DelRowClick);
    connect(Btn_InsRow, &QPushButton::clicked, this, &TFBACnetAccess::Btn_InsRowClick);
    connect(Btn_Import_CSV, &QPushButton::clicked, this, &TFBACnetAccess::Btn_Import_CSVClick);
}

// Takes the designed width if it fits beside the frame allowance, otherwise NarrowWidth, cut down
// further if even that is too wide. With 1366 pixels available the room is 1350: product type 17
// wants 1420 and falls back to the narrow width, while the other types keep their 1305.
int TFBACnetAccess::clientWidthFor(int productType, int availableWidth)
{
    // The window's frame takes a few pixels on either side of the client area.
    constexpr int FrameAllowance = 16;
    const int room = availableWidth - FrameAllowance;
    const int designed = productType == 17 ? 1420 : 1305;
    if (designed <= room)
        return designed;
    return std::min(NarrowWidth, room);
}

void TFBACnetAccess::Set_Lang()
{
    setFrameTexts();
    // Before build() the grids, tabs and row buttons are still null, so only the frame's texts can
    // be set.
    if (!isBuilt())
        return;
    const LangStrings &texts = state().Lang_Strings;
    Btn_DelRow->setText(texts.text(4304));
    Btn_InsRow->setText(texts.text(4305));
    Btn_Import_CSV->setText(texts.text(4359));
    PageControl1->setTabText(0, texts.text(4306));
    PageControl1->setTabText(1, texts.text(4307));
    setTitles(*ACG1, 4308, readColumns());
    setTitles(*ACG2, 4320, writeColumns());
    // Must come after setTitles(), which gives the Device columns the titles from the column
    // lists, the ones meant for type 0; another type needs its own titles put back.
    setKeyTitles();
}

void TFBACnetAccess::setKeyTitles()
{
    const LangStrings &texts = state().Lang_Strings;
    const bool ip = App_BACnet_Type == 0;
    ACG1->setColumnTitle(BACnetRead::Device, texts.text(ip ? 4309 : 4310));
    ACG2->setColumnTitle(BACnetWrite::Device, texts.text(ip ? 4321 : 4322));
}

void TFBACnetAccess::FormShow()
{
    // Fresh rows go in first because loadLists() may return without touching the grids; otherwise
    // rows from an earlier showing would remain.
    const BACnetMasterLists fresh = freshBACnetMasterLists();
    ACG1->setRowTexts(fresh.read);
    ACG2->setRowTexts(fresh.write);
    PageControl1->setCurrentWidget(TS_BACnet_Read);

    const std::optional<int> type = readAppBACnetType();
    if (!type)
        showText(MessageKind::Error, 4357);
    // An unreadable type counts as 0 once the error has been shown. It has to be set before
    // setKeyTitles(), which picks the titles by it, and the check and the import use it later.
    App_BACnet_Type = type.value_or(0);
    setKeyTitles();
    loadLists();
}

// Replaces the grids' rows only when the file was loaded. A missing file is no fault and passes
// silently; a damaged one or one without sections gives a warning, and the fresh rows stay.
void TFBACnetAccess::loadLists()
{
    const QString &path = state().File_BACnet_Master_Access;
    const BACnetMasterFileRead file = readBACnetMasterAccess(path);
    switch (file.outcome) {
    case BACnetMasterFileRead::Outcome::Missing:
        return;
    case BACnetMasterFileRead::Outcome::Damaged:
        showTextWith(MessageKind::Warning, 4404, {path, composedText(file.fault)});
        return;
    case BACnetMasterFileRead::Outcome::NoSections:
        showTextWith(MessageKind::Warning, 4405, {path});
        return;
    case BACnetMasterFileRead::Outcome::Loaded:
        break;
    }
    ACG1->setRowTexts(file.lists.read);
    ACG2->setRowTexts(file.lists.write);
    // The rows that did fit are already in the grids. Since OK writes the file from the grids,
    // saving now leaves the dropped rows out of it, which is why the user is told both counts.
    if (file.droppedRead > 0 || file.droppedWrite > 0)
        showTextWith(MessageKind::Warning, 4406,
                     {path, QString::number(BACnetListRows), QString::number(file.droppedRead),
                      QString::number(file.droppedWrite)});
}

BACnetMasterLists TFBACnetAccess::lists() const
{
    return {ACG1->rowTexts(), ACG2->rowTexts()};
}

// Checks the texts as they stand in the grids, unsaved edits included. One fault is reported at a
// time, with its row pointed out in the grid it belongs to, and false keeps Btn_OKClick() from
// writing.
bool TFBACnetAccess::Controllo_dati()
{
    const std::optional<BACnetMasterFault> fault = checkBACnetMasterLists(lists(), App_BACnet_Type,
                                                                          {captionsOf(*PageControl1, 0, *ACG1),
                                                                           captionsOf(*PageControl1, 1, *ACG2)});
    if (!fault)
        return true;
    if (fault->list == BACnetReadList)
        showRefusedEntry(*ACG1, fault->row, BACnetReadShape.keyColumn);
    else
        showRefusedEntry(*ACG2, fault->row, BACnetWriteShape.keyColumn);
    showComposedText(MessageKind::Error, fault->textId, fault->message);
    return false;
}

ListGrid *TFBACnetAccess::activeGrid() const
{
    // Whatever is in front other than the write page counts as the read page, so a grid is
    // returned in every case once build() has run.
    return PageControl1->currentWidget() == TS_BACnet_Write ? ACG2 : ACG1;
}

void TFBACnetAccess::Btn_OKClick()
{
    if (!Controllo_dati())
        return;
    const QString &path = state().File_BACnet_Master_Access;
    // If saving fails the window stays open with the edits still in the grids, so the user can try
    // again.
    if (!savedOrTold(writeBACnetMasterAccess(lists(), path), 4407, {path}))
        return;
    accept();
}

void TFBACnetAccess::Btn_DelRowClick()
{
    confirmDeleteSelectedRow(*activeGrid(), 4336);
}

void TFBACnetAccess::Btn_InsRowClick()
{
    insertSelectedRow(*activeGrid(), true);
}

void TFBACnetAccess::Btn_Import_CSVClick()
{
    // The import works on a copy of the lists. When it returns false the copy is dropped and the
    // grids keep their rows; when it succeeds both grids are refilled, and the access file changes
    // only with OK.
    BACnetMasterLists edited = lists();
    if (!m_importDialog.importInto(App_BACnet_Type, edited))
        return;
    ACG1->setRowTexts(edited.read);
    ACG2->setRowTexts(edited.write);
}
