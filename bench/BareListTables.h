#pragma once

#include <QString>

#include "bacnet_modbus/AccessLists.h"

class QTableWidget;

// The floor of the list windows' benchmarks: a bare QTableWidget given one new item per cell, read back, and a list
// file built and saved with pugixml alone.

// The root with its comment, then for each list a section of one row per table row, its attributes named in order.
struct BareListFile {
    const char *root;
    const char *comment;
    const char *readSection;
    const char *const *readNames;
    const char *writeSection;
    const char *const *writeNames;
};

// Fills both tables from the lists, reads them back and saves the file; false when it was not saved.
bool fillAndSaveBare(QTableWidget &read, QTableWidget &write, const AccessRows &readRows, const AccessRows &writeRows,
    const BareListFile &file, const QString &path);
