/*
 * Reads and drives the catalogue tree through its model, so nodes count whether or not the view
 * has them expanded. Choosing finds the node by caption, makes it current and then clicks OK.
 */
#include "profinet/CatalogueTree.h"

#include <QDialog>
#include <QTreeView>

#include <gtest/gtest.h>

#include "support/ProgramFixture.h"

namespace {

void addCaptions(const QAbstractItemModel &model, const QModelIndex &parent, QStringList &captions)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex node = model.index(row, 0, parent);
        captions.append(node.data().toString());
        addCaptions(model, node, captions);
    }
}

} // namespace

QStringList treeCaptions(const QTreeView &tree)
{
    QStringList captions;
    addCaptions(*tree.model(), {}, captions);
    return captions;
}

QModelIndex treeNode(const QTreeView &tree, const QString &caption)
{
    const QAbstractItemModel &model = *tree.model();
    // The -1 lifts the limit on hits, so a repeated caption is found and fails the count below.
    const QModelIndexList found
        = model.match(model.index(0, 0), Qt::DisplayRole, caption, -1, Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_EQ(found.size(), 1) << caption.toStdString();
    // Without a hit this gives an invalid index.
    return found.value(0);
}

void chooseFromCatalogue(QDialog &catalogue, const QString &caption)
{
    auto *tree = catalogue.findChild<QTreeView *>(QStringLiteral("TW_Catalog"));
    ASSERT_NE(tree, nullptr);
    tree->setCurrentIndex(treeNode(*tree, caption));
    clickButton(catalogue, "Btn_OK");
}
