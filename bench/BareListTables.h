#pragma once

#include <benchmark/benchmark.h>

#include "bacnet_modbus/AccessLists.h"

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

// Measures filling two tables of the lists' sizes from them, reading them back and saving the file.
void measureBareLists(
    benchmark::State &state, const AccessRows &read, const AccessRows &write, const BareListFile &file);
