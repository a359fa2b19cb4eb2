#pragma once

#include <QString>

#include <pugixml.hpp>

// One project file that a converter-file writer reads, loaded whole: its first element is the root, and every value
// is read on its own, a missing file or element giving the writer's own default. A file that is not well-formed
// ends the run (OutputError).
class ProjectFileReader
{
public:
    explicit ProjectFileReader(const QString &path);
    ProjectFileReader(const ProjectFileReader &) = delete;
    ProjectFileReader &operator=(const ProjectFileReader &) = delete;

    bool exists() const { return m_exists; }
    // The text of the root's first child element of that name, or the fallback when there is none.
    QString text(const char *element, const QString &fallback = {}) const;
    // A flag is on only when its text is exactly "1"; a missing flag is off.
    bool flag(const char *element) const;
    pugi::xml_node root() const { return m_root; }
    // For the files whose root is looked up by its name.
    const pugi::xml_document &document() const { return m_document; }

private:
    pugi::xml_document m_document;
    bool m_exists = false;
    pugi::xml_node m_root;
};
