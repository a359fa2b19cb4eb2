#pragma once

#include "common/AccessLists.h"
#include "common/ListEntries.h"

// The two object lists of a BACnet slave, as the slave window's grids and BACnet_Slave.xml hold them: the objects
// the converter serves from its read data area and those written into its write data area. Each entry holds the
// texts of the data columns from column 1 on.

// Entries per list, and the most objects of both lists together: the converter keeps 2000 objects, or 1000 when
// their names may be 32 characters long.
constexpr int BACnetSlaveRows = 2000;
constexpr int BACnetSlaveRowsLongNames = 1000;

constexpr int bacnetSlaveRowLimit(bool longNames)
{
    return longNames ? BACnetSlaveRowsLongNames : BACnetSlaveRows;
}

// The data columns of both lists.
namespace BACnetSlave {
enum Column {
    DataType = 1, // the object type name, in the lists' mixed case; the key cell
    EngUnit,
    Position,
    StartBit,
    Length,
    Swap,
    SwapWord,
    Mnemonic,
    ColumnCount = Mnemonic
};
}

// The key cell and the ticks of both lists.
constexpr ListShape BACnetSlaveShape {BACnetSlave::DataType, {BACnetSlave::Swap, BACnetSlave::SwapWord}};

struct BACnetSlaveLists {
    AccessRows read;
    AccessRows write;
};

// The size in bytes of each of the two data areas the lists address.
constexpr int BACnetSlaveDataBytes = 1500;
