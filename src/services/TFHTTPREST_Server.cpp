/*
 * Edits endpoint rows that are held nowhere but in the grid: FormShow() fills it from the file,
 * the row buttons change it in place, and Btn_OKClick() has Controllo_dati() check it, then writes
 * its rows back. With no second list to keep in step, edits reach the file through OK alone. The
 * controls come into being in build(), and Set_Lang() leaves them alone until then.
 */
#include "services/TFHTTPREST_Server.h"

#include <QDir>
#include <QHeaderView>
#include <QPushButton>

#include "common/AccessListWindow.h"
#include "common/GridRowCommands.h"
#include "common/ListGrid.h"
#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/PlainToolTip.h"
#include "common/ProgramState.h"
#include "common/Text.h"
#include "common/TitlePanel.h"
#include "services/FileReadReport.h"
#include "services/HttpServerChecks.h"
#include "services/HttpServerFile.h"

namespace {

constexpr int ClientWidth = 1150;
constexpr int ClientHeight = 480;
constexpr int ButtonPanelHeight = 40;
// The button strip begins at 480 - 40 = 440 and the buttons 6 below it, at 446; being 28 high they
// end at 474, 6 short of the window's edge.
constexpr int ButtonTop = ClientHeight - ButtonPanelHeight + 6;
constexpr int ButtonWidth = 120;
constexpr int ButtonStep = ButtonWidth + 8;
constexpr int RowNumberWidth = 40;

constexpr int DamagedFile = 2531;
constexpr int RowsLeftOut = 2532;
constexpr int SaveFailed = 2533;

// Places count from 0 and lie 128 apart: place 0 starts at 16, place 2 at 272. The frame takes 0
// and 1, build() takes 2 to 5.
QRect buttonPlace(int index)
{
    return QRect(16 + index * ButtonStep, ButtonTop, ButtonWidth, 28);
}

} // namespace

TFHTTPREST_Server::TFHTTPREST_Server(QWidget *parent)
    : TitledDialog(parent, "FHTTPREST_Server", {ClientWidth, ClientHeight, buttonPlace(0), buttonPlace(1)},
        {2500, 2501, 2502, 2503, 2508, 2509})
{
    connect(Btn_OK, &QPushButton::clicked, this, &TFHTTPREST_Server::Btn_OKClick);
    applyTextsOnFirstShowing();
}

// The grid of 512 endpoints is made when the window is first shown.
void TFHTTPREST_Server::build()
{
    Btn_DelRow = placeControl<QPushButton>(this, "Btn_DelRow", buttonPlace(2).left(), ButtonTop);
    Btn_InsRow = placeControl<QPushButton>(this, "Btn_InsRow", buttonPlace(3).left(), ButtonTop);
    Btn_CopyRow = placeControl<QPushButton>(this, "Btn_CopyRow", buttonPlace(4).left(), ButtonTop);
    Btn_PasteRow = placeControl<QPushButton>(this, "Btn_PasteRow", buttonPlace(5).left(), ButtonTop);
    for (QPushButton *button : {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow})
        button->resize(ButtonWidth, 28);

    ACG_HTTP_REST = placeControl<ListGrid>(this, "ACG_HTTP_REST", 0, TitlePanel::Height);
    ACG_HTTP_REST->resize(ClientWidth, ClientHeight - TitlePanel::Height - ButtonPanelHeight);
    // The kinds are set while the grid has no rows, so that each cell is made once, of its column's kind.
    ACG_HTTP_REST->setGridSize(0, HttpServerColumn::Count);
    ACG_HTTP_REST->setCheckBoxColumn(HttpServerColumn::Enable);
    ACG_HTTP_REST->setDropDownColumn(HttpServerColumn::Method, {QStringLiteral("GET"), QStringLiteral("POST")});
    // Grid columns count from 1, this array from 0. A column added to HttpServerColumn needs a
    // width here too, or the loop reads past the end.
    const int widths[] = {50, 300, 80, 450, 200};
    for (int column = 1; column <= HttpServerColumn::Count; ++column)
        ACG_HTTP_REST->setDataColumnWidth(column, widths[column - 1]);
    ACG_HTTP_REST->setGridSize(HttpServerRows, HttpServerColumn::Count);
    ACG_HTTP_REST->verticalHeader()->setFixedWidth(RowNumberWidth);

    connect(Btn_DelRow, &QPushButton::clicked, this, &TFHTTPREST_Server::Btn_DelRowClick);
    connect(Btn_InsRow, &QPushButton::clicked, this, &TFHTTPREST_Server::Btn_InsRowClick);
    connect(Btn_CopyRow, &QPushButton::clicked, this, &TFHTTPREST_Server::Btn_CopyRowClick);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &TFHTTPREST_Server::Btn_PasteRowClick);
}

void TFHTTPREST_Server::Set_Lang()
{
    setFrameTexts();
    // Before build() the pointers used below are still null, so just the frame's texts can be set.
    if (!isBuilt())
        return;
    const LangStrings &texts = state().Lang_Strings;
    struct ButtonTexts {
        QPushButton *button;
        int caption;
    };
    for (const ButtonTexts &each : {ButtonTexts {Btn_DelRow, 2504}, ButtonTexts {Btn_InsRow, 2505},
             ButtonTexts {Btn_CopyRow, 2506}, ButtonTexts {Btn_PasteRow, 2507}}) {
        each.button->setText(texts.text(each.caption));
        // The hints follow the captions in the same order, six numbers on.
        each.button->setToolTip(plainToolTip(texts.text(each.caption + 6)));
    }
    // Titles count from column 0 and hints from column 1, so column 3 gets title 2517 and hint
    // 2522.
    for (int column = 0; column <= HttpServerColumn::Count; ++column)
        ACG_HTTP_REST->setColumnTitle(column, texts.text(2514 + column));
    for (int column = 1; column <= HttpServerColumn::Count; ++column)
        ACG_HTTP_REST->setColumnHint(column, texts.text(2520 + column - 1));
}

void TFHTTPREST_Server::FormShow()
{
    // A row copied in an earlier showing no longer counts for Btn_PasteRowClick().
    Do_Copy = false;
    const QString &path = state().File_HTTP_REST_Server;
    const HttpServerFileRead read = Load_HTTP_REST_Server(path);
    ACG_HTTP_REST->setRowTexts(read.rows);
    ACG_HTTP_REST->selectCell(1, HttpServerColumn::Enable);
    // A damaged file leaves the grid fresh.
    reportFileRead(path, read.outcome, read.fault, read.rowsLeftOut, HttpServerRows, DamagedFile, RowsLeftOut);
}

// Checks the rows as the grid holds them now. The fault's row number goes unchanged to the grid
// and into the message, so the check must count rows from 1.
bool TFHTTPREST_Server::Controllo_dati()
{
    const std::optional<HttpServerFault> fault = checkHttpServerRows(ACG_HTTP_REST->rowTexts());
    if (!fault)
        return true;
    AccessListWindow::showRefusedEntry(*ACG_HTTP_REST, fault->row, HttpServerShape.keyColumn);
    showComposedText(MessageKind::Error, fault->textId,
        fillPlaceholders(state().Lang_Strings.text(fault->textId), {QString::number(fault->row)}));
    return false;
}

// A failed check or a failed save returns before accept(), so the window stays open with the edits
// still in the grid.
void TFHTTPREST_Server::Btn_OKClick()
{
    if (!Controllo_dati())
        return;
    const ProgramState &st = state();
    if (!savedOrTold(Save_HTTP_REST_Server(st.File_HTTP_REST_Server, ACG_HTTP_REST->rowTexts(), st.Product_Type),
            SaveFailed, {QDir::toNativeSeparators(st.File_HTTP_REST_Server)}))
        return;
    accept();
}

void TFHTTPREST_Server::Btn_DelRowClick()
{
    // A number below 1 means there is no row to delete, and no question is asked.
    const int row = rowToDelete(*ACG_HTTP_REST);
    if (row < 1)
        return;
    if (showTextWith(MessageKind::Confirmation, 2529, {QString::number(row)}, MessageButton::Yes | MessageButton::No)
        == MessageButton::Yes)
        Grid_Delete_Row(*ACG_HTTP_REST, row);
}

void TFHTTPREST_Server::Btn_InsRowClick()
{
    insertSelectedRow(*ACG_HTTP_REST, true);
}

// A copy that fails leaves Do_Copy as it was, so an earlier copy of this showing still counts.
void TFHTTPREST_Server::Btn_CopyRowClick()
{
    if (copySelectedRow(*ACG_HTTP_REST))
        Do_Copy = true;
}

void TFHTTPREST_Server::Btn_PasteRowClick()
{
    pasteSelectedRow(*ACG_HTTP_REST, Do_Copy);
}
