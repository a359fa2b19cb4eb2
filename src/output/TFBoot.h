#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <optional>

#include <QtGlobal>

#include "common/TitledDialog.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class DetachedProgram;

// The update window: the converter's address is checked with echo requests, the two job files are written and the
// maker's update program is started and waited for. The window transfers nothing to the converter itself.
class TFBoot : public TitledDialog
{
    Q_OBJECT

public:
    explicit TFBoot(QWidget *parent);
    ~TFBoot() override;

    void Set_Lang() override;
    // One update at a time: while the update program of an earlier update still runs, the user is told so and the
    // result is true.
    bool refuseWhileUpdating();
    // Tests wait less than the 150 s of a real update.
    void setProgramWait(std::chrono::milliseconds wait) { m_programWait = wait; }

    // The kind of update; the update step sets 1 (over the network) before every showing.
    int Form_Type = 0;
    // 0 BACnet/IP, 1 BACnet MS/TP: chooses the bootloader job's protection code.
    int BACnetType = 0;
    // The last echo: 0 none handled yet, 1 answered, 2 not answered.
    int ping_res = 0;

protected:
    void build() override;
    void FormShow() override;

private:
    // The address of the four octet edits, host byte order; nothing when an edit is not a number 0 to 255 or the
    // address is no single converter's (0.0.0.0, broadcast, multicast).
    std::optional<quint32> enteredAddress() const;
    bool Send_Ping(quint32 address);
    void Btn_UpdateClick();
    // Starts the update program and waits until it ends, at most 150 s; false when it could not be started.
    bool Start_Program(const QString &NomeSW);

    QFrame *P_IP_Address = nullptr;
    QLabel *L_IP_Address = nullptr;
    std::array<QLineEdit *, 4> E_IP{};  // E_IP1 to E_IP4
    QFrame *P_Options = nullptr;
    QLabel *L_Update_Option = nullptr;
    QComboBox *CB_Update_Options = nullptr;
    QCheckBox *CB_Update_Option_Read_Back = nullptr;

    // The update program of the last update, held while it may still run: no update starts under it, and it runs
    // on when this program closes.
    std::unique_ptr<DetachedProgram> m_updateProgram;
    // How long an update waits for the update program; after that the program keeps running on its own.
    std::chrono::milliseconds m_programWait{150000};
    // Why the last check could not be made at all; empty when it could.
    QString m_cannotCheck;
};
