#include "common/CertificateText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/Windows1252.h"

namespace {

// The file of a certificate name, when the name is that of a file of the project's Certificates folder itself:
// neither a path nor a link, nor in a folder that is a link.
QString certificateFile(const QString &name)
{
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == u"." || name == u".."
        || QDir::isAbsolutePath(name))
        return {};
    const QString folder = QDir(state().Project_Dir).filePath(QStringLiteral("Certificates"));
    const QFileInfo file(QDir(folder).filePath(name));
    if (!file.isFile() || file.isSymLink() || QFileInfo(folder).isSymLink())
        return {};
    return file.filePath();
}

} // namespace

QString Load_Cert_Text(const QString &fileName)
{
    QString text = fileName;
    if (const QString path = certificateFile(fileName); !path.isEmpty()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            throw outputError(92, {QDir::toNativeSeparators(path)});
        }
        // Lines end at CR LF, a lone CR or a lone LF; every line, the last one included, gets its line end.
        text = decodeTextFile(file.readAll());
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        if (!text.isEmpty() && !text.endsWith(u'\n'))
            text += u'\n';
    }
    // The converter takes the text as one line, its line ends written as "\" and "n".
    text.remove(u'\r');
    return text.replace(u'\n', QStringLiteral("\\n"));
}
