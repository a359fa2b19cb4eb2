#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <QString>

#include <pugixml.hpp>

#include "common/AttributeCursor.h"

class JsonWriter;
class ProjectFileReader;
class ProjectFiles;

// What the two MQTT converter files share: a project file that cannot be read in full (not well-formed, or an
// element or attribute that its window always writes is missing) refuses the whole file with one fixed message
// instead of the output run's own error.

// Thrown while a project file of the MQTT windows is read for a converter file; never leaves writeMqttJsonFile.
struct MqttFileFault { };

// The project file parsed for this run; a damaged one is a fault.
const ProjectFileReader &openMqttFile(const ProjectFiles &files, const QString &path);
// Reads an element's attributes in the order its window writes them (any other order is read all the same).
class AttributeReader {
public:
    explicit AttributeReader(const pugi::xml_node &element) : m_attributes(element) { }
    // An attribute that must be there.
    std::string_view required(const char *name);
    // An attribute that may be missing: then the text given.
    std::string_view optional(const char *name, std::string_view missing);

private:
    AttributeCursor m_attributes;
};

// An attribute or child element that must be there.
std::string_view requiredAttribute(const pugi::xml_node &element, const char *name);
pugi::xml_node requiredChild(const pugi::xml_node &element, const char *name);
// A text as the converter takes it, in lower case (as UTF-8).
std::string lowerText(std::string_view utf8);
// A stored number text written as the whole number it holds (blanks around it, a sign and decimal digits that fit
// a signed 32-bit number); any other text is a fault, so that the file is never written with it.
void writeNumber(JsonWriter &json, std::string_view utf8);

// Builds the file's JSON and writes it into the project's bin folder under fileName. A fault while building, or a
// number text that holds no whole number, shows failureText (a fixed text), writes nothing and gives false; a file
// that cannot be written ends the run (OutputError).
bool writeMqttJsonFile(const char *fileName, const char *failureText, const std::function<void(JsonWriter &)> &build);
