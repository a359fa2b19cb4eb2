#include "profinet/TPROFINETCatLoad.h"

TPROFINETCatLoad::TPROFINETCatLoad(QString catalogDir, QObject *parent)
    : QThread(parent), m_catalogDir(std::move(catalogDir))
{
}

void TPROFINETCatLoad::run()
{
    // The program is closing: leave the rest unread.
    m_load = Load_Catalog(m_catalogue, m_catalogDir, [this] { return isInterruptionRequested(); });
}
