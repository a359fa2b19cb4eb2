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

QString keyToolPath()
{
    const ProgramState &st = state();
    return st.Settings.keyToolPath.isEmpty() ? QDir(st.SSH_Keygen_Dir).filePath(QStringLiteral("ssh-keygen"))
                                             : st.Settings.keyToolPath;
}

std::nullopt_t reportFault(const QString &text)
{
    platform().showMessage({MessageKind::Error, text});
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
    if (!QFileInfo(tool).isFile())
        return reportFault(QStringLiteral("The key tool %1 was not found.").arg(shown(tool)));

    const QDir keys(folder);
    const QString privateKey = keys.filePath(QStringLiteral("id_rsa"));
    const QString publicKey = keys.filePath(QStringLiteral("id_rsa.pub"));
    if (QFileInfo::exists(privateKey) || QFileInfo::exists(publicKey)) {
        if (showText(MessageKind::Confirmation, 902, YesNoCancel) != MessageButton::Yes)
            return std::nullopt;
        // The tool would ask on its input whether to overwrite a key that is still there, and never get an answer.
        QFile::remove(privateKey);
        QFile::remove(publicKey);
        if (QFileInfo::exists(privateKey) || QFileInfo::exists(publicKey))
            return reportFault(QStringLiteral("The keys in %1 could not be deleted.").arg(shown(folder)));
    }

    const auto run = platform().start(tool,
                                      {QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-C"),
                                       QStringLiteral("sandbox"), QStringLiteral("-f"), privateKey,
                                       QStringLiteral("-N"), QString(), QStringLiteral("-b"), QStringLiteral("256")},
                                      QString());
    if (!run)
        return reportFault(QStringLiteral("The key tool %1 could not be started.").arg(shown(tool)));
    const QDeadlineTimer deadline(KeyToolTimeoutMs);
    bool ended = !run->isRunning();
    while (!ended && !deadline.hasExpired()) {
        QThread::msleep(10);
        ended = !run->isRunning();
    }
    // An unfinished tool is ended when its process is destroyed.
    if (!ended)
        return reportFault(QStringLiteral("The key tool %1 did not end within %2 seconds; no keys were made.")
                               .arg(shown(tool))
                               .arg(KeyToolTimeoutMs / 1000));
    if (const int code = run->exitCode(); code != 0)
        return reportFault(
            QStringLiteral("The key tool %1 failed with exit code %2; no keys were made.").arg(shown(tool)).arg(code));

    QFile file(publicKey);
    if (!file.open(QIODevice::ReadOnly))
        return reportFault(QStringLiteral("The key tool did not write the public key %1.").arg(shown(publicKey)));
    return QString::fromUtf8(file.readAll());
}
