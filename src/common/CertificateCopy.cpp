#include "common/CertificateCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "common/Messages.h"
#include "platform/Platform.h"

namespace {

// Copies the file over the target in one step: the project's file stays as it was until the copy is complete.
bool replaceWithCopy(const QString &source, const QString &target)
{
    QFile in(source);
    QSaveFile out(target);
    return in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly) && out.write(in.readAll()) == in.size()
        && out.commit();
}

} // namespace

std::optional<QString> copyCertificate(const QString &projectDir, const QString &dialogTitle, const QString &filter,
                                       int overwriteTextId)
{
    const QString folder = QDir(projectDir).filePath(QStringLiteral("Certificates"));
    QDir().mkpath(folder);

    const QString chosen = platform().getOpenFileName({dialogTitle, folder, QString(), filter});
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return std::nullopt;

    const QString name = QFileInfo(chosen).fileName();
    const QString target = QDir(folder).filePath(name);
    // The project's own file, however the dialog spelled its path, is taken as it is.
    if (QFileInfo(chosen).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return name;

    if (QFileInfo::exists(target)) {
        if (showText(MessageKind::Confirmation, overwriteTextId,
                     MessageButton::Yes | MessageButton::No | MessageButton::Cancel)
            != MessageButton::Yes)
            return std::nullopt;
    }
    if (!replaceWithCopy(chosen, target)) {
        showTextWith(MessageKind::Error, 1307, {QDir::toNativeSeparators(chosen), QDir::toNativeSeparators(target)});
        return std::nullopt;
    }
    return name;
}
