#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <QByteArrayView>

#include <pugixml.hpp>

// Parsing an XML text as every reader of the program does. The text's encoding is found as XmlEncoding.h says; a
// text the parser accepts is still not well-formed when one of its elements writes an attribute twice, so that no
// two readers can take different copies of it, and it is damaged when its elements nest deeper than kXmlMaxDepth,
// or when it is more than one document: a second root element, or text (or a CDATA section) before or after the
// root, which no reader would read and no save would keep. Blanks, comments, instructions and a document type may
// stand around the root.

// How deep elements may nest, the root element being at depth 1. The program's own files nest at most 7 deep and
// device descriptions 11; a deeper file is damaged, so that no reader or writer ever meets one.
constexpr int kXmlMaxDepth = 64;

// Why a text is not a document the program reads.
enum class XmlDamage {
    None,
    NotWellFormed, // the parser stopped, it has no element, an element writes an attribute twice, or the text
                   // holds a zero byte
    UnknownEncoding, // it declares an encoding the program cannot read
    InvalidBytes, // its bytes are not valid in its encoding
    TooDeep, // its elements nest deeper than kXmlMaxDepth
    OutsideTheRoot, // an element or text stands outside its root element
    Unreadable, // the file could not be opened or read whole
    TooLarge, // there is no memory for the text or its tree
};

struct XmlFault {
    XmlDamage damage = XmlDamage::None;
    std::string encoding; // for UnknownEncoding and InvalidBytes: the encoding's name as the file gives it
    std::ptrdiff_t offset = 0; // for NotWellFormed: where the parser stopped in the text it read

    explicit operator bool() const { return damage != XmlDamage::None; }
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
