/*
 * Shows the master's slave list in a grid with a fixed number of rows and takes it back as plain
 * row texts. The grid itself holds the list while the window is open: showing fills it from the
 * file, the row buttons change it in place, and rows() reads it out for both the check and the
 * write. The texts are fetched by Set_Lang before the controls exist, so build() has to put them
 * on the controls as its last step.
 */
#include "profinet/TFPROFINET_Master_Access.h"

#include <QHeaderView>
#include <QPushButton>

#include "common/AccessListWindow.h"
#include "common/GridRowCommands.h"
#include "common/ListGrid.h"
#include "common/ListGridDesign.h"
#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/ProgramState.h"
#include "common/TitlePanel.h"
#include "profinet/ProfinetMasterChecks.h"

namespace {

constexpr int ClientWidth = 1180;

// The window's texts are those of 1900 to LastText.
constexpr int FirstText = 1900;
// With the eleven widths below, the titles take 1915 to 1925 and the hints 1926 to 1936, so
// another column would need both ranges and this limit moved.
constexpr int LastText = 1936;

// Data columns 1 on; the title of column 0 is 1914. The hints follow the titles' order from 1926.
const QList<GridColumnDesign> &columns()
{
    static const QList<GridColumnDesign> columns = [] {
        const int widths[ProfinetMaster::ColumnCount] = {50, 110, 80, 80, 80, 80, 80, 200, 80, 80, 200};
        QList<GridColumnDesign> designs;
        for (int column = 0; column < ProfinetMaster::ColumnCount; ++column)
            designs.append({1915 + column, widths[column], ListGridColumn::Kind::Text, {}, false, false, 1926 + column});
        // The ProfinetMaster column names count from 1 like the grid's data columns, while this
        // list counts from 0, hence the minus one.
        designs[ProfinetMaster::Enable - 1].kind = ListGridColumn::Kind::CheckBox;
        designs[ProfinetMaster::IpAddress - 1].entry = TypedEntry::Address;
        return designs;
    }();
    return columns;
}

} // namespace

TFPROFINET_Master_Access::TFPROFINET_Master_Access(QWidget *parent)
    : TitledDialog(parent, "FPROFINET_Master_Access", AccessListWindow::frame(ClientWidth),
        {1900, 1901, 1902, 1903, -1, -1})
{
    connect(Btn_OK, &QPushButton::clicked, this, &TFPROFINET_Master_Access::Btn_OKClick);
    // The controls do not exist yet at this point, so this call only sets the frame's texts and
    // stores the block for build().
    Set_Lang();
}

void TFPROFINET_Master_Access::build()
{
    const struct {
        QPushButton *&button;
        const char *name;
        void (TFPROFINET_Master_Access::*click)();
    } buttons[] = {
        {Btn_DelRow, "Btn_DelRow", &TFPROFINET_Master_Access::Btn_DelRowClick},
        {Btn_InsRow, "Btn_InsRow", &TFPROFINET_Master_Access::Btn_InsRowClick},
        {Btn_CopyRow, "Btn_CopyRow", &TFPROFINET_Master_Access::Btn_CopyRowClick},
        {Btn_PasteRow, "Btn_PasteRow", &TFPROFINET_Master_Access::Btn_PasteRowClick},
    };
    using namespace AccessListWindow;
    int index = 0;
    for (const auto &b : buttons) {
        b.button = placeButton(this, b.name, index++);
        connect(b.button, &QPushButton::clicked, this, b.click);
    }

    ACG = placeControl<ListGrid>(this, "ACG", 0, TitlePanel::Height);
    ACG->resize(ClientWidth, GridHeight);
    designGrid(*ACG, columns(), ProfinetMasterRows);
    ACG->verticalHeader()->setFixedWidth(RowNumberWidth);
    applyTexts();
}

// The texts are read here, at creation, and applied whenever the controls exist.
void TFPROFINET_Master_Access::Set_Lang()
{
    setFrameTexts();
    m_texts = state().Lang_Strings.texts(FirstText, LastText);
    if (isBuilt())
        applyTexts();
}

void TFPROFINET_Master_Access::applyTexts()
{
    // Ids become positions in the stored block, so 1904 is entry 4; an id outside the block gives
    // an empty text.
    const auto text = [this](int id) { return m_texts.value(id - FirstText); };
    Btn_DelRow->setText(text(1904));
    Btn_InsRow->setText(text(1905));
    Btn_CopyRow->setText(text(1906));
    Btn_PasteRow->setText(text(1907));
    ACG->setColumnTitle(0, text(1914));
    for (int column = 1; column <= ProfinetMaster::ColumnCount; ++column) {
        ACG->setColumnTitle(column, text(columns()[column - 1].title));
        ACG->setColumnHint(column, text(columns()[column - 1].hint));
    }
}

void TFPROFINET_Master_Access::FormShow()
{
    const QString &path = state().File_PROFINET_Master;
    const ProfinetMasterFileRead file = readProfinetMasterAccess(path);
    ACG->setRowTexts(file.rows);
    // A row copied during an earlier showing no longer counts for Btn_PasteRowClick.
    Do_Copy = false;
    // A damaged file is told first and alone; the count of rows beyond the grid's capacity is told
    // only for a file that was not damaged.
    if (file.outcome == ProfinetMasterFileRead::Outcome::Damaged)
        showTextWith(MessageKind::Warning, 1951, {path, composedText(file.fault)});
    else if (file.dropped > 0)
        showTextWith(
            MessageKind::Warning, 1952, {path, QString::number(ProfinetMasterRows), QString::number(file.dropped)});
}

ProfinetMasterList TFPROFINET_Master_Access::rows() const
{
    return ACG->rowTexts();
}

bool TFPROFINET_Master_Access::Controllo_dati()
{
    const std::optional<ProfinetMasterFault> fault = checkProfinetMasterList(rows());
    if (!fault)
        return true;
    // The row at fault is shown before the message appears, and always with the list's key column,
    // whichever check failed.
    AccessListWindow::showRefusedEntry(*ACG, fault->row, ProfinetMasterShape.keyColumn);
    showComposedText(MessageKind::Error, fault->textId, fault->message);
    return false;
}

void TFPROFINET_Master_Access::Btn_OKClick()
{
    if (!Controllo_dati())
        return;
    const QString &path = state().File_PROFINET_Master;
    // When the write fails the window stays open with the grid untouched, so the entries are not
    // lost and OK can be tried again.
    if (!savedOrTold(writeProfinetMasterAccess(rows(), path), 1953, {path}))
        return;
    accept();
}

void TFPROFINET_Master_Access::Btn_DelRowClick()
{
    confirmDeleteSelectedRow(*ACG, 1950);
}

void TFPROFINET_Master_Access::Btn_InsRowClick()
{
    insertSelectedRow(*ACG, true);
}

void TFPROFINET_Master_Access::Btn_CopyRowClick()
{
    // The flag is set only after a successful copy and is not cleared by a failed one, so an
    // earlier copy still counts.
    if (copySelectedRow(*ACG))
        Do_Copy = true;
}

void TFPROFINET_Master_Access::Btn_PasteRowClick()
{
    pasteSelectedRow(*ACG, Do_Copy);
}
