/*
 * Edits a list of key and value entries in a grid, either the headers or the parameters of a
 * request rule. The caller sets HeaderForm, erases the table, fills it with setEntries, shows the
 * dialog and, after OK, reads the result from entries. HeaderForm decides the captions and whether
 * the key column offers known header names. The grid is made on first use, so the methods that
 * fill it call ensureBuilt before touching it.
 */
#include "services/TFHTTPREST_Client_Header_Params.h"

#include <algorithm>

#include <QHeaderView>
#include <QPushButton>

#include "common/AccessListWindow.h"
#include "common/ListEntries.h"
#include "common/ListGrid.h"
#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/ProgramState.h"
#include "common/Text.h"
#include "common/TitlePanel.h"

namespace {

constexpr int ClientWidth = 830;
constexpr int ClientHeight = 337;
constexpr int ButtonPanelHeight = 40;

// The data columns; the row number stands in column 0.
constexpr int EnableColumn = 1;
constexpr int KeyColumn = 2;
constexpr int ValueColumn = 3;
constexpr int MnemonicColumn = 4;

// The enable column is named apart from the key because Erase_Table leaves a "Y" in rows that are
// otherwise blank.
constexpr ListShape EntryShape {KeyColumn, {EnableColumn}};

} // namespace

TFHTTPREST_Client_Header_Params::TFHTTPREST_Client_Header_Params(QWidget *parent)
    // Set_Lang leaves the parameter texts in place; each showing sets those of its mode.
    : TitledDialog(parent, "FHTTPREST_Client_Header_Params", Frame::withButtonRow(ClientWidth, ClientHeight),
        {3001, 3003, 3004, 3005, 3006, 3007})
{
    connect(Btn_OK, &QPushButton::clicked, this, &TFHTTPREST_Client_Header_Params::Btn_OKClick);
    applyTextsOnFirstShowing();
}

// The table of 512 entries is made when the window is first shown or filled.
void TFHTTPREST_Client_Header_Params::build()
{
    ACG = placeControl<ListGrid>(this, "ACG", 0, TitlePanel::Height);
    ACG->resize(ClientWidth, ClientHeight - TitlePanel::Height - ButtonPanelHeight);
    ACG->setGridSize(MaxRules, MnemonicColumn);
    ACG->setCheckBoxColumn(EnableColumn);
    // The row numbers and the four columns take 40 + 45 + 250 + 250 + 197 = 782 of the 830 pixels,
    // which leaves 48 spare.
    ACG->verticalHeader()->setFixedWidth(40);
    ACG->setDataColumnWidth(EnableColumn, 45);
    ACG->setDataColumnWidth(KeyColumn, 250);
    ACG->setDataColumnWidth(ValueColumn, 250);
    ACG->setDataColumnWidth(MnemonicColumn, 197);
    // Erase_Table calls ensureBuilt itself, so the window must already count as built at this
    // point or the two would call each other without end.
    Erase_Table();
}

void TFHTTPREST_Client_Header_Params::Set_Lang()
{
    setFrameTexts();
    if (!isBuilt())
        return;
    const LangStrings &texts = state().Lang_Strings;
    // Column 0 takes text 3008 and the mnemonic, column 4, takes 3012.
    for (int column = 0; column <= MnemonicColumn; ++column)
        ACG->setColumnTitle(column, texts.text(3008 + column));
}

void TFHTTPREST_Client_Header_Params::Erase_Table()
{
    ensureBuilt();
    // Each row gets a list with a single cell, the enable column; no key, value or mnemonic is
    // supplied.
    ACG->setRowTexts(QList<QStringList>(ACG->lastRow(), {QStringLiteral("Y")}));
}

void TFHTTPREST_Client_Header_Params::setEntries(const QList<THeaderParam> &entries)
{
    ensureBuilt();
    // The entries after the list keep what Erase_Table gave them, so a row the user starts is enabled.
    const int count = std::min(int(entries.size()), ACG->lastRow());
    // With 600 entries and 512 rows, 512 are shown and 88 are counted here. FormShow reads the
    // count, so the entries must be set before the showing.
    m_entriesLeftOut = int(entries.size()) - count;
    for (int row = 1; row <= count; ++row) {
        const THeaderParam &entry = entries.at(row - 1);
        ACG->setRowTexts(row, {yesNo(entry.FEnable), entry.FKey, entry.FValue,
                               entry.FMnemonic});
    }
}

QList<THeaderParam> TFHTTPREST_Client_Header_Params::entries() const
{
    QList<THeaderParam> list;
    for (const QStringList &row : savedEntries(ACG->rowTexts(), KeyColumn)) {
        // value() gives an empty text for a cell the row does not have, so short rows need no
        // special case.
        const auto cell = [&row](int column) { return row.value(column - 1); };
        // The enable text is trimmed and put in capitals before comparing, so " y " counts as
        // enabled, just as in Check_Data.
        list.append({trimText(cell(EnableColumn)).toUpper() == u"Y", cell(KeyColumn), cell(ValueColumn),
                     cell(MnemonicColumn)});
    }
    return list;
}

bool TFHTTPREST_Client_Header_Params::Check_Data()
{
    const QList<QStringList> rows = ACG->rowTexts();
    for (int row = 1; row <= rows.size(); ++row) {
        const QStringList &cells = rows[row - 1];
        const EntryKey key = entryKey(cells, EntryShape);
        int textId = 0;
        // A missing key is refused whether or not the row is enabled; an empty value is refused
        // only where isChecked holds for the row.
        if (key == EntryKey::Missing)
            textId = 3099;
        else if (isChecked(key, trimText(cells.value(EnableColumn - 1)).toUpper() == u"Y")
                 && trimText(cells.value(ValueColumn - 1)).isEmpty())
            textId = 3021;
        if (textId) {
            // The row is shown before the message, which names it by the same number, counted from
            // 1. The check ends at the first fault.
            AccessListWindow::showRefusedEntry(*ACG, row, KeyColumn);
            showComposedText(MessageKind::Error, textId,
                             fillPlaceholders(state().Lang_Strings.text(textId), {QString::number(row)}));
            return false;
        }
    }
    return true;
}

void TFHTTPREST_Client_Header_Params::FormShow()
{
    const LangStrings &texts = state().Lang_Strings;
    setWindowTitle(texts.text(HeaderForm ? 3000 : 3001));
    P_Title->setDescription(texts.text(HeaderForm ? 3002 : 3003));
    // One grid serves both modes, so the key column is set anew at each showing; without the other
    // branch the header names would still be offered for parameters.
    if (HeaderForm) {
        ACG->setDropDownColumn(KeyColumn,
                               {QStringLiteral("Content-Type"), QStringLiteral("Content-Length"), QStringLiteral("Host"),
                                QStringLiteral("User-Agent"), QStringLiteral("Accept"),
                                QStringLiteral("Accept-Encoding"), QStringLiteral("Connection")},
                               true);
    } else {
        ACG->setTextColumn(KeyColumn);
    }
    // The list holds more entries than the grid has rows (a file written elsewhere): say so before they are lost.
    if (m_entriesLeftOut > 0)
        showTextWith(MessageKind::Warning, 3022, {QString::number(m_entriesLeftOut), QString::number(ACG->lastRow())});
}

void TFHTTPREST_Client_Header_Params::Btn_OKClick()
{
    // The entries are not stored here; the caller fetches them after accept, and on Cancel leaves
    // the rule's list as it was.
    if (Check_Data())
        accept();
}
