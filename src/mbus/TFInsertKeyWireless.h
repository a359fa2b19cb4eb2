#pragma once

#include "common/AppWindow.h"
#include "mbus/WirelessSlaves.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the AES key of an encrypted meter of a wireless scan. The key is typed in upper case and never shown.
class TFInsertKeyWireless : public AppWindow {
    Q_OBJECT

public:
    explicit TFInsertKeyWireless(QWidget *parent);

    void Set_Lang() override;
    // The key read on OK.
    const WirelessKey &key() const { return m_key; }

protected:
    void build() override;
    void FormShow() override;

private:
    void Btn_OKClick();

    QLabel *L_Key = nullptr;
    QLineEdit *E_Key = nullptr;
    QPushButton *Btn_OK = nullptr;
    QPushButton *Btn_Cancel = nullptr;
    WirelessKey m_key {};
};
