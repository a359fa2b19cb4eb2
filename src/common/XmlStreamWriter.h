#pragma once

#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

#include "common/AtomicFile.h"
#include "common/XmlFile.h"

// Writes an XML file element by element straight into its atomic save, for files too large to build as a document
// first. The bytes are those saveXmlFile writes for the same document in the same layout: no declaration, attribute
// texts escaped alike (&, <, " and control characters as references; > and ' as they are); in XmlLayout::Compact
// nothing between elements and an element without children closed by "/>", in XmlLayout::Indented every tag and
// comment on a line of its own, indented two blanks a level, an element without children closed by " />" and a
// line feed at the end.
class XmlStreamWriter
{
public:
    // Opens the save; a file that cannot be opened makes commit() false.
    explicit XmlStreamWriter(const QString &path, XmlLayout layout = XmlLayout::Compact);

    // Names are the caller's constants, kept until their element ends.
    void startElement(const char *name);
    // Attributes belong to the element started last, before any child of it; a text ends at its first NUL.
    void attribute(const char *name, const char *utf8);
    void attribute(const char *name, const QString &text);
    // A whole number in decimal.
    void numberAttribute(const char *name, qint64 value);
    void endElement();
    // A text without "--" and not ending in '-'.
    void comment(const char *text);

    // Replaces the file by what was written, or says why it could not (the old file stays).
    SaveResult commit();

private:
    void startAttribute(const char *name);
    void closeStartTag();
    // In the indented layout, the start of a line at that depth (the file's first line starts at once).
    void startLine(std::size_t depth);
    // Room for size more bytes at the end of the buffer, writing the buffer out first when they do not fit.
    char *reserve(qsizetype size);
    void makeRoom(qsizetype size);
    void put(const char *bytes, qsizetype size);
    void put(const char *text);
    void put(char byte);
    void putEscaped(const char *text, qsizetype size);
    void writeBuffer();

    AtomicFile m_file;
    std::vector<char> m_buffer;
    qsizetype m_used = 0;  // the bytes of the buffer not written out yet
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    QByteArray m_utf8;                 // an attribute text that needs references, before they are put in
    std::vector<const char *> m_open;  // the elements started and not ended, innermost last
    bool m_startTagOpen = false;       // the innermost element's start tag still takes attributes
    const bool m_indented;
    bool m_lineStarted = false;        // something is written: the next line starts with a line feed
};
