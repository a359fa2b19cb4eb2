#pragma once

#include <QString>
#include <QStringList>

struct ProgramState;

// Projects: one folder each in the projects folder, named after the project, with a bin folder for the
// converter's files.

// Creates the project and opens it (Project_Name, Project_Dir and the file paths). The name is taken without the
// blanks at its ends, which no list shows and some systems drop from folder names. Gives 0, or the text that
// refuses the name: 113 an empty or blank name, 106 a project of that name exists (letter case aside, so that projects can
// move to a system that ignores it), 111 a name with characters a folder name cannot hold, 112 a name too long for
// a folder name, 105 a name a file already has or a folder that cannot be made.
// Nothing is created outside the projects folder, and nothing at all on a refusal.
int createProject(ProgramState &state, const QString &typed);

// The names of the project folders, sorted without regard to letter case; hidden folders (names starting with
// ".") are left out. A link to a folder is a project like any other: it opens as it does at start, and the project's
// saves stay in the folder it leads to. An unreadable projects folder gives an empty list.
QStringList Load_Existing_Configuration(const QString &projectsDir);
// The position of a name in the list, ASCII letters compared in capitals; -1 when it is not there.
int Search_Open_Conf(const QStringList &names, const QString &name);
// Opens the named project of the list, or leaves no project open for an empty name.
void openProject(ProgramState &state, const QString &name);
