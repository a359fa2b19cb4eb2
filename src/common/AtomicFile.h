#pragma once

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

// Where a save may write.
enum class SaveTarget {
    // A file of a project or of the program itself. A link at its path is replaced by the new file, never written
    // through, so what it pointed to keeps its bytes. A file that lies in the open project's folder, or else in the
    // program's folder, stays in that folder: when a link on the way below it leads out, the save fails after a
    // message naming the file. Links at or above those folders (a projects folder on another disk) are the user's
    // own and are followed.
    Kept,
    // A file the user named in a save dialog: it is written where the user chose.
    Chosen,
};

// The one way the program writes a file: the file is replaced whole, or not at all. Every write is checked, and so
// is the final flush of what is still buffered (QSaveFile::commit of the Qt the program is built on does not check
// it): after any failure, a full disk or a file-size limit, commit() discards the unfinished save, the old file
// stays, and the result is false.
class AtomicFile
{
public:
    explicit AtomicFile(const QString &path, SaveTarget target = SaveTarget::Kept);
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // False once the file could not be opened or any write failed; later writes are dropped.
    bool write(QByteArrayView bytes);
    // Replaces the file by what was written; false when anything could not be written.
    bool commit();

private:
    QSaveFile m_file;
    // The link that the new file replaces once it is whole (QSaveFile would write through it); empty for none.
    QString m_link;
    bool m_writable = false;
};

// Replaces the file by the bytes; false when they could not all be written (the old file stays).
bool saveFileAtomically(const QString &path, QByteArrayView bytes, SaveTarget target = SaveTarget::Kept);

// Copies the file over the target in one step: the target stays as it was until the copy is complete. False when
// the file could not be read or the target not written.
bool replaceWithCopy(const QString &source, const QString &target);
