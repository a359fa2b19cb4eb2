#pragma once

#include <optional>
#include <string_view>

#include <pugixml.hpp>

#include "common/Text.h"

// The attributes of a node or variable element of M_Bus.xml, read as they stand in the parsed file. Each lookup
// starts where the last one ended: the readers ask for them mostly in the order the editor writes them.
class MBusAttributes {
public:
    explicit MBusAttributes(const pugi::xml_node &element) : m_element(element), m_next(element.first_attribute()) { }

    std::optional<std::string_view> text(const char *name) const
    {
        const pugi::xml_attribute attribute = m_element.attribute(name, m_next);
        return attribute ? std::optional<std::string_view>(attribute.value()) : std::nullopt;
    }
    // A whole number; nothing when the attribute is missing or holds none.
    std::optional<qint64> number(const char *name) const
    {
        const std::optional<std::string_view> value = text(name);
        return value ? toInt64(*value) : std::nullopt;
    }
    qint64 number(const char *name, qint64 fallback) const { return number(name).value_or(fallback); }
    // A flag is on when its text is exactly "1".
    bool isOne(const char *name) const { return text(name) == "1"; }

private:
    pugi::xml_node m_element;
    mutable pugi::xml_attribute m_next;
};
