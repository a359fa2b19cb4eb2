#pragma once

#include <QString>
#include <QThread>

#include "profinet/catalog/ProfinetCatalog.h"

// The catalogue loader: decodes the device descriptions of the PROFINET catalogue folder and files them in the
// catalogue on a thread of its own, so the main window stays responsive while a large catalogue loads. The thread
// ends when its work is done or when it is interrupted.
class TPROFINETCatLoad : public QThread {
    Q_OBJECT

public:
    // An empty folder (the models without a catalogue) gives an empty catalogue.
    TPROFINETCatLoad(QString catalogDir, QObject *parent);

    // The catalogue and what the load did; to be used once the thread has finished.
    TCatalogRoot &catalogue() { return m_catalogue; }
    const CatalogLoad &load() const { return m_load; }

protected:
    void run() override;

private:
    QString m_catalogDir;
    TCatalogRoot m_catalogue;
    CatalogLoad m_load;
};
