#pragma once

#include <functional>

#include <benchmark/benchmark.h>

#include "common/AccessLists.h"

class ListGrid;

// What the list windows' benchmarks share: the window's grids filled and read back, and the floor of that work, a
// bare QTableWidget given one new item per cell, read back, and a list file built and saved with pugixml alone.

// Measures filling the window's two grids with the lists, taking them back, checking and saving them
// (checkAndSave gives true when they passed and were saved). Each run starts from the fresh lists, as each showing
// of the window does; putting them back is not measured.
void measureWindowLists(benchmark::State &state, ListGrid &readGrid, ListGrid &writeGrid, const AccessRows &read,
    const AccessRows &write, const AccessRows &freshRead, const AccessRows &freshWrite,
    const std::function<bool(const AccessRows &, const AccessRows &)> &checkAndSave);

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
