#pragma once

#include "common/AccessLists.h"
#include "common/ListEntries.h"

// The two polling lists of a BACnet master, as the master window's grids and BACnet_Master_Access.xml hold them:
// 512 entries per list, each the texts of its data columns from column 1 on (the grid's row form).
constexpr int BACnetListRows = 512;

// The data columns of the read list.
namespace BACnetRead {
enum Column {
    Enable = 1,
    Device,  // the key cell: IP address (BACnet/IP) or Slave ID (MS/TP)
    ObjectType,
    Instance,
    Property,
    NumByte,
    EnableDestination,
    DestinationNetwork,
    DestinationLength,
    DestinationAddress,
    PollTime,
    MaxError,
    Position,
    StartBit,
    Swap,
    ConvertFrom,
    FloatToInt,
    MultiplicationFactor,
    Mnemonic,
    ColumnCount = Mnemonic
};
}

// The data columns of the write list.
namespace BACnetWrite {
enum Column {
    Enable = 1,
    Device,
    ObjectType,
    DataType,
    Instance,
    Property,
    Priority,
    NumByte,
    EnableDestination,
    DestinationNetwork,
    DestinationLength,
    DestinationAddress,
    OnChange,
    OnCMD,
    OnTimer,
    PollTime,
    MaxError,
    Position,
    StartBit,
    Swap,
    ConvertFrom,
    IntToFloat,
    MultiplicationFactor,
    Mnemonic,
    ColumnCount = Mnemonic
};
}

// The key cell and the ticks of each list.
constexpr ListShape BACnetReadShape {BACnetRead::Device,
    {BACnetRead::Enable, BACnetRead::EnableDestination, BACnetRead::Swap, BACnetRead::FloatToInt}};
constexpr ListShape BACnetWriteShape {BACnetWrite::Device,
    {BACnetWrite::Enable, BACnetWrite::EnableDestination, BACnetWrite::OnChange, BACnetWrite::OnCMD,
        BACnetWrite::OnTimer, BACnetWrite::Swap, BACnetWrite::IntToFloat}};

struct BACnetMasterLists {
    AccessRows read;
    AccessRows write;
};
