#pragma once

#include <functional>
#include <map>

#include <QFrame>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "mbus/WirelessSlaves.h"

class QTableView;
class QTreeWidget;
class TFInsertKeyWireless;
class WirelessMeterTable;

// What the scan window shows of a wireless scan: the grid of the meters heard (one row each, as their last telegram
// left them) and, for the row clicked, the meter's records in a tree whose check boxes choose what is saved. A double
// click on an encrypted meter asks for its key.
class WirelessScanView : public QFrame {
    Q_OBJECT

public:
    // Hands a meter's key (by the meter's index in the scan's list) to the scan; true when the scan took it.
    using KeyReceiver = std::function<bool(int index, const WirelessKey &key)>;

    WirelessScanView(QWidget *parent, TFInsertKeyWireless &keyDialog, KeyReceiver insertKey);

    void setViewSize(int width, int height);
    // A meter as the scan reported it, by its index in the scan's list. The grid takes what was reported during one
    // turn of the event loop at once, the last report of each meter.
    void takeMeter(int index, const TSlave_wMBus &meter);
    void clear();
    int meterCount();
    // The meters with the user's choices of the tree shown copied into them, ready to be saved.
    const WirelessSlaveList &metersToSave();

private:
    void showMeter(int row);
    void askKey(int row);
    void keepTreeChecks();
    void takeReported();

    TFInsertKeyWireless &m_keyDialog;
    KeyReceiver m_insertKey;
    WirelessMeterTable *m_table;
    QTableView *SG_Wireless;
    QTreeWidget *TV_Wireless;
    int m_shownRow = -1; // the meter whose records the tree shows
    std::map<int, TSlave_wMBus> m_reported; // not yet in the grid
    bool m_takeScheduled = false;
};

// Where a dialog of the given size opens at the mouse position so that it lies inside the area (the window), as far
// as it fits.
QPoint keptInside(const QRect &area, const QSize &size, const QPoint &mouse);
