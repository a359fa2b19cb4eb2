#pragma once

#include <span>

#include <QList>
#include <QStringList>

#include <pugixml.hpp>

// What the access lists of the protocol masters share: a list is a fixed number of entries, each the texts of its
// data columns from column 1 on (the grid's row form), stored in a project file as one "row" element per entry
// whose attributes hold the entry's cells.

// One list: entry i + 1 is element i; an entry holds one text per data column, column 1 first.
using AccessRows = QList<QStringList>;

// rowCount entries, each enabled ("Y" in column 1) with every other cell empty.
AccessRows freshAccessRows(int rowCount, int columnCount);

// The number of entries that count: a list ends before its first entry whose key cell is empty after trimming.
int usedRowCount(const AccessRows &rows, int keyColumn);

// A column's attribute and the text that a row without it reads; a required attribute has no such text.
struct ListAttribute {
    const char *name;
    const char *missing = nullptr;
};

struct ListSectionRead {
    int dropped = 0; // rows beyond the list's entries, left out
    int missingRow = 0; // the first row (from 1) without a required attribute; 0 for none
    const char *missingAttribute = nullptr; // and that attribute
};

// Fills the entries from row 1 on, one column per attribute, in order. Rows beyond the entries are counted, not read.
ListSectionRead readListSection(
    const pugi::xml_node &section, std::span<const ListAttribute> attributes, AccessRows &rows);

// Appends the section with one row per entry that counts, each cell as it stands, in column order.
void writeListSection(pugi::xml_node root, const char *name, std::span<const ListAttribute> attributes,
    const AccessRows &rows, int keyColumn);
