#pragma once

#include <QString>

struct ProgramState;

// How long the version query may take before it counts as failed: the user-interface thread waits for it.
constexpr int VersionQueryTimeLimit = 5000;

// The version number of a version text: "1.000" is 1000, the web server's answer "VER. 1.002" is 1002. Only the
// part after the first blank counts (all of the text when it has none); -1 when that part, trimmed, is not of the
// form d.ddd.
int Conv_Version(const QString &text);

// Asks the maker's web server for the current version of the product's software; true exactly when it reports a
// version newer than this program's. The caller waits (no user input is taken meanwhile) for the answer, for at
// most timeLimit milliseconds; no connection, an HTTP error, the time limit or an answer that is no version all
// give false, and nothing is reported. Only the first 256 bytes of the answer are read and judged: the transfer of
// a longer one stops there.
bool Check_Version(const ProgramState &st, int timeLimit = VersionQueryTimeLimit);

// The link to the maker's download page of the product, as rich text with the given link text.
QString downloadPageLink(const ProgramState &st, const QString &text);
