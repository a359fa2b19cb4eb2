#pragma once

#include <vector>

#include <QString>

#include "common/SaveResult.h"
#include "common/TextWith.h"
#include "mbus/MBusSlaves.h"
#include "mbus/WirelessSlaves.h"

// Writes what a wired scan found into the project's M-Bus network file, as nodes and variables of the network, and
// the end-of-scan file that lists every slave and record.

// What the scan window passes to the writer.
struct TSaveConfXML {
    int Append = 0; // 1: add to the network in the file; 0: write a new file
    int XML_Code_Dev = 22;
    int Mod_Start = 1;
    int Index_Baud = 0;
    int Index_Par = 0;
    int Node_ID_Type = 0; // 0 primary, 1 secondary address
    int SND_NKE = 0;
    int Reset_App = 0;
    int Cut_After = 3;
    int StartModnode = 0;
    std::vector<int> SMN_Array;
    bool En_NodeState = false;
    bool En_IdeNum = false;
    QString File_Name;
};

enum class ScanSave {
    Saved,
    NothingToSave, // the slave list is empty; nothing written
    FileUnreadable, // the network editor would not read the file to append to; it stays as it was
    SaveFailed, // the file could not be written; the old one stays
};

struct ScanSaved {
    ScanSave outcome;
    // For FileUnreadable: why the editor would not read the file; for SaveFailed: why it could not be written.
    TextWith fault;
};

// A new file holds the network element and the nodes. Nodes appended go in after the nodes of the file, which grows
// by them alone: only a file the network editor reads whole is appended to.
ScanSaved Save_XML_Conf_Wired(const MBusSlaveList &slaves, const TSaveConfXML &DataIn, bool Check_BCD);
// The meters of a wireless scan, with their identities and keys; only their records, not the idle fillers between
// them, become variables.
ScanSaved Save_XML_Conf_Wireless(const WirelessSlaveList &meters, const TSaveConfXML &DataIn, bool Check_BCD);
// The end-of-scan file: every slave and record, checked or not. False when it could not be written.
bool Save_XML_File_DLL(const MBusSlaveList &slaves, const QString &path);
// The end-of-scan file of a wireless scan: every meter heard, with its identity and whether its last telegram stayed
// encrypted, and the entries of its last telegram.
bool Save_Wireless_XML_File_DLL(const WirelessSlaveList &meters, const QString &path);
