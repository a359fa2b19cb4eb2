#pragma once

#include "bacnet_modbus/BACnetSlaveLists.h"
#include "common/TitledDialog.h"

class ListGrid;
class QTabWidget;
class TFBACnet_Eng_Unit;

// The BACnet slave window: the objects of the read and the write data area in BACnet_Slave.xml, one grid each.
// Every showing starts from the project's files; OK checks both lists, writes the file and closes.
class TFBACnetSlaveSetAccess : public TitledDialog {
    Q_OBJECT

public:
    TFBACnetSlaveSetAccess(QWidget *parent, TFBACnet_Eng_Unit &unitPicker);

    void Set_Lang() override;
    // True when both lists pass; otherwise the first fault has been shown.
    bool Controllo_dati();
    // The lists as the grids hold them.
    BACnetSlaveLists lists() const;

    // Names of up to 32 characters, and so half as many objects, for this showing.
    bool Desc_Lenght = false;

protected:
    void build() override;
    void FormShow() override;

private:
    void loadLists();
    ListGrid *activeGrid() const;
    bool writePageActive() const;
    void bitbtn1Click();
    void Btn_DelRow_Click();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();
    void pickUnit(ListGrid &grid, int row, int column);
    void ACG_BACnet_in_WriteComboChange(int row, int column);

    TFBACnet_Eng_Unit &m_unitPicker;
    bool Do_Copy_Read = false;
    bool Do_Copy_Write = false;
    QPushButton *Btn_DelRow = nullptr;
    QPushButton *Btn_InsRow = nullptr;
    QPushButton *Btn_CopyRow = nullptr;
    QPushButton *Btn_PasteRow = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TS_BACnet_in_Read = nullptr;
    QWidget *TS_BACnet_in_Write = nullptr;
    ListGrid *ACG_BACnet_in_Read = nullptr;
    ListGrid *ACG_BACnet_in_Write = nullptr;
};
