#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include "common/SaveResult.h"
#include "common/XmlParse.h"

// An XML file to which elements are added at the end of its root element, without the rest of the file being
// written again: the file grows by the new elements only. The file is read whole and parsed as every reader parses
// it, so that the caller can check it with its own reader's rules before adding.
class XmlAppendFile {
public:
    // Reads the file; a missing file cannot be read.
    explicit XmlAppendFile(const QString &path);
    XmlAppendFile(const XmlAppendFile &) = delete;
    XmlAppendFile &operator=(const XmlAppendFile &) = delete;

    // Why the file cannot be added to; no fault when it was read.
    const XmlFault &fault() const { return m_fault; }
    // The parsed file (its comments kept), for the caller's checks.
    const pugi::xml_document &document() const { return m_document; }

    // Adds copies of the children of `added` after the root element's last child and replaces the file, or says why
    // it could not (the old file stays). In a file the parser reads as UTF-8 every byte stays as it was
    // and the new elements go in before the root's end tag, one a line, indented by one level, when that end tag
    // starts a line (their lines end in CR LF when the line before that end tag does, else in LF), else with
    // nothing between them. A file in another encoding, or with a zero byte, is written
    // again whole, in UTF-8, as parsed: its texts and the blanks between its elements are kept, its declaration is
    // not.
    SaveResult append(const pugi::xml_node &added);

private:
    QString m_path;
    QByteArray m_bytes;
    pugi::xml_document m_document;
    XmlFault m_fault;
};
