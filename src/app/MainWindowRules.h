#pragma once

#include <QString>

#include "common/XmlFile.h"

// Rules of the main window's steps that need no window.

// The EDE file for the name chosen in the save dialog: ".csv" is added unless the name ends in it, in any letter
// case ("plant.txt" becomes "plant.txt.csv").
QString edeFileName(const QString &chosen);

// The BACnet variant of the open project's product code: 0 for BACnet/IP (the code holds "-IP-"), 1 for MS/TP.
// A missing or damaged general-parameter file, or a code that cannot be read, gives 0; read tells which.
int GetBacknetType(XmlRead *read = nullptr);
