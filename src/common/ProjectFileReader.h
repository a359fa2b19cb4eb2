#pragma once

#include <QString>

#include <pugixml.hpp>

// Reads single values of one project file for a converter-file writer, through the program's shared document:
// the whole file is loaded once, its first element is the root, and every value is read on its own, a missing
// file or element giving the writer's own default. A file that is not well-formed ends the run (OutputError).
// Hold no reader across a call that loads another file.
class ProjectFileReader
{
public:
    explicit ProjectFileReader(const QString &path);

    bool exists() const { return m_exists; }
    // The text of the root's first child element of that name, or the fallback when there is none.
    QString text(const char *element, const QString &fallback = {}) const;
    // A flag is on only when its text is exactly "1"; a missing flag is off.
    bool flag(const char *element) const;
    pugi::xml_node root() const { return m_root; }

private:
    bool m_exists = false;
    pugi::xml_node m_root;
};
