#pragma once

#include <QList>
#include <QStringList>

#include <pugixml.hpp>

class QTableWidget;

// The floor that a list window's fill, read-back and save is measured against: a bare QTableWidget given one new
// item per cell, read back the same way, and the rows appended to a pugixml document.

void fillBare(QTableWidget &table, const QList<QStringList> &rows);
QList<QStringList> readBare(const QTableWidget &table);
// Appends a section with one "row" element per row, its cells as the attributes of those names, in order.
void appendBare(pugi::xml_node root, const char *name, const char *const *attributes, const QList<QStringList> &rows);
