#pragma once

#include <array>
#include <optional>

#include <QString>

#include "bacnet_modbus/BACnetSlaveLists.h"

// The checks of the BACnet slave lists. Numbers typed into cells are read by toInt32; a unit or position that is
// not a number counts as -1 and so fails its range.

constexpr int BACnetSlaveReadList = 0;
constexpr int BACnetSlaveWriteList = 1;

struct BACnetSlaveFault {
    int list; // BACnetSlaveReadList or BACnetSlaveWriteList
    int row; // the entry, from 1; 0 for a fault of both lists (their number of entries)
    int textId; // the fault's text
    QString message; // what the user is told
};

// Checks the entries with a Data Type, and every entry without one that holds anything (its fault is the Data Type),
// the read list first, row by row, the Data Type read as the converter's table reads it (in any letter case); then
// the number of entries of both lists against the limit of the long-names choice; then what OK would save must fit
// the converter's table: its first number that a field of the table cannot hold is a fault, which names the list and
// the column by the captions (read list first). Nothing when both pass. Lists that pass always build the converter's
// object table.
std::optional<BACnetSlaveFault> checkBACnetSlaveLists(
    const BACnetSlaveLists &lists, bool longNames, const std::array<ListCaptions, 2> &captions = {});

// The Length a new Data Type choice of a write entry puts into its row; nothing for a type without one.
std::optional<QString> defaultWriteLength(const QString &dataType);
