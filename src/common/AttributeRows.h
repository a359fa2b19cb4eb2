#pragma once

#include <span>

#include <QList>
#include <QStringList>

#include <pugixml.hpp>

// A list window's rows as a project file holds them: one "row" element per entry, whose attributes hold the
// entry's cells unchanged, one attribute per data column in column order.

// A column's attribute and the text that a row without it reads.
struct RowAttribute {
    const char *name;
    const char *missing;
};

// Fills the entries from the first on with the section's "row" elements and gives the number of elements left out
// because the entries ran out. Each entry gets one text per attribute.
int readAttributeRows(
    const pugi::xml_node &section, std::span<const RowAttribute> attributes, QList<QStringList> &rows);

// Appends a "row" element per entry to the section, for the first count entries.
void writeAttributeRows(
    pugi::xml_node section, std::span<const RowAttribute> attributes, const QList<QStringList> &rows, int count);

// The number of entries before the first whose key cell (at index keyIndex of the entry's texts) is empty after
// trimming: the entries that count.
int rowsBeforeEmptyKey(const QList<QStringList> &rows, int keyIndex);
