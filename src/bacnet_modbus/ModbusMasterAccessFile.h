#pragma once

#include <QString>
#include <QStringList>

#include "bacnet_modbus/ModbusMasterLists.h"
#include "common/SaveResult.h"
#include "common/TextWith.h"

// The project files of the Modbus masters: ModbusTCPM_SetAccess.xml (TCP, root
// PROFINET_Master_to_Modbus_TCP_Master) and ModbusM_SetAccess.xml (serial, root EtherNetIP_to_Modbus). The root
// holds Modbus_Read, then Modbus_Write, each with one "row" element per entry whose attributes hold the entry's
// cells unchanged, in column order, except the Topic cell, which is stored as its index in the topic list.

// The file's root element and the version in its comment, which follows the product type.
const char *modbusRootName(ModbusMaster master);
QString modbusFileVersion(ModbusMaster master, int productType);

// Two lists of ModbusListRows entries, each enabled with every other cell empty.
ModbusMasterLists freshModbusMasterLists(ModbusMaster master);

// The entry of the topic list at the index; empty for an index outside the list.
QString Get_Topic_From_Index(const QStringList &topics, int index);
// The index of the first entry equal to the topic; -1 when there is none.
int Get_Index_From_Topic(const QStringList &topics, const QString &topic);

struct ModbusMasterFileRead {
    enum class Outcome {
        Missing, // no file: fresh lists
        Loaded, // both sections read
        Damaged, // not well-formed XML, or not readable: fresh lists
        NoSections, // a root without Modbus_Read or Modbus_Write: fresh lists
        MissingAttribute, // a row the table takes without an attribute that has no default: fresh lists
    };
    Outcome outcome = Outcome::Missing;
    TextWith fault; // for Damaged: what is wrong with the file
    ModbusMasterLists lists;
    // Rows of a section beyond ModbusListRows, which the lists cannot hold and leave out.
    int droppedRead = 0;
    int droppedWrite = 0;
    // MissingAttribute: where.
    QString faultSection;
    int faultRow = 0;
    QString faultAttribute;
};

// Reads the file whole or not at all: unless it is Loaded, the lists come back fresh. A missing attribute reads as
// the request table builder counts it (modbusReadAttributes, modbusWriteAttributes); a row the builder takes must
// have every attribute that it has no default for, as the builder refuses it otherwise. The serial master's rows
// keep the attributes that only the builder reads (the conversion, the write rows' topic index) as they were.
ModbusMasterFileRead readModbusMasterAccess(ModbusMaster master, const QString &path, const QStringList &topics);

// The document of the file that holds the entries that count of both lists. A read entry whose Topic names a topic
// of the TCP master's list stores its index; any other keeps the index it was read with, and one the window made
// stores none (-1 for the TCP master, empty for the serial master, whose Topic column is never shown). Kept
// attributes are written as they were read, and not at all for a row without.
void buildModbusMasterAccess(pugi::xml_document &document, ModbusMaster master, const ModbusMasterLists &lists,
    const QStringList &topics, int productType);

// Writes that document, replacing the file atomically, or says why it could not.
SaveResult writeModbusMasterAccess(ModbusMaster master, const ModbusMasterLists &lists, const QString &path,
    const QStringList &topics, int productType);
