#include "services/TFFtp_Client.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "common/ListGrid.h"
#include "common/Messages.h"
#include "common/ProgramState.h"
#include "common/Text.h"
#include "services/ClientsLayout.h"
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

QRect buttonPlace(int index)
{
    return ClientsLayout::buttonPlace(ClientHeight, index);
}

// Columns of the servers table.
enum ServerColumn { ServerEnable = 1, ServerPassword = 6, ServerTLS = 7, ServerKeyPass = 11, ServerColumns = 12 };
// Columns of the rules table.
enum RuleColumn {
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

void setColumnWidths(ListGrid *grid, const QList<int> &widths)
{
    for (int column = 1; column <= widths.size(); ++column)
        grid->setDataColumnWidth(column, widths.at(column - 1));
}

} // namespace

TFFtp_Client::TFFtp_Client(
    QWidget *parent, TFFTP_Client_Add_Modify_Server &serverDialog, TFTopicTemplate &templateEditor)
    : TitledDialog(parent, "FFtp_Client", {ClientWidth, ClientHeight, buttonPlace(0), buttonPlace(1)},
        {4100, 4101, 4102, 4103, 4108, 4109}),
      m_serverDialog(serverDialog), m_templateEditor(templateEditor), m_rules(ruleRow, takeRuleRow)
{
    connect(Btn_OK, &QPushButton::clicked, this, &TFFtp_Client::Btn_OKClick);
    applyTextsOnFirstShowing();
}

// The servers table and the table of 512 rules are made when the window is first shown.
void TFFtp_Client::build()
{
    const ClientsLayout::Controls controls
        = ClientsLayout::place(this, ClientWidth, ClientHeight, {"P_Servers", "L_Servers_List", "ACG_Servers"});
    L_Servers_List = controls.entriesTitle;
    ACG_Servers = controls.entries;
    Btn_Add = controls.add;
    Btn_Modify = controls.modify;
    Btn_Delete = controls.remove;
    L_Rules_List = controls.rulesTitle;
    ACG_Rules = controls.rules;
    Btn_DelRow = controls.deleteRow;
    Btn_InsRow = controls.insertRow;
    Btn_CopyRow = controls.copyRow;
    Btn_PasteRow = controls.pasteRow;
    for (QPushButton *button : {Btn_OK, Btn_Cancel})
        button->resize(ClientsLayout::ButtonWidth, 28);

    // The servers are changed through the server dialog; only their enable check box is changed in the table.
    ACG_Servers->setGridSize(1, ServerColumns);
    ACG_Servers->setSelectionBehavior(QAbstractItemView::SelectRows);
    ACG_Servers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ACG_Servers->setCheckBoxColumn(ServerEnable);
    ACG_Servers->setCheckBoxColumn(ServerTLS);
    ACG_Servers->setReadOnlyColumn(ServerTLS);
    ACG_Servers->setMaskedColumn(ServerPassword);
    ACG_Servers->setMaskedColumn(ServerKeyPass);
    setColumnWidths(ACG_Servers, {50, 80, 180, 50, 100, 90, 40, 120, 120, 110, 110, 120});

    ACG_Rules->setGridSize(MaxRules, RuleColumns);
    for (int column : {RuleEnable, RuleRead, RuleOnChange, RuleOnCommand, RuleOnTimer})
        ACG_Rules->setCheckBoxColumn(column);
    ACG_Rules->setDropDownColumn(RuleTemplateType, {QStringLiteral("raw"), QStringLiteral("json")});
    ACG_Rules->setDoubleClickAction(RuleTemplate);
    setColumnWidths(ACG_Rules, {50, 50, 170, 150, 70, 60, 65, 80, 100, 240, 150});
    ACG_Rules->installEventFilter(this);
    m_rules.setGrid(ACG_Rules);

    connect(Btn_Add, &QPushButton::clicked, this, &TFFtp_Client::Add_Server);
    connect(Btn_Modify, &QPushButton::clicked, this, &TFFtp_Client::Modify_Server);
    connect(Btn_Delete, &QPushButton::clicked, this, &TFFtp_Client::Delete_Server);
    connect(Btn_DelRow, &QPushButton::clicked, this, [this] { m_rules.deleteRow(); });
    connect(Btn_InsRow, &QPushButton::clicked, this, [this] { m_rules.insertRow(); });
    connect(Btn_CopyRow, &QPushButton::clicked, this, [this] { m_rules.copyRow(); });
    connect(Btn_PasteRow, &QPushButton::clicked, this, [this] { m_rules.pasteRow(); });
    connect(ACG_Servers, &ListGrid::currentCellChanged, this, [this](int row) {
        // A server row (the server's index + 1) whose rules are not shown yet.
        if (row - 1 != m_rulesServer) {
            Save_Rules();
            ShowRulesTable();
        }
    });
    connect(ACG_Servers, &ListGrid::cellChanged, this, &TFFtp_Client::ACG_ServersCheckBoxClick);
    connect(ACG_Rules, &ListGrid::cellDoubleClicked, this, &TFFtp_Client::ACG_RulesDblClickCell);
}

void TFFtp_Client::Set_Lang()
{
    setFrameTexts();
    if (!isBuilt())
        return;
    const LangStrings &texts = state().Lang_Strings;
    struct ButtonTexts {
        QPushButton *button;
        int caption;
        int hint;
    };
    for (const ButtonTexts &each : {ButtonTexts {Btn_DelRow, 4104, 4110}, ButtonTexts {Btn_InsRow, 4105, 4111},
             ButtonTexts {Btn_CopyRow, 4106, 4112}, ButtonTexts {Btn_PasteRow, 4107, 4113},
             ButtonTexts {Btn_Add, 4114, 4117}, ButtonTexts {Btn_Modify, 4115, 4118},
             ButtonTexts {Btn_Delete, 4116, 4119}}) {
        each.button->setText(texts.text(each.caption));
        each.button->setToolTip(texts.text(each.hint));
    }
    L_Servers_List->setText(texts.text(4120));
    L_Rules_List->setText(texts.text(4121));
    for (int column = 0; column <= ServerColumns; ++column)
        ACG_Servers->setColumnTitle(column, texts.text(4122 + column));
    for (int column = 1; column <= ServerColumns; ++column)
        ACG_Servers->setColumnHint(column, texts.text(4147 + column - 1));
    for (int column = 0; column <= RuleColumns; ++column)
        ACG_Rules->setColumnTitle(column, texts.text(4135 + column));
    for (int column = 1; column <= RuleColumns; ++column)
        ACG_Rules->setColumnHint(column, texts.text(4159 + column - 1));
}

void TFFtp_Client::FormShow()
{
    m_rules.detach();
    m_rules.forgetCopy();
    const QString &path = state().File_FTP_Client;
    const FtpClientFileRead read = Load_FTP_Client_Configuration(path, Servers_List);
    ShowServersTable(1);
    ShowRulesTable();
    if (read.outcome == XmlRead::Damaged) {
        // The list is empty then; the file is replaced only when the user confirms the window with OK.
        showTextWith(MessageKind::Error, DamagedFile, {QDir::toNativeSeparators(path), read.fault});
    } else if (read.serversLeftOut > 0) {
        showTextWith(MessageKind::Warning, ServersLeftOut,
            {QDir::toNativeSeparators(path), QString::number(read.serversLeftOut), QString::number(MaxServers)});
    }
}

void TFFtp_Client::done(int result)
{
    m_rules.forgetCopy();
    TitledDialog::done(result);
}

bool TFFtp_Client::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ACG_Rules && event->type() == QEvent::FocusOut)
        Save_Rules();
    return TitledDialog::eventFilter(watched, event);
}

int TFFtp_Client::selectedServer() const
{
    const int row = ACG_Servers->selectedRow();
    return row >= 1 && row <= Servers_List.size() ? row - 1 : -1;
}

void TFFtp_Client::ShowServersTable(int selectRow)
{
    // A fill is no click: neither the enable check boxes nor the selection act on the servers.
    const QSignalBlocker blocker(ACG_Servers);
    QList<QStringList> rows;
    rows.reserve(Servers_List.size());
    for (const TServer &server : std::as_const(Servers_List))
        rows.append(serverRow(server));
    if (rows.isEmpty()) {
        // The placeholder row: number 1, not enabled, no TLS.
        QStringList placeholder(ServerColumns);
        placeholder[ServerEnable - 1] = placeholder[ServerTLS - 1] = QStringLiteral("N");
        rows.append(placeholder);
    }
    ACG_Servers->setGridSize(int(rows.size()), ServerColumns);
    ACG_Servers->setRowTexts(rows);
    ACG_Servers->selectCell(qBound(1, selectRow, int(rows.size())), ServerEnable);
}

void TFFtp_Client::ShowRulesTable()
{
    m_rulesServer = selectedServer();
    m_rules.show(m_rulesServer >= 0 ? &Servers_List[m_rulesServer].Rules_List : nullptr);
}

void TFFtp_Client::Save_Rules()
{
    m_rules.take();
}

bool TFFtp_Client::Check_Data()
{
    const std::optional<FtpClientFault> fault = checkFtpServers(Servers_List);
    if (fault)
        showComposedText(MessageKind::Error, fault->textId, fault->text);
    return !fault;
}

void TFFtp_Client::Btn_OKClick()
{
    Save_Rules();
    if (!Check_Data())
        return;
    const QString &path = state().File_FTP_Client;
    if (!Save_FTP_Client_Configuration(path, Servers_List)) {
        showTextWith(MessageKind::Error, SaveFailed, {QDir::toNativeSeparators(path)});
        return;
    }
    accept();
}

void TFFtp_Client::Add_Server()
{
    Save_Rules();
    if (Servers_List.size() >= MaxServers) {
        showComposedText(
            MessageKind::Error, 4170, fillPlaceholders(state().Lang_Strings.text(4170), {QString::number(MaxServers)}));
        return;
    }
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
    m_serverDialog.takeServerFields(Servers_List[index]);
    ShowServersTable(index + 1);
    ShowRulesTable();
}

void TFFtp_Client::Delete_Server()
{
    Save_Rules();
    const int index = selectedServer();
    if (index < 0
        || showText(MessageKind::Confirmation, 4171, MessageButton::Yes | MessageButton::No | MessageButton::Cancel)
            != MessageButton::Yes)
        return;
    // The rules shown go with their server.
    m_rules.detach();
    Servers_List.removeAt(index);
    ShowServersTable(index + 1);
    ShowRulesTable();
}

void TFFtp_Client::ACG_ServersCheckBoxClick(int row, int column)
{
    if (column == ServerEnable && row >= 1 && row <= Servers_List.size())
        Servers_List[row - 1].FEnable = ACG_Servers->cellText(row, column) == u"Y";
}

void TFFtp_Client::ACG_RulesDblClickCell(int row, int column)
{
    if (column != RuleTemplate)
        return;
    // The pending edits of the table are taken first, so that showing the rules again keeps them.
    Save_Rules();
    QList<TRule> *rules = m_rules.shown();
    if (!rules || row < 1 || row > rules->size())
        return;
    TRule &rule = (*rules)[row - 1];
    m_templateEditor.TopicTemplate = 1;
    m_templateEditor.setTemplateText(rule.FTemplate);
    if (m_templateEditor.showModal() != QDialog::Accepted)
        return;
    rule.FTemplate = m_templateEditor.templateText();
    m_rules.show(rules);
}
