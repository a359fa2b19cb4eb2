#pragma once

#include <QString>

#include <pugixml.hpp>

#include "common/SaveResult.h"
#include "common/TextWith.h"
#include "mbus/MBusNetwork.h"

// M_Bus.xml as the network editor reads and writes it: the root M-Bus_Network holds one Nodo element per node, each
// with one Variabile element per variable. The scan writes the same file with attributes of its own; the reader
// ignores every attribute it does not name.

struct MBusNetworkRead {
    enum class Outcome {
        Missing, // no file: an empty network
        Loaded,
        Damaged, // not well-formed XML, or not readable: an empty network
        Lacking, // a node or variable without a required attribute: an empty network
    };
    Outcome outcome = Outcome::Missing;
    MBusNetwork network;
    TextWith fault; // for Damaged and Lacking: what is wrong with the file
};

// Reads the whole network or none of it. Every element below the root is a node and every element below a node
// one of its variables, whatever their names. Every node is wired (MBus_Type 1).
MBusNetworkRead readMBusNetwork(const QString &path);
// The same for a file already parsed: Loaded, or Lacking with an empty network.
MBusNetworkRead readMBusNetwork(const pugi::xml_document &document);

// Writes every node and variable, replacing the file atomically, or says why it could not.
SaveResult writeMBusNetwork(const MBusNetwork &network, const QString &path);
