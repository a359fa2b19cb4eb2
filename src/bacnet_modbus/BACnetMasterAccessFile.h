#pragma once

#include <optional>

#include <QString>

#include "bacnet_modbus/BACnetMasterLists.h"
#include "common/TextWith.h"

// BACnet_Master_Access.xml: the two polling lists of a BACnet master. The root holds BACnet_Read, then BACnet_Write,
// each with one "row" element per entry whose attributes hold the entry's cells unchanged, in column order.

// Two lists of BACnetListRows entries, each enabled ("Y" in column 1) with every other cell empty.
BACnetMasterLists freshBACnetMasterLists();

// The number of entries that count: a list ends before its first entry whose device cell is empty after trimming.
int usedRowCount(const AccessRows &rows);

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

// Writes the entries that count of both lists, replacing the file atomically; false when the file was not written.
bool writeBACnetMasterAccess(const BACnetMasterLists &lists, const QString &path);

// The project's BACnet type from the product code of its general parameters: 0 BACnet/IP (the code holds "-IP-"),
// 1 MS/TP. Nothing when the file is missing or damaged or has no product code.
std::optional<int> readAppBACnetType();
