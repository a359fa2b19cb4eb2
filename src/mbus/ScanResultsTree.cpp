#include "mbus/ScanResultsTree.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidget>

#include "mbus/ScanDecodeTexts.h"

namespace {

QTreeWidgetItem *treeItem(const QString &text, const QIcon &picture, bool checkable)
{
    auto *item = new QTreeWidgetItem(QStringList {text});
    item->setIcon(0, picture);
    if (checkable)
        item->setCheckState(0, Qt::Checked);
    return item;
}

} // namespace

void fillScanTree(QTreeWidget &tree, const MBusSlaveList &slaves)
{
    // The picture of each level of the tree.
    QStyle *style = QApplication::style();
    const QIcon slavePicture = style->standardIcon(QStyle::SP_ComputerIcon);
    const QIcon recordPicture = style->standardIcon(QStyle::SP_FileIcon);
    const QIcon detailPicture = style->standardIcon(QStyle::SP_FileDialogDetailedView);
    tree.clear();
    QList<QTreeWidgetItem *> top;
    top.reserve(qsizetype(slaves.size()));
    for (const auto &slave : slaves) {
        QTreeWidgetItem *slaveItem = treeItem(slaveItemText(*slave), slavePicture, true);
        for (const TVariable_MBus &record : slave->List_Var) {
            QTreeWidgetItem *recordItem = treeItem(variableItemText(record), recordPicture, true);
            QList<QTreeWidgetItem *> details;
            for (const QString &detail : variableDetailTexts(record))
                details.append(treeItem(detail, detailPicture, false));
            recordItem->addChildren(details);
            slaveItem->addChild(recordItem);
        }
        top.append(slaveItem);
    }
    tree.addTopLevelItems(top);
}

void copyScanTreeChecks(const QTreeWidget &tree, MBusSlaveList &slaves)
{
    for (int index = 0; index < tree.topLevelItemCount() && index < int(slaves.size()); ++index) {
        const QTreeWidgetItem *slaveItem = tree.topLevelItem(index);
        TSlave_MBus &slave = *slaves[size_t(index)];
        slave.Node_Checked = slaveItem->checkState(0) == Qt::Checked;
        for (int child = 0; child < slaveItem->childCount() && child < int(slave.List_Var.size()); ++child)
            slave.List_Var[size_t(child)].Node_Checked = slaveItem->child(child)->checkState(0) == Qt::Checked;
    }
}
