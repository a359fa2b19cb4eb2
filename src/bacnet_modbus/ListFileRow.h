#pragma once

#include <string_view>

#include <pugixml.hpp>

// A "row" element of a list file as a table builder reads it: its attributes straight from the parsed text, without
// a QString of each. Each lookup starts where the last one ended: the windows write the attributes in one order and
// the builders read them mostly in that order, so most lookups take a step or two.
class ListFileRow {
public:
    explicit ListFileRow(const pugi::xml_node &row) : m_row(row), m_next(row.first_attribute()) { }
    pugi::xml_attribute find(const char *name) const { return m_row.attribute(name, m_next); }
    // The attribute's text; empty when the row has no such attribute.
    std::string_view text(const char *name) const { return find(name).value(); }

private:
    pugi::xml_node m_row;
    mutable pugi::xml_attribute m_next;
};
