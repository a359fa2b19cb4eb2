#pragma once

#include <QModelIndex>
#include <QString>
#include <QStringList>

class QDialog;
class QTreeView;

// The catalogue window's tree as a test reads and uses it.

// Every caption of the tree, depth first.
QStringList treeCaptions(const QTreeView &tree);
// The one node of that caption (the test fails when there is not exactly one).
QModelIndex treeNode(const QTreeView &tree, const QString &caption);
// Chooses the access point of that caption in the shown catalogue window and confirms it with OK.
void chooseFromCatalogue(QDialog &catalogue, const QString &caption);
