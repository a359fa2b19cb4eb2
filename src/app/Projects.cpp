/*
 * Creates, lists, finds and opens projects, each a folder below Projects_Dir. createProject
 * refuses a bad or taken name before it touches the disk, and changes the state only once the
 * folder is made. Both it and openProject set name and folder first and call Set_Files last.
 */
#include "app/Projects.h"

#include <QDir>
#include <QFileInfo>

#include "common/ProgramState.h"
#include "common/Text.h"

namespace {

// A name that a folder on any desktop system can take and that stays inside the projects folder.
bool isFolderName(const QString &name)
{
    if (name == u"." || name == u"..")
        return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c))
            return false;
    }
    return true;
}

QChar asciiUpper(QChar c)
{
    // Small letters lie 32 above their capitals: 'b' (98) becomes 'B' (66). Other characters, such
    // as 'é', pass unchanged.
    return c >= u'a' && c <= u'z' ? QChar(c.unicode() - (u'a' - u'A')) : c;
}

bool sameAsciiUpper(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiUpper(a[i]) != asciiUpper(b[i]))
            return false;
    }
    return true;
}

} // namespace

int createProject(ProgramState &state, const QString &typed)
{
    const QString name = trimText(typed);
    if (name.isEmpty())
        return 113;
    if (!isFolderName(name))
        return 111;
    // The longest folder name that every desktop system takes: 255 bytes of UTF-8 (fewer characters when some of
    // them are not ASCII).
    if (name.toUtf8().size() > 255)
        return 112;
    const QDir projects(state.Projects_Dir);
    // Hidden and system entries are listed too, so a name taken by something
    // Load_Existing_Configuration leaves out is still found.
    const QFileInfoList entries = projects.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // This comparison folds the case of non-ASCII letters as well, unlike Search_Open_Conf:
        // "É" and "é" clash here.
        if (entry.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return entry.isDir() ? 106 : 105;
    }
    const QString folder = projects.filePath(name);
    // mkdir makes a single level only, so a missing projects folder is refused with 105 and not
    // created.
    if (!projects.exists() || !projects.mkdir(name))
        return 105;
    QDir(folder).mkpath(QStringLiteral("bin"));
    state.Project_Name = name;
    state.Project_Dir = folder;
    state.Set_Files();
    return 0;
}

QStringList Load_Existing_Configuration(const QString &projectsDir)
{
    if (projectsDir.isEmpty())
        return {};
    QStringList names = QDir(projectsDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    names.sort(Qt::CaseInsensitive);
    return names;
}

int Search_Open_Conf(const QStringList &names, const QString &name)
{
    for (int i = 0; i < names.size(); ++i) {
        if (sameAsciiUpper(names[i], name))
            return i;
    }
    return -1;
}

void openProject(ProgramState &state, const QString &name)
{
    state.Project_Name = name;
    // An empty name must not go through filePath, which would give a path to the projects folder
    // itself.
    state.Project_Dir = name.isEmpty() ? QString() : QDir(state.Projects_Dir).filePath(name);
    state.Set_Files();
}
