#pragma once

#include <QList>
#include <QString>

#include "mbus/MBusNetwork.h"

// The network editor's checks of its node and variable pages and its copy rules, on the texts as typed.

// The node page as typed.
struct NodePage {
    bool secondaryChosen = false; // the node is addressed by its secondary address
    QString primary;
    QString secondary;
    bool resetApp = false;
    QString resetCode;
    bool manufacturerData = false;
    QString msdLength;
    QString msdOffset;
};

// The faults of the node page, as text numbers in the order they are shown; empty when the node may be stored.
// Only the address of the chosen kind is range-checked, but both must be whole numbers. The address must not be
// another node's address of the same kind (the node at index modified, -1 for a new node, is left out); that
// fault does not stop the later checks.
QList<int> nodePageFaults(const NodePage &page, const MBusNetwork &network, int modified);

// The variable page as typed.
struct VariablePage {
    QString storageNumber;
    QString tariff;
    bool variableLength = false; // the dimension is "Variable Length"
    QString length;
    QString position;
};

// The first fault of the variable page as a text number; 0 when the variable may be stored.
int variablePageFault(const VariablePage &page);

// The first fault of the address asked for a pasted node (primary 0..255 or secondary 0..99999999, of a kind no
// node has yet) as a text number; 0 when none.
int newNodeAddressFault(
    bool secondaryChosen, const QString &primary, const QString &secondary, const MBusNetwork &network);

// What a copy of a variable keeps: every field but the post operation (None) and the float conversion (off).
TVariabile copiedVariable(const TVariabile &variable);
// What a copy of a node keeps: its enabling, description, addresses, send and reset options, node state,
// identification options, address kind, list kind, frames and copies of its variables. Manufacturer data and the
// access number are off, the reset code empty.
TNodo copiedNode(const TNodo &node);
