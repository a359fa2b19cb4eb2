#pragma once

#include "common/TitledDialog.h"
#include "profinet/network/ProfinetNetworkFile.h"

class ListGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFPROFINETCatalog;
class TFPROFINET_Modules_Def;

// The controller's network of up to ten IO devices, kept in PROFINET_Master_Network.xml: devices are added from the
// catalogue, deleted, their slots edited in the modules window, and the chosen device's station name, address, flags
// and timing edited below the list. Every showing starts from the project's file; OK writes it and closes, Cancel
// leaves it as it was. Each property is checked when its control is left or changed.
class TFPROFINET_Network_Access : public TitledDialog {
    Q_OBJECT

public:
    TFPROFINET_Network_Access(QWidget *parent, TFPROFINETCatalog &catalogue, TFPROFINET_Modules_Def &modules);

    void Set_Lang() override;

    // The devices in grid order.
    const ProfinetNetwork &devices() const { return List_PROFINET_Device; }

protected:
    void build() override;
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyTexts();
    void Show_Device_List();
    void Show_Data_Device(int index);
    void Add_Device();
    void Delete_Device();
    void Modules_Definition();
    // Takes the edit's text into the chosen device, or refuses it with a message: true when taken.
    bool E_Dev_DevProp_Exit(QLineEdit &edit);
    void CB_Dev_UpdateTimeChange(int index);
    void CB_Dev_AnswerTimeChange(int index);
    void Btn_OKClick();
    // The device of the grid's current row, or none.
    TPROFINET_Device *currentDevice() const;
    void selectDevice(int index);

    TFPROFINETCatalog &m_catalogue;
    TFPROFINET_Modules_Def &m_modules;
    ProfinetNetwork List_PROFINET_Device;
    QStringList m_texts; // the window's block of texts, read at creation
    ListGrid *ACG_ListDevice = nullptr;
    QPushButton *Btn_Add_Catalog = nullptr;
    QPushButton *Btn_Delete_Device = nullptr;
    QPushButton *Btn_Modules = nullptr;
    QLabel *L_DevProp = nullptr;
    QLabel *L_NameOfStation = nullptr;
    QLineEdit *E_Dev_DevProp_NameOfStation = nullptr;
    QLabel *L_IPAddress = nullptr;
    QLineEdit *E_Dev_DevProp_IPAddress = nullptr;
    QCheckBox *CB_Dev_DevProp_New_Session_SPI = nullptr;
    QCheckBox *CB_Dev_DevProp_Reset_Data = nullptr;
    QLabel *L_Timing = nullptr;
    QLabel *L_UpdateTime = nullptr;
    QComboBox *CB_Dev_UpdateTime = nullptr;
    QLabel *L_AnswerTime = nullptr;
    QComboBox *CB_Dev_AnswerTime = nullptr;
    QLabel *L_AnswerTimeMs = nullptr;
};
