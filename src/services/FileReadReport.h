#pragma once

#include <QString>

#include "common/XmlFile.h"

// Tells the user how a window's project file was read: a damaged file (which the window then shows as empty) with
// damagedText, given the path and the fault; otherwise entries beyond the window's max with leftOutText, given the
// path, how many were left out and the max. A file read whole tells nothing.
void reportFileRead(const QString &path, XmlRead outcome, const TextWith &fault, int leftOut, int max, int damagedText,
    int leftOutText);
