/*
 * Has ssh-keygen write a new key pair into a picked folder and hands back the text of the public
 * key. The steps run strictly in turn: confirm, pick the folder, find the tool, clear old keys,
 * run it, read the result. Each step that fails or is declined ends the run with an empty result,
 * so the caller's current key stays. The calling thread is blocked while the tool works.
 */
#include "params/SandboxKeys.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "common/Messages.h"
#include "common/ProgramState.h"
#include "platform/Platform.h"

namespace {

constexpr int KeyToolTimeoutMs = 15000;
constexpr MessageButtons YesNoCancel = MessageButton::Yes | MessageButton::No | MessageButton::Cancel;

// A path in the settings wins; without one the tool is looked for in SSH_Keygen_Dir.
QString keyToolPath()
{
    const ProgramState &st = state();
    return st.Settings.keyToolPath.isEmpty() ? QDir(st.SSH_Keygen_Dir).filePath(QStringLiteral("ssh-keygen"))
                                             : st.Settings.keyToolPath;
}

// Returns nullopt so that a caller can report and leave in one statement.
std::nullopt_t reportFault(int textId, const QStringList &values)
{
    showTextWith(MessageKind::Error, textId, values);
    return std::nullopt;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

std::optional<QString> generateSandboxKeys(const QString &currentPublicKey)
{
    if (!currentPublicKey.isEmpty() && showText(MessageKind::Confirmation, 901, YesNoCancel) != MessageButton::Yes)
        return std::nullopt;

    const QString folder = platform().getExistingDirectory({});
    if (folder.isEmpty())
        return std::nullopt;

    const QString tool = keyToolPath();
    // Checked before any old key is deleted, so a missing tool costs the user nothing.
    if (!QFileInfo(tool).isFile())
        return reportFault(1030, {shown(tool)});

    const QDir keys(folder);
    const QString privateKey = keys.filePath(QStringLiteral("id_rsa"));
    const QString publicKey = keys.filePath(QStringLiteral("id_rsa.pub"));
    // One of the two files is enough to ask, as the tool writes both.
    if (QFileInfo::exists(privateKey) || QFileInfo::exists(publicKey)) {
        if (showText(MessageKind::Confirmation, 902, YesNoCancel) != MessageButton::Yes)
            return std::nullopt;
        // The tool would ask on its input whether to overwrite a key that is still there, and never get an answer.
        QFile::remove(privateKey);
        QFile::remove(publicKey);
        // The results of remove() are not looked at; what counts is whether a file is still there,
        // for instance because it is locked.
        if (QFileInfo::exists(privateKey) || QFileInfo::exists(publicKey))
            return reportFault(1031, {shown(folder)});
    }

    const auto run = platform().start(tool,
                                      {QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-C"),
                                       QStringLiteral("sandbox"), QStringLiteral("-f"), privateKey,
                                       QStringLiteral("-N"), QString(), QStringLiteral("-b"), QStringLiteral("256")},
                                      QString());
    if (!run)
        return reportFault(1032, {shown(tool)});
    const QDeadlineTimer deadline(KeyToolTimeoutMs);
    bool ended = !run->isRunning();
    // Polls every 10 ms until the tool ends or the deadline passes. The state is read again after
    // each sleep, so a tool that ends during the last one still counts as ended.
    while (!ended && !deadline.hasExpired()) {
        QThread::msleep(10);
        ended = !run->isRunning();
    }
    // An unfinished tool is ended when its process is destroyed.
    if (!ended)
        return reportFault(1033, {shown(tool), QString::number(KeyToolTimeoutMs / 1000)});
    // The exit code is asked for only once the process has ended.
    if (const int code = run->exitCode(); code != 0)
        return reportFault(1034, {shown(tool), QString::number(code)});

    QFile file(publicKey);
    if (!file.open(QIODevice::ReadOnly))
        return reportFault(1035, {shown(publicKey)});
    return QString::fromUtf8(file.readAll());
}
