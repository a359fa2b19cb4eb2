#pragma once

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

struct ProgramState;

// What the harnesses share: a program folder for the whole run, the program state of a product type with a project
// open in it, and the input laid out as files. A harness that finds a fault calls fuzzFault, which aborts, so that
// libFuzzer keeps the input.
namespace fuzz {

inline QByteArrayView bytesOf(const uint8_t *data, size_t size)
{
    return QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The program folder of the run, made on first use and removed at exit; its project is PROJECTS/P, with its bin
// and Certificates folders, the latter holding the certificate server.pem that the seeds name.
QString programDir();
QString programFile(const QString &relative);

// The state of the product type with project P open and the built-in texts. A state of another type made earlier is
// ended first, since the program holds one state at a time.
ProgramState &programState(int productType);
// Installs a desktop that takes the error messages of the converter-file writers (a refused file is told that way)
// and stops the run at anything else that would ask the user.
void acceptErrorMessages();
// A product type of the program, chosen by a byte of the input.
int productTypeOf(quint8 byte);

// Writes the bytes to the file, replacing it.
void writeFile(const QString &path, QByteArrayView bytes);
void removeFile(const QString &path);
// Writes a part of the input as the file, or removes the file for an empty part: an empty file reads as damaged,
// as one blank does, so the empty part stands for the file that is not there.
void placeFile(const QString &path, QByteArrayView bytes);
QByteArray readFile(const QString &path);

// The input cut into count parts at each line "--8<--", the last part taking the rest; the parts that the input
// does not reach are empty.
QList<QByteArrayView> splitParts(QByteArrayView input, int count);

// True when the bytes are one whole JSON document.
bool isJson(const QByteArray &bytes);

// Checks that the M-Bus network file saved from a scan loads and that its first node holds the variables.
void checkNetworkFileVariables(const QString &path, std::ptrdiff_t variables);

// Reports what the harness found and aborts.
[[noreturn]] void fuzzFault(const char *what, const QString &detail = {});

} // namespace fuzz
