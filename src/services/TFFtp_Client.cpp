/*
 * Runs the window that lists the FTP servers and shows the rules of the selected one. Servers_List
 * is the working copy: FormShow loads it, the commands change it, and OK checks and saves it.
 * Edits in the rules grid stay there until Save_Rules takes them into the server shown, so the
 * server commands and OK call that first. m_rules points into Servers_List; it is therefore
 * detached before the list is loaded, grows or shrinks, and ShowRulesTable attaches it again
 * afterwards.
 */
#include "services/TFFtp_Client.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "common/ListGrid.h"
#include "common/Messages.h"
#include "common/ProgramState.h"
#include "common/Text.h"
#include "common/TypedEntry.h"
#include "services/FileReadReport.h"
#include "services/FtpClientChecks.h"
#include "services/FtpClientFile.h"
#include "services/TFFTP_Client_Add_Modify_Server.h"
#include "services/TFTopicTemplate.h"

using Ftp::MaxRules;
using Ftp::MaxServers;
using Ftp::TRule;
using Ftp::TServer;

namespace {

constexpr int ClientWidth = 1250;
constexpr int ClientHeight = 519;

constexpr int DamagedFile = 4179;
constexpr int ServersLeftOut = 4180;
constexpr int SaveFailed = 4181;
constexpr int DeleteRuleQuestion = 4182;
constexpr int DeleteServerQuestion = 4183;

// Columns of the servers table.
enum ServerColumn {
    // Only the columns that are set up or read singly have names. The numbers are positions in
    // serverRow counted from 1: ServerTLS = 7 is its seventh text.
    ServerEnable = 1,
    ServerPort = 4,
    ServerPassword = 6,
    ServerTLS = 7,
    ServerKeyPass = 11,
    ServerColumns = 12
};
// Columns of the rules table.
enum RuleColumn {
    // The columns run from 1 without gaps, which makes RuleColumns 11. A new column needs the same
    // place in ruleRow, takeRuleRow, the widths in build and the title and hint texts.
    RuleEnable = 1,
    RuleRead,
    RulePath,
    RuleFilename,
    RuleOnChange,
    RuleOnCommand,
    RuleOnTimer,
    RuleTime,
    RuleTemplateType,
    RuleTemplate,
    RuleMnemonic,
    RuleColumns = RuleMnemonic
};

QStringList serverRow(const TServer &server)
{
    return {yesNo(server.FEnable), server.FFTPType, server.FHostmane, server.FPort, server.FUsername, server.FPassword,
        yesNo(server.FEnableTLS), server.FServerCert, server.FClientCert, server.FClientKey, server.FClientKeyPass,
        server.FMnemonic};
}

QStringList ruleRow(const TRule &rule)
{
    return {yesNo(rule.FEnable), yesNo(rule.FReadOpt), rule.FPath, rule.FFilename, yesNo(rule.FOnChange),
        yesNo(rule.FOnCommand), yesNo(rule.FOnTimer), rule.FTime, rule.FTemplateType, rule.FTemplate, rule.FMnemonic};
}

void takeRuleRow(const QStringList &cells, TRule &rule)
{
    // Columns count from 1 and the list from 0, so RuleTime, column 8, is read at index 7. The row
    // must bring all 11 cells, because at() requires a valid index.
    const auto cell = [&cells](int column) -> const QString & { return cells.at(column - 1); };
    rule.FEnable = cell(RuleEnable) == u"Y";
    rule.FReadOpt = cell(RuleRead) == u"Y";
    rule.FPath = cell(RulePath);
    rule.FFilename = cell(RuleFilename);
    rule.FOnChange = cell(RuleOnChange) == u"Y";
    rule.FOnCommand = cell(RuleOnCommand) == u"Y";
    rule.FOnTimer = cell(RuleOnTimer) == u"Y";
    rule.FTime = cell(RuleTime);
    rule.FTemplateType = cell(RuleTemplateType);
    rule.FTemplate = cell(RuleTemplate);
    rule.FMnemonic = cell(RuleMnemonic);
}

} // namespace

TFFtp_Client::TFFtp_Client(
    QWidget *parent, TFFTP_Client_Add_Modify_Server &serverDialog, TFTopicTemplate &templateEditor)
    : ClientsWindow(parent, "FFtp_Client", ClientWidth, ClientHeight, {4100, 4101, 4102, 4103, 4108, 4109}),
      m_serverDialog(serverDialog), m_templateEditor(templateEditor), m_rules(ruleRow, takeRuleRow, DeleteRuleQuestion)
{
    connect(Btn_OK, &QPushButton::clicked, this, &TFFtp_Client::Btn_OKClick);
    applyTextsOnFirstShowing();
}

// The servers table and the table of 512 rules are made when the window is first shown.
void TFFtp_Client::build()
{
    placeControls({"P_Servers", "L_Servers_List", "ACG_Servers"}, m_rules);
    ACG_Entries->setGridSize(1, ServerColumns);
    ACG_Entries->setCheckBoxColumn(ServerEnable);
    ACG_Entries->setCheckBoxColumn(ServerTLS);
    // This tick only reflects the server: TLS is changed in the server dialog, and
    // ACG_ServersCheckBoxClick takes nothing but the enable column.
    ACG_Entries->setReadOnlyColumn(ServerTLS);
    ACG_Entries->setMaskedColumn(ServerPassword);
    ACG_Entries->setMaskedColumn(ServerKeyPass);
    ACG_Entries->setTypedColumn(ServerPort, TypedEntry::Port);
    setColumnWidths(ACG_Entries, {50, 80, 180, 50, 100, 90, 40, 120, 120, 110, 110, 120});

    ACG_Rules->setGridSize(MaxRules, RuleColumns);
    for (int column : {RuleEnable, RuleRead, RuleOnChange, RuleOnCommand, RuleOnTimer})
        ACG_Rules->setCheckBoxColumn(column);
    ACG_Rules->setDropDownColumn(RuleTemplateType, {QStringLiteral("raw"), QStringLiteral("json")});
    ACG_Rules->setDoubleClickAction(RuleTemplate);
    setColumnWidths(ACG_Rules, {50, 50, 170, 150, 70, 60, 65, 80, 100, 240, 150});

    connect(Btn_Add, &QPushButton::clicked, this, &TFFtp_Client::Add_Server);
    connect(Btn_Modify, &QPushButton::clicked, this, &TFFtp_Client::Modify_Server);
    connect(Btn_Delete, &QPushButton::clicked, this, &TFFtp_Client::Delete_Server);
    connect(ACG_Entries, &ListGrid::currentCellChanged, this, [this](int row) {
        // A server row (the server's index + 1) whose rules are not shown yet.
        if (row - 1 != m_rulesServer) {
            // The edits must go into the server still attached before the grid is filled with the
            // rules of the new one; the other way round they would be lost. Moves within one row
            // do not get here.
            Save_Rules();
            ShowRulesTable();
        }
    });
    connect(ACG_Entries, &ListGrid::cellChanged, this, &TFFtp_Client::ACG_ServersCheckBoxClick);
    connect(ACG_Rules, &ListGrid::cellDoubleClicked, this, &TFFtp_Client::ACG_RulesDblClickCell);
}

void TFFtp_Client::Set_Lang()
{
    setFrameTexts();
    if (!isBuilt())
        return;
    setControlTexts({4104, 4114, 4120});
    const LangStrings &texts = state().Lang_Strings;
    // Titles start at column 0 and hints at column 1, in blocks of texts laid end to end: column 3
    // of the servers has title 4125 and hint 4149.
    for (int column = 0; column <= ServerColumns; ++column)
        ACG_Entries->setColumnTitle(column, texts.text(4122 + column));
    for (int column = 1; column <= ServerColumns; ++column)
        ACG_Entries->setColumnHint(column, texts.text(4147 + column - 1));
    for (int column = 0; column <= RuleColumns; ++column)
        ACG_Rules->setColumnTitle(column, texts.text(4135 + column));
    for (int column = 1; column <= RuleColumns; ++column)
        ACG_Rules->setColumnHint(column, texts.text(4159 + column - 1));
}

void TFFtp_Client::FormShow()
{
    // The load below refills Servers_List, so the pointer to the rules of the last showing goes
    // first. Otherwise a row change while the tables are filled could take old grid texts into a
    // freshly loaded server.
    m_rules.detach();
    m_rules.forgetCopy();
    const QString &path = state().File_FTP_Client;
    const FtpClientFileRead read = Load_FTP_Client_Configuration(path, Servers_List);
    ShowServersTable(1);
    ShowRulesTable();
    reportFileRead(path, read.outcome, read.fault, read.serversLeftOut, MaxServers, DamagedFile, ServersLeftOut);
}

int TFFtp_Client::selectedServer() const
{
    return selectedEntry(int(Servers_List.size()));
}

void TFFtp_Client::ShowServersTable(int selectRow)
{
    QList<QStringList> rows;
    rows.reserve(Servers_List.size());
    for (const TServer &server : std::as_const(Servers_List))
        rows.append(serverRow(server));
    // The placeholder row: number 1, not enabled, no TLS.
    QStringList placeholder(ServerColumns);
    placeholder[ServerEnable - 1] = placeholder[ServerTLS - 1] = QStringLiteral("N");
    showEntriesTable(rows, placeholder, selectRow);
}

void TFFtp_Client::ShowRulesTable()
{
    // Records whose rules the grid holds, for the row change to compare with. The pointer handed
    // over next is good only until Servers_List is replaced or changes its size.
    m_rulesServer = selectedServer();
    m_rules.show(m_rulesServer >= 0 ? &Servers_List[m_rulesServer].Rules_List : nullptr);
}

void TFFtp_Client::Save_Rules()
{
    m_rules.take();
}

bool TFFtp_Client::Check_Data()
{
    // Checks the list and not the grid, so Save_Rules has to run before.
    const std::optional<FtpClientFault> fault = checkFtpServers(Servers_List);
    if (!fault)
        return true;
    showRefusedRule(fault->server, fault->rule, RulePath);
    showComposedText(MessageKind::Error, fault->textId, fault->text);
    return false;
}

void TFFtp_Client::Btn_OKClick()
{
    Save_Rules();
    if (!Check_Data())
        return;
    const QString &path = state().File_FTP_Client;
    // After a failed save the window stays open with its entries, and OK can be tried again.
    if (!savedOrTold(Save_FTP_Client_Configuration(path, Servers_List), SaveFailed, {QDir::toNativeSeparators(path)}))
        return;
    accept();
}

void TFFtp_Client::Add_Server()
{
    Save_Rules();
    // Refused before the dialog opens, so that no server is filled in for nothing.
    if (refuseWhenFull(int(Servers_List.size()), MaxServers, 4170))
        return;
    m_serverDialog.FormAddType = true;
    if (m_serverDialog.showModal() != QDialog::Accepted)
        return;
    TServer server;
    m_serverDialog.takeServerFields(server);
    // The list may move in memory: the rules table takes nothing until it shows rules again.
    m_rules.detach();
    Servers_List.append(std::move(server));
    ShowServersTable(int(Servers_List.size()));
    ShowRulesTable();
}

void TFFtp_Client::Modify_Server()
{
    Save_Rules();
    const int index = selectedServer();
    if (index < 0)
        return;
    m_serverDialog.FormAddType = false;
    m_serverDialog.setServerFields(Servers_List.at(index));
    if (m_serverDialog.showModal() != QDialog::Accepted)
        return;
    // Written in place: the rules are not among these fields and the list keeps its size, so the
    // rules table may stay attached while the servers table is rebuilt.
    m_serverDialog.takeServerFields(Servers_List[index]);
    ShowServersTable(index + 1);
    ShowRulesTable();
}

void TFFtp_Client::Delete_Server()
{
    Save_Rules();
    const int index = selectedServer();
    if (index < 0 || !confirmDelete(DeleteServerQuestion, Servers_List.at(index).FHostmane))
        return;
    // The rules shown go with their server.
    m_rules.detach();
    // Later servers move up. With the table still attached, deleting server 2 of 3 could let a row
    // change write the deleted server's rules into the former server 3.
    Servers_List.removeAt(index);
    ShowServersTable(index + 1);
    ShowRulesTable();
}

void TFFtp_Client::ACG_ServersCheckBoxClick(int row, int column)
{
    // The bounds keep out a row that stands for no server: with an empty list, row 1 is already
    // beyond size 0.
    if (column == ServerEnable && row >= 1 && row <= Servers_List.size())
        Servers_List[row - 1].FEnable = ACG_Entries->cellText(row, column) == u"Y";
}

void TFFtp_Client::ACG_RulesDblClickCell(int row, int column)
{
    if (column != RuleTemplate)
        return;
    // The pending edits of the table are taken first, so that showing the rules again keeps them.
    Save_Rules();
    // Null while no server is selected, so a double click on the empty slots shown then opens
    // nothing.
    QList<TRule> *rules = m_rules.shown();
    if (!rules || row < 1 || row > rules->size())
        return;
    TRule &rule = (*rules)[row - 1];
    m_templateEditor.TopicTemplate = 1;
    m_templateEditor.setTemplateText(rule.FTemplate);
    if (m_templateEditor.showModal() != QDialog::Accepted)
        return;
    rule.FTemplate = m_templateEditor.templateText();
    // The new template went into the rule, not into the grid. Without showing the rules again, the
    // next Save_Rules would put the old cell text back over it.
    m_rules.show(rules);
}
