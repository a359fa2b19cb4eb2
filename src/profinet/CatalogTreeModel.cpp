/*
 * Serves a tree of nodes kept elsewhere to Qt's views without copying it: an index carries the
 * address of its node, and a map built beforehand gives each node's parent and row. setTree fills
 * that map between the two reset calls; parent() depends on it, while index(), rowCount() and
 * data() go straight to the nodes. Indexes and map both hold addresses, so the node vectors must
 * stay where they are until setTree is called again.
 */
#include "profinet/CatalogTreeModel.h"

#include <functional>

namespace {

const std::vector<CatalogTreeNode> NoNodes;

} // namespace

CatalogTreeModel::CatalogTreeModel(QIcon group, QIcon leaf, QObject *parent)
    : QAbstractItemModel(parent), m_group(std::move(group)), m_leaf(std::move(leaf))
{
}

void CatalogTreeModel::setTree(const std::vector<CatalogTreeNode> *tree)
{
    beginResetModel();
    m_tree = tree;
    // The old keys are addresses in the previous tree; emplace would keep such an entry if a new
    // node lay at the same address.
    m_places.clear();
    if (m_tree)
        addPlaces(nullptr, *m_tree);
    endResetModel();
}

void CatalogTreeModel::addPlaces(const CatalogTreeNode *parent, const std::vector<CatalogTreeNode> &nodes)
{
    for (std::size_t row = 0; row < nodes.size(); ++row) {
        m_places.emplace(&nodes[row], Place {parent, int(row)});
        addPlaces(&nodes[row], nodes[row].children);
    }
}

const CatalogTreeNode *CatalogTreeModel::node(const QModelIndex &index)
{
    return index.isValid() ? static_cast<const CatalogTreeNode *>(index.internalPointer()) : nullptr;
}

const std::vector<CatalogTreeNode> &CatalogTreeModel::children(const QModelIndex &parent) const
{
    if (const CatalogTreeNode *above = node(parent))
        return above->children;
    return m_tree ? *m_tree : NoNodes;
}

const CatalogLeaf *CatalogTreeModel::leaf(const QModelIndex &index) const
{
    const CatalogTreeNode *found = node(index);
    return found ? found->leaf.get() : nullptr;
}

// Searches depth first: a node, then its children, then its next sibling. Descriptions are
// compared by address, so an equal one held in another object does not match.
QModelIndex CatalogTreeModel::firstLeafOf(const TGSDML *description) const
{
    const std::function<QModelIndex(const std::vector<CatalogTreeNode> &)> search
        = [&](const std::vector<CatalogTreeNode> &nodes) -> QModelIndex {
        for (std::size_t row = 0; row < nodes.size(); ++row) {
            const CatalogTreeNode &node = nodes[row];
            if (node.leaf && node.leaf->entry->GSDML.get() == description)
                return createIndex(int(row), 0, &node);
            if (const QModelIndex found = search(node.children); found.isValid())
                return found;
        }
        return {};
    };
    return m_tree ? search(*m_tree) : QModelIndex();
}

QModelIndex CatalogTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    const std::vector<CatalogTreeNode> &nodes = children(parent);
    if (column != 0 || row < 0 || std::size_t(row) >= nodes.size())
        return {};
    return createIndex(row, 0, &nodes[std::size_t(row)]);
}

QModelIndex CatalogTreeModel::parent(const QModelIndex &child) const
{
    // An invalid child gives a null node, which is no key of the map, so it ends here as a top
    // node does.
    const auto found = m_places.find(node(child));
    if (found == m_places.end() || !found->second.parent)
        return {};
    const CatalogTreeNode *above = found->second.parent;
    // The index needs the parent's own row among its siblings, hence the second look-up; at()
    // finds it because addPlaces enters a node before its children.
    return createIndex(m_places.at(above).row, 0, above);
}

int CatalogTreeModel::rowCount(const QModelIndex &parent) const
{
    return parent.column() > 0 ? 0 : int(children(parent).size());
}

int CatalogTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant CatalogTreeModel::data(const QModelIndex &index, int role) const
{
    const CatalogTreeNode *shown = node(index);
    if (!shown)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return shown->caption;
    case Qt::DecorationRole:
        return shown->leaf ? m_leaf : m_group;
    default:
        return {};
    }
}
