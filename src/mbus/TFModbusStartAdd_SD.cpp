/*
 * Lets the user give each scanned meter a start register in a grid, with two check boxes beside it
 * for extra registers. The caller fills the grid through setMeters, shows the dialog and, once it
 * is accepted, reads the answers from startAddresses, enableNodeState and enableIdentNumber. The
 * controls exist only after build has run, so the methods a caller may use earlier either build
 * them first or check for null.
 */
#include "mbus/TFModbusStartAdd_SD.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>

#include "common/ListGrid.h"
#include "common/ListGridDesign.h"
#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/ProgramState.h"
#include "common/TitlePanel.h"
#include "mbus/ScanDecodeTexts.h"

namespace {

constexpr int ClientWidth = 511;
constexpr int ClientHeight = 336;
constexpr int Margin = 16;
constexpr int GridTop = TitlePanel::Height + 58;
constexpr int GridHeight = ClientHeight - 40 - GridTop;

// The data column of the start registers; the meters' names are column 1.
constexpr int StartAddress = 2;

const QList<GridColumnDesign> &columns()
{
    static const QList<GridColumnDesign> columns = {{3404, 250}, {3405, 160}};
    return columns;
}

} // namespace

TFModbusStartAdd_SD::TFModbusStartAdd_SD(QWidget *parent)
    : TitledDialog(
        parent, "FModbusStartAdd_SD", Frame::withButtonRow(ClientWidth, ClientHeight), {3400, 3401, 3406, 3407, -1, -1})
{
    connect(Btn_OK, &QPushButton::clicked, this, &TFModbusStartAdd_SD::Btn_OKClick);
    applyTextsOnFirstShowing();
}

void TFModbusStartAdd_SD::build()
{
    ChB_Node_State = placeControl<QCheckBox>(this, "ChB_Node_State", Margin, TitlePanel::Height + 8);
    ChB_Ident_Num = placeControl<QCheckBox>(this, "ChB_Ident_Num", Margin, TitlePanel::Height + 32);
    SG_Start = placeControl<ListGrid>(this, "SG_Start", Margin, GridTop);
    SG_Start->resize(ClientWidth - 2 * Margin, GridHeight);
    SG_Start->ignoreTableOptions();
    designGrid(*SG_Start, columns(), 0);
}

void TFModbusStartAdd_SD::Set_Lang()
{
    setFrameTexts();
    if (!isBuilt())
        return;
    const LangStrings &texts = state().Lang_Strings;
    ChB_Node_State->setText(texts.text(3402));
    ChB_Node_State->adjustSize();
    ChB_Ident_Num->setText(texts.text(3403));
    ChB_Ident_Num->adjustSize();
    applyGridTexts(*SG_Start, -1, columns());
}

void TFModbusStartAdd_SD::setMeters(const QStringList &names)
{
    // The rows can be set before the first showing, when build has not yet made SG_Start.
    ensureBuilt();
    QList<QStringList> rows;
    rows.reserve(names.size());
    for (const QString &name : names)
        rows.append({name, QStringLiteral("1")});
    SG_Start->setGridSize(int(rows.size()), int(columns().size()));
    SG_Start->setRowTexts(rows);
}

// Data rows count from 1, so an entry's index is its row less one: row 3 is starts[2]. Before the
// controls are built the result is empty.
std::vector<int> TFModbusStartAdd_SD::startAddresses() const
{
    std::vector<int> starts;
    if (!SG_Start)
        return starts;
    for (int row = 1; row <= SG_Start->lastRow(); ++row)
        starts.push_back(numberOr(SG_Start->cellText(row, StartAddress), 1));
    return starts;
}

bool TFModbusStartAdd_SD::enableNodeState() const
{
    return ChB_Node_State && ChB_Node_State->isChecked();
}

bool TFModbusStartAdd_SD::enableIdentNumber() const
{
    return ChB_Ident_Num && ChB_Ident_Num->isChecked();
}

// The cell texts themselves are checked, not startAddresses(), which would turn an entry that is
// no number into 1 and hide it from the check. A fault keeps the dialog open with the entries as
// typed.
void TFModbusStartAdd_SD::Btn_OKClick()
{
    QStringList starts;
    for (int row = 1; row <= SG_Start->lastRow(); ++row)
        starts.append(SG_Start->cellText(row, StartAddress));
    if (const std::optional<NodeStartFault> fault = checkNodeStartAddresses(state().Lang_Strings, starts)) {
        showComposedText(MessageKind::Error, fault->textId, fault->message);
        return;
    }
    accept();
}
