/*
 * Holds one program environment for the whole process: a Qt application, a temporary program
 * folder and at most one program state, built together on the first call that needs them. The path
 * helpers and programState reach it through run(), so the folder exists before a harness writes
 * into it. The file helpers lay parts of an input out there, and the checks read results back. A
 * check that fails ends in fuzzFault, which prints and aborts. The message platform stands apart
 * from run() and takes effect once acceptErrorMessages is called.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include "common/ProductIdentity.h"
#include "common/ProgramState.h"
#include "platform/Platform.h"

namespace fuzz {

namespace {

struct Run {
    Run() : application(argc, argv)
    {
        // Qt's warnings about fuzzed files are noise here; a fatal message still ends the run as a finding.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type == QtFatalMsg)
                fuzzFault("Qt fatal message", message);
        });
        QDir(folder.path()).mkpath(QStringLiteral("PROJECTS/P/bin"));
        QDir(folder.path()).mkpath(QStringLiteral("PROJECTS/P/Certificates"));
        // The certificate that the seeds' clients, servers and bridges name, so that their runs go on to the files.
        writeFile(QDir(folder.path()).filePath(QStringLiteral("PROJECTS/P/Certificates/server.pem")),
            "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n");
    }
    // Ends the state while the folder and the application still exist; members are destroyed only
    // after this body.
    ~Run() { currentState.reset(); }

    // argc, name and argv stand before application because members are built in declaration order
    // and QCoreApplication keeps referring to both arguments for its whole life.
    int argc = 1;
    char name[5] = "fuzz";
    char *argv[2] = {name, nullptr};
    QCoreApplication application;
    QTemporaryDir folder;
    std::unique_ptr<ProgramState> currentState;
};

Run &run()
{
    static Run instance;
    return instance;
}

// The converter-file writers tell a refused file in a message; nothing else may ask the user anything.
class MessagePlatform : public Platform {
public:
    MessageButton showMessage(const MessageRequest &request) override
    {
        // Only an error whose textId is -1 is answered, with Ok; another kind or a numbered text
        // ends the run.
        if (request.textId != -1 || request.kind != MessageKind::Error)
            fuzzFault("an unexpected message", request.text);
        return MessageButton::Ok;
    }
    QString getOpenFileName(const FileDialogRequest &) override { fuzzFault("a file dialog"); }
    QString getSaveFileName(const FileDialogRequest &) override { fuzzFault("a file dialog"); }
    QString getExistingDirectory(const FileDialogRequest &) override { fuzzFault("a folder dialog"); }
    int showModal(QDialog &) override { fuzzFault("a window"); }
    bool openUrl(const QUrl &) override { fuzzFault("a web page"); }
    std::unique_ptr<DetachedProgram> startDetached(const QString &, const QStringList &, const QString &) override
    {
        fuzzFault("a program");
    }
    std::unique_ptr<StartedProgram> start(const QString &, const QStringList &, const QString &) override
    {
        fuzzFault("a program");
    }
};

} // namespace

QString programDir()
{
    return run().folder.path();
}

QString programFile(const QString &relative)
{
    return QDir(programDir()).filePath(relative);
}

ProgramState &programState(int productType)
{
    std::unique_ptr<ProgramState> &current = run().currentState;
    if (!current || current->Product_Type != productType) {
        // Assigning straight away would build the new state while the old one still lived, so the
        // old one goes first.
        current.reset();
        current = std::make_unique<ProgramState>(productType, programDir());
    }
    // A harness may have closed the project (the settings file's reader does): it is open again for each input.
    current->Projects_Dir = programFile(QStringLiteral("PROJECTS"));
    current->Project_Name = QStringLiteral("P");
    current->Project_Dir = programFile(QStringLiteral("PROJECTS/P"));
    current->Set_Files();
    return *current;
}

int productTypeOf(quint8 byte)
{
    const QList<int> &types = productTypes();
    // The remainder keeps the index in range for any byte: with 10 types, byte 23 picks index 3.
    return types.at(byte % types.size());
}

void writeFile(const QString &path, QByteArrayView bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes.data(), bytes.size()) != bytes.size())
        fuzzFault("cannot write the input file", path);
}

void removeFile(const QString &path)
{
    QFile::remove(path);
}

void placeFile(const QString &path, QByteArrayView bytes)
{
    if (bytes.isEmpty())
        removeFile(path);
    else
        writeFile(path, bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened and an empty file both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QByteArrayView> splitParts(QByteArrayView input, int count)
{
    // Both line breaks belong to the separator, so "a\n--8<--\nb" with count 3 gives "a", "b" and
    // an empty part. The parts are views into the input, whose bytes must outlive them.
    static constexpr QByteArrayView separator = "\n--8<--\n";
    QList<QByteArrayView> parts;
    while (parts.size() < count - 1) {
        const qsizetype at = input.indexOf(separator);
        if (at < 0)
            break;
        parts.append(input.first(at));
        input = input.sliced(at + separator.size());
    }
    parts.append(input);
    while (parts.size() < count)
        parts.append(QByteArrayView());
    return parts;
}

bool isJson(const QByteArray &bytes)
{
    QJsonParseError error;
    QJsonDocument::fromJson(bytes, &error);
    return error.error == QJsonParseError::NoError;
}

void checkNetworkFileVariables(const QString &path, std::ptrdiff_t variables)
{
    pugi::xml_document document;
    if (!document.load_file(path.toLocal8Bit().constData()))
        fuzzFault("the saved network file does not load");
    const pugi::xml_node node = document.child("M-Bus_Network").child("Nodo");
    const auto saved = node.children("Variabile");
    // A null node has no children, so without testing it a file lacking the Nodo element would
    // pass when zero variables are expected.
    if (!node || std::distance(saved.begin(), saved.end()) != variables)
        fuzzFault("the saved network file lost records");
}

void fuzzFault(const char *what, const QString &detail)
{
    std::fprintf(stderr, "FUZZ FAULT: %s %s\n", what, qPrintable(detail));
    std::abort();
}

void acceptErrorMessages()
{
    // Static, because the platform is handed over by address and must outlast this call.
    static MessagePlatform messages;
    setPlatform(&messages);
}

} // namespace fuzz
