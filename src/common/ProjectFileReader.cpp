/*
 * Loads one project file in the constructor and answers lookups from the document it keeps. A
 * missing file leaves the root null; pugixml finds no children in a null node, so every lookup
 * then gives its default.
 */
#include "common/ProjectFileReader.h"

#include <cstring>

#include <QDir>

#include "common/OutputError.h"
#include "common/XmlFile.h"

ProjectFileReader::ProjectFileReader(const QString &path)
{
    XmlFault fault;
    switch (loadXmlFile(m_document, path, fault)) {
    case XmlRead::Missing:
        break;
    case XmlRead::Loaded:
        m_exists = true;
        m_root = rootElement(m_document);
        break;
    case XmlRead::Damaged:
        throw outputError(87, {QDir::toNativeSeparators(path), composedText(xmlDamageReason(fault))});
    }
}

QString ProjectFileReader::text(const char *element, const QString &fallback) const
{
    const pugi::xml_node node = m_root.child(element);
    // An element that is present but empty counts as found, so the fallback is not used.
    return node ? elementText(node) : fallback;
}

bool ProjectFileReader::flag(const char *element) const
{
    return std::strcmp(m_root.child(element).child_value(), "1") == 0;
}
