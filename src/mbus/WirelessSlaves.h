#pragma once

#include <array>
#include <memory>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include "mbus/MBusSlaves.h"

// The radio module a converter carries for wireless M-Bus.
enum TRadioModule { rmTelit, rmRadioCrafts };

using WirelessKey = std::array<quint8, 16>;

// One meter heard by a wireless scan: its link-layer (LLA) and application-layer (ALA) identity, the signal of its
// last telegram and the records of the last telegram that could be read.
struct TSlave_wMBus {
    quint8 Message_Type = 0; // the C field of the first telegram heard
    quint16 LLA_Manufacturer = 0;
    QString LLA_Manu_str;
    qint32 LLA_Address = 0;
    quint8 LLA_Version = 0;
    quint8 LLA_DeviceType = 0;
    quint16 ALA_Manufacturer = 0;
    QString ALA_Manu_str;
    qint32 ALA_Address = 0;
    quint8 ALA_Version = 0;
    quint8 ALA_DeviceType = 0;
    int RSSI = 0; // dBm
    QDateTime DateTime;
    bool Cripted = false; // the last telegram was encrypted and could not be read
    bool Enable = true;
    bool Enable_Key = false;
    WirelessKey Key {};
    qint32 RadioCrafts_Ind_Tab_Decript = -1; // the meter's place in the Radiocrafts module's key table
    std::vector<TVariable_MBus> List_Var;
};

using WirelessSlaveList = std::vector<std::unique_ptr<TSlave_wMBus>>;
