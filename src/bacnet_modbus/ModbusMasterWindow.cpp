/*
 * Runs the dialog in which the read and write lists of a Modbus master are edited, for TCP or
 * serial as its design says. The column layouts are written once by field and cut to the master's
 * columns in the constructor, while the grids wait for build. FormShow fills the grids with fresh
 * entries and then with those of the file. OK checks the lists, saves them and closes the dialog,
 * which stays open if either step fails. The row buttons act on the page in front, and copying
 * records which list the row came from.
 */
#include "bacnet_modbus/ModbusMasterWindow.h"

#include <QPushButton>
#include <QTabWidget>

#include "bacnet_modbus/ModbusListAttributes.h"
#include "bacnet_modbus/ModbusMasterAccessFile.h"
#include "common/GridRowCommands.h"
#include "common/ListGrid.h"
#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/TitlePanel.h"
#include "platform/Platform.h"

namespace {

using namespace AccessListWindow;

// Built on first use and shared by both layouts. The upper bound, 1499, is also the highest
// position the checks accept.
const QStringList &positions()
{
    static const QStringList items = numbers(0, ModbusDataAreaBytes - 1);
    return items;
}

// The first bit within the byte that Position names. A run of statuses may go on into later bytes:
// 10 points from bit 6 end (10 + 6 - 1) / 8 = 1 byte further on, which the checks count against
// the data area.
const QStringList &startBits()
{
    static const QStringList items = numbers(0, 7);
    return items;
}

// A column the window keeps for the file without showing it.
GridColumn hiddenColumn()
{
    return {0, 0, Editor::Text, {}, true};
}

// The TCP master's key cells: the slave's IP address and port.
GridColumn addressColumn()
{
    return {.title = 0, .width = 100, .entry = TypedEntry::Address};
}

GridColumn portColumn()
{
    return {.title = 0, .width = 45, .entry = TypedEntry::Port};
}

// By field, as the TCP master has them; the titles come from the window.
QList<GridColumn> readLayout()
{
    // One entry per field, in the order of ModbusRead::Field, since columnsOf looks a field up by
    // its place here. An entry left out or moved would give the later fields the wrong editor and
    // width.
    return {
        {0, 45, Editor::CheckBox},
        addressColumn(),
        portColumn(),
        {0, 50},
        {0, 115, Editor::List, {"Coil Status", "Input Status", "Holding Register", "Input Register"}},
        {0, 55},
        {0, 50},
        {0, 60},
        {0, 60},
        {0, 60, Editor::List, positions()},
        {0, 56, Editor::List, startBits()},
        {0, 40, Editor::CheckBox},
        {0, 65, Editor::CheckBox},
        // The topic list is empty and the column never shown.
        {0, 100, Editor::List, {}, true},
        {0, 180},
        hiddenColumn(), // the stored topic
        hiddenColumn(), // the conversion, kept
        hiddenColumn(),
        hiddenColumn(),
        hiddenColumn(),
    };
}

QList<GridColumn> writeLayout()
{
    // The order is that of ModbusWrite::Field. The write checks know "Coil Status" as the one
    // status type and treat other texts as registers, with a different limit on the points, so a
    // type added here has to fit those rules.
    return {
        {0, 45, Editor::CheckBox},
        addressColumn(),
        portColumn(),
        {0, 50},
        {0, 120, Editor::List, {"Coil Status", "Holding Register"}},
        {0, 55},
        {0, 50},
        {0, 60},
        {0, 65, Editor::CheckBox},
        {0, 55, Editor::CheckBox},
        {0, 60},
        {0, 60, Editor::List, positions()},
        {0, 56, Editor::List, startBits()},
        {0, 40, Editor::CheckBox},
        {0, 65, Editor::CheckBox},
        {0, 170},
        hiddenColumn(), // the topic index and the conversion, kept
        hiddenColumn(),
        hiddenColumn(),
        hiddenColumn(),
        hiddenColumn(),
    };
}

// The master's columns of the layout, with their texts.
QList<GridColumn> columnsOf(ModbusMaster master, QList<GridColumn> layout, const QList<ModbusColumnTexts> &texts)
{
    QList<GridColumn> columns;
    // The layout is indexed by field but the texts by the master's column. The serial master's
    // Slave_ID, field 4, takes layout[3] and texts[1]. A column without an entry in the texts gets
    // default ones, as value() does not fail past the end.
    for (int field = 1; field <= int(layout.size()); ++field) {
        const int column = modbusColumn(master, field);
        if (column == 0)
            continue;
        GridColumn design = layout[field - 1];
        design.title = texts.value(column - 1).title;
        design.hint = texts.value(column - 1).hint;
        // Enable is field 1 in both lists, so the read constant serves the write layout as well.
        // The tick follows the request table's own reading, so the grid shows an entry as enabled
        // just when the table would take it.
        if (field == ModbusRead::Enable)
            design.ticked = modbusEnableReading(master);
        columns.append(design);
    }
    return columns;
}

} // namespace

// The base class reads the design before it is moved, and the column lists read m_design, not the
// emptied parameter. Members are initialised in the order of their declaration, so m_design has to
// be declared ahead of both column lists.
ModbusMasterWindow::ModbusMasterWindow(QWidget *parent, ModbusMasterDesign design)
    : TitledDialog(parent, design.instanceName, frame(design.clientWidth),
        {design.firstText, design.firstText + 1, design.firstText + 2, design.firstText + 3, -1, -1}),
      m_design(std::move(design)), m_readColumns(columnsOf(m_design.master, readLayout(), m_design.readTexts)),
      m_writeColumns(columnsOf(m_design.master, writeLayout(), m_design.writeTexts))
{
    connect(Btn_OK, &QPushButton::clicked, this, &ModbusMasterWindow::Btn_OKClick);
    applyTextsOnFirstShowing();
}

// The two grids of 512 entries each are made when the window is first shown.
void ModbusMasterWindow::build()
{
    Btn_DelRow = placeButton(this, "Btn_DelRow", 0);
    Btn_InsRow = placeButton(this, "Btn_InsRow", 1);
    Btn_CopyRow = placeButton(this, "Btn_CopyRow", 2);
    Btn_PasteRow = placeButton(this, "Btn_PasteRow", 3);
    PageControl1 = placeControl<QTabWidget>(this, "PageControl1", 0, TitlePanel::Height);
    TS_Modbus_Read = namedControl<QWidget>(PageControl1, "TS_Modbus_Read");
    TS_Modbus_Write = namedControl<QWidget>(PageControl1, "TS_Modbus_Write");
    ACG_Modbus_Read = placeGrid(TS_Modbus_Read, "ACG_Modbus_Read", m_readColumns, ModbusListRows);
    ACG_Modbus_Write = placeGrid(TS_Modbus_Write, "ACG_Modbus_Write", m_writeColumns, ModbusListRows);
    if (!m_design.readListTakesEnter)
        ACG_Modbus_Read->ignoreEnterOption();
    PageControl1->resize(width(), GridHeight);
    // The order fixes the page numbers: 0 for read and 1 for write, which Set_Lang and
    // Controllo_dati use. The tabs start without a text, and Set_Lang supplies it.
    PageControl1->addTab(TS_Modbus_Read, QString());
    PageControl1->addTab(TS_Modbus_Write, QString());

    connect(Btn_DelRow, &QPushButton::clicked, this, &ModbusMasterWindow::Btn_DelRowClick);
    connect(Btn_InsRow, &QPushButton::clicked, this, &ModbusMasterWindow::Btn_InsRowClick);
    connect(Btn_CopyRow, &QPushButton::clicked, this, &ModbusMasterWindow::Btn_CopyRowClick);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &ModbusMasterWindow::Btn_PasteRowClick);
}

void ModbusMasterWindow::Set_Lang()
{
    setFrameTexts();
    // The buttons, pages and grids do not exist until build has run, so before that the frame's
    // texts are the ones that can be set.
    if (!isBuilt())
        return;
    const LangStrings &texts = state().Lang_Strings;
    // A negative text id in the design selects the fixed English caption instead of a language
    // text.
    const auto caption
        = [&texts](int textId, const char *own) { return textId >= 0 ? texts.text(textId) : QString::fromLatin1(own); };
    Btn_DelRow->setText(texts.text(m_design.firstText + 4));
    Btn_InsRow->setText(texts.text(m_design.firstText + 5));
    Btn_CopyRow->setText(caption(m_design.copyCaption, "Copy Row"));
    Btn_PasteRow->setText(caption(m_design.pasteCaption, "Paste Row"));
    PageControl1->setTabText(0, texts.text(m_design.readPage));
    PageControl1->setTabText(1, texts.text(m_design.writePage));
    setTitles(*ACG_Modbus_Read, m_design.readRowNumberTitle, m_readColumns);
    setTitles(*ACG_Modbus_Write, m_design.writeRowNumberTitle, m_writeColumns);
}

void ModbusMasterWindow::FormShow()
{
    // Both grids are reset before the file is read, because loadLists leaves them alone unless the
    // file is Loaded. Without this, entries from an earlier showing would stay in place when the
    // file is absent or refused.
    const ModbusMasterLists fresh = freshModbusMasterLists(m_design.master);
    ACG_Modbus_Read->setRowTexts(fresh.read);
    ACG_Modbus_Write->setRowTexts(fresh.write);
    PageControl1->setCurrentWidget(TS_Modbus_Read);
    loadLists();
    // No row counts as copied until Btn_CopyRowClick sets one of these marks.
    Do_Copy_In_Read = false;
    Do_Copy_In_Write = false;
}

void ModbusMasterWindow::loadLists()
{
    // The design holds a pointer to a member of the program state, so the path is looked up at the
    // time of loading.
    const QString &path = state().*m_design.file;
    const ModbusMasterFileRead file = readModbusMasterAccess(m_design.master, path, List_Publish_Topic);
    // The first of a run of text ids: damaged file, missing section, missing attribute, dropped
    // rows and, at + 4 in Btn_OKClick, a failed save. The texts must keep this order.
    const int faults = m_design.fileFaultTexts;
    switch (file.outcome) {
    // No file is no fault: the fresh entries set by FormShow stand, and no message appears.
    case ModbusMasterFileRead::Outcome::Missing:
        return;
    case ModbusMasterFileRead::Outcome::Damaged:
        showTextWith(MessageKind::Warning, faults, {path, composedText(file.fault)});
        return;
    case ModbusMasterFileRead::Outcome::NoSections:
        showTextWith(MessageKind::Warning, faults + 1, {path});
        return;
    case ModbusMasterFileRead::Outcome::MissingAttribute:
        showTextWith(MessageKind::Warning, faults + 2,
            {path, QString::number(file.faultRow), file.faultSection, file.faultAttribute});
        return;
    case ModbusMasterFileRead::Outcome::Loaded:
        break;
    }
    ACG_Modbus_Read->setRowTexts(file.lists.read);
    ACG_Modbus_Write->setRowTexts(file.lists.write);
    // The entries that fit are already in the grids. The user is told because OK writes the file
    // from the grids, so a save removes the dropped rows for good.
    if (file.droppedRead > 0 || file.droppedWrite > 0)
        showTextWith(MessageKind::Warning, faults + 3,
            {path, QString::number(ModbusListRows), QString::number(file.droppedRead),
                QString::number(file.droppedWrite)});
}

ModbusMasterLists ModbusMasterWindow::lists() const
{
    return {ACG_Modbus_Read->rowTexts(), ACG_Modbus_Write->rowTexts()};
}

bool ModbusMasterWindow::Controllo_dati()
{
    // The Topic column is 14 for the TCP master and 12 for the serial one. Whether it is hidden is
    // asked of the grid at this moment, as an empty Topic is a fault only while the column is
    // visible.
    const ModbusCheckView view {Working_Mode,
        !ACG_Modbus_Read->isDataColumnHidden(modbusColumn(m_design.master, ModbusRead::Topic)), List_Publish_Topic,
        captionsOf(*PageControl1, 0, *ACG_Modbus_Read), captionsOf(*PageControl1, 1, *ACG_Modbus_Write)};
    const std::optional<ModbusMasterFault> fault = checkModbusMasterLists(m_design.master, lists(), view);
    if (!fault)
        return true;
    // The fault gives an entry but no column, so the key column is passed on whichever cell was
    // refused. The row counts from 1.
    if (fault->list == ModbusReadList)
        showRefusedEntry(*ACG_Modbus_Read, fault->row, modbusReadShape(m_design.master).keyColumn);
    else
        showRefusedEntry(*ACG_Modbus_Write, fault->row, modbusWriteShape(m_design.master).keyColumn);
    showComposedText(MessageKind::Error, fault->textId, fault->message);
    return false;
}

bool ModbusMasterWindow::readPageActive() const
{
    // Anything other than the write page counts as the read page, so there is a grid to act on in
    // either case.
    return PageControl1->currentWidget() != TS_Modbus_Write;
}

ListGrid *ModbusMasterWindow::activeGrid() const
{
    return readPageActive() ? ACG_Modbus_Read : ACG_Modbus_Write;
}

void ModbusMasterWindow::Btn_OKClick()
{
    // The checks come before the file is touched, so lists with a fault leave the saved file as it
    // was.
    if (!Controllo_dati())
        return;
    const QString &path = state().*m_design.file;
    const SaveResult saved
        = writeModbusMasterAccess(m_design.master, lists(), path, List_Publish_Topic, state().Product_Type);
    // After a failed save the dialog stays open with the entries still in the grids, so OK can be
    // tried again.
    if (!savedOrTold(saved, m_design.fileFaultTexts + 4, {path}))
        return;
    accept();
}

void ModbusMasterWindow::Btn_DelRowClick()
{
    confirmDeleteSelectedRow(*activeGrid(), m_design.deleteQuestion);
}

void ModbusMasterWindow::Btn_InsRowClick()
{
    insertSelectedRow(*activeGrid(), true);
}

void ModbusMasterWindow::Btn_CopyRowClick()
{
    // When no row was copied, the marks keep the state of the last copy that worked.
    if (!copySelectedRow(*activeGrid()))
        return;
    // One mark is set and the other cleared, so a copied row belongs to a single list. The columns
    // differ between the lists: the TCP master's column 9 is MaxError for reading but OnChange for
    // writing.
    Do_Copy_In_Read = readPageActive();
    Do_Copy_In_Write = !readPageActive();
}

void ModbusMasterWindow::Btn_PasteRowClick()
{
    // Passes the mark of the page in front, which is false when the last copy was made on the
    // other page.
    pasteSelectedRow(*activeGrid(), readPageActive() ? Do_Copy_In_Read : Do_Copy_In_Write);
}
