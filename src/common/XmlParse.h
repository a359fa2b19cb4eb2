#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <QByteArrayView>

#include <pugixml.hpp>

// Parsing an XML text as every reader of the program does. The text's encoding is found as XmlEncoding.h says; a
// text the parser accepts is still not well-formed when one of its elements writes an attribute twice, so that no
// two readers can take different copies of it.

// Why a text is not a well-formed XML document; empty when it is one.
struct XmlFault {
    std::string description; // as the parser words its errors (empty: no fault)
    std::ptrdiff_t offset = 0; // where the parser stopped in the text it read
    std::string unreadableEncoding; // the encoding the text declares, when that is what cannot be read

    explicit operator bool() const { return !description.empty(); }
};

// Memory for a text to parse, taken from the parser's allocator so that the document can keep it and parse the
// text in place.
struct XmlBufferFree {
    void operator()(char *buffer) const;
};
using XmlBuffer = std::unique_ptr<char[], XmlBufferFree>;
XmlBuffer makeXmlBuffer(std::size_t size);

// Parses the size bytes of the buffer into the document, which keeps the buffer. On a fault the document is empty.
XmlFault parseXml(pugi::xml_document &document, XmlBuffer buffer, std::size_t size, unsigned int options);
// The same for bytes held elsewhere, which are copied.
XmlFault parseXml(pugi::xml_document &document, QByteArrayView bytes, unsigned int options);
