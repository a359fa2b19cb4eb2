#pragma once

#include <optional>
#include <span>

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

#include "common/SaveResult.h"

// Where a save may write.
enum class SaveTarget {
    // A file of a project or of the program itself. A link at its path is replaced by the new file, never written
    // through, so what it pointed to keeps its bytes. A file that lies in the open project's folder, in one of the
    // program's own folders (PROJECTS, MASTER, LANGUAGE, PROFINET_Catalog, SSH_Keygen) or else in the program's
    // folder stays in that folder: when a link on the way below it leads out, the save fails. Links at or above
    // those folders (a catalogue or a projects folder on another disk) are the user's own and are followed.
    Kept,
    // A file the user named in a save dialog: it is written where the user chose.
    Chosen,
};

// The one way the program writes a file: the file is replaced whole, or not at all. Every write is checked, and so
// is the final flush of what is still buffered (QSaveFile::commit of the Qt the program is built on does not check
// it): after any failure, a full disk or a file-size limit, commit() discards the unfinished save, the old file
// stays, and the result says why. Nothing here shows a message, so saves run on any thread.
class AtomicFile
{
public:
    explicit AtomicFile(const QString &path, SaveTarget target = SaveTarget::Kept);
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // False once the file could not be opened or any write failed; later writes are dropped.
    bool write(QByteArrayView bytes);
    // Replaces the file by what was written, or says why it could not.
    SaveResult commit();

private:
    QSaveFile m_file;
    // The link that the new file replaces once it is whole (QSaveFile would write through it); empty for none.
    QString m_link;
    // What went wrong first; nothing more is written after it.
    std::optional<TextWith> m_fault;
};

// Replaces the file by the bytes, or says why it could not (the old file stays).
SaveResult saveFileAtomically(const QString &path, QByteArrayView bytes, SaveTarget target = SaveTarget::Kept);

// One file of a set that is saved as one.
struct FileToSave {
    QString path;
    QByteArrayView bytes;
};

// The file of a set that could not be saved: its place in the set, and why.
struct FileSetFault {
    size_t file = 0;
    TextWith reason;
};

// Saves the files (kept files, each at most once) as one set: each is first written whole beside its place, under
// the one name "<file>.new", and only when every one of them is written do they take their places, one after
// another, each old file kept beside its place under "<file>.old" until all have. A file that cannot be written, or
// that then cannot take its place (the checks before make this rare: the folder took the new file), leaves every
// file of the set as it was, the old files put back, and nothing beside them. Only when a file cannot be put back
// does the reason name the files that are not as they were.
std::optional<FileSetFault> saveFilesTogether(std::span<const FileToSave> files);

// Copies the file over the target in one step: the target stays as it was until the copy is complete. Says why when
// the file could not be read or the target not written.
SaveResult replaceWithCopy(const QString &source, const QString &target);
