/*
 * Takes objects from an EDE file into the BACnet master lists in one call of importInto(). That
 * call asks for the file, parses it into m_file, copies the caller's lists into m_lists and shows
 * the dialog. The objects in m_file are what gets merged; the grid is a view of them, so each tick
 * is carried over into its object. OK checks the device address and merges into a further copy,
 * and the caller's lists change only if the dialog was accepted and rows were written.
 */
#include "bacnet_modbus/TFImportEDEFile.h"

#include <algorithm>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "bacnet_modbus/BACnetMasterChecks.h"
#include "common/ListGrid.h"
#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/ProgramState.h"
#include "common/Text.h"
#include "common/TitlePanel.h"
#include "platform/Platform.h"

namespace {

constexpr int ClientWidth = 880;
constexpr int ClientHeight = 337;
constexpr int PanelHeight = 36;
constexpr int GridTop = TitlePanel::Height + PanelHeight + 4;
constexpr int ButtonTop = ClientHeight - 34;  // the row of OK and Cancel

// The grid's columns.
enum Column {
    // Data columns count from 1, as column 0 carries the row numbers' title. The last column's
    // number is therefore also the count, 10.
    ColImport = 1,
    ColRead,
    ColWrite,
    ColName,
    ColObjectType,
    ColInstance,
    ColDescription,
    ColCommandable,
    ColReadSwap,
    ColWriteSwap,
    ColumnCount = ColWriteSwap
};

// One width for each data column, found at column - 1: ColImport takes the first, 45, and
// ColWriteSwap the tenth, 65.
constexpr int ColumnWidths[ColumnCount] = {45, 40, 40, 160, 75, 65, 215, 80, 65, 65};


// The texts must stand in the order of the Column values, since a row is handed to the grid as a
// whole.
QStringList gridRowOf(const TBACnet_Var &obj)
{
    return {yesNo(obj.import),
            yesNo(obj.read),
            yesNo(obj.write),
            obj.object_name,
            QString::number(obj.object_type),
            QString::number(obj.object_instance),
            obj.description,
            yesNo(obj.commandable),
            yesNo(obj.Swap_Read),
            yesNo(obj.Swap_Write)};
}

// Product types 2 and 4 map the data area onto Modbus registers, which must not be split.
bool offersRegisterIntegrity()
{
    const int type = state().Product_Type;
    return type == 2 || type == 4;
}

} // namespace

TFImportEDEFile::TFImportEDEFile(QWidget *parent)
    : TitledDialog(parent, "FImportEDEFile",
                   Frame::withButtonRow(ClientWidth, ClientHeight),
                   {4500, 4501, 4502, 4503, -1, -1})
{
    connect(Btn_OK, &QPushButton::clicked, this, &TFImportEDEFile::Btn_OKClick);
    applyTextsOnFirstShowing();
}

void TFImportEDEFile::build()
{
    P_ID_IP = placeControl<QFrame>(this, "P_ID_IP", 0, TitlePanel::Height);
    LID_IP = placeControl<QLabel>(P_ID_IP, "LID_IP", 16, 10);
    E_ID_IP = placeControl<QLineEdit>(P_ID_IP, "E_ID_IP", 280, 6);
    CB_Modbus_Reg_Integrity = placeControl<QCheckBox>(P_ID_IP, "CB_Modbus_Reg_Integrity", 460, 8);
    ACG = placeControl<ListGrid>(this, "ACG", 8, GridTop);
    Btn_Select_All = placeControl<QPushButton>(this, "Btn_Select_All", 176, ButtonTop);
    Btn_Unselect_All = placeControl<QPushButton>(this, "Btn_Unselect_All", 336, ButtonTop);
    P_ID_IP->resize(ClientWidth, PanelHeight);
    E_ID_IP->resize(150, 24);
    CB_Modbus_Reg_Integrity->setVisible(offersRegisterIntegrity());
    Btn_Select_All->resize(145, 28);
    Btn_Unselect_All->resize(145, 28);

    ACG->resize(ClientWidth - 16, ButtonTop - GridTop - 8);
    ACG->setGridSize(1, ColumnCount);
    for (const int column : {ColImport, ColRead, ColWrite, ColCommandable, ColReadSwap, ColWriteSwap})
        ACG->setCheckBoxColumn(column);
    // ColCommandable is in both loops: it is drawn as a check box, but its value comes from the
    // file and the user cannot change it.
    for (const int column : {ColName, ColObjectType, ColInstance, ColDescription, ColCommandable})
        ACG->setReadOnlyColumn(column);
    ACG->verticalHeader()->setFixedWidth(32);
    for (int column = 1; column <= ColumnCount; ++column)
        ACG->setDataColumnWidth(column, ColumnWidths[column - 1]);

    connect(ACG, &ListGrid::cellChanged, this, &TFImportEDEFile::ACGCheckBoxClick);
    // Header sections count from 0 and the grid's columns from 1, so section 8 is ColReadSwap, 9.
    connect(ACG->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { ACGDblClickCell(section + 1); });
    connect(Btn_Select_All, &QPushButton::clicked, this, [this] { selectAll(true); });
    connect(Btn_Unselect_All, &QPushButton::clicked, this, [this] { selectAll(false); });
}

void TFImportEDEFile::Set_Lang()
{
    setFrameTexts();
    if (!isBuilt())
        return;
    const LangStrings &texts = state().Lang_Strings;
    // Columns 0 to 8 take texts 4504 to 4512. The two swap columns have fixed titles, because 4513
    // and 4514 already belong to the error message for the write column.
    for (int column = 0; column <= ColCommandable; ++column)
        ACG->setColumnTitle(column, texts.text(4504 + column));
    ACG->setColumnTitle(ColReadSwap, QStringLiteral("Read Swap"));
    ACG->setColumnTitle(ColWriteSwap, QStringLiteral("Write Swap"));
    LID_IP->setText(texts.text(4515));
    LID_IP->adjustSize();
    CB_Modbus_Reg_Integrity->setText(texts.text(4520));
    CB_Modbus_Reg_Integrity->adjustSize();
    Btn_Select_All->setText(texts.text(4518));
    Btn_Unselect_All->setText(texts.text(4519));
}

bool TFImportEDEFile::importInto(int appBACnetType, BACnetMasterLists &lists)
{
    // Kept for Btn_OKClick(), which checks the address by this type.
    App_BACnet_Type = appBACnetType;
    const QString path = platform().getOpenFileName(
        {QString(), state().Last_EDE_Dir, QString(), QStringLiteral("BACnet EDE File (*.csv)")});
    if (path.isEmpty())
        return false;
    // Remembered as soon as a file is picked, so the next import starts in this folder even if the
    // present one comes to nothing.
    state().Last_EDE_Dir = QFileInfo(path).absolutePath() + u'/';
    QFile file(path);
    if (!file.exists())
        return false;
    // A file that cannot be opened gives an empty EdeFile and so ends in the same warning as one
    // without objects.
    m_file = file.open(QIODevice::ReadOnly) ? Load_EDE_File(file.readAll()) : EdeFile();
    // A file without objects (no header line, too short, or only types the lists cannot poll) is reported at
    // once rather than shown as an empty choice.
    if (m_file.objects.isEmpty()) {
        showTextWith(MessageKind::Warning, 4521, {QDir::toNativeSeparators(path)});
        return false;
    }
    // The dialog works on a copy, so the caller's lists stay untouched on Cancel. m_merged is
    // cleared because the dialog is used again and may still hold true from the last import.
    m_lists = lists;
    m_merged = false;
    // Both are needed: OK with nothing to import closes the dialog without writing a row, and that
    // must not count as a change.
    const bool accepted = showModal() == QDialog::Accepted && m_merged;
    if (accepted)
        lists = std::move(m_lists);
    m_lists = {};
    return accepted;
}

void TFImportEDEFile::FormShow()
{
    E_ID_IP->setFocus();
    Show_Data_in_Grid();
}

void TFImportEDEFile::Show_Data_in_Grid()
{
    QList<QStringList> rows;
    rows.reserve(m_file.objects.size());
    for (const TBACnet_Var &obj : std::as_const(m_file.objects))
        rows.append(gridRowOf(obj));
    // The grid keeps at least one row even without objects, which is why ACGCheckBoxClick() tests
    // the row against the object count.
    ACG->setGridSize(std::max(1, int(rows.size())), ColumnCount);
    ACG->setRowTexts(rows);
}

void TFImportEDEFile::ACGCheckBoxClick(int row, int column)
{
    if (row > m_file.objects.size())
        return;
    // Grid rows count from 1 and objects from 0.
    TBACnet_Var &obj = m_file.objects[row - 1];
    const bool ticked = ACG->cellText(row, column) == u"Y";
    switch (column) {
    case ColImport:
        obj.import = ticked;
        break;
    case ColRead:
        obj.read = ticked;
        break;
    case ColWrite:
        // Only a commandable object may be written to. The tick is refused with a message made of
        // text 4513, the row number and text 4514; the cell goes back to N, and the return leaves
        // obj.write alone.
        if (ticked && !obj.commandable) {
            showComposedText(MessageKind::Error, 4513,
                             state().Lang_Strings.text(4513) + QString::number(row) + state().Lang_Strings.text(4514));
            ACG->setCellText(row, ColWrite, QStringLiteral("N"));
            return;
        }
        obj.write = ticked;
        break;
    case ColReadSwap:
        obj.Swap_Read = ticked;
        break;
    case ColWriteSwap:
        obj.Swap_Write = ticked;
        break;
    default:
        break;
    }
}

void TFImportEDEFile::ACGDblClickCell(int column)
{
    if (column != ColReadSwap && column != ColWriteSwap)
        return;
    // Row 1 tells which way all rows go.
    const bool swap = ACG->cellText(1, column) != u"Y";
    // The objects are changed first and the whole grid is then filled from them, so the two agree.
    for (TBACnet_Var &obj : m_file.objects)
        (column == ColReadSwap ? obj.Swap_Read : obj.Swap_Write) = swap;
    Show_Data_in_Grid();
}

void TFImportEDEFile::selectAll(bool import)
{
    // Sets the objects as well as the cells, since the merge reads the objects. Just the import
    // column is rewritten; the other choices stay as the user made them.
    for (TBACnet_Var &obj : m_file.objects)
        obj.import = import;
    for (int row = 1; row <= ACG->lastRow(); ++row)
        ACG->setCellText(row, ColImport, yesNo(import));
}

void TFImportEDEFile::Btn_OKClick()
{
    // The dialog stays open on a refused address, with a text for BACnet/IP (4516) or for MS/TP
    // (4517).
    if (!isValidBACnetDevice(E_ID_IP->text(), App_BACnet_Type)) {
        showText(MessageKind::Error, App_BACnet_Type == 0 ? 4516 : 4517);
        return;
    }
    // A list with too few free rows keeps the dialog open, so that the user may import fewer objects.
    BACnetMasterLists merged = m_lists;
    // The product type is asked again here, so a tick in the hidden check box has no effect on
    // products that do not offer it.
    const EdeMergeOptions options{E_ID_IP->text(), m_file.Korvante,
                                  offersRegisterIntegrity() && CB_Modbus_Reg_Integrity->isChecked()};
    const EdeMergeResult result = mergeEdeObjects(m_file.objects, options, merged);
    // Returning here drops the local copy with anything already merged into it, so the next try
    // starts from the unchanged m_lists. The message names the list and the object at which the
    // rows ran out.
    if (result.shortage) {
        const int list = result.shortage->list == EdeList::Read ? 4306 : 4307;
        showTextWith(MessageKind::Error, 4522,
                     {state().Lang_Strings.text(list), QString::number(result.shortage->object)});
        return;
    }
    m_lists = std::move(merged);
    // Tells importInto() whether the lists really changed, as OK also closes the dialog when no
    // row was written.
    m_merged = result.rowsWritten > 0;
    accept();
}
