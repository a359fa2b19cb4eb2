/*
 * Finds the corpus folder and reads its frames and index. Missing folders and unreadable files
 * give empty results instead of errors, so a caller has to check for them itself.
 */
#include "support/MBusCorpus.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

QString mbusCorpusDir()
{
    const QString dir = QStringLiteral(TESSARAN_MBUS_CORPUS);
    // The libmbus subfolder decides: a corpus folder without it counts as absent.
    return QFileInfo::exists(dir + QStringLiteral("/libmbus")) ? dir : QString();
}

QStringList corpusFrameFiles(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.hex")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // QDirIterator promises no order; sorting gives the same one on each machine.
    files.sort();
    return files;
}

std::vector<quint8> readHexFrame(const QString &path)
{
    QFile file(path);
    std::vector<quint8> bytes;
    if (!file.open(QIODevice::ReadOnly))
        return bytes;
    // simplified() turns line ends and runs of blanks into single blanks. Tokens of another
    // length, such as 068, are skipped.
    for (const QByteArray &token : file.readAll().simplified().split(' ')) {
        bool ok = false;
        const uint value = token.toUInt(&ok, 16);
        if (ok && token.size() == 2)
            bytes.push_back(quint8(value));
    }
    return bytes;
}

std::map<QString, int> indexRecordCounts(const QString &corpus)
{
    std::map<QString, int> counts;
    QFile file(corpus + QStringLiteral("/libmbus/INDEX.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return counts;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().split('\t');
        bool ok = false;
        // The count is the eighth column; shorter lines and those without a number there are
        // passed over.
        const int records = fields.size() > 7 ? fields[7].toInt(&ok) : 0;
        if (ok && fields[0] == "test-frames")
            counts[QString::fromUtf8(fields[1])] = records;
    }
    return counts;
}
