/*
 * Gives the clients windows their shared frame and behaviour. A derived window calls placeControls
 * first, which creates the controls and binds the row buttons to its RuleCommands; texts and rows
 * can only be set after that, since they go through the control pointers. Rule edits are taken
 * when the rules' table loses the focus, and done drops the copied rule. The entry helpers work on
 * table rows counted from 1, which selectedEntry turns into list indexes from 0.
 */
#include "services/ClientsWindow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include "common/AccessListWindow.h"
#include "common/ListGrid.h"
#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/PlainToolTip.h"
#include "common/ProgramState.h"
#include "common/Text.h"
#include "common/TitlePanel.h"
#include "services/RulesTable.h"

namespace {

constexpr int ButtonPanelHeight = 40;

// Takes the height as an argument because the constructor calls it for the base class, before
// m_clientHeight is set.
QRect rowButtonPlace(int clientHeight, int index)
{
    constexpr int ButtonStep = 120 + 8;
    return QRect(16 + index * ButtonStep, clientHeight - ButtonPanelHeight + 6, 120, 28);
}

} // namespace

ClientsWindow::ClientsWindow(
    QWidget *parent, const char *instanceName, int clientWidth, int clientHeight, const Texts &texts)
    : TitledDialog(parent, instanceName,
        {clientWidth, clientHeight, rowButtonPlace(clientHeight, 0), rowButtonPlace(clientHeight, 1)}, texts),
      m_clientWidth(clientWidth), m_clientHeight(clientHeight)
{
}

QRect ClientsWindow::buttonPlace(int index) const
{
    return rowButtonPlace(m_clientHeight, index);
}

// Keeps only a pointer to ruleCommands, here and in the button handlers, so the object must live
// as long as the window can still use it. Must run once, before anything else touches the
// controls.
void ClientsWindow::placeControls(const Names &names, RuleCommands &ruleCommands)
{
    m_ruleCommands = &ruleCommands;
    const auto rowButton = [this](const char *name, int index) {
        const QRect place = buttonPlace(index);
        auto *button = placeControl<QPushButton>(this, name, place.left(), place.top());
        button->resize(place.size());
        return button;
    };
    m_splitter = placeControl<QSplitter>(this, "Splitter", 0, TitlePanel::Height);
    Btn_DelRow = rowButton("Btn_DelRow", 2);
    Btn_InsRow = rowButton("Btn_InsRow", 3);
    Btn_CopyRow = rowButton("Btn_CopyRow", 4);
    Btn_PasteRow = rowButton("Btn_PasteRow", 5);
    for (QPushButton *button : {Btn_OK, Btn_Cancel})
        button->resize(ButtonWidth, 28);
    m_splitter->setOrientation(Qt::Vertical);
    m_splitter->resize(m_clientWidth, m_clientHeight - TitlePanel::Height - ButtonPanelHeight);
    m_splitter->setChildrenCollapsible(false);

    // The entries: the table, and beside it the buttons that add, change and delete an entry.
    auto *entries = namedControl<QWidget>(m_splitter, names.entriesPanel);
    L_Entries_List = namedControl<QLabel>(entries, names.entriesTitle);
    ACG_Entries = namedControl<ListGrid>(entries, names.entries);
    Btn_Add = namedControl<QPushButton>(entries, "Btn_Add");
    Btn_Modify = namedControl<QPushButton>(entries, "Btn_Modify");
    Btn_Delete = namedControl<QPushButton>(entries, "Btn_Delete");
    auto *entryButtons = new QVBoxLayout;
    for (QPushButton *button : {Btn_Add, Btn_Modify, Btn_Delete}) {
        button->setFixedWidth(ButtonWidth);
        entryButtons->addWidget(button);
    }
    entryButtons->addStretch();
    auto *entryRowLayout = new QHBoxLayout;
    entryRowLayout->addWidget(ACG_Entries);
    entryRowLayout->addLayout(entryButtons);
    auto *entriesLayout = new QVBoxLayout(entries);
    entriesLayout->setContentsMargins(8, 4, 8, 4);
    entriesLayout->addWidget(L_Entries_List);
    entriesLayout->addLayout(entryRowLayout);

    auto *rules = namedControl<QWidget>(m_splitter, "P_Rules");
    L_Rules_List = namedControl<QLabel>(rules, "L_Rules_List");
    ACG_Rules = namedControl<ListGrid>(rules, "ACG_Rules");
    auto *rulesLayout = new QVBoxLayout(rules);
    rulesLayout->setContentsMargins(8, 4, 8, 0);
    rulesLayout->addWidget(L_Rules_List);
    rulesLayout->addWidget(ACG_Rules);
    m_splitter->setSizes({150, m_splitter->height() - 150});

    // The entries are changed through the entry dialog; only their enable check box is changed in the table.
    ACG_Entries->setSelectionBehavior(QAbstractItemView::SelectRows);
    ACG_Entries->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // From here on eventFilter sees the table's events; m_ruleCommands is set above, so the filter
    // can use it unchecked.
    ACG_Rules->installEventFilter(this);
    ruleCommands.setGrid(ACG_Rules);
    RuleCommands *commands = &ruleCommands;
    connect(Btn_DelRow, &QPushButton::clicked, this, [commands] { commands->deleteRow(); });
    connect(Btn_InsRow, &QPushButton::clicked, this, [commands] { commands->insertRow(); });
    connect(Btn_CopyRow, &QPushButton::clicked, this, [commands] { commands->copyRow(); });
    connect(Btn_PasteRow, &QPushButton::clicked, this, [commands] { commands->pasteRow(); });
}

void ClientsWindow::setControlTexts(const ControlTexts &ids)
{
    const LangStrings &texts = state().Lang_Strings;
    const QList<QPushButton *> rowButtons {Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    // The list's order is the order of the text numbers: with deleteRow 100 the captions are 100
    // to 103 and the hints 106 to 109, so Copy Row, index 2, gets 102 and 108.
    for (int index = 0; index < rowButtons.size(); ++index) {
        rowButtons[index]->setText(texts.text(ids.deleteRow + index));
        rowButtons[index]->setToolTip(plainToolTip(texts.text(ids.deleteRow + index + 6)));
    }
    const QList<QPushButton *> entryButtons {Btn_Add, Btn_Modify, Btn_Delete};
    for (int index = 0; index < entryButtons.size(); ++index) {
        entryButtons[index]->setText(texts.text(ids.add + index));
        entryButtons[index]->setToolTip(plainToolTip(texts.text(ids.add + index + 3)));
    }
    L_Entries_List->setText(texts.text(ids.entriesTitle));
    L_Rules_List->setText(texts.text(ids.entriesTitle + 1));
}

void ClientsWindow::setColumnWidths(ListGrid *grid, const QList<int> &widths)
{
    for (int column = 1; column <= widths.size(); ++column)
        grid->setDataColumnWidth(column, widths.at(column - 1));
}

int ClientsWindow::selectedEntry(int count) const
{
    const int row = ACG_Entries->selectedRow();
    // The upper bound matters for an empty list: the placeholder stands in row 1, and with count 0
    // that row gives -1 instead of index 0.
    return row >= 1 && row <= count ? row - 1 : -1;
}

void ClientsWindow::showEntriesTable(const QList<QStringList> &rows, const QStringList &placeholder, int selectRow)
{
    // The grid's own signals stay blocked until the return, so handlers connected to them do not
    // run for the new selection either; what depends on it the caller must refresh.
    const QSignalBlocker blocker(ACG_Entries);
    const QList<QStringList> shown = rows.isEmpty() ? QList<QStringList> {placeholder} : rows;
    ACG_Entries->setGridSize(int(shown.size()), ACG_Entries->dataColumnCount());
    ACG_Entries->setRowTexts(shown);
    // shown has at least one row, so the bounds are valid: of 3 rows, a selectRow of 0 selects row
    // 1 and 9 selects row 3.
    ACG_Entries->selectCell(qBound(1, selectRow, int(shown.size())), 1);
}

bool ClientsWindow::refuseWhenFull(int count, int max, int textId)
{
    if (count < max)
        return false;
    showComposedText(
        MessageKind::Error, textId, fillPlaceholders(state().Lang_Strings.text(textId), {QString::number(max)}));
    return true;
}

// The row number is taken from the table as it stands, so the caller must have made sure that an
// entry is selected; the placeholder has a row number too. No and Cancel both give false.
bool ClientsWindow::confirmDelete(int textId, const QString &name)
{
    return showTextWith(MessageKind::Confirmation, textId, {QString::number(ACG_Entries->selectedRow()), name},
               MessageButton::Yes | MessageButton::No | MessageButton::Cancel)
        == MessageButton::Yes;
}

void ClientsWindow::showRefusedRule(int entry, int rule, int ruleColumn)
{
    // The entry comes first: choosing it fills the rules' table, and only then does the rule's row
    // belong to the right entry.
    AccessListWindow::showRefusedEntry(*ACG_Entries, entry, 1);
    AccessListWindow::showRefusedEntry(*ACG_Rules, rule, ruleColumn);
}

bool ClientsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ACG_Rules && event->type() == QEvent::FocusOut)
        m_ruleCommands->take();
    return TitledDialog::eventFilter(watched, event);
}

void ClientsWindow::done(int result)
{
    // QDialog's accept and reject both come through here. The pointer is null when the window
    // closes before placeControls has run.
    if (m_ruleCommands)
        m_ruleCommands->forgetCopy();
    TitledDialog::done(result);
}
