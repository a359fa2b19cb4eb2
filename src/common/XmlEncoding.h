#pragma once

#include <string>

#include <QByteArray>
#include <QByteArrayView>

#include <pugixml.hpp>

#include "common/XmlParse.h"

// The bytes of an XML file made ready for the parser. UTF-8, UTF-16 and UTF-32 (by byte-order mark or by their
// first characters) and ISO-8859-1 go to the parser as they are; a text in another declared code page
// (windows-1252, or any the system can convert) is converted to UTF-8 first. A text whose declared encoding
// cannot be read, or that is not valid in it, is damaged instead: it is read as nothing rather than as wrong
// characters.
struct XmlText {
    QByteArray converted; // the UTF-8 text, when it had to be converted
    QByteArrayView bytes; // what the parser reads: the input or the converted text
    pugi::xml_encoding encoding = pugi::encoding_auto;
    XmlDamage damage = XmlDamage::None; // UnknownEncoding or InvalidBytes when the text cannot be read
    std::string encodingName; // then the encoding that cannot be read, or that the bytes are not valid in
};

XmlText prepareXmlText(QByteArrayView bytes);
// For a text that prepareXmlText accepts: whether the parser reads its own bytes, as UTF-8, so that a place in the
// parsed document is the same place in the bytes.
bool readAsUtf8(QByteArrayView bytes);
