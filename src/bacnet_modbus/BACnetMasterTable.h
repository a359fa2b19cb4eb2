#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "bacnet_modbus/TableFieldFault.h"

class ProjectFiles;

namespace pugi {
class xml_node;
}

// The BACnet master request table of the converter's second image (bank2.bin of product type 205), loaded by the
// converter at 0x80000: one 48-byte entry per enabled row of BACnet_Master_Access.xml, the read rows first.

// One request. Packed little-endian in this order (offsets in the entry): device address 0, 4 reserved bytes,
// service 8, data type 9, priority 10, byte count 11, flags 12, start bit 13, options 14, 1 reserved byte,
// property 16, object type 18, error limit 20, position 22, poll time 24, instance 28, destination network 32,
// destination length 34, destination address 35 (8 bytes, already in the converter's order), 5 reserved bytes.
struct BACnetMasterEntry {
    // BACnet/IP: a.b.c.d as a·2^24 + b·2^16 + c·2^8 + d, so the lowest octet is the first byte in the file;
    // MS/TP: the station address.
    quint32 deviceAddress = 0;
    quint8 service = 0; // 12 ReadProperty, 15 WriteProperty
    quint8 dataType = 0; // application tag of the written value; 0 in a read entry
    quint8 priority = 0; // 0 in a read entry
    quint8 byteCount = 0;
    quint8 flags = 0; // see the flag constants below
    quint8 startBit = 0;
    quint8 options = 0; // see the option constants below
    quint16 property = 0;
    quint16 objectType = 0;
    quint16 errorLimit = 0;
    quint16 position = 0;
    quint32 pollTime = 0;
    quint32 instance = 0;
    quint16 destinationNetwork = 0;
    quint8 destinationLength = 0;
    // As the converter sends them: an IPv4 address in written order, 16-bit values high byte first.
    std::array<quint8, 8> destinationAddress {};

    static constexpr quint8 FlagBACnetIP = 0x02;
    static constexpr quint8 FlagMSTP = 0x04;
    static constexpr quint8 FlagOnChange = 0x10;
    static constexpr quint8 OptionSwap = 0x01;
    static constexpr quint8 OptionDestination = 0x02;
};

struct BACnet_Master_Table {
    static constexpr int Entries = 1024;
    static constexpr int EntrySize = 48;
    static constexpr int Size = Entries * EntrySize; // 49152: bank2.bin always holds every entry

    std::array<BACnetMasterEntry, Entries> entries {};
};

// How the project's devices are addressed: by IPv4 address or by MS/TP station.
enum BACnetAddressMode { BACnetIP = 0, BACnetMSTP = 1 };

void Clear_BACnet_Master_Table(BACnet_Master_Table &table);

// The device address of a row by the address mode: BACnet/IP reads a dotted address (0 for a text with fewer than
// three dots), MS/TP a station number (1 when the text is no number). A part that is no number, or a number that its
// byte cannot hold, counts as 0. The table itself refuses every such device.
quint32 Parse_BACnet_Address(const QString &text, BACnetAddressMode mode);

// The BACnet numbers of the names the master window offers, in any letter case and with blanks around them; any
// other text is read as a number (a proprietary property or object type), 0 when it is none.
int Code_BACnet_Property(const QString &text);
int Code_BACnet_Object_Type(const QString &text);
// The application tag of a data type name; 0 for any other text.
int Code_BACnet_Data_Type(const QString &text);

// Whether the table takes a row, by its Enable: every row but one whose Enable, trimmed and in any letter case, is
// "N" (a row without Enable too). The master window ticks the Enable cell and checks the row by the same reading.
bool bacnetMasterRowEnabled(std::string_view enable);
bool bacnetMasterCellEnabled(const QString &enable);

// The first value of the enabled rows under the root of a list file (read list first) that the table's entry cannot
// hold, as Fill_BACnet_Master_Table would stop at it; nothing when every value fits.
std::optional<TableRowFault> bacnetMasterTableFault(const pugi::xml_node &root, BACnetAddressMode mode);

// Fills the table from the open project's BACnet_Master_Access.xml, the enabled read rows then the enabled write
// rows from entry 0 on, and gives the number of entries filled; without the file nothing is filled. The address
// mode comes from ParGen.xml. Both files are read from the run's project files. A damaged project file (not
// well-formed, without its BACnet_Read or BACnet_Write section), more enabled rows than the table holds, or a value
// of an enabled row that the lists' check refuses or its field cannot hold (a device "10.0.1", an Instance that is no
// number, a Priority above 16, a route "M3" with two bytes, a Position above 65535, ...) ends the run (OutputError):
// what the check refuses in the reason the master window gives. A missing attribute gives the field's default (an
// enabled route is checked whole, a missing part as empty), and so does a text that is no number in the fields of a
// route the row does not enable.
int Fill_BACnet_Master_Table(BACnet_Master_Table &table, const ProjectFiles &files);

// Writes the whole table into the buffer from start on and returns start + 49152.
int Pack_BACnet_Master_Table(const BACnet_Master_Table &table, int start, std::vector<quint8> &buffer);
