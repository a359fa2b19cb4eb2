#pragma once

#include <string>

#include <QByteArray>
#include <QByteArrayView>

#include <pugixml.hpp>

#include "common/XmlParse.h"

// The bytes of an XML file made ready for the parser. UTF-8 and ISO-8859-1 go to the parser as they are; UTF-16
// and UTF-32 (by byte-order mark or by their first characters) and a text in another declared code page
// (windows-1252, or any the system can convert) are converted to UTF-8 first. A text whose declared encoding cannot
// be read, or that is not valid in it, is damaged instead: it is read as nothing rather than as wrong characters. So
// is a text that holds a zero byte (or character), which the parser would take for the text's end.
struct XmlText {
    QByteArray converted; // the UTF-8 text, when it had to be converted
    QByteArrayView bytes; // what the parser reads: the input or the converted text
    pugi::xml_encoding encoding = pugi::encoding_auto;
    XmlFault fault; // UnknownEncoding, InvalidBytes or NotWellFormed when the text cannot be read
};

XmlText prepareXmlText(QByteArrayView bytes);
// For a text that prepareXmlText accepts: whether the parser reads its own bytes, as UTF-8, so that a place in the
// parsed document is the same place in the bytes.
bool readAsUtf8(QByteArrayView bytes);
