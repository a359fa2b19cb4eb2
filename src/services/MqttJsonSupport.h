#pragma once

#include <functional>
#include <string_view>

#include <QString>

#include <pugixml.hpp>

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
// An attribute or child element that must be there.
std::string_view requiredAttribute(const pugi::xml_node &element, const char *name);
pugi::xml_node requiredChild(const pugi::xml_node &element, const char *name);
// A text as the converter takes it, in lower case.
QString lowerText(std::string_view utf8);

// Builds the file's JSON and writes it into the project's bin folder under fileName. A fault while building, or a
// number text that holds no whole number, shows failureText (a fixed text), writes nothing and gives false; a file
// that cannot be written ends the run (OutputError).
bool writeMqttJsonFile(const char *fileName, const char *failureText, const std::function<void(JsonWriter &)> &build);
