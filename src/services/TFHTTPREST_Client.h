#pragma once

#include <QList>

#include "services/ClientsWindow.h"
#include "services/HttpClientEdits.h"
#include "services/RulesTable.h"

class TFHTTPREST_Client_Add_Modify;
class TFHTTPREST_Client_Header_Params;
class TFTopicTemplate;

// The HTTP REST clients window: the clients of the converter (server address and TLS files) and the request rules
// of the selected client, read from HTTP_REST_Client.xml when shown (a client's rules when first shown) and written
// back on OK. Clients are added,
// changed and deleted through the client dialog; a rule's headers and parameters are edited in the headers dialog
// and its template in the template editor.
class TFHTTPREST_Client : public ClientsWindow {
    Q_OBJECT

public:
    TFHTTPREST_Client(QWidget *parent, TFHTTPREST_Client_Add_Modify &clientDialog,
                      TFHTTPREST_Client_Header_Params &headersDialog, TFTopicTemplate &templateEditor);

    void Set_Lang() override;

    // True when the rules may be written; otherwise the first fault has been shown.
    bool Check_Data();

protected:
    void build() override;
    void FormShow() override;

private:
    // The index in Clients_List of the client at the clients table's current row; -1 for none.
    int selectedClient() const;
    void ShowClientsTable(int selectRow);
    void ShowRulesTable();
    // Takes the rules table into the rules of the client it shows.
    void Save_Rules();

    void Btn_OKClick();
    void Add_Client();
    void Modify_Client();
    void Delete_Client();
    void ACG_ClientCheckBoxClick(int row, int column);
    void ACG_RulesDblClickCell(int row, int column);
    void editEntries(TRule &rule, bool headers);
    void editTemplate(TRule &rule);

    TFHTTPREST_Client_Add_Modify &m_clientDialog;
    TFHTTPREST_Client_Header_Params &m_headersDialog;
    TFTopicTemplate &m_templateEditor;

    HttpClientEdits Clients_List;
    // The index of the client whose rules the rules table shows; -1 for none.
    int m_rulesClient = -1;
    // The rules table and the rule copied last while the window is shown.
    RulesTable<TRule> m_rules;
};
