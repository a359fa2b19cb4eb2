#pragma once

#include "common/TitledDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

// The engineering-unit picker: the user chooses a unit by category and name, and the dialog's code field holds its
// code. The caller puts a code into the field before showing the dialog and takes the field back on OK, whatever it
// then holds. The chosen category is kept from one showing to the next.
class TFBACnet_Eng_Unit : public TitledDialog {
    Q_OBJECT

public:
    explicit TFBACnet_Eng_Unit(QWidget *parent);

    void Set_Lang() override;
    // The code field and the description under it, as the caller sets them before showing the dialog.
    void setSelectedCode(const QString &code);
    QString selectedCode() const;

protected:
    void build() override;
    void FormShow() override;

private:
    void CB_Select_TypeSelect();
    void Btn_Select_Eng_UnitClick();

    QLabel *Label1 = nullptr;
    QLineEdit *E_Selected_EU = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *CB_Select_Type = nullptr;
    QLabel *Label4 = nullptr;
    QComboBox *CB_Select_Unit = nullptr;
    QPushButton *Btn_Select_Eng_Unit = nullptr;
};
