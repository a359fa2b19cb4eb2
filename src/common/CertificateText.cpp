#include "common/CertificateText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFileReader.h"
#include "common/Windows1252.h"

namespace {

constexpr int NoSuchCertificate = 118;
constexpr int CertificateOutsideTheFolder = 119;
constexpr int UnreadableCertificate = 92;

// The file of a certificate name, when the name is that of a file of the project's Certificates folder itself:
// neither a path nor a link, nor in a folder that is a link. Otherwise the run ends with the reason.
QString certificateFile(const QString &name, const TextWith &entry)
{
    const QString folder = QDir(state().Project_Dir).filePath(QStringLiteral("Certificates"));
    const auto refuse = [&](int reason) {
        return outputError(
            entry.textId, QStringList(entry.values) << name, TextWith {reason, {QDir::toNativeSeparators(folder)}});
    };
    if (name.contains(u'/') || name.contains(u'\\') || name == u"." || name == u".." || QDir::isAbsolutePath(name))
        throw refuse(CertificateOutsideTheFolder);
    const QFileInfo file(QDir(folder).filePath(name));
    if (file.isSymLink() || QFileInfo(folder).isSymLink())
        throw refuse(CertificateOutsideTheFolder);
    if (!file.isFile())
        throw refuse(NoSuchCertificate);
    return file.filePath();
}

} // namespace

QString Load_Cert_Text(const QString &fileName, const TextWith &entry)
{
    if (fileName.isEmpty())
        return {};
    const QString path = certificateFile(fileName, entry);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw outputError(entry.textId, QStringList(entry.values) << fileName,
            TextWith {UnreadableCertificate, {QDir::toNativeSeparators(path)}});
    }
    // Lines end at CR LF, a lone CR or a lone LF; every line, the last one included, gets its line end.
    QString text = decodeTextFile(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (!text.isEmpty() && !text.endsWith(u'\n'))
        text += u'\n';
    // The converter takes the text as one line, its line ends written as "\" and "n".
    return text.replace(u'\n', QStringLiteral("\\n"));
}

QString parGenCertificateText(const ProjectFileReader &parGen, const QString &key)
{
    return Load_Cert_Text(
        parGen.text(key.toLatin1().constData()), {114, {QDir::toNativeSeparators(state().File_ParGen), key}});
}
