/*
 * Connects the scan's reports to the grid and the tree. Reports wait in a map and reach the table
 * on the next turn of the event loop, or at once when the meters are counted or saved. The user's
 * check marks live in the tree alone until they are copied into the table's meter, which must
 * happen before the tree is refilled or the meters are saved.
 */
#include "mbus/WirelessScanView.h"

#include <algorithm>
#include <utility>

#include <QCursor>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

#include "common/ColumnTitleWidth.h"
#include "common/PlaceControl.h"
#include "mbus/ScanResultsTree.h"
#include "mbus/TFInsertKeyWireless.h"
#include "mbus/WirelessMeterTable.h"

WirelessScanView::WirelessScanView(QWidget *parent, TFInsertKeyWireless &keyDialog, KeyReceiver insertKey)
    : QFrame(parent), m_keyDialog(keyDialog), m_insertKey(std::move(insertKey)), m_table(new WirelessMeterTable(this)),
      SG_Wireless(namedControl<QTableView>(this, "SG_Wireless")),
      TV_Wireless(namedControl<QTreeWidget>(this, "TV_Wireless"))
{
    setObjectName(QStringLiteral("P_Wireless"));
    // The model must be set before the widths below, as the view has no columns until then.
    SG_Wireless->setModel(m_table);
    SG_Wireless->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG_Wireless->setSelectionMode(QAbstractItemView::SingleSelection);
    SG_Wireless->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_Wireless->verticalHeader()->hide();
    SG_Wireless->verticalHeader()->setDefaultSectionSize(20);
    for (int column = 0; column < WirelessMeterTable::ColumnCount; ++column) {
        const QString title = m_table->headerData(column, Qt::Horizontal).toString();
        SG_Wireless->setColumnWidth(column, std::max(WirelessMeterTable::columnWidth(column),
                                                     columnTitleWidth(*SG_Wireless->horizontalHeader(), title)));
    }
    TV_Wireless->setHeaderHidden(true);
    connect(SG_Wireless, &QTableView::clicked, this, [this](const QModelIndex &index) { showMeter(index.row()); });
    connect(SG_Wireless, &QTableView::doubleClicked, this, [this](const QModelIndex &index) { askKey(index.row()); });
    // After a reset the shown row no longer exists; -1 keeps keepTreeChecks from asking the table
    // for it.
    connect(m_table, &QAbstractItemModel::modelReset, this, [this] {
        m_shownRow = -1;
        TV_Wireless->clear();
    });
}

void WirelessScanView::setViewSize(int width, int height)
{
    resize(width, height);
    // A height of 500 gives the grid 300, a gap of 6 and the tree 194.
    const int gridHeight = height * 3 / 5;
    SG_Wireless->setGeometry(0, 0, width, gridHeight);
    TV_Wireless->setGeometry(0, gridHeight + 6, width, height - gridHeight - 6);
}

void WirelessScanView::takeMeter(int index, const TSlave_wMBus &meter)
{
    m_reported.insert_or_assign(index, meter);
    if (m_takeScheduled)
        return;
    m_takeScheduled = true;
    QTimer::singleShot(0, this, [this] { takeReported(); });
}

void WirelessScanView::takeReported()
{
    // After a direct call from meterCount or metersToSave the timer still fires; it then finds an
    // empty map or newer reports.
    m_takeScheduled = false;
    m_table->takeMeters(std::exchange(m_reported, {}));
}

void WirelessScanView::clear()
{
    // Waiting reports are dropped as well, or the pending timer would put meters of the emptied
    // scan back into the grid.
    m_reported.clear();
    m_table->clear();
}

int WirelessScanView::meterCount()
{
    takeReported();
    return m_table->rowCount();
}

const WirelessSlaveList &WirelessScanView::metersToSave()
{
    // Reports go in first, so that the check marks are copied into the row's newest state.
    takeReported();
    keepTreeChecks();
    return m_table->meters();
}

void WirelessScanView::showMeter(int row)
{
    // Must run while m_shownRow still names the meter whose records the tree holds.
    keepTreeChecks();
    m_shownRow = row;
    fillWirelessTree(*TV_Wireless, m_table->meter(row));
    TV_Wireless->expandToDepth(0);
}

void WirelessScanView::keepTreeChecks()
{
    if (m_shownRow >= 0)
        copyWirelessTreeChecks(*TV_Wireless, m_table->meter(m_shownRow));
}

void WirelessScanView::askKey(int row)
{
    if (!m_table->meter(row).Cripted)
        return;
    m_keyDialog.ensureBuilt();
    m_keyDialog.move(keptInside(window()->frameGeometry(), m_keyDialog.frameGeometry().size(), QCursor::pos()));
    if (m_keyDialog.showModal() != QDialog::Accepted)
        return;
    const WirelessKey &key = m_keyDialog.key();
    // The scan is asked first: if it refuses the key, the table's copy stays unchanged.
    if (!m_insertKey(row, key))
        return;
    // Looked up only now, because events run while the dialog is open and a reported meter may
    // have replaced the row's state.
    TSlave_wMBus &meter = m_table->meter(row);
    meter.Key = key;
    meter.Enable_Key = true;
}

QPoint keptInside(const QRect &area, const QSize &size, const QPoint &mouse)
{
    // QRect::right() is left + width - 1, hence the + 1. In an area from 0 with width 800, a
    // dialog 300 wide at mouse 700 opens at 500. One 900 wide would get -100, so the outer max
    // puts it at the left edge, 0.
    const int left = std::max(area.left(), std::min(mouse.x(), area.right() + 1 - size.width()));
    const int top = std::max(area.top(), std::min(mouse.y(), area.bottom() + 1 - size.height()));
    return {left, top};
}
