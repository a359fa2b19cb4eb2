#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "common/ListEntries.h"
#include "common/SaveResult.h"
#include "common/TextWith.h"

// The slaves that a PROFINET master converter polls, as its list window's grid and PROFINET_Master.xml hold them:
// ten entries, each the texts of its data columns from column 1 on (the grid's row form).
constexpr int ProfinetMasterRows = 10;

namespace ProfinetMaster {
enum Column {
    Enable = 1,
    IpAddress, // the key cell
    StartInput,
    NumInput,
    StartOutput,
    NumOutput,
    TimePoll,
    NameOfStation,
    ProfinetNumInput,
    ProfinetNumOutput,
    Mnemonic,
    ColumnCount = Mnemonic
};
}

// The key cell and the one tick of the list.
constexpr ListShape ProfinetMasterShape {ProfinetMaster::IpAddress, {ProfinetMaster::Enable}};

// Entry i + 1 is element i; an entry holds ProfinetMaster::ColumnCount texts, column 1 first.
using ProfinetMasterList = QList<QStringList>;

// Ten entries, each enabled ("Y") with every other cell empty.
ProfinetMasterList freshProfinetMasterList();

// Whether the entry is enabled: its Enable cell in upper case is "Y".
bool isEnabledEntry(const QStringList &entry);

struct ProfinetMasterFileRead {
    enum class Outcome {
        Missing, // no file: a fresh list
        Loaded,
        Damaged, // not well-formed XML, or not readable: a fresh list
    };
    Outcome outcome = Outcome::Missing;
    TextWith fault; // for Damaged: what is wrong with the file
    ProfinetMasterList rows;
    // Elements after the tenth, which the list cannot hold and leaves out.
    int dropped = 0;
};

// Each child element of the root fills the next entry from its attributes; a missing Enable reads "N", any other
// missing attribute an empty cell. A file that is not Loaded gives a fresh list.
ProfinetMasterFileRead readProfinetMasterAccess(const QString &path);

// Writes the entries with an IP address, the comment naming the product's version after the root, replacing the file
// atomically, or says why it could not.
SaveResult writeProfinetMasterAccess(const ProfinetMasterList &rows, const QString &path);
