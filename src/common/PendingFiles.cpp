/*
 * Collects whole files in memory and saves them as one set, turning a failed save into a thrown
 * OutputError.
 */
#include "common/PendingFiles.h"

#include <utility>

#include <QDir>

#include "common/AtomicFile.h"
#include "common/OutputError.h"

void PendingFiles::add(const QString &path, std::string bytes)
{
    m_files.push_back({path, std::move(bytes)});
}

void PendingFiles::save() const
{
    std::vector<FileToSave> set;
    set.reserve(m_files.size());
    for (const File &file : m_files)
        set.push_back({file.path, QByteArrayView(file.bytes.data(), qsizetype(file.bytes.size()))});
    // The set keeps the order of m_files, so the index in the fault finds the path to name.
    if (const std::optional<FileSetFault> fault = saveFilesTogether(set))
        throw outputError(85, {QDir::toNativeSeparators(m_files[fault->file].path)}, fault->reason);
}
