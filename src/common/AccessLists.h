#pragma once

#include <span>
#include <string_view>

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

// How the user sees a list: the caption of its page and the titles of its data columns, column 1 first (empty for a
// column the user does not see). A check names the list and the column of a fault by them.
struct ListCaptions {
    QString list;
    QStringList columns;
};

// A column's attribute and the text that a row without it reads; a required attribute has no such text.
struct ListAttribute {
    const char *name; // none: a column of no attribute of its own, which its window fills
    const char *missing = nullptr;
    // An attribute that no window shows or changes, kept as the row had it: its cell holds "=" and the text while
    // the row has the attribute, and is empty while it has none, which reads and writes no attribute. A row without
    // it is never damaged; missing is what a reader of the file other than the window (a table builder) counts.
    bool kept = false;
};

// The attribute of the given name; nullptr when there is none.
const ListAttribute *findListAttribute(std::span<const ListAttribute> attributes, std::string_view name);

struct ListSectionRead {
    int rows = 0; // the entries filled, from entry 1 on
    int dropped = 0; // rows beyond the list's entries, left out
    int missingRow = 0; // the first row (from 1) without a required attribute; 0 for none
    const char *missingAttribute = nullptr; // and that attribute
};

// Whether a row of a list file needs its required attributes.
using ListRowNeedsAll = bool (*)(const pugi::xml_node &row);

// Fills the entries from row 1 on, one column per attribute, in order. Rows beyond the entries are counted, not read.
// A row for which needsAll (when given) answers false reads a missing required attribute as an empty cell.
ListSectionRead readListSection(const pugi::xml_node &section, std::span<const ListAttribute> attributes,
    AccessRows &rows, ListRowNeedsAll needsAll = nullptr);

// Appends the section with one row per entry with a key (savedEntries), each cell as it stands, in column order.
void writeListSection(pugi::xml_node root, const char *name, std::span<const ListAttribute> attributes,
    const AccessRows &rows, int keyColumn);
