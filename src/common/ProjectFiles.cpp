/*
 * Loads each project file on its first request and returns the kept reader afterwards.
 */
#include "common/ProjectFiles.h"

const ProjectFileReader &ProjectFiles::open(const QString &path) const
{
    std::unique_ptr<ProjectFileReader> &file = m_files[path];
    if (!file)
        file = std::make_unique<ProjectFileReader>(path);
    return *file;
}
