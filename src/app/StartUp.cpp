/*
 * Fills the program state with the folders, the product's identity and the last project. The
 * folders must be set before reopenLastProject, which looks under Projects_Dir; it also needs the
 * Project_Name that the settings file supplies.
 */
#include "app/StartUp.h"

#include <QDir>
#include <QFileInfo>

#include "common/ProductIdentity.h"
#include "common/ProgramState.h"

void createProgramFolders(ProgramState &state)
{
    const QDir program(state.Program_Dir);
    const auto folder = [&program](const char *name) {
        const QString path = program.filePath(QString::fromLatin1(name));
        // A folder that cannot be made is not reported here: what needs it later fails in its own way.
        QDir().mkpath(path);
        return path;
    };
    state.Master_Dir = folder("MASTER");
    state.Projects_Dir = folder("PROJECTS");
    state.Language_Dir = folder("LANGUAGE");
    state.Catalog_Dir = state.Product_Type == 27 ? folder("PROFINET_Catalog") : QString();
    state.SSH_Keygen_Dir = state.Product_Type == 300 ? folder("SSH_Keygen") : QString();
}

void setProductIdentity(ProgramState &state)
{
    const ProductRow &row = Product_Table(state.Product_Type);
    state.Main_Caption = mainCaptionOf(state.Product_Type);
    state.SW_Code = row.softwareCode;
    state.SW_Description = row.description;
    state.SW_Version = row.version;
}

void reopenLastProject(ProgramState &state)
{
    const QString folder = QDir(state.Projects_Dir).filePath(state.Project_Name);
    // The name is tested for being empty because QDir::filePath would then give the projects
    // folder itself, which passes isDir and would count as an open project.
    state.Project_Dir = !state.Project_Name.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}
