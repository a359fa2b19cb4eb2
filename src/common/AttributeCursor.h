#pragma once

#include <string_view>

#include <pugixml.hpp>

// Whether an attribute's or element's name is the one the reader knows, compared in line: the call of a library
// comparison costs more than the few letters of a name, and the readers of long lists compare thousands of them.
inline bool sameName(const char *name, std::string_view known)
{
    for (const char letter : known) {
        if (*name != letter) // also where the name ends first
            return false;
        ++name;
    }
    return *name == '\0';
}

// Finds an element's attributes by name, each search starting after the attribute found last and going round to
// the first. The program writes the attributes of its files in one order and reads them mostly in that order, so
// most searches take one comparison. pugixml's own search from a hint is no help here: where the library keeps its
// assertions, it first walks the element's attributes from the first to check that the hint is one of them.
class AttributeCursor {
public:
    AttributeCursor() = default;
    explicit AttributeCursor(const pugi::xml_node &element) : m_element(element), m_next(element.first_attribute()) { }

    const pugi::xml_node &element() const { return m_element; }

    // The first attribute of the name from the search's start on; an empty attribute when the element has none.
    pugi::xml_attribute find(std::string_view name)
    {
        for (pugi::xml_attribute attribute = m_next; attribute; attribute = attribute.next_attribute()) {
            if (sameName(attribute.name(), name))
                return found(attribute);
        }
        for (pugi::xml_attribute attribute = m_element.first_attribute(); attribute != m_next;
             attribute = attribute.next_attribute()) {
            if (sameName(attribute.name(), name))
                return found(attribute);
        }
        return {};
    }

private:
    pugi::xml_attribute found(const pugi::xml_attribute &attribute)
    {
        m_next = attribute.next_attribute();
        return attribute;
    }

    pugi::xml_node m_element;
    pugi::xml_attribute m_next;
};
