#pragma once

#include "common/SaveResult.h"
#include "common/TextWith.h"
#include "common/XmlFile.h"

struct ProgramState;

// The program's settings file Tessaran.xml beside the program: the last project, the last converter address,
// the language and the four user options. Read at start, written when the main window closes and after the
// options window's OK.

constexpr auto SettingsFileName = "Tessaran.xml";
constexpr auto DefaultIpAddress = "192.168.2.205";

// Sets the stored values in the state; each missing or unreadable value takes its default. A damaged file gives
// every default, and fault (when given) says why the file is damaged.
XmlRead readSettingsFile(ProgramState &state, TextWith *fault = nullptr);
SaveResult writeSettingsFile(ProgramState &state);
