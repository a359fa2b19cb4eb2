#pragma once

#include <map>
#include <memory>

#include <QString>

#include "common/ProjectFileReader.h"

// The project files of one output run, each loaded once, when a writer or table builder first needs it, and read
// by every later one of the run. A damaged file ends the run when it is first needed (OutputError), as it would have
// at that point had each writer loaded it itself. Reading files changes nothing the caller sees, so a run's set is
// passed as const.
class ProjectFiles
{
public:
    const ProjectFileReader &open(const QString &path) const;

private:
    mutable std::map<QString, std::unique_ptr<ProjectFileReader>> m_files;
};
