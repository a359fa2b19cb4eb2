#pragma once

#include <vector>

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// Writes an XML file element by element straight into its atomic save, for files too large to build as a document
// first. The bytes are those saveXmlFile writes for the same document in XmlLayout::Compact: no declaration,
// nothing between elements, an element without children closed by "/>", attribute texts escaped alike (&, <, " and
// control characters as references; > and ' as they are).
class XmlStreamWriter
{
public:
    // Opens the save; a file that cannot be opened makes commit() false.
    explicit XmlStreamWriter(const QString &path);

    // Names are the caller's constants, kept until their element ends.
    void startElement(const char *name);
    // Attributes belong to the element started last, before any child of it; a text ends at its first NUL.
    void attribute(const char *name, const char *utf8);
    void attribute(const char *name, const QString &text);
    void endElement();
    // A text without "--" and not ending in '-'.
    void comment(const char *text);

    // Replaces the file by what was written; false when anything could not be written (the old file stays).
    bool commit();

private:
    void closeStartTag();
    void flushWhenFull();
    void writeBuffer();

    QSaveFile m_file;
    bool m_writable; // opened, and no write failed
    QByteArray m_buffer;
    QByteArray m_utf8; // the text of the attribute being written, reused
    std::vector<const char *> m_open; // the elements started and not ended, innermost last
    bool m_startTagOpen = false; // the innermost element's start tag still takes attributes
};
