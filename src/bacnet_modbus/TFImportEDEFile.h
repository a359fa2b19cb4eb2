#pragma once

#include "bacnet_modbus/BACnetMasterLists.h"
#include "bacnet_modbus/EdeFile.h"
#include "common/TitledDialog.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class ListGrid;

// The EDE import: lets the user pick a BACnet EDE file, shows the objects it keeps, lets the user choose per object
// whether and where it is imported and the device's address, and appends the chosen objects to the master lists.
class TFImportEDEFile : public TitledDialog
{
    Q_OBJECT

public:
    explicit TFImportEDEFile(QWidget *parent);

    void Set_Lang() override;

    // The whole import from the master window's "Import EDE" button: the open dialog (starting in Last_EDE_Dir),
    // this dialog, and on its OK the merge into lists, which OK refuses while a list has too few free rows.
    // appBACnetType: 0 BACnet/IP, 1 MS/TP. True when rows were merged into lists.
    bool importInto(int appBACnetType, BACnetMasterLists &lists);

protected:
    void build() override;
    void FormShow() override;

private:
    void Show_Data_in_Grid();
    // A check box of a row ticked or cleared by the user.
    void ACGCheckBoxClick(int row, int column);
    // A double click on a column title.
    void ACGDblClickCell(int column);
    void selectAll(bool import);
    void Btn_OKClick();

    QFrame *P_ID_IP = nullptr;
    QLabel *LID_IP = nullptr;
    QLineEdit *E_ID_IP = nullptr;
    QCheckBox *CB_Modbus_Reg_Integrity = nullptr;
    ListGrid *ACG = nullptr;
    QPushButton *Btn_Select_All = nullptr;
    QPushButton *Btn_Unselect_All = nullptr;

    int App_BACnet_Type = 0;
    // The objects of the file being imported (List_EDE_Var) and whether it is of the Korvante variant.
    EdeFile m_file;
    // The master lists while the dialog is shown; on OK, with the objects merged.
    BACnetMasterLists m_lists;
    bool m_merged = false;
};
