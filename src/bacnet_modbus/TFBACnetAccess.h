#pragma once

#include "bacnet_modbus/BACnetMasterLists.h"
#include "common/TitledDialog.h"

class ListGrid;
class QPushButton;
class QTabWidget;
class TFImportEDEFile;

// The BACnet master window: the read and the write polling lists of BACnet_Master_Access.xml, one grid each. Every
// showing starts from the project's files; OK checks both lists, writes the file and closes.
class TFBACnetAccess : public TitledDialog
{
    Q_OBJECT

public:
    TFBACnetAccess(QWidget *parent, TFImportEDEFile &importDialog);

    void Set_Lang() override;
    // True when both lists pass; otherwise the first fault has been shown.
    bool Controllo_dati();
    // The lists as the grids hold them.
    BACnetMasterLists lists() const;

    // The window's client width on a screen whose available width is given: the designed width (1305, 1420 for
    // type 17) where it fits with the window's frame, otherwise 1000, and never wider than the screen.
    static constexpr int NarrowWidth = 1000;
    static int clientWidthFor(int productType, int availableWidth);

    // The project's BACnet type for this showing: 0 BACnet/IP, 1 MS/TP.
    int App_BACnet_Type = 0;

protected:
    void build() override;
    void FormShow() override;

private:
    void setKeyTitles();
    void loadLists();
    ListGrid *activeGrid() const;
    void Btn_OKClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_Import_CSVClick();

    TFImportEDEFile &m_importDialog;
    QPushButton *Btn_DelRow = nullptr;
    QPushButton *Btn_InsRow = nullptr;
    QPushButton *Btn_Import_CSV = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TS_BACnet_Read = nullptr;
    QWidget *TS_BACnet_Write = nullptr;
    ListGrid *ACG1 = nullptr;
    ListGrid *ACG2 = nullptr;
};
