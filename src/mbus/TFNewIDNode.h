#pragma once

#include "common/TitledDialog.h"
#include "mbus/MBusNetwork.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QRadioButton;

// Asks the address of a node pasted into the M-Bus network: its kind and both addresses, the one of the chosen
// kind new among the network's nodes of that kind.
class TFNewIDNode : public TitledDialog {
    Q_OBJECT

public:
    explicit TFNewIDNode(QWidget *parent);

    void Set_Lang() override;

    // 1 asks a wired node's addresses, the only mode this program uses; any other value a wireless address.
    int Form_Type = 1;

    // Fills the dialog for a paste into the network: the copied node's kind chosen, its addresses in the fields.
    void prepare(const TNodo &copied, const MBusNetwork *network);
    bool secondaryChosen() const;
    QString primaryText() const;
    QString secondaryText() const;

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Btn_OKClick();

    QLabel *L_Select;
    QRadioButton *RB_Primary;
    QRadioButton *RB_Secondary;
    QLineEdit *E_Primary;
    QLineEdit *E_Secondary;
    QLabel *L_wMBus_Address;
    QLineEdit *E_wMBus_Address;
    const MBusNetwork *m_network = nullptr;
};
