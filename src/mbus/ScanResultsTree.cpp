/*
 * Shows scan results as a tree of slaves, their records and detail lines, and reads the user's
 * ticks back into the same data. Nothing in an item points to its slave or record: the pairing
 * rests on position alone. Between a fill and the matching copy, neither the lists nor the order
 * of the rows may change.
 */
#include "mbus/ScanResultsTree.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidget>

#include "mbus/ScanDecodeTexts.h"

namespace {

// The picture of each level of the tree.
struct LevelPictures {
    QIcon slave;
    QIcon record;
    QIcon detail;

    // The icons come from the application's style, so a QApplication must exist before this is
    // constructed.
    LevelPictures()
    {
        QStyle *style = QApplication::style();
        slave = style->standardIcon(QStyle::SP_ComputerIcon);
        record = style->standardIcon(QStyle::SP_FileIcon);
        detail = style->standardIcon(QStyle::SP_FileDialogDetailedView);
    }
};

QTreeWidgetItem *treeItem(const QString &text, const QIcon &picture, bool checked)
{
    auto *item = new QTreeWidgetItem(QStringList {text});
    item->setIcon(0, picture);
    // Setting a state is what gives the item a check box; the detail lines get none because theirs
    // is never set.
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

QTreeWidgetItem *recordItem(const TVariable_MBus &record, const LevelPictures &pictures, bool checked)
{
    QTreeWidgetItem *item = treeItem(variableItemText(record), pictures.record, checked);
    QList<QTreeWidgetItem *> details;
    for (const QString &detail : variableDetailTexts(record)) {
        auto *line = new QTreeWidgetItem(QStringList {detail});
        line->setIcon(0, pictures.detail);
        details.append(line);
    }
    item->addChildren(details);
    return item;
}

bool isChecked(const QTreeWidgetItem *item)
{
    return item->checkState(0) == Qt::Checked;
}

} // namespace

void fillScanTree(QTreeWidget &tree, const MBusSlaveList &slaves)
{
    const LevelPictures pictures;
    tree.clear();
    QList<QTreeWidgetItem *> top;
    top.reserve(qsizetype(slaves.size()));
    for (const auto &slave : slaves) {
        // Slaves and records start ticked whatever their Node_Checked holds, so a refill discards
        // earlier choices that were not copied back.
        QTreeWidgetItem *slaveItem = treeItem(slaveItemText(*slave), pictures.slave, true);
        for (const TVariable_MBus &record : slave->List_Var)
            slaveItem->addChild(recordItem(record, pictures, true));
        top.append(slaveItem);
    }
    tree.addTopLevelItems(top);
}

void copyScanTreeChecks(const QTreeWidget &tree, MBusSlaveList &slaves)
{
    // Both counts bound the loop, so surplus slaves keep their old flags.
    for (int index = 0; index < tree.topLevelItemCount() && index < int(slaves.size()); ++index) {
        const QTreeWidgetItem *slaveItem = tree.topLevelItem(index);
        TSlave_MBus &slave = *slaves[size_t(index)];
        slave.Node_Checked = isChecked(slaveItem);
        for (int child = 0; child < slaveItem->childCount() && child < int(slave.List_Var.size()); ++child)
            slave.List_Var[size_t(child)].Node_Checked = isChecked(slaveItem->child(child));
    }
}

void fillWirelessTree(QTreeWidget &tree, const TSlave_wMBus &meter)
{
    const LevelPictures pictures;
    tree.clear();
    // An encrypted meter shows this marker in place of its identity, but its records are still
    // listed below.
    QTreeWidgetItem *meterItem = treeItem(
        meter.Cripted ? QStringLiteral("CRIPTED!!") : wirelessMeterItemText(meter), pictures.slave, meter.Enable);
    for (const TVariable_MBus &record : meter.List_Var) {
        if (record.Real_Wireless_Var)
            meterItem->addChild(recordItem(record, pictures, record.Enable));
    }
    tree.addTopLevelItem(meterItem);
}

void copyWirelessTreeChecks(const QTreeWidget &tree, TSlave_wMBus &meter)
{
    // The wireless tree holds exactly one meter, so an empty tree leaves the flags untouched.
    if (tree.topLevelItemCount() != 1)
        return;
    const QTreeWidgetItem *meterItem = tree.topLevelItem(0);
    meter.Enable = isChecked(meterItem);
    int child = 0;
    for (TVariable_MBus &record : meter.List_Var) {
        // The row number advances only for records that were given a row. With records shown,
        // hidden, shown, rows 0 and 1 belong to records 0 and 2.
        if (record.Real_Wireless_Var && child < meterItem->childCount())
            record.Enable = isChecked(meterItem->child(child++));
    }
}
