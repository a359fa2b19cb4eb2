#pragma once

#include "mbus/MBusSlaves.h"

class QTreeWidget;

// The results tree of a wired scan: one top item per slave, under it one item per record and under each record its
// twelve detail lines; slaves and records carry check boxes of their own, ticked at first.
void fillScanTree(QTreeWidget &tree, const MBusSlaveList &slaves);
// Copies the tree's check boxes into the slaves and records that the tree was filled from.
void copyScanTreeChecks(const QTreeWidget &tree, MBusSlaveList &slaves);
