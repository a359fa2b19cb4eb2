#pragma once

#include "common/AccessLists.h"

// The request lists of a Modbus master, as its window's grids and its project file hold them: a read and a write
// list of 512 entries. The TCP master names each slave by its IPv4 address and port, the serial master by its slave
// ID only; otherwise their lists are the same.
constexpr int ModbusListRows = 512;

enum class ModbusMaster { Tcp, Serial };

// The fields of a read entry, numbered as the TCP master's data columns.
namespace ModbusRead {
enum Field {
    Enable = 1,
    IpAddress, // the TCP master's key cell
    Port,
    SlaveId, // the serial master's key cell
    Type,
    Address,
    NPoint,
    PollTime,
    MaxError,
    Position,
    StartBit,
    Swap,
    SwapWord,
    Topic,
    Mnemonic,
    FieldCount = Mnemonic
};
}

// The fields of a write entry, numbered as the TCP master's data columns.
namespace ModbusWrite {
enum Field {
    Enable = 1,
    IpAddress,
    Port,
    SlaveId,
    Type,
    Address,
    NPoint,
    PollTime,
    OnChange,
    OnCMD,
    MaxError,
    Position,
    StartBit,
    Swap,
    SwapWord,
    Mnemonic,
    FieldCount = Mnemonic
};
}

static_assert(int(ModbusRead::IpAddress) == int(ModbusWrite::IpAddress)
    && int(ModbusRead::Port) == int(ModbusWrite::Port) && int(ModbusRead::SlaveId) == int(ModbusWrite::SlaveId));

// The data column of a field in the master's lists, 0 for the address and port of the serial master, which has
// no such columns (its later columns move two places to the left).
constexpr int modbusColumn(ModbusMaster master, int field)
{
    if (master == ModbusMaster::Tcp || field < ModbusRead::IpAddress)
        return field;
    return field <= ModbusRead::Port ? 0 : field - 2;
}

// The number of data columns of a list whose last field is given.
constexpr int modbusColumnCount(ModbusMaster master, int fieldCount)
{
    return modbusColumn(master, fieldCount);
}

// The cell that ends a list when it is empty.
constexpr int modbusKeyColumn(ModbusMaster master)
{
    return modbusColumn(master, master == ModbusMaster::Tcp ? ModbusRead::IpAddress : ModbusRead::SlaveId);
}

struct ModbusMasterLists {
    AccessRows read;
    AccessRows write;
};
