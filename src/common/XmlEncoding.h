#pragma once

#include <string>

#include <QByteArray>
#include <QByteArrayView>

#include <pugixml.hpp>

// The bytes of an XML file made ready for the parser. UTF-8, UTF-16 and UTF-32 (by byte-order mark or by their
// first characters) and ISO-8859-1 go to the parser as they are; a text in another declared code page
// (windows-1252, or any the system can convert) is converted to UTF-8 first. A text whose declared encoding
// cannot be read, or that is not valid in it, gives an error instead: it is read as nothing rather than as
// wrong characters.
struct XmlText {
    QByteArray converted; // the UTF-8 text, when it had to be converted
    QByteArrayView bytes; // what the parser reads: the input or the converted text
    pugi::xml_encoding encoding = pugi::encoding_auto;
    std::string error; // why the text cannot be read (empty when it can)
    std::string unreadableEncoding; // the declared encoding, as written, when it is what cannot be read
};

XmlText prepareXmlText(QByteArrayView bytes);
