/*
 * Edits the HTTP REST clients and their request rules in memory: FormShow reads the file into
 * Clients_List, and Btn_OKClick writes the list back after Check_Data has passed it. The current
 * row of the clients table chooses the client, and m_rulesClient records whose rules the rules
 * table shows. Edits made in the rules table reach that client's rules only through Save_Rules, so
 * the handlers call it before they change the list, open a dialog or show other rules. Changes
 * made in a dialog go into Clients_List first, and the tables are then drawn again from it.
 */
#include "services/TFHTTPREST_Client.h"

#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "common/ListGrid.h"
#include "common/Messages.h"
#include "common/ProgramState.h"
#include "common/Text.h"
#include "services/FileReadReport.h"
#include "services/HttpClientChecks.h"
#include "services/HttpClientFile.h"
#include "services/HttpClientRules.h"
#include "services/TFHTTPREST_Client_Add_Modify.h"
#include "services/TFHTTPREST_Client_Header_Params.h"
#include "services/TFTopicTemplate.h"

namespace {

constexpr int ClientWidth = 1150;
constexpr int ClientHeight = 524;

// Columns of the clients table.
enum ClientColumn { ClientEnable = 1, ClientURL, ClientTLS, ClientKeyPass = 7, ClientColumns = 8 };
// Columns of the rules table.
enum RuleColumn {
    // The data columns count from 1, after column 0. ruleRow and takeRuleRow depend on this order,
    // so a column inserted here needs its cell at the same place in both, and in the width, title
    // and hint lists.
    RuleEnable = 1,
    RuleRead,
    RuleMethod,
    RulePath,
    RuleHeaders,
    RuleParameters,
    RuleTimeOut,
    RuleOnChange,
    RuleOnCommand,
    RuleOnTimer,
    RuleTime,
    RuleTemplateType,
    RuleTemplate,
    RuleMnemonic,
    RuleColumns = RuleMnemonic
};


// The cells stand in the order of ClientColumn, so the first one belongs to column 1.
QStringList clientRow(const TClient &client)
{
    return {yesNo(client.FEnable), client.FURL,        yesNo(client.FEnableTLS), client.FServerCert,
            client.FClientCert,    client.FClientKey,  client.FClientKeyPass,    client.FMnemonic};
}

// The header and parameter cells are texts made from the rule's lists, for display only;
// takeRuleRow does not read them back.
QStringList ruleRow(const TRule &rule)
{
    return {yesNo(rule.FEnable), rule.FReadOpt,          rule.FMethod,          rule.FPath,
            rule.GetHeaders(),   rule.GetParameters(),   rule.FTimeOut,         yesNo(rule.FOnChange),
            yesNo(rule.FOnCommand), yesNo(rule.FOnTimer), rule.FTime,           rule.FTemplateType,
            rule.FTemplate,      rule.FMnemonic};
}

// Headers and parameters change only through their dialog and Paste Row, not from the table.
void takeRuleRow(const QStringList &cells, TRule &rule)
{
    // Turns a column number into an index: RuleTemplate is column 13 and reads cell 12. QList::at
    // has no fallback for a short row, so a row needs all 14 cells.
    const auto cell = [&cells](int column) -> const QString & { return cells.at(column - 1); };
    rule.FEnable = cell(RuleEnable) == u"Y";
    rule.FReadOpt = cell(RuleRead);
    rule.FMethod = cell(RuleMethod);
    rule.FPath = cell(RulePath);
    rule.FTimeOut = cell(RuleTimeOut);
    rule.FOnChange = cell(RuleOnChange) == u"Y";
    rule.FOnCommand = cell(RuleOnCommand) == u"Y";
    rule.FOnTimer = cell(RuleOnTimer) == u"Y";
    rule.FTime = cell(RuleTime);
    rule.FTemplateType = cell(RuleTemplateType);
    rule.FTemplate = cell(RuleTemplate);
    rule.FMnemonic = cell(RuleMnemonic);
}

} // namespace

TFHTTPREST_Client::TFHTTPREST_Client(QWidget *parent, TFHTTPREST_Client_Add_Modify &clientDialog,
    TFHTTPREST_Client_Header_Params &headersDialog, TFTopicTemplate &templateEditor)
    : ClientsWindow(parent, "FHTTPREST_Client", ClientWidth, ClientHeight, {3100, 3101, 3102, 3103, 3108, 3109}),
      m_clientDialog(clientDialog), m_headersDialog(headersDialog), m_templateEditor(templateEditor),
      m_rules(ruleRow, takeRuleRow, 3180)
{
    connect(Btn_OK, &QPushButton::clicked, this, &TFHTTPREST_Client::Btn_OKClick);
    applyTextsOnFirstShowing();
}

// The clients table and the table of 512 rules are made when the window is first shown.
void TFHTTPREST_Client::build()
{
    // This comes first because all the settings below work on the two tables, which have to exist
    // by then.
    placeControls({"P_Clients", "L_Clients_List", "ACG_Client"}, m_rules);

    ACG_Entries->setGridSize(1, ClientColumns);
    ACG_Entries->setCheckBoxColumn(ClientEnable);
    ACG_Entries->setCheckBoxColumn(ClientTLS);
    // The tick only displays the TLS state. ACG_ClientCheckBoxClick stores nothing but the enable
    // column, so TLS is switched in the client dialog.
    ACG_Entries->setReadOnlyColumn(ClientTLS);
    // clientRow puts the key password itself into the cell, so the column has to be masked to keep
    // it off the screen.
    ACG_Entries->setMaskedColumn(ClientKeyPass);
    setColumnWidths(ACG_Entries, {50, 260, 40, 150, 150, 130, 130, 150});

    ACG_Rules->setGridSize(MaxRules, RuleColumns);
    for (int column : {RuleEnable, RuleOnChange, RuleOnCommand, RuleOnTimer})
        ACG_Rules->setCheckBoxColumn(column);
    ACG_Rules->setDropDownColumn(RuleRead, {QStringLiteral("Read"), QStringLiteral("Write")});
    ACG_Rules->setDropDownColumn(RuleMethod, {QStringLiteral("GET"), QStringLiteral("POST")});
    ACG_Rules->setDropDownColumn(RuleTemplateType, {QStringLiteral("raw"), QStringLiteral("json")});
    ACG_Rules->setDropDownColumn(RuleTemplate, {QStringLiteral("$VALUE$")}, true);
    ACG_Rules->setDoubleClickAction(RuleTemplate);
    // Text typed into these two columns would be lost, since takeRuleRow skips their cells.
    ACG_Rules->setReadOnlyColumn(RuleHeaders);
    ACG_Rules->setReadOnlyColumn(RuleParameters);
    // Type 222 does not show the command trigger; the hidden cells keep the stored values, which are written back.
    if (state().Product_Type == 222)
        ACG_Rules->hideDataColumn(RuleOnCommand);
    setColumnWidths(ACG_Rules, {50, 75, 65, 150, 130, 130, 70, 65, 60, 60, 70, 90, 120, 120});

    connect(Btn_Add, &QPushButton::clicked, this, &TFHTTPREST_Client::Add_Client);
    connect(Btn_Modify, &QPushButton::clicked, this, &TFHTTPREST_Client::Modify_Client);
    connect(Btn_Delete, &QPushButton::clicked, this, &TFHTTPREST_Client::Delete_Client);
    // Save_Rules runs before ShowRulesTable, as the table still holds the edits of the client
    // being left. Moving within a row reloads nothing: at row 3 with m_rulesClient 2, 3 - 1 equals
    // 2.
    connect(ACG_Entries, &ListGrid::currentCellChanged, this, [this](int row) {
        // A client row (the client's index + 1) whose rules are not shown yet.
        if (row - 1 != m_rulesClient) {
            Save_Rules();
            ShowRulesTable();
        }
    });
    connect(ACG_Entries, &ListGrid::cellChanged, this, &TFHTTPREST_Client::ACG_ClientCheckBoxClick);
    connect(ACG_Rules, &ListGrid::cellDoubleClicked, this, &TFHTTPREST_Client::ACG_RulesDblClickCell);
}

void TFHTTPREST_Client::Set_Lang()
{
    setFrameTexts();
    if (!isBuilt())
        return;
    setControlTexts({3104, 3114, 3120});
    const LangStrings &texts = state().Lang_Strings;
    // The text ids run on with the columns: titles go from 3122 for column 0 to 3130 for column 8,
    // hints from 3145 for column 1 to 3152 for column 8.
    for (int column = 0; column <= ClientColumns; ++column)
        ACG_Entries->setColumnTitle(column, texts.text(3122 + column));
    for (int column = 1; column <= ClientColumns; ++column)
        ACG_Entries->setColumnHint(column, texts.text(3145 + column - 1));
    // Rule column titles 0-14 and hints 1-14; the template type was added after the others were numbered.
    const QList<int> ruleTitles{3131, 3132, 3133, 3134, 3135, 3136, 3137, 3138,
                                3139, 3140, 3141, 3142, 3175, 3143, 3144};
    const QList<int> ruleHints{3153, 3154, 3155, 3156, 3157, 3158, 3159, 3160, 3161, 3162, 3163, 3176, 3164, 3165};
    // Titles are indexed by the column and hints by the column less one: the template type, column
    // 12, finds title 3175 at index 12 and hint 3176 at index 11.
    for (int column = 0; column <= RuleColumns; ++column)
        ACG_Rules->setColumnTitle(column, texts.text(ruleTitles.at(column)));
    for (int column = 1; column <= RuleColumns; ++column)
        ACG_Rules->setColumnHint(column, texts.text(ruleHints.at(column - 1)));
}

void TFHTTPREST_Client::FormShow()
{
    // The tie to the rules of the last showing is cut before open refills Clients_List, so that a
    // Save_Rules set off by redrawing the tables does not put old rows into the clients just read.
    m_rulesClient = -1;
    m_rules.detach();
    m_rules.forgetCopy();
    const ProgramState &st = state();
    const HttpClientFileRead read = Clients_List.open(st.File_HTTP_REST_Client);
    // The outcome is reported but does not stop the showing; the tables are filled from whatever
    // Clients_List holds after the read.
    reportFileRead(st.File_HTTP_REST_Client, read.outcome, read.fault, read.clientsLeftOut, MaxClients, 3178, 3177);
    ShowClientsTable(1);
    ShowRulesTable();
}

int TFHTTPREST_Client::selectedClient() const
{
    return selectedEntry(Clients_List.size());
}

void TFHTTPREST_Client::ShowClientsTable(int selectRow)
{
    QList<QStringList> rows;
    rows.reserve(Clients_List.size());
    // The rows need only the client's own fields. client(index) is used elsewhere, where the rules
    // are wanted or a value is changed.
    for (int index = 0; index < Clients_List.size(); ++index)
        rows.append(clientRow(Clients_List.fields(index)));
    showEntriesTable(rows, clientRow(TClient()), selectRow);
}

void TFHTTPREST_Client::ShowRulesTable()
{
    // Without a selected client m_rules gets nullptr, and the -1 kept here stops a double click
    // from reaching for a rule.
    m_rulesClient = selectedClient();
    m_rules.show(m_rulesClient >= 0 ? &Clients_List.client(m_rulesClient).Rules_List : nullptr);
}

void TFHTTPREST_Client::Save_Rules()
{
    m_rules.take();
}

bool TFHTTPREST_Client::Check_Data()
{
    // Checks Clients_List and not the table, so Save_Rules must have run before.
    const std::optional<HttpClientFault> fault = checkHttpClients(Clients_List.all());
    if (!fault)
        return true;
    // The faulty rule is brought into view before the message, so the user sees it while reading.
    showRefusedRule(fault->client, fault->rule, RulePath);
    showComposedText(MessageKind::Error, fault->textId, fault->text);
    return false;
}

void TFHTTPREST_Client::Btn_OKClick()
{
    // The order matters: edits are taken, checked and then written. A refused check or a failed
    // write returns before accept, so the window stays open with the edits.
    Save_Rules();
    if (!Check_Data())
        return;
    const ProgramState &st = state();
    if (!savedOrTold(Save_HTTP_REST_Client_Configuration(st.File_HTTP_REST_Client, Clients_List.all(), st.Product_Type),
            3179, {QDir::toNativeSeparators(st.File_HTTP_REST_Client)}))
        return;
    accept();
}

void TFHTTPREST_Client::Add_Client()
{
    Save_Rules();
    // A full list is refused before the dialog opens, so nobody fills in a client that cannot be
    // added.
    if (refuseWhenFull(Clients_List.size(), MaxClients, 3167))
        return;
    m_clientDialog.FormAddType = true;
    if (m_clientDialog.showModal() != QDialog::Accepted)
        return;
    TClient client;
    m_clientDialog.takeClientFields(client);
    Clients_List.append(std::move(client));
    // After the append the size is also the new client's row: the third client has index 2 and
    // stands in row 3.
    ShowClientsTable(Clients_List.size());
    ShowRulesTable();
}

void TFHTTPREST_Client::Modify_Client()
{
    Save_Rules();
    const int index = selectedClient();
    if (index < 0)
        return;
    m_clientDialog.FormAddType = false;
    // The fields are set before showing, because in change mode the dialog keeps what it finds in
    // its controls.
    m_clientDialog.setClientFields(Clients_List.fields(index));
    if (m_clientDialog.showModal() != QDialog::Accepted)
        return;
    // Only the client's own fields are overwritten; its rules stay as Save_Rules left them.
    m_clientDialog.takeClientFields(Clients_List.client(index));
    ShowClientsTable(index + 1);
    ShowRulesTable();
}

void TFHTTPREST_Client::Delete_Client()
{
    Save_Rules();
    const int index = selectedClient();
    if (index < 0 || !confirmDelete(3181, Clients_List.fields(index).FURL))
        return;
    // The rules shown go with their client.
    m_rules.detach();
    // Removing index 1 of three clients moves the third one to index 1, and row 2 is selected
    // again. The row number is then unchanged though the client is another, so the rules are shown
    // again explicitly below.
    Clients_List.removeAt(index);
    ShowClientsTable(index + 1);
    ShowRulesTable();
}

void TFHTTPREST_Client::ACG_ClientCheckBoxClick(int row, int column)
{
    // The row is checked against the list because the table can have a row without a client: with
    // an empty list no row passes.
    if (column == ClientEnable && row >= 1 && row <= Clients_List.size())
        Clients_List.client(row - 1).FEnable = ACG_Entries->cellText(row, column) == u"Y";
}

void TFHTTPREST_Client::ACG_RulesDblClickCell(int row, int column)
{
    if (column != RuleHeaders && column != RuleParameters && column != RuleTemplate)
        return;
    // The pending edits of the table are taken first, so that showing the rules again keeps them.
    Save_Rules();
    if (m_rulesClient < 0 || row < 1 || row > MaxRules)
        return;
    // Row 5 is rule index 4. The edit methods write through this reference after their dialog
    // closes, so the rule must not move in the meantime.
    TRule &rule = Clients_List.client(m_rulesClient).Rules_List[row - 1];
    if (column == RuleTemplate)
        editTemplate(rule);
    else
        editEntries(rule, column == RuleHeaders);
}

void TFHTTPREST_Client::editEntries(TRule &rule, bool headers)
{
    QList<THeaderParam> &entries = headers ? rule.Headers_List : rule.Parameters_List;
    m_headersDialog.HeaderForm = headers;
    // setEntries overwrites only as many rows as it has entries. Without the erasing, a rule with
    // two entries opened after one with five would still show the old rows 3 to 5.
    m_headersDialog.Erase_Table();
    m_headersDialog.setEntries(entries);
    if (m_headersDialog.showModal() != QDialog::Accepted)
        return;
    entries = m_headersDialog.entries();
    ShowRulesTable();
}

void TFHTTPREST_Client::editTemplate(TRule &rule)
{
    m_templateEditor.TopicTemplate = 1;
    m_templateEditor.setTemplateText(rule.FTemplate);
    if (m_templateEditor.showModal() != QDialog::Accepted)
        return;
    // The table must be shown again after this: its cell still holds the old template, which the
    // next Save_Rules would put back over the new one.
    rule.FTemplate = m_templateEditor.templateText();
    ShowRulesTable();
}
