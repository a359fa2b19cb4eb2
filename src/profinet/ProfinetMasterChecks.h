#pragma once

#include <optional>

#include <QString>

#include "profinet/ProfinetMasterAccessFile.h"

// The input and the output bytes that the enabled slaves may take together.
constexpr int ProfinetMasterByteBudget = 1438;

// The first fault of the list: the entry (0 for a fault of the byte sums), its text and the message the user sees.
struct ProfinetMasterFault {
    int row;
    int textId;
    QString message;
};

// Checks the list row by row from row 1: the enabled entries with an IP address, and every entry without one that
// holds anything (its fault is the address), so that every entry it accepts is saved. Then the Num Input cells of
// the checked entries, and their Num Output cells, may not add up to more than the budget.
// Numbers are read by toInt32; a text that is not one counts as -1. Nothing when the list passes.
std::optional<ProfinetMasterFault> checkProfinetMasterList(const ProfinetMasterList &rows);
