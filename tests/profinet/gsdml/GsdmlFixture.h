#pragma once

#include <string>
#include <string_view>

#include <pugixml.hpp>

// Small device descriptions and element fragments for the reader's tests.

namespace gsdmltest {

// A usable description of one access point ("DAP 1", named by the text "T_DAP" = "Head"), with `sections` added to
// its application process and `accessPointContent` to its access point.
std::string minimalGsdml(std::string_view sections = {}, std::string_view accessPointContent = {});

// The text with the first `from` replaced by `to` (the test fails when `from` is not there).
std::string replaced(std::string text, std::string_view from, std::string_view to);

// The text with the first element of that name renamed (its start and, if it has one, its end tag), so that it is
// no longer found.
std::string renamed(std::string text, std::string_view name);

// Reads one element, given as XML text, with the read operation of an object.
template<class T> bool readElement(T &object, bool (T::*read)(pugi::xml_node), const char *xml)
{
    pugi::xml_document document;
    if (!document.load_string(xml))
        return false;
    return (object.*read)(document.document_element());
}

} // namespace gsdmltest
