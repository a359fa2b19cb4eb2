#pragma once

#include "common/TitledDialog.h"
#include "services/FtpClientModel.h"
#include "services/TlsFileRows.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The server dialog of the FTP clients window: adds a server or changes one (enable, type, host, port, account,
// TLS files, description). It reads and writes no file but the certificate copies.
class TFFTP_Client_Add_Modify_Server : public TitledDialog {
    Q_OBJECT

public:
    explicit TFFTP_Client_Add_Modify_Server(QWidget *parent);

    void Set_Lang() override;

    // Set by the caller before showing: true to add a server (the showing clears the fields), false to change one.
    bool FormAddType = true;

    // The server's fields (all but its rules) into the controls, and back after OK.
    void setServerFields(const Ftp::TServer &server);
    void takeServerFields(Ftp::TServer &server) const;

    // True when the entries may be taken; otherwise the first fault has been shown. A disabled server is accepted.
    bool Check_Data();

protected:
    void FormShow() override;

private:
    // Shows the TLS rows exactly while TLS is ticked and fits the mnemonic and the window's height to them.
    void ShowHideFields();
    // A new type brings its usual port, whatever the port field held.
    void CB_Server_TypeChange();
    void Btn_OKClick();

    QCheckBox *CB_Enable;
    QLabel *L_Server_Type;
    QComboBox *CB_Server_Type;
    QLabel *L_Server_Hostname;
    QLineEdit *E_Server_Hostname;
    QLabel *L_Server_Port;
    QLineEdit *E_Server_Port;
    QLabel *L_Server_Username;
    QLineEdit *E_Server_Username;
    QLabel *L_Server_Password;
    QLineEdit *E_Server_Password;
    QCheckBox *CB_Enable_TLS;
    TlsFileRows m_tls;
    QLabel *L_Mnemonic;
    QLineEdit *E_Mnemonic;
};
