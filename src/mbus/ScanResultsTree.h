#pragma once

#include "mbus/MBusSlaves.h"
#include "mbus/WirelessSlaves.h"

class QTreeWidget;

// The results tree of a wired scan: one top item per slave, under it one item per record and under each record its
// twelve detail lines; slaves and records carry check boxes of their own, ticked at first.
void fillScanTree(QTreeWidget &tree, const MBusSlaveList &slaves);
// Copies the tree's check boxes into the slaves and records that the tree was filled from.
void copyScanTreeChecks(const QTreeWidget &tree, MBusSlaveList &slaves);

// The records of one meter of a wireless scan, laid out like a wired slave's: the meter's item, "CRIPTED!!" while
// its telegrams cannot be read, with its records under it (the idle fillers between records are none). The check
// boxes show whether the meter and each record are saved.
void fillWirelessTree(QTreeWidget &tree, const TSlave_wMBus &meter);
// Copies the check boxes into the meter that the tree was filled from.
void copyWirelessTreeChecks(const QTreeWidget &tree, TSlave_wMBus &meter);
