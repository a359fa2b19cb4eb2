#pragma once

#include <unordered_map>
#include <vector>

#include <QAbstractItemModel>
#include <QIcon>

#include "profinet/catalog/ProfinetCatalog.h"

// The catalogue's tree as the catalogue window shows it: a view of the tree the catalogue keeps that makes no item
// of its own, so that a catalogue of thousands of access points shows at once. Groups show the group picture,
// access points the leaf picture.
class CatalogTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    CatalogTreeModel(QIcon group, QIcon leaf, QObject *parent);

    // Shows that tree (none: nothing). The tree must not change while it is shown: show none while it changes.
    void setTree(const std::vector<CatalogTreeNode> *tree);
    const std::vector<CatalogTreeNode> *tree() const { return m_tree; }
    // The access point an index stands for; none for a group or no index.
    const CatalogLeaf *leaf(const QModelIndex &index) const;
    // The first access point of the description, in the tree's order; none when the tree shows none of it.
    QModelIndex firstLeafOf(const TGSDML *description) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    // Where a node stands: its parent (none at the top) and its row there.
    struct Place {
        const CatalogTreeNode *parent = nullptr;
        int row = 0;
    };

    static const CatalogTreeNode *node(const QModelIndex &index);
    const std::vector<CatalogTreeNode> &children(const QModelIndex &parent) const;
    void addPlaces(const CatalogTreeNode *parent, const std::vector<CatalogTreeNode> &nodes);

    const std::vector<CatalogTreeNode> *m_tree = nullptr;
    std::unordered_map<const CatalogTreeNode *, Place> m_places;
    QIcon m_group;
    QIcon m_leaf;
};
