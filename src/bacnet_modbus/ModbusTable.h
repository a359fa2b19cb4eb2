#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QtGlobal>

#include "bacnet_modbus/ModbusMasterLists.h"
#include "bacnet_modbus/TableFieldFault.h"

class ProjectFiles;

// The Modbus request table of the converter's second image (bank2.bin of product types 4 and 103), loaded by the
// converter at 0x80000: one 32-byte entry per taken row of the master's list file, the read rows first.

// One request. Packed little-endian in this order (offsets in the entry): position 0, start bit 2, poll time 4,
// slave ID 8, function code 9, address 10, number of points 12, TCP port 14, IPv4 address 16, topic index 20,
// 2 reserved bytes, error limit 24, conversion 28, operation 29, byte count 30, flags 31.
struct ModbusEntry {
    quint16 position = 0;
    quint16 startBit = 0;
    quint32 pollTime = 0;
    quint8 slaveId = 0;
    quint8 function = 0; // the Modbus function code; 0 for a type the converter does not know
    quint16 address = 0;
    quint16 points = 0;
    quint16 port = 0; // TCP only
    // TCP only: a.b.c.d as a·2^24 + b·2^16 + c·2^8 + d, so the last part is the first byte in the file.
    quint32 ipAddress = 0;
    quint16 topicIndex = 0;
    quint32 maxError = 0;
    quint8 conversion = 0; // serial only; see the conversion constants below
    quint8 operation = 0; // serial only: the scaling, 0 none to 14 "X 0.008"
    quint8 byteCount = 0; // the bytes of the request's data
    quint8 flags = 0; // see the flag constants below

    static constexpr quint8 ConversionLittleEndian = 0x01;
    static constexpr quint8 ConversionFloat = 0x02;
    static constexpr quint8 ConversionSigned = 0x04;
    static constexpr quint8 FlagOnChange = 0x01;
    static constexpr quint8 FlagSwap = 0x04;
    static constexpr quint8 FlagSwapWord = 0x08;
    static constexpr quint8 FlagOnCMD = 0x10;
};

struct Modbus_Table {
    static constexpr int Entries = 1024;
    static constexpr int EntrySize = 32;
    static constexpr int Size = Entries * EntrySize; // 32768: bank2.bin always holds every entry

    std::array<ModbusEntry, Entries> entries {};
};

void Clear_Modbus_Table(Modbus_Table &table);

// The first fault of the taken rows under the root of the master's list file (read list first) that its entry
// cannot take, as the fill would stop at it: an attribute the entry needs and the row lacks, a text where it needs
// a number, or a number that its field cannot hold. Nothing when every taken row makes its entry.
std::optional<TableRowFault> modbusTableFault(ModbusMaster master, const pugi::xml_node &root);

// Fill the table from the open project's ModbusTCPM_SetAccess.xml (TCP master) or ModbusM_SetAccess.xml (serial
// master), read from the run's project files: the taken read rows, then the taken write rows, from entry 0 on. Each
// gives the number of entries filled; without the file nothing is filled and the number is 0. A damaged file (not
// well-formed, without one of its sections, with a row that lacks an attribute the entry needs or holds a text where
// it needs a number), a number that its field cannot hold (a Slave_ID above 255, a Position above 65535, more points
// than the request's one-byte count of data bytes allows, a topic index other than -1 to 65535, ...) or more taken
// rows than the table holds ends the run (OutputError).
int Fill_Modbus_Table_TCP(Modbus_Table &table, const ProjectFiles &files);
int Fill_Modbus_Table_RTU(Modbus_Table &table, const ProjectFiles &files);

// Writes the whole table into the buffer from start on and returns start + 32768.
int Pack_Modbus_Table(const Modbus_Table &table, int start, std::vector<quint8> &buffer);
