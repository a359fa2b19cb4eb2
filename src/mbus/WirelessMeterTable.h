#pragma once

#include <map>

#include <QAbstractTableModel>
#include <QIcon>
#include <QString>

#include "mbus/WirelessSlaves.h"

// The telegrams a wireless scan received, one row per meter heard, for the scan window's grid. The table keeps its
// own copy of every meter as last reported, so the window never reads the list that the scan fills; the copies are
// also what the window saves. Only texts are made, when shown: no object per cell.
class WirelessMeterTable : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int ColumnCount = 13;
    // The column that shows the padlock of an encrypted meter.
    static constexpr int CriptedColumn = 12;

    explicit WirelessMeterTable(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The designed width of each column, in pixels.
    static int columnWidth(int column);

    // Takes meters by their index in the scan's list: a new row for the next index, the row's new state for an
    // index already shown. Whether the meter is saved stays the user's choice. An index past the next one is not
    // the scan's and is left out. The new rows come in one insertion and the changed ones in one change, so that a
    // burst of telegrams costs the grid one update.
    void takeMeters(std::map<int, TSlave_wMBus> meters);
    void takeMeter(int index, const TSlave_wMBus &meter) { takeMeters({{index, meter}}); }
    void clear();

    const WirelessSlaveList &meters() const { return m_meters; }
    // The meter of a row; the window writes the user's choices (saved or not, the key) into it.
    TSlave_wMBus &meter(int row) { return *m_meters[size_t(row)]; }

private:
    WirelessSlaveList m_meters;
    QIcon m_padlock;
};

// The text of a cell of a meter's row (counted from 0), column 0 first; the encryption column has none (it shows a
// picture).
QString wirelessCellText(int row, const TSlave_wMBus &meter, int column);
