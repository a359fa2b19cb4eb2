#pragma once

#include <QString>
#include <QStringList>
#include <QThread>

// The catalogue loader: reads the device descriptions of the PROFINET catalogue folder on a thread of its own,
// so the main window stays responsive while a large catalogue loads. The thread ends when its work is done.
class TPROFINETCatLoad : public QThread
{
    Q_OBJECT

public:
    // An empty folder (the models without a catalogue) gives an empty catalogue.
    TPROFINETCatLoad(QString catalogDir, QObject *parent);

    // The catalogue's description files, in the order they were read; valid once the thread has finished.
    const QStringList &catalogueFiles() const { return m_files; }

protected:
    void run() override;

private:
    QString m_catalogDir;
    QStringList m_files;
};
