#include "common/AtomicFile.h"

#include <filesystem>
#include <system_error>
#include <vector>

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
constexpr int LeftFolderText = 1339;
constexpr int SetNotPutBackText = 1340;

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

// The one name beside a file under which a save writes the new file first where it does not leave that to
// QSaveFile: a save through a link (QSaveFile would write through it) and each file of a set (which takes its place
// only once all are written). A save killed before the new file took its place leaves it behind; the next save of
// the file clears it first, so there is never more than one.
QString pendingNameOf(const QString &path)
{
    return path + QStringLiteral(".new");
}

// The one name beside a file of a set under which its old file is kept until the whole set has taken its places,
// so that the set can be put back. A set killed on the way leaves it; the next save of the set clears it.
QString asideNameOf(const QString &path)
{
    return path + QStringLiteral(".old");
}

// The system's own words for the error of a call, as the user is told them after the program's reason.
QString systemWords(const std::error_code &error)
{
    return qt_error_string(error.value());
}

std::filesystem::path filesystemPath(const QString &path)
{
    return QFileInfo(path).filesystemFilePath();
}

// Clears what a killed save left under a name beside its file (pendingNameOf, asideNameOf): a file, a link, or an
// empty folder, which holds nothing to lose. A folder that holds anything is left as it is; the reason names it.
std::optional<TextWith> clearLeftover(const QString &name)
{
    const QFileInfo left(name);
    if (left.isSymLink() || left.isFile()) {
        QFile::remove(name);
        return std::nullopt;
    }
    if (!left.isDir())
        return std::nullopt;
    // Removing a folder entry removes only an empty folder.
    std::error_code error;
    std::filesystem::remove(filesystemPath(name), error);
    if (!error)
        return std::nullopt;
    return TextWith {LeftFolderText, {QDir::toNativeSeparators(name), systemWords(error)}};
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

// Removes the new files that a set wrote beside its files and that will not take their places.
void removePending(std::span<const FileToSave> files)
{
    for (const FileToSave &file : files)
        QFile::remove(pendingNameOf(file.path));
}

// Gives a file of a set back the place that its new file took: the old file kept aside returns, or the new file is
// removed where no file stood.
bool putBack(const QString &path, bool keptAside)
{
    std::error_code error;
    if (keptAside)
        std::filesystem::rename(filesystemPath(asideNameOf(path)), filesystemPath(path), error);
    else
        std::filesystem::remove(filesystemPath(path), error);
    return !error;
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
        const std::optional<TextWith> left = clearLeftover(pendingNameOf(path));
        // The new file is made beside the link and then takes its place.
        if (QFileInfo(path).isSymLink()) {
            if (left) {
                m_fault = left;
                return;
            }
            m_link = path;
            written = pendingNameOf(path);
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
    if (!m_file.commit()) {
        if (m_file.error() == QFileDevice::RenameError)
            return TextWith {NotReplacedText, {m_file.errorString()}};
        return TextWith {NotWrittenText, {}};
    }
    if (m_link.isEmpty())
        return {};
    // Renaming over the link replaces the link itself; on failure the link stays as it was.
    std::error_code error;
    std::filesystem::rename(filesystemPath(m_file.fileName()), filesystemPath(m_link), error);
    if (!error)
        return {};
    QFile::remove(m_file.fileName());
    return TextWith {NotReplacedText, {systemWords(error)}};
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
        std::optional<TextWith> fault = placeFault(QFileInfo(path));
        if (!fault)
            fault = clearLeftover(pendingNameOf(path));
        if (!fault)
            fault = clearLeftover(asideNameOf(path));
        if (!fault) {
            const SaveResult written = saveFileAtomically(pendingNameOf(path), files[k].bytes);
            if (!written)
                fault = written.fault();
        }
        if (fault) {
            removePending(files.first(k));
            return FileSetFault {k, *fault};
        }
    }
    // Each file that stood in a place is kept aside until every new file has taken its place.
    std::vector<bool> keptAside(files.size());
    for (size_t k = 0; k < files.size(); ++k) {
        const QString &path = files[k].path;
        const QFileInfo old(path);
        std::error_code error;
        if (old.exists() || old.isSymLink()) {
            std::filesystem::rename(filesystemPath(path), filesystemPath(asideNameOf(path)), error);
            keptAside[k] = !error;
        }
        if (!error)
            std::filesystem::rename(filesystemPath(pendingNameOf(path)), filesystemPath(path), error);
        if (!error)
            continue;
        // Back to the set as it was, the last file replaced first.
        QStringList notPutBack;
        if (keptAside[k] && !putBack(path, true))
            notPutBack.append(QDir::toNativeSeparators(path));
        for (size_t j = k; j-- > 0;) {
            if (!putBack(files[j].path, keptAside[j]))
                notPutBack.prepend(QDir::toNativeSeparators(files[j].path));
        }
        removePending(files.subspan(k));
        if (notPutBack.isEmpty())
            return FileSetFault {k, TextWith {NotReplacedText, {systemWords(error)}}};
        return FileSetFault {k, TextWith {SetNotPutBackText, {systemWords(error), notPutBack.join(u", ")}}};
    }
    for (size_t k = 0; k < files.size(); ++k) {
        if (keptAside[k])
            QFile::remove(asideNameOf(files[k].path));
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
