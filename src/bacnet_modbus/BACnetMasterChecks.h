#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <QString>
#include <QStringList>

#include "bacnet_modbus/BACnetMasterLists.h"

// The checks of the BACnet master lists. Numbers typed into cells are read by toInt32; a text that is not a number
// counts as -1 and so fails every range that starts at 0.

// read_write: 0 the read list, 1 the write list.
constexpr int BACnetReadList = 0;
constexpr int BACnetWriteList = 1;

// The texts the checks refuse a cell with, in the read list and in the write list. The converter's table reads the
// same cells of the project file by the same rules and refuses them in the same words.
struct BACnetCheckTexts {
    int read;
    int write;
    int of(int read_write) const { return read_write == BACnetReadList ? read : write; }
};
constexpr BACnetCheckTexts BACnetIpAddressTexts {4338, 4347};
constexpr BACnetCheckTexts BACnetStationTexts {4339, 4348};
constexpr BACnetCheckTexts BACnetObjectTypeTexts {4340, 4349};
constexpr BACnetCheckTexts BACnetPropertyTexts {4342, 4351};
constexpr BACnetCheckTexts BACnetPollTimeTexts {4344, 4355};
constexpr BACnetCheckTexts BACnetPriorityTexts {4353, 4353}; // the write list's only

// What the checks let through where a field of the converter's table could hold more.
constexpr int HighestBACnetStation = 254;
constexpr int HighestBACnetPriority = 16;
constexpr int LongestBACnetPollTime = 100000000;
constexpr int FirstProprietaryObjectType = 128;
constexpr int LastProprietaryObjectType = 1023;
constexpr int FirstProprietaryProperty = 512;
constexpr int LastProprietaryProperty = 4184303;

// A device as the key cell names it, trimmed: four parts 0..255 separated by "." for BACnet/IP (appBACnetType 0),
// a station address 0..254 for MS/TP (1).
bool isValidBACnetDevice(const QString &text, int appBACnetType);

// The object type code of a name of the drop-down lists (1 to 16) or of a proprietary object type number (128 to
// 1023, the code being the number); -1 for any other text and for a name that only the read list offers.
int Check_Object_Type(const QString &str, int read_write);
// The property code: 1 to 49 the value's byte size, 100 Present Value, 160 Mode (write list, life safety objects),
// 200 a proprietary property number (512 to 4184303); -1 when the property does not suit the list and object type.
int Check_Property(const QString &str, int read_write, int Obj_Type);
// 0 when the data type suits the object type and property code, -1 when it does not.
int Check_Data_Type(const QString &str, int Obj_Type, int Property_val);
// The data type that a Present Value write of the object type needs; empty when none is named.
QString Aspected_Data_Type_Value(int Obj_Type, int Property_val);
// The largest NByte of a write row's object type.
int Check_Num_Byte_Max(const QString &str);
// The route checks read the cells' UTF-8, as the converter's table reads them from the file.
// A destination address of numByte comma-separated bytes; the text id of its fault, or nothing when it passes.
std::optional<int> Check_Dest_Add(std::string_view values, int NumByte, bool InRead);

// The fault of a destination route: the cell it lies in and its text.
struct DestinationFault {
    enum Cell { Network, Length, Address };
    Cell cell;
    int textId;
};
// The first fault of a destination route (network, length, address); nothing when the route passes.
std::optional<DestinationFault> Check_Destination(
    std::string_view network, std::string_view length, std::string_view address, bool InRead);

// The hint over a read entry's cell: the byte size of the property named in the Property cell; empty for every
// other cell and when no size is known.
QString Str_Hint_Read(const QStringList &row, int column);

// The first fault of the two lists.
struct BACnetMasterFault {
    int list;         // BACnetReadList or BACnetWriteList
    int row;          // the entry, from 1
    int textId;       // the fault's text
    QString message;  // "Error in Read, row " (or Write), the row number and the fault's text
};

// Checks the read list first, row by row: the enabled entries with a device (enabled as the converter's table takes
// them), and every entry without one that holds anything (its fault is its device). appBACnetType 0 checks the device
// cells as IPv4 addresses, 1 as MS/TP station addresses. Then what OK would save must fit the converter's table: its
// first number that a field of the table cannot hold is a fault, which names the list and the column by the captions
// (read list first). Nothing when both lists pass.
std::optional<BACnetMasterFault> checkBACnetMasterLists(
    const BACnetMasterLists &lists, int appBACnetType, const std::array<ListCaptions, 2> &captions = {});
