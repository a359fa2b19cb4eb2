#pragma once

#include "common/TitledDialog.h"
#include "services/HttpClientModel.h"
#include "services/TlsFileRows.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// The client dialog of the HTTP REST clients window: adds a client or changes one (enable, server address, TLS
// files, key password, description). It reads and writes no file but the certificate copies.
class TFHTTPREST_Client_Add_Modify : public TitledDialog
{
    Q_OBJECT

public:
    explicit TFHTTPREST_Client_Add_Modify(QWidget *parent);

    void Set_Lang() override;

    // Set by the caller before showing: true to add a client (the showing clears the fields), false to change one.
    bool FormAddType = true;

    // The client's fields (all but its rules) into the controls, and back after OK.
    void setClientFields(const TClient &client);
    void takeClientFields(TClient &client) const;

    // True when the entries may be taken; otherwise the first fault has been shown.
    bool Check_Data();

protected:
    void FormShow() override;

private:
    // Shows the TLS rows exactly while TLS is ticked and fits the mnemonic and the window's height to them.
    void ShowHideFields();
    void Btn_OKClick();
    void clearFields();

    QCheckBox *CB_Enable;
    QLabel *L_Client_URL;
    QLineEdit *E_Client_URL;
    QCheckBox *CB_Enable_TLS;
    TlsFileRows m_tls;
    QLabel *L_Mnemonic;
    QLineEdit *E_Mnemonic;
};
