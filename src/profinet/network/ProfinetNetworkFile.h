#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "common/SaveResult.h"
#include "common/TextWith.h"
#include "profinet/network/TPROFINET_Device.h"

// PROFINET_Master_Network.xml: the controller's devices as far as the user chose them (station name, address,
// timing, flags, the module of each slot, the submodule, I/O numbers, flags and mnemonic of each subslot, the
// value and mnemonic of each parameter). A device is rebuilt from the copy of its description in the project's
// GSDML folder and the choices are laid over it by position, level by level, where the counts still agree. Modules
// and submodules are named by their IDs; a submodule that has none is found again in the fixed subslot it sits in.

using ProfinetNetwork = std::vector<std::shared_ptr<TPROFINET_Device>>;

// Writes the whole network, the comment naming the product's version after the root, replacing the file
// atomically, or says why it could not.
SaveResult Save_PROFINET_Netword_Project(const ProfinetNetwork &network, const QString &path);

struct ProfinetNetworkRead {
    enum class Outcome {
        Missing, // no file: an empty network
        Loaded,
        Damaged, // not well-formed, no PROFINET_Master_Network or Network, or an attribute missing or not a number
    };
    Outcome outcome = Outcome::Missing;
    TextWith fault; // for Damaged: what is wrong with the file
    // Whole devices only, and none at all unless Loaded.
    ProfinetNetwork network;
    // The description names that are not a plain file name; their devices are left out.
    QStringList refusedNames;
    // Devices left out because their copy is missing or cannot be decoded.
    int missingCopies = 0;
};

// Reads the file; descriptions are taken from gsdmlFolder (ending with a separator).
ProfinetNetworkRead Load_PROFINET_Network_Project(const QString &path, const QString &gsdmlFolder);
