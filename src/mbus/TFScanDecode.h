#pragma once

#include <array>
#include <memory>

#include <QList>
#include <QString>

#include "common/AppWindow.h"
#include "mbus/MBusScanClock.h"
#include "mbus/MBusScanEngine.h"
#include "mbus/MBusScanWriter.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;
class QTreeWidget;
class TFInsertKeyWireless;
class TFModbusStartAdd_SD;
class TFScanModbusStart;
class TitlePanel;
class WirelessScanView;

// The scan of the wired M-Bus behind the converter: the options of a scan, its progress, the meters and records it
// found, and saving them into the project's M-Bus network file. The scan runs on the engine's thread; the window
// learns its end by looking once a second and never waits for it. With Form_Type 1 the window also offers the
// wireless method: the converter's radio module listens, and the meters heard fill a grid of their own.
class TFScanDecode : public AppWindow {
    Q_OBJECT

public:
    explicit TFScanDecode(QWidget *parent, std::unique_ptr<MBusScanClock> clock = std::make_unique<SystemScanClock>(),
        TMBusScanDecode::TransportFactory transports = {});
    ~TFScanDecode() override;

    void Set_Lang() override;

    // Set by the main window before each opening.
    int XML_Code_Dev = 22;
    QString FileName_MBus;
    // 1 offers the wireless method; takes effect when the window is shown.
    int Form_Type = 0;

    TMBusScanDecode &engine() { return *TR_ScanDecode; }

protected:
    void build() override;
    void FormShow() override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Ending: the window was closed during a scan, which still leaves the converter's scan mode.
    enum class View { Options, Scanning, Ending, Results };

    void Form_Style(View view);
    bool wirelessChosen() const;
    // The scan reaches the converter by its address (not by the serial port).
    bool ethernetChosen() const;
    void Move_Object_Type_Form();
    void fillWirelessPort();
    void Update_List_of_COM_Port();
    void fillConverterAddress();
    void Select_Scan();
    void StartScan();
    void StartScanWireless();
    // Shows the scanning view and follows the scan, or shows why it did not start.
    void followScan(bool started);
    QString converterAddress() const;
    void StopScan();
    void AbortScan();
    void NewScan();
    void releaseResults();
    // The meters the last scan found.
    int foundCount() const;
    void addProgressLine(int kind, int id, int found, int scanType);
    void T_InScanTimer();
    // The telegrams a wireless scan lost on this computer, shown while there are any.
    void showLostTelegrams();
    void Show_Slave_in_Tree();
    void Select_SaveXML(int kind);
    // Asks what the save needs of the device code (the start registers); false when the user cancelled.
    bool askStartRegisters(int kind, bool append, TSaveConfXML &data);
    // The meters as the start-address dialog lists them.
    QStringList meterNames();
    // The context menu's "Scan Cyclic": every end of a scan starts the next one.
    void Scan_Cyclic1Click();
    void nextCyclicScan();

    std::unique_ptr<TMBusScanDecode> TR_ScanDecode;
    QTimer *T_InScan;
    // Attached to no control.
    QMenu *PM_Cyclic;
    bool Cyclic_Scan = false;
    int Error_Cyclic = 0;
    TitlePanel *P_Title = nullptr;
    TFScanModbusStart *FScanModbusStart = nullptr;
    TFModbusStartAdd_SD *FModbusStartAdd_SD = nullptr;
    TFInsertKeyWireless *FInsertKeyWireless = nullptr;

    QFrame *P_Options = nullptr;
    QList<QList<QWidget *>> m_optionRows;
    QList<QWidget *> m_wirelessOnly;
    QList<QWidget *> m_wiredOnly;
    QLabel *L_Scan_Method = nullptr;
    QComboBox *CB_Scan_Method = nullptr;
    QLabel *L_ScanBy = nullptr;
    QComboBox *CB_ScanBy = nullptr;
    QLabel *L_HardwareType = nullptr;
    QComboBox *CB_HardwareType = nullptr;
    QLabel *L_IP = nullptr;
    std::array<QLineEdit *, 4> E_IP{};
    QLabel *L_COM = nullptr;
    QComboBox *CB_COM_Port = nullptr;
    QPushButton *Btn_COM_List = nullptr;
    QLabel *L_Port = nullptr;
    QLineEdit *E_Port = nullptr;
    QLabel *L_Mode = nullptr;
    QComboBox *CB_Mode = nullptr;
    QLabel *L_Radio_Channel = nullptr;
    QComboBox *CB_Radio_Channel = nullptr;
    QLabel *L_Bus_Params = nullptr;
    QLabel *L_Baudrate = nullptr;
    QComboBox *CB_Baudrate = nullptr;
    QLabel *L_Parity = nullptr;
    QComboBox *CB_Parity = nullptr;
    QLabel *L_Options = nullptr;
    QCheckBox *ChB_App_Reset = nullptr;
    QLineEdit *E_Reset_Byte = nullptr;
    QCheckBox *ChB_SND_NKE = nullptr;
    QLabel *L_Cut_After = nullptr;
    QLineEdit *E_Cut_After = nullptr;
    QCheckBox *ChB_Fix_C_Field = nullptr;
    QComboBox *CB_Fix_C_Field = nullptr;
    QCheckBox *ChB_Check_BCD = nullptr;
    QCheckBox *ChB_Remote_Scan = nullptr;

    QFrame *P_Results = nullptr;
    QLabel *L_Scan_State = nullptr;
    QLabel *L_Num_Slaves = nullptr;
    QLabel *L_List_Of_Device = nullptr;
    QListWidget *LB_Progress = nullptr;
    QLabel *L_Error_Cyclic = nullptr; // never shown
    QLabel *L_Lost_Telegrams = nullptr;
    QTreeWidget *TV_Slaves = nullptr;
    WirelessScanView *P_Wireless = nullptr;

    QPushButton *Btn_Start_Scan = nullptr;
    QPushButton *Btn_Stop_Scan = nullptr;
    QPushButton *Btn_Abort_Scan = nullptr;
    QPushButton *Btn_New_Scan = nullptr;
    QPushButton *Btn_Save_Conf = nullptr;
    QPushButton *Btn_Save_Node_Conf = nullptr;

    View m_view = View::Options;
    bool m_wirelessScan = false; // the scan shown is a wireless one
    int m_wirelessScanNumber = 0;
};
