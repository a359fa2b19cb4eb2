#pragma once

#include <array>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The M-Bus network of a product-type-400 project: the meters (nodes) that the converter reads on its wired M-Bus,
// each with the data records (variables) it takes over into the converter's data image.

// One variable of a node. The list fields hold indexes into the lists of MBusValueLists.h.
struct TVariabile {
    bool Enable = false;
    QString Description;
    qint32 Type_Of_Data = 0;
    qint32 Function_Field = 0;
    qint32 Dimension = 0;
    qint32 Unita = 0;
    bool Scale = false;
    quint32 Storage_Number = 0;
    qint32 Tariff = 0;
    quint8 VIFE = 0;
    bool BCDtoINT = false;
    quint8 SWAP = 0;
    qint32 Length = 0; // the value's bytes for "Variable Length"
    QString VIF_ASCII; // the VIF as text, for "VIF is in ASCII"
    bool TP_Mod_Regs = false; // a time point takes six bytes
    quint8 Position = 0; // the record's place in the answer, for "By Position" nodes
    bool ForceInteger32 = false;
    quint8 Post_Operation = 0;
    bool Conv_Float = false;

    bool operator==(const TVariabile &) const = default;
};

// One node; it owns its variables.
struct TNodo {
    bool Enable = false;
    QString Description;
    qint32 Node_ID_Primary = 0; // 0..255
    qint32 Node_ID_Secondary = 0; // the identification number, 0..99999999
    quint8 Send_SNK = 0;
    quint8 Reset_App = 0;
    std::vector<TVariabile> Var_List;
    quint8 Node_State = 0;
    quint8 Ident_Num = 0;
    quint8 BCDtoINT_IN = 0;
    qint32 Swap_Ident = 0;
    quint8 Node_ID_Type = 0; // 0 addressed by the primary address, 1 by the secondary one
    quint8 Var_List_Type = 0; // 0 "By Type", 1 "By Position"
    quint8 Cut_After = 0; // the reading stops after Cut_After + 1 answer frames
    quint8 Enable_MS = 0; // manufacturer specific data
    quint8 MSD_Length = 0;
    quint8 MSD_Offset = 0;
    QString Reset_App_Code; // as typed: empty or 0..255
    quint8 MBus_Type = 0; // 1 wired
    // The wireless node kind, which this program keeps empty.
    QString wMBus_ManID, wMBus_Add, wMBus_Ver, wMBus_DevType;
    quint8 wMBus_En_Key = 0;
    std::array<QString, 16> wMBus_Key;
    quint8 RSSI = 0;
    quint8 Enable_AN = 0; // access number

    // The address of the node's kind.
    qint32 address() const { return Node_ID_Type == 0 ? Node_ID_Primary : Node_ID_Secondary; }

    bool operator==(const TNodo &) const = default;
};

using MBusNetwork = std::vector<TNodo>;

// The bytes of a value of the given dimension index: 8, 16, 32, 64, 24, 48-bit, 32-bit real, variable length
// (length bytes); 2 for an index outside the list.
int dimensionBytes(qint32 dimension, qint32 length);

// The bytes of a variable's value in the data image: 6 for a time point that takes six bytes, else 4 when it is
// forced to a 32-bit integer or converted to a float, else the bytes of its dimension.
int valueBytes(qint32 type, qint32 dimension, qint32 length, bool sixByteTimePoint, bool fourBytes);
int valueBytes(const TVariabile &variable);

// The bytes of the data image that the editor counts against its limit: the data blocks of the enabled nodes
// (an enabled node without enabled variables included), where a "By Position" node gives six bytes to every
// variable with the six-byte option; at least 1.
qint64 usedBytes(const MBusNetwork &network);

// The data-image address map as lines of "address; node; item; position; length;", headed by the titles.
QStringList addressMapLines(const MBusNetwork &network);
