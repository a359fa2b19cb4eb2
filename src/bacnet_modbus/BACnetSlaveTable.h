#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <QtGlobal>

#include "bacnet_modbus/BACnetSlaveObjectTypes.h"
#include "bacnet_modbus/TableFieldFault.h"

class ProjectFiles;

namespace pugi {
class xml_node;
}

// The BACnet object table of the converter's second image (bank2.bin of product type 9), loaded at 0x80000: one
// 16-byte entry per object of BACnet_Slave.xml, grouped by object type, then the pool of the objects' names.

// One object. Packed little-endian in this order (offsets in the entry): position 0, engineering unit 4, length 6,
// flags 7, name address 8, row number 12, bit 14, 1 reserved byte.
struct BACnetSlaveEntry {
    quint32 position = 0;
    quint16 engineeringUnit = 0;
    quint8 length = 0;
    quint8 flags = 0; // see the flag constants below
    quint32 nameAddress = 0; // where the converter finds the name: the pool's load address plus its offset
    quint16 rowNumber = 0; // the row of the read list, or the number of read rows plus the row of the write list
    quint8 bit = 0;

    static constexpr quint8 FlagWrite = 0x01;
    static constexpr quint8 FlagSwap = 0x02;
    static constexpr quint8 FlagSwapWord = 0x04;
};

struct BACnet_Slave_Table {
    static constexpr int Entries = 2048;
    static constexpr int EntrySize = 16;
    static constexpr int PoolSize = 34816;
    static constexpr int ImageSize = 67584; // bank2.bin: the entries written, the pool, zero bytes

    // The entries written, and the longest name, by the long-names choice.
    static constexpr int writtenEntries(bool longNames) { return longNames ? 1023 : 2047; }
    static constexpr int nameLength(bool longNames) { return longNames ? 32 : 16; }

    std::array<BACnetSlaveEntry, Entries> entries {};
    // Zero-terminated 8-bit names from offset 1 on; byte 0 stays zero and serves every empty name.
    std::array<quint8, PoolSize> BACnet_Name_Pool {};
    std::array<qint32, BACnetSlaveObjectTypes.size()> BACnet_Type_Counters {};
};

// As many entries as are written always leave room in the pool for their names, a zero byte after each.
static_assert(1 + BACnet_Slave_Table::writtenEntries(false) * (BACnet_Slave_Table::nameLength(false) + 1)
    <= BACnet_Slave_Table::PoolSize);
static_assert(1 + BACnet_Slave_Table::writtenEntries(true) * (BACnet_Slave_Table::nameLength(true) + 1)
    <= BACnet_Slave_Table::PoolSize);

// The object type (an index of BACnetSlaveObjectTypes) that a row's Data_Type names once upper-cased; blanks around
// it make it none, and a row of none makes no object.
std::optional<size_t> bacnetSlaveObjectType(std::string_view dataType);
// Whether the table takes the row's Length: a whole number, or a blank one for a binary object (one bit, which
// counts as 1). A row of a type whose Length it cannot take ends the run.
bool bacnetSlaveLengthTaken(size_t type, std::string_view length);

// The first value of the rows under the root of a list file (read list first) that the table's entry cannot take,
// as the fill would stop at it: a Position, Eng_Unit or Length that is no whole number, or a number that its field
// cannot hold. Nothing when every row of an object type makes its entry.
std::optional<TableRowFault> bacnetSlaveTableFault(const pugi::xml_node &root);

void Clear_BACnet_Slave_Table(BACnet_Slave_Table &table);
void Reset_BACnet_Slave_Counters(BACnet_Slave_Table &table);

// Fills entries, names and counts from the run's BACnet_Slave.xml, the entries of each object type (in the order of
// BACnetSlaveObjectTypes) in a row, the read rows before the write rows; without the file nothing is filled. A row
// whose Data_Type, upper-cased as it stands, names none of the types makes no entry. The names are cut to 16
// characters (32 with long names), keeping the low byte of each UTF-16 unit. The run ends (OutputError) at a row
// whose Position, Eng_Unit or Length is no whole number (an empty Length of a binary object counts as 1) or holds a
// number that its field cannot hold (a Length above 255, a Bit above 255, ...), when there are more objects than
// are written, and when the lists hold more rows than their entries can number.
void Fill_BACnet_Slave_Table(BACnet_Slave_Table &table, bool longNames, quint32 baseAddress, const ProjectFiles &files);

// Writes each type's number of objects into the general-parameter block.
void Store_BACnet_Slave_Counters(const BACnet_Slave_Table &table, std::span<quint8> parGenBlock);

// Writes the image into the buffer from start on and returns start + 67584.
int Pack_BACnet_Slave_Table(const BACnet_Slave_Table &table, bool longNames, int start, std::vector<quint8> &buffer);
