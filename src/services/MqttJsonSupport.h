#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <QString>

#include <pugixml.hpp>

#include "common/AttributeCursor.h"
#include "services/ServiceJson.h"

class JsonWriter;

// What the two MQTT converter files share. A project file that cannot be read in full (not well-formed, or an
// element or attribute that its window always writes is missing) or a stored number that is no whole number of 32
// bits ends the run (OutputError), naming the file, the section, the row and the attribute, before anything of the
// converter file is written.

// A section that the file's window always writes, found by its name in the parent (the document or the root); a
// missing one makes the file damaged.
pugi::xml_node requiredSection(const pugi::xml_node &parent, const char *name, const QString &path);

// An attribute or child element of a row that the row's window always writes; a missing one makes the file damaged.
std::string_view requiredAttribute(const pugi::xml_node &row, const char *name, const RowPlace &place);
pugi::xml_node requiredChild(const pugi::xml_node &row, const char *name, const RowPlace &place);

// Reads a row's attributes in the order its window writes them (any other order is read all the same).
class AttributeReader {
public:
    AttributeReader(const pugi::xml_node &row, const RowPlace &place) : m_attributes(row), m_place(place) { }
    // An attribute that must be there.
    std::string_view required(const char *name);
    // An attribute that may be missing: then the text given.
    std::string_view optional(const char *name, std::string_view missing);

private:
    AttributeCursor m_attributes;
    const RowPlace &m_place;
};

// A text as the converter takes it, in lower case (as UTF-8).
std::string lowerText(std::string_view utf8);
// A stored number text, the row's attribute name, written as the whole number it holds (blanks around it, a sign
// and decimal digits that fit 32 bits); any other text ends the run, so that the file is never written with it.
void writeNumber(JsonWriter &json, std::string_view utf8, const char *name, const RowPlace &place);
// The same for a value of the general parameters, the element key of ParGen.xml.
void writeParGenNumber(JsonWriter &json, const QString &text, const QString &key);

// Builds the file's JSON and hands it over to the run's output as the file fileName of the project's bin folder; a
// fault while building ends the run (OutputError).
void writeMqttJsonFile(const char *fileName, PendingFiles &output, const std::function<void(JsonWriter &)> &build);
