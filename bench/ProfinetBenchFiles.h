#pragma once

#include <QByteArray>
#include <QString>

// Device descriptions of full size for the PROFINET benchmarks.

// The slots of a device built from the access point of stationDescription(): the access point's own slot 0 and the
// physical slots 1..63.
constexpr int StationSlots = 64;

// A modular I/O station: one access point with 64 slots (its own and 63 for modules), an interface with timing and
// two ports; 48 module types, each allowed in every module slot and chosen in one or two of them, each with a
// submodule of IO data and a parameter record of six parameters, two of which take named values.
QByteArray stationDescription();

// Fills the folder with `count` description files named "GSDML*.xml" (or "gsdml*.xml"): the files of the shared
// corpus repeated under numbered names, or copies of stationDescription() where there is no corpus. False when a
// file cannot be written.
bool writeCatalogue(const QString &folder, int count);
