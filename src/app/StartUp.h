#pragma once

struct ProgramState;

// The steps of start-up that build the program state; the main window's creation runs them in order.

// Sets the program's folders and creates those that are missing: MASTER, PROJECTS and LANGUAGE always,
// PROFINET_Catalog for the PROFINET controller (type 27) and SSH_Keygen for the programmable unit (type 300).
void createProgramFolders(ProgramState &state);
// Copies the product's row of the product table into the state.
void setProductIdentity(ProgramState &state);
// Opens the last project when its folder still exists. Otherwise no project is open, but Project_Name keeps
// the name, so that the settings file goes on naming that project.
void reopenLastProject(ProgramState &state);
