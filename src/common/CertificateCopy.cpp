/*
 * Turns the user's choice of a file into a bare name that is valid inside the Certificates folder.
 * The name is handed back only once a file stands under it there, so each earlier exit leaves the
 * caller's field alone.
 */
#include "common/CertificateCopy.h"

#include <QDir>
#include <QFileInfo>

#include "common/AtomicFile.h"
#include "common/Messages.h"
#include "platform/Platform.h"

std::optional<QString> copyCertificate(const QString &projectDir, const QString &dialogTitle, const QString &filter,
                                       int overwriteTextId)
{
    const QString folder = QDir(projectDir).filePath(QStringLiteral("Certificates"));
    QDir().mkpath(folder);

    const QString chosen = platform().getOpenFileName({dialogTitle, folder, QString(), filter});
    // A chosen file that exists has a canonical path that is not empty. The comparison below needs
    // this: a target that does not exist has an empty one and must not count as the same file.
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
    if (!savedOrTold(replaceWithCopy(chosen, target), 1307,
            {QDir::toNativeSeparators(chosen), QDir::toNativeSeparators(target)}))
        return std::nullopt;
    return name;
}
