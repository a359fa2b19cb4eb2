#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// An empty program folder of a test, removed afterwards.
class TempProgramDir
{
public:
    TempProgramDir();

    QString path() const { return m_dir.path(); }
    // The path of an entry of the folder.
    QString filePath(const QString &relative) const;
    bool exists(const QString &relative) const;
    // Writes a file (and the folders above it).
    void write(const QString &relative, const QByteArray &bytes) const;
    QByteArray read(const QString &relative) const;

private:
    QTemporaryDir m_dir;
};
