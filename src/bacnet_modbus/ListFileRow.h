#pragma once

#include <string_view>

#include <pugixml.hpp>

#include "common/AttributeCursor.h"

// A "row" element of a list file as a table builder reads it: its attributes straight from the parsed text, without
// a QString of each, found in the order the windows write them.
class ListFileRow {
public:
    explicit ListFileRow(const pugi::xml_node &row) : m_attributes(row) { }
    pugi::xml_attribute find(const char *name) const { return m_attributes.find(name); }
    // The attribute's text; empty when the row has no such attribute.
    std::string_view text(const char *name) const { return find(name).value(); }

private:
    mutable AttributeCursor m_attributes;
};
