#pragma once

#include <QString>

#include <pugixml.hpp>

#include "common/SaveResult.h"

// Reading and writing the program's XML files.
//
// Readers take the document's first element as the root, whatever precedes it (a declaration, a comment) and
// whatever its name, and keep texts made only of blanks. Writers write no XML declaration, keep the order in
// which elements and attributes were added, and replace the file atomically: a failed save leaves the old file.

enum class XmlRead { Missing, Loaded, Damaged };
// How a save lays the elements out: one per line, indented by depth, or all on one line with nothing between them.
enum class XmlLayout { Indented, Compact };

// How the readers parse: texts made only of blanks are kept.
constexpr unsigned int kXmlReadOptions = pugi::parse_default | pugi::parse_ws_pcdata;

// Loads the whole file into the document, replacing what it held, by the rules of XmlParse.h: a file that is not
// well-formed in them (a repeated attribute, an encoding that cannot be read) is damaged and leaves the document
// empty, as does a missing file.
XmlRead loadXmlFile(pugi::xml_document &document, const QString &path, unsigned int options = kXmlReadOptions);
// For the report of a damaged file: the encoding it declares when that is what cannot be read, else empty.
QString unreadableXmlEncoding(const QString &path);
// What the report of a damaged file says of the damage after the file's name, in the words of the readers' other
// faults: that the file declares an encoding the program cannot read, naming it, or else that it is not
// well-formed XML.
QString xmlDamage(const QString &path);
// The document's first element (an empty node for an empty document).
pugi::xml_node rootElement(const pugi::xml_document &document);
// The text of an element, as stored.
QString elementText(const pugi::xml_node &element);
// Adds a child element holding a text.
pugi::xml_node appendTextElement(pugi::xml_node parent, const char *name, const QString &text);
SaveResult saveXmlFile(const pugi::xml_document &document, const QString &path, XmlLayout layout = XmlLayout::Indented);
