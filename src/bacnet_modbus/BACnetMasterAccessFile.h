#pragma once

#include <optional>
#include <span>

#include <QString>

#include "bacnet_modbus/BACnetMasterLists.h"
#include "common/SaveResult.h"
#include "common/TextWith.h"

// BACnet_Master_Access.xml: the two polling lists of a BACnet master. The root holds BACnet_Read, then BACnet_Write,
// each with one "row" element per entry whose attributes hold the entry's cells unchanged, in column order.

// Two lists of BACnetListRows entries, each enabled ("Y" in column 1) with every other cell empty.
BACnetMasterLists freshBACnetMasterLists();

struct BACnetMasterFileRead {
    enum class Outcome {
        Missing,     // no file: fresh lists
        Loaded,      // both sections read
        Damaged,     // not well-formed XML, or not readable: fresh lists
        NoSections,  // a root without BACnet_Read or BACnet_Write: fresh lists
    };
    Outcome outcome = Outcome::Missing;
    TextWith fault; // for Damaged: what is wrong with the file
    BACnetMasterLists lists;
    // Rows of a section beyond BACnetListRows, which the lists cannot hold and leave out.
    int droppedRead = 0;
    int droppedWrite = 0;
};

// Reads the file whole or not at all: unless it is Loaded, the lists come back fresh. Missing attributes read as
// "Y" (Enable), "N" (the truth values), "None" (ConvertFrom) or empty.
BACnetMasterFileRead readBACnetMasterAccess(const QString &path);

// The attributes of a list's rows (0 the read list, 1 the write list), by column.
std::span<const ListAttribute> bacnetMasterAttributes(int list);

// The document of the file that holds the entries with a device of both lists.
void buildBACnetMasterAccess(pugi::xml_document &document, const BACnetMasterLists &lists);

// Writes the entries with a device of both lists, replacing the file atomically, or says why it could not.
SaveResult writeBACnetMasterAccess(const BACnetMasterLists &lists, const QString &path);

// The project's BACnet type from the product code of its general parameters: 0 BACnet/IP (the code holds "-IP-"),
// 1 MS/TP. Nothing when the file is missing or damaged or has no product code.
std::optional<int> readAppBACnetType();
