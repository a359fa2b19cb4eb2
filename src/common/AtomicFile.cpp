#include "common/AtomicFile.h"

#include <QFile>

AtomicFile::AtomicFile(const QString &path) : m_file(path)
{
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
    return m_file.commit();
}

bool saveFileAtomically(const QString &path, QByteArrayView bytes)
{
    AtomicFile file(path);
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
