#pragma once

#include "common/AccessLists.h"
#include "common/ListEntries.h"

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
    // Hidden columns: the topic index as the file stored it ("=" and its text; empty for an entry the window made),
    // which the entry keeps while its Topic names no topic of the list.
    StoredTopic,
    // Hidden columns of the serial master: the conversion of the entry's value, kept as the file had it.
    FloatConv,
    Operation,
    Endian,
    Signed,
    FieldCount = Signed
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
    // Hidden columns of the serial master, kept as the file had them: the topic index and the conversion of the
    // entry's value.
    TopicIndex,
    FloatConv,
    Operation,
    Endian,
    Signed,
    FieldCount = Signed
};
}

// Both lists of the TCP master end with their 16th field (the read list's stored topic, the write list's Mnemonic).
constexpr int ModbusTcpColumns = 16;
static_assert(int(ModbusRead::StoredTopic) == ModbusTcpColumns && int(ModbusWrite::Mnemonic) == ModbusTcpColumns);

static_assert(int(ModbusRead::IpAddress) == int(ModbusWrite::IpAddress)
    && int(ModbusRead::Port) == int(ModbusWrite::Port) && int(ModbusRead::SlaveId) == int(ModbusWrite::SlaveId));

// The data column of a field in the master's lists, 0 for a field the master has no column for: the address and
// port of the serial master (its later columns move two places to the left), the hidden fields of the serial
// master beyond the TCP master's 16 columns.
constexpr int modbusColumn(ModbusMaster master, int field)
{
    if (master == ModbusMaster::Tcp)
        return field <= ModbusTcpColumns ? field : 0;
    if (field < ModbusRead::IpAddress)
        return field;
    return field <= ModbusRead::Port ? 0 : field - 2;
}

// The number of data columns of a list whose last field is given.
constexpr int modbusColumnCount(ModbusMaster master, int fieldCount)
{
    return master == ModbusMaster::Tcp ? ModbusTcpColumns : modbusColumn(master, fieldCount);
}

// The key cell of both lists: no list file holds an entry without it.
constexpr int modbusKeyColumn(ModbusMaster master)
{
    return modbusColumn(master, master == ModbusMaster::Tcp ? ModbusRead::IpAddress : ModbusRead::SlaveId);
}

// The key cell and the ticks of each list.
constexpr ListShape modbusReadShape(ModbusMaster master)
{
    return {modbusKeyColumn(master),
        {modbusColumn(master, ModbusRead::Enable), modbusColumn(master, ModbusRead::Swap),
            modbusColumn(master, ModbusRead::SwapWord)}};
}

constexpr ListShape modbusWriteShape(ModbusMaster master)
{
    return {modbusKeyColumn(master),
        {modbusColumn(master, ModbusWrite::Enable), modbusColumn(master, ModbusWrite::OnChange),
            modbusColumn(master, ModbusWrite::OnCMD), modbusColumn(master, ModbusWrite::Swap),
            modbusColumn(master, ModbusWrite::SwapWord)}};
}

struct ModbusMasterLists {
    AccessRows read;
    AccessRows write;
};
