#include "common/AtomicFile.h"

#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/Messages.h"
#include "common/ProgramState.h"

namespace {

// The path lies below the folder, spelled alike.
bool isBelow(const QString &path, const QString &folder)
{
    QString prefix = QDir::fromNativeSeparators(folder);
    if (!prefix.endsWith(u'/'))
        prefix += u'/';
    return QDir::fromNativeSeparators(path).startsWith(prefix);
}

// The folder a kept file must stay in: the open project's folder for a file in it, else the program's folder for
// a file in that; empty for any other path, and while no program runs.
QString keepingFolder(const QString &path)
{
    const ProgramState *st = runningState();
    if (!st)
        return {};
    for (const QString *folder : {&st->Project_Dir, &st->Program_Dir}) {
        if (!folder->isEmpty() && isBelow(path, *folder))
            return *folder;
    }
    return {};
}

// The folder that will hold the file leads out of the keeping folder once every link is resolved (those above the
// keeping folder as well, so that they count alike on both sides). A folder that does not exist leads nowhere: the
// save then fails as it would anyway.
bool leavesFolder(const QString &path, const QString &folder)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString parent = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    return !root.isEmpty() && !parent.isEmpty() && parent != root && !isBelow(parent, root);
}

// A name beside the file that nothing holds, neither a file nor a link.
QString freeNameBeside(const QString &path)
{
    for (int number = 0;; ++number) {
        const QFileInfo candidate(path + QStringLiteral(".new%1").arg(number));
        if (!candidate.exists() && !candidate.isSymLink())
            return candidate.filePath();
    }
}

} // namespace

AtomicFile::AtomicFile(const QString &path, SaveTarget target)
{
    if (target == SaveTarget::Kept) {
        const QString folder = keepingFolder(path);
        if (!folder.isEmpty() && leavesFolder(path, folder)) {
            showTextWith(MessageKind::Error, 94, {QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder)});
            return;
        }
        // The new file is made beside the link and then takes its place.
        if (QFileInfo(path).isSymLink())
            m_link = path;
    }
    m_file.setFileName(m_link.isEmpty() ? path : freeNameBeside(path));
    m_writable = m_file.open(QIODevice::WriteOnly);
}

bool AtomicFile::write(QByteArrayView bytes)
{
    if (m_writable && m_file.write(bytes.data(), bytes.size()) != bytes.size())
        m_writable = false;
    return m_writable;
}

bool AtomicFile::commit()
{
    if (!m_writable || !m_file.flush() || m_file.error() != QFileDevice::NoError) {
        if (m_file.isOpen()) {
            m_file.cancelWriting();
            m_file.commit();  // after cancelWriting, this discards the unfinished save
        }
        return false;
    }
    if (!m_file.commit())
        return false;
    if (m_link.isEmpty())
        return true;
    // Renaming over the link replaces the link itself; on failure the link stays as it was.
    std::error_code error;
    std::filesystem::rename(QFileInfo(m_file.fileName()).filesystemFilePath(), QFileInfo(m_link).filesystemFilePath(),
                            error);
    if (!error)
        return true;
    QFile::remove(m_file.fileName());
    return false;
}

bool saveFileAtomically(const QString &path, QByteArrayView bytes, SaveTarget target)
{
    AtomicFile file(path, target);
    file.write(bytes);
    return file.commit();
}

bool replaceWithCopy(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    return in.error() == QFileDevice::NoError && saveFileAtomically(target, bytes);
}
