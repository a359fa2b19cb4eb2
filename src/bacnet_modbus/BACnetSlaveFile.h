#pragma once

#include <span>

#include <QString>

#include "bacnet_modbus/BACnetSlaveLists.h"
#include "common/SaveResult.h"
#include "common/XmlFile.h"

// BACnet_Slave.xml: the two object lists of a BACnet slave. The root BACnet_to_Modbus holds BACnet_in_Read, then
// BACnet_in_Write, each with one "row" element per entry whose attributes hold the entry's cells unchanged.

struct BACnetSlaveFileRead {
    XmlRead outcome = XmlRead::Missing;
    TextWith fault; // for a damaged file: what is wrong with it
    BACnetSlaveLists lists; // rowsPerList empty entries each unless Loaded
    // Rows of a section beyond the entries of a list, which the lists cannot hold and leave out.
    int droppedRead = 0;
    int droppedWrite = 0;
};

// Reads the file whole or not at all into lists of rowsPerList entries: a damaged file gives empty lists. A missing
// Swap or SwapWord reads as "N", any other missing attribute as empty; a missing section as an empty list.
BACnetSlaveFileRead readBACnetSlave(const QString &path, int rowsPerList);

// The attributes of the lists' rows, by column.
std::span<const ListAttribute> bacnetSlaveAttributes();

// The document of the file that holds the entries with a Data Type of both lists.
void buildBACnetSlave(pugi::xml_document &document, const BACnetSlaveLists &lists);

// Writes the entries with a Data Type of both lists, replacing the file atomically, or says why it could not.
SaveResult writeBACnetSlave(const BACnetSlaveLists &lists, const QString &path);

// The long-names choice of the open project's general parameters: BACnet_Desc_Chars_Limit is "1".
bool readBACnetLongNames();
