#include "common/ProjectFileReader.h"

#include <QDir>

#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/XmlFile.h"

ProjectFileReader::ProjectFileReader(const QString &path)
{
    pugi::xml_document &document = state().XML1;
    switch (loadXmlFile(document, path)) {
    case XmlRead::Missing:
        break;
    case XmlRead::Loaded:
        m_exists = true;
        m_root = rootElement(document);
        break;
    case XmlRead::Damaged:
        throw OutputError{QStringLiteral("The project file %1 is damaged: it is not well-formed XML.")
                              .arg(QDir::toNativeSeparators(path))};
    }
}

QString ProjectFileReader::text(const char *element, const QString &fallback) const
{
    const pugi::xml_node node = m_root.child(element);
    return node ? elementText(node) : fallback;
}

bool ProjectFileReader::flag(const char *element) const
{
    return text(element) == u"1";
}
