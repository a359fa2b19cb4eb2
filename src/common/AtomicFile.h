#pragma once

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

// The one way the program writes a file: the file is replaced whole, or not at all. Every write is checked, and so
// is the final flush of what is still buffered (QSaveFile::commit of the Qt the program is built on does not check
// it): after any failure, a full disk or a file-size limit, commit() discards the unfinished save, the old file
// stays, and the result is false.
class AtomicFile
{
public:
    explicit AtomicFile(const QString &path);
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // False once the file could not be opened or any write failed; later writes are dropped.
    bool write(QByteArrayView bytes);
    // Replaces the file by what was written; false when anything could not be written.
    bool commit();

private:
    QSaveFile m_file;
    bool m_writable;
};

// Replaces the file by the bytes; false when they could not all be written (the old file stays).
bool saveFileAtomically(const QString &path, QByteArrayView bytes);

// Copies the file over the target in one step: the target stays as it was until the copy is complete. False when
// the file could not be read or the target not written.
bool replaceWithCopy(const QString &source, const QString &target);
