#pragma once

#include <QString>

#include "common/SaveResult.h"
#include "mbus/MBusNetwork.h"

// M_Bus.xml as the network editor reads and writes it: the root M-Bus_Network holds one Nodo element per node, each
// with one Variabile element per variable. The scan writes the same file with attributes of its own; the reader
// ignores every attribute it does not name.

struct MBusNetworkRead {
    enum class Outcome {
        Missing, // no file: an empty network
        Loaded,
        Damaged, // not well-formed XML: an empty network
        Lacking, // a node or variable without a required attribute: an empty network
    };
    Outcome outcome = Outcome::Missing;
    MBusNetwork network;
    QString lackedAttribute; // for Lacking: the attribute that was missing or not a number
};

// Reads the whole network or none of it. Every element below the root is a node and every element below a node
// one of its variables, whatever their names. Every node is wired (MBus_Type 1).
MBusNetworkRead readMBusNetwork(const QString &path);

// Writes every node and variable, replacing the file atomically, or says why it could not.
SaveResult writeMBusNetwork(const MBusNetwork &network, const QString &path);
