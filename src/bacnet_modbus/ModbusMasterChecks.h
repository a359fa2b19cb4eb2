#pragma once

#include <optional>

#include <QString>

#include "bacnet_modbus/ModbusMasterLists.h"

// The checks of the Modbus master lists. Numbers typed into cells are read by toInt32; a text that is not a number
// counts as -1 and so fails every range that starts at 0.

// The size of the data areas that the read and the write entries address, in bytes.
constexpr int ModbusDataAreaBytes = 1500;

// True when the text is not an IPv4 address as typed: four parts separated by ".", each of decimal digits only
// (no sign and no blank, also not around the address) with a value of 0 to 255.
bool Check_IP_Address(const QString &text);

constexpr int ModbusReadList = 0;
constexpr int ModbusWriteList = 1;

// The first fault of the two lists.
struct ModbusMasterFault {
    int list; // ModbusReadList or ModbusWriteList
    int row; // the entry, from 1
    int textId; // the fault's text
    QString message; // "Error row ", the row number, the fault's text and, for a range, its upper end
};

// What the window shows, which some checks depend on.
struct ModbusCheckView {
    // Any value but 0 words the read poll time fault with another text of the same words.
    int workingMode = 0;
    // The read list's Topic column; while it is hidden its cells are not checked.
    bool topicShown = false;
    // The topics that the read list's Topic cells name, which the file stores by index.
    QStringList topics = {};
    // The read and the write list as the window shows them, to name a list and a column.
    ListCaptions read = {};
    ListCaptions write = {};
};

// Checks the read list first, row by row: the enabled entries with a key (enabled as the request table takes them),
// and every entry without one that holds anything (its fault is its key). Then what OK would save must make the
// request table: its first value that a field of the table cannot hold is a fault that names the list and the
// column. Nothing when both lists pass.
std::optional<ModbusMasterFault> checkModbusMasterLists(
    ModbusMaster master, const ModbusMasterLists &lists, const ModbusCheckView &view = {});
