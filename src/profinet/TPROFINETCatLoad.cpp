#include "profinet/TPROFINETCatLoad.h"

#include <QDir>

TPROFINETCatLoad::TPROFINETCatLoad(QString catalogDir, QObject *parent)
    : QThread(parent), m_catalogDir(std::move(catalogDir))
{
}

void TPROFINETCatLoad::run()
{
    if (m_catalogDir.isEmpty())
        return;
    const QDir folder(m_catalogDir);
    if (!folder.exists())
        return;
    const QStringList names = folder.entryList({QStringLiteral("GSDML*.xml")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        // The program is closing: leave the rest unread.
        if (isInterruptionRequested())
            return;
        m_files.append(folder.filePath(name));
    }
}
