/*
 * Resolves names against a temporary folder and reads or writes whole files there.
 */
#include "support/TempProgramDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

TempProgramDir::TempProgramDir()
{
    EXPECT_TRUE(m_dir.isValid());
}

QString TempProgramDir::filePath(const QString &relative) const
{
    return QDir(m_dir.path()).filePath(relative);
}

bool TempProgramDir::exists(const QString &relative) const
{
    return QFileInfo::exists(filePath(relative));
}

void TempProgramDir::write(const QString &relative, const QByteArray &bytes) const
{
    const QString path = filePath(relative);
    // Opening a file for writing does not create missing folders, so "a/b.txt" needs "a" made
    // first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray TempProgramDir::read(const QString &relative) const
{
    QFile file(filePath(relative));
    // A missing file reads the same as an empty one; exists() tells them apart.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
