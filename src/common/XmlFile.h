#pragma once

#include <QString>

#include <pugixml.hpp>

#include "common/SaveResult.h"
#include "common/TextWith.h"
#include "common/XmlParse.h"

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
// well-formed in them (a repeated attribute, an encoding that cannot be read, elements nested too deep), or that
// cannot be read, is damaged, and the fault says why; a damaged or missing file leaves the document empty.
XmlRead loadXmlFile(
    pugi::xml_document &document, const QString &path, XmlFault &fault, unsigned int options = kXmlReadOptions);
// The same for a reader that does not tell why.
XmlRead loadXmlFile(pugi::xml_document &document, const QString &path, unsigned int options = kXmlReadOptions);
// What the report of a damaged file says of the damage after the file's name ("is damaged: ..."), in the words of
// the readers' other faults.
TextWith xmlDamageReason(const XmlFault &fault);
// The document's first element (an empty node for an empty document).
pugi::xml_node rootElement(const pugi::xml_document &document);
// The text of an element, as stored.
QString elementText(const pugi::xml_node &element);
// Adds a child element holding a text.
pugi::xml_node appendTextElement(pugi::xml_node parent, const char *name, const QString &text);
SaveResult saveXmlFile(const pugi::xml_document &document, const QString &path, XmlLayout layout = XmlLayout::Indented);
