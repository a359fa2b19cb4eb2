#pragma once

#include <map>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The shared corpus of real M-Bus frames, read where it lies beside the repository.

// The corpus folder, or an empty text when it is not there.
QString mbusCorpusDir();
// Every .hex file under the folder, sorted.
QStringList corpusFrameFiles(const QString &folder);
// The frame of a .hex file: every blank-separated pair of hexadecimal digits.
std::vector<quint8> readHexFrame(const QString &path);
// The number of records up to the end of the block that the corpus's index gives each wired test frame.
std::map<QString, int> indexRecordCounts(const QString &corpus);
