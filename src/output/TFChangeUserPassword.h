#pragma once

#include <optional>

#include <QtGlobal>

#include "common/TitledDialog.h"

class QLabel;
class QLineEdit;

// The account window: changes the user name and password that protect the converter's web interface, with one
// HTTPS request to the converter. The program keeps none of the entries.
class TFChangeUserPassword : public TitledDialog
{
    Q_OBJECT

public:
    explicit TFChangeUserPassword(QWidget *parent);

    void Set_Lang() override;

    // True when the entries may be sent; otherwise the first fault has been shown.
    bool CheckData();

    // The last echo: 0 none handled yet, 1 answered, 2 not answered.
    int ping_res = 0;

    // The converter serves HTTPS on 443; tests point the window at a server of their own.
    void setHttpsPort(quint16 port) { m_httpsPort = port; }

protected:
    void build() override;

private:
    // The entered address in host byte order, when Is_Valid_IP takes it.
    std::optional<quint32> enteredAddress() const;
    bool Send_Ping(quint32 address);
    void Btn_OKClick();
    // Sends the change to the converter and shows how it ended; true when the converter took it.
    bool sendChange(const QString &host);

    QLabel *LDiscaimer1 = nullptr;
    QLabel *LDiscaimer2 = nullptr;
    QLabel *L_Old_User = nullptr;
    QLineEdit *E_Old_User = nullptr;
    QLabel *L_Old_Pwd = nullptr;
    QLineEdit *E_Old_Pwd = nullptr;
    QLabel *L_New_User = nullptr;
    QLineEdit *E_New_User = nullptr;
    QLabel *L_New_Pwd = nullptr;
    QLineEdit *E_New_Pwd = nullptr;
    QLabel *L_Ip_Address = nullptr;
    QLineEdit *E_Ip_Address = nullptr;

    quint16 m_httpsPort = 443;
    // Why the last check could not be made at all; empty when it could.
    QString m_cannotCheck;
};
