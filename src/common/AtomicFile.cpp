#include "common/AtomicFile.h"

#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/ProgramState.h"

namespace {

// The reasons a save gives, texts of the text table.
constexpr int LinkLeadsOutText = 1330;
constexpr int FolderMissingText = 1331;
constexpr int FolderLockedText = 1332;
constexpr int FileLockedText = 1333;
constexpr int FolderInPlaceText = 1334;
constexpr int NotCreatedText = 1335;
constexpr int NotWrittenText = 1336;
constexpr int NotReplacedText = 1337;
constexpr int SourceUnreadableText = 1338;

// The path lies below the folder, spelled alike.
bool isBelow(const QString &path, const QString &folder)
{
    QString prefix = QDir::fromNativeSeparators(folder);
    if (!prefix.endsWith(u'/'))
        prefix += u'/';
    return QDir::fromNativeSeparators(path).startsWith(prefix);
}

// The folder a kept file must stay in: the open project's folder for a file in it, else the one of the program's
// own folders that holds it, else the program's folder; empty for any other path, and while no program runs.
QString keepingFolder(const QString &path)
{
    const ProgramState *st = runningState();
    if (!st)
        return {};
    for (const QString *folder : {&st->Project_Dir, &st->Projects_Dir, &st->Master_Dir, &st->Language_Dir,
             &st->Catalog_Dir, &st->SSH_Keygen_Dir, &st->Program_Dir}) {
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

// The one name beside a file that a save through a link writes first. A save killed before the new file took the
// link's place leaves it behind; the next save of the file removes it first, so there is never more than one.
QString pendingNameOf(const QString &path)
{
    return path + QStringLiteral(".new");
}

// Why a new file may not take the place of the one at the path: a folder stands there, or a write-protected file. A
// link is replaced itself, whatever it leads to.
std::optional<TextWith> placeFault(const QFileInfo &file)
{
    if (file.isSymLink())
        return std::nullopt;
    if (file.isDir())
        return TextWith {FolderInPlaceText, {}};
    if (file.exists() && !file.isWritable())
        return TextWith {FileLockedText, {}};
    return std::nullopt;
}

// Why the file could not be opened for writing.
TextWith openFault(const QString &path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    const QStringList where {QDir::toNativeSeparators(folder.filePath())};
    if (!folder.isDir())
        return {FolderMissingText, where};
    if (const std::optional<TextWith> fault = placeFault(file))
        return *fault;
    if (!folder.isWritable())
        return {FolderLockedText, where};
    return {NotCreatedText, where};
}

std::filesystem::path filesystemPath(const QString &path)
{
    return QFileInfo(path).filesystemFilePath();
}

// Removes the new files that a set wrote beside its files and that will not take their places.
void removePending(std::span<const FileToSave> files)
{
    for (const FileToSave &file : files)
        QFile::remove(pendingNameOf(file.path));
}

} // namespace

AtomicFile::AtomicFile(const QString &path, SaveTarget target)
{
    QString written = path;
    if (target == SaveTarget::Kept) {
        const QString folder = keepingFolder(path);
        if (!folder.isEmpty() && leavesFolder(path, folder)) {
            m_fault = TextWith {LinkLeadsOutText, {QDir::toNativeSeparators(folder)}};
            return;
        }
        const QString pending = pendingNameOf(path);
        const QFileInfo left(pending);
        if (left.isSymLink() || left.isFile())
            QFile::remove(pending);
        // The new file is made beside the link and then takes its place.
        if (QFileInfo(path).isSymLink()) {
            m_link = path;
            written = pending;
        }
    }
    m_file.setFileName(written);
    if (!m_file.open(QIODevice::WriteOnly))
        m_fault = openFault(written);
}

bool AtomicFile::write(QByteArrayView bytes)
{
    if (!m_fault && m_file.write(bytes.data(), bytes.size()) != bytes.size())
        m_fault = TextWith {NotWrittenText, {}};
    return !m_fault;
}

SaveResult AtomicFile::commit()
{
    if (!m_fault && (!m_file.flush() || m_file.error() != QFileDevice::NoError))
        m_fault = TextWith {NotWrittenText, {}};
    if (m_fault) {
        if (m_file.isOpen()) {
            m_file.cancelWriting();
            (void)m_file.commit(); // after cancelWriting, this discards the unfinished save
        }
        return *m_fault;
    }
    if (!m_file.commit())
        return TextWith {m_file.error() == QFileDevice::RenameError ? NotReplacedText : NotWrittenText, {}};
    if (m_link.isEmpty())
        return {};
    // Renaming over the link replaces the link itself; on failure the link stays as it was.
    std::error_code error;
    std::filesystem::rename(filesystemPath(m_file.fileName()), filesystemPath(m_link), error);
    if (!error)
        return {};
    QFile::remove(m_file.fileName());
    return TextWith {NotReplacedText, {}};
}

SaveResult saveFileAtomically(const QString &path, QByteArrayView bytes, SaveTarget target)
{
    AtomicFile file(path, target);
    file.write(bytes);
    return file.commit();
}

std::optional<FileSetFault> saveFilesTogether(std::span<const FileToSave> files)
{
    for (size_t k = 0; k < files.size(); ++k) {
        const QString &path = files[k].path;
        const std::optional<TextWith> placed = placeFault(QFileInfo(path));
        const SaveResult written
            = placed ? SaveResult(*placed) : saveFileAtomically(pendingNameOf(path), files[k].bytes);
        if (!written) {
            removePending(files.first(k));
            return FileSetFault {k, written.fault()};
        }
    }
    for (size_t k = 0; k < files.size(); ++k) {
        std::error_code error;
        std::filesystem::rename(filesystemPath(pendingNameOf(files[k].path)), filesystemPath(files[k].path), error);
        if (error) {
            removePending(files.subspan(k));
            return FileSetFault {k, TextWith {NotReplacedText, {}}};
        }
    }
    return std::nullopt;
}

SaveResult replaceWithCopy(const QString &source, const QString &target)
{
    QFile in(source);
    const QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    if (!in.isOpen() || in.error() != QFileDevice::NoError)
        return TextWith {SourceUnreadableText, {QDir::toNativeSeparators(source)}};
    return saveFileAtomically(target, bytes);
}
