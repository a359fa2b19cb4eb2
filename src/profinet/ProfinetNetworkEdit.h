#pragma once

#include <memory>

#include <QString>
#include <QStringList>

#include "common/SaveResult.h"
#include "profinet/network/TPROFINET_Device.h"

// What the network window does to its devices, apart from its controls.

// The network holds at most this many devices; a station name at most this many characters.
constexpr int MaxNetworkDevices = 10;
constexpr int LongestStationName = 31;

// The device grid's row of the device numbered `number` (from 0): the number, the description's vendor, main family
// and product family, the station name, and an empty last column.
QStringList deviceRowTexts(const TPROFINET_Device &device, int number);

// The answer time of that answer entry at the device's update time, as the window shows it; empty when the entry or
// the update time lies outside its list.
QString answerTimeText(const TPROFINET_Device &device, int answerIndex);

// A device as the catalogue's choice makes it: the description at sourcePath is copied into gsdmlFolder (replacing
// an earlier copy; the folder ends with a separator), the copy decoded and the device built from it.
struct CatalogueDevice {
    enum class Outcome {
        Added,
        NotCopied,
        NotDecoded,
    };
    Outcome outcome = Outcome::NotCopied;
    std::shared_ptr<TPROFINET_Device> device;
    SaveResult copy; // why the description could not be copied, for NotCopied
};
CatalogueDevice deviceFromCatalogue(const QString &sourcePath, const QString &gsdmlFolder, const QString &nameId,
    const QString &name, const QString &categoryRef);
