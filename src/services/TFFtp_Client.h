#pragma once

#include <QList>

#include "services/ClientsWindow.h"
#include "services/FtpClientModel.h"
#include "services/RulesTable.h"

class TFFTP_Client_Add_Modify_Server;
class TFTopicTemplate;

// The FTP clients window of the M-Bus master with FTP client: the servers the converter sends files to or reads
// them from (host, type, account and TLS files) and the file rules of the selected server, read from FTP_Client.xml
// when shown and written back on OK. Servers are added, changed and deleted through the server dialog; a rule's
// template is edited in the template editor.
class TFFtp_Client : public ClientsWindow {
    Q_OBJECT

public:
    TFFtp_Client(QWidget *parent, TFFTP_Client_Add_Modify_Server &serverDialog, TFTopicTemplate &templateEditor);

    void Set_Lang() override;

    // True when the servers and rules may be written; otherwise the first fault has been shown.
    bool Check_Data();

protected:
    void build() override;
    void FormShow() override;

private:
    // The index in Servers_List of the server at the servers table's current row; -1 for none.
    int selectedServer() const;
    void ShowServersTable(int selectRow);
    void ShowRulesTable();
    // Takes the rules table into the rules of the server it shows.
    void Save_Rules();

    void Btn_OKClick();
    void Add_Server();
    void Modify_Server();
    void Delete_Server();
    void ACG_ServersCheckBoxClick(int row, int column);
    void ACG_RulesDblClickCell(int row, int column);

    TFFTP_Client_Add_Modify_Server &m_serverDialog;
    TFTopicTemplate &m_templateEditor;

    QList<Ftp::TServer> Servers_List;
    // The index of the server whose rules the rules table shows; -1 for none.
    int m_rulesServer = -1;
    // The rules table and the rule copied last while the window is shown.
    RulesTable<Ftp::TRule> m_rules;
};
