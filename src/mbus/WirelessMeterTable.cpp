/*
 * Presents wireless meters as a Qt table model. takeMeters() merges batches keyed by row number
 * into m_meters and signals which rows changed or arrived; views then call data(), which takes its
 * texts from wirelessCellText(). Rows are replaced in place or appended at the end, so a meter
 * keeps its row until clear() empties the table.
 */
#include "mbus/WirelessMeterTable.h"

#include <algorithm>
#include <iterator>

#include <QBrush>
#include <QColor>

#include "common/ButtonPictures.h"

namespace {

struct Column {
    const char *title;
    int width;
};

// The position here is the column number that wirelessCellText() switches on, so a column moved in
// one place must move in the other.
constexpr Column Columns[WirelessMeterTable::ColumnCount] = {
    {"N", 40},
    {"Date Time", 65},
    {"Message Type", 90},
    {"Manufacturer (LLA)", 120},
    {"Address (LLA)", 90},
    {"Version (LLA)", 85},
    {"Device Type (LLA)", 110},
    {"Manufacturer (ALA)", 120},
    {"Address (ALA)", 90},
    {"Version (ALA)", 85},
    {"Device Type (ALA)", 110},
    {"RSSI", 50},
    {"Cripted", 70},
};

// Rows of meters that could not be read stand out from the others.
const QColor CriptedRow(0xFF, 0xD8, 0xD8);
const QColor ReadableRow(0xDC, 0xF5, 0xDC);

// Pads with zeros to the given number of digits but never cuts: 0x2C with 4 digits gives 002C.
QString hex(quint32 value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QChar(u'0')).toUpper();
}

QString manufacturerText(const QString &letters, quint16 code)
{
    return letters + QStringLiteral(" (") + hex(code, 4) + u')';
}

QString byteText(quint8 value)
{
    return QString::number(value) + QStringLiteral(" (") + hex(value, 2) + u')';
}

} // namespace

WirelessMeterTable::WirelessMeterTable(QObject *parent) : QAbstractTableModel(parent), m_padlock(padlockPicture()) { }

int WirelessMeterTable::rowCount(const QModelIndex &parent) const
{
    // A cell has no children, so a valid parent reports no rows, as Qt expects of a table.
    return parent.isValid() ? 0 : int(m_meters.size());
}

int WirelessMeterTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant WirelessMeterTable::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TSlave_wMBus &shown = *m_meters[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return wirelessCellText(index.row(), shown, index.column());
    case Qt::DecorationRole:
        return index.column() == CriptedColumn && shown.Cripted ? m_padlock : QVariant();
    case Qt::BackgroundRole:
        return QBrush(shown.Cripted ? CriptedRow : ReadableRow);
    default:
        return {};
    }
}

QVariant WirelessMeterTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return QString::fromLatin1(Columns[section].title);
}

int WirelessMeterTable::columnWidth(int column)
{
    // column must lie between 0 and ColumnCount - 1, since it indexes the array directly.
    return Columns[column].width;
}

void WirelessMeterTable::takeMeters(std::map<int, TSlave_wMBus> meters)
{
    const int rows = rowCount();
    int firstChanged = rows;
    int lastChanged = -1;
    WirelessSlaveList added;
    for (auto &[index, meter] : meters) {
        // The map runs in ascending order, so new rows must follow on without a gap: with 3 rows,
        // keys 3 and 5 add only 3, because 5 is beyond 3 + 1.
        if (index < 0 || index > rows + int(added.size()))
            continue;
        auto copy = std::make_unique<TSlave_wMBus>(std::move(meter));
        if (index >= rows) {
            added.push_back(std::move(copy));
            continue;
        }
        // Enable is carried over from the meter being replaced, so newer data for a row does not
        // reset it.
        copy->Enable = m_meters[size_t(index)]->Enable;
        m_meters[size_t(index)] = std::move(copy);
        firstChanged = std::min(firstChanged, index);
        lastChanged = std::max(lastChanged, index);
    }
    // One signal spans the lowest to the highest replaced row: keys 1 and 4 report rows 1 to 4,
    // including the untouched ones between. lastChanged is still -1 when nothing was replaced.
    if (lastChanged >= 0)
        Q_EMIT dataChanged(index(firstChanged, 0), index(lastChanged, ColumnCount - 1));
    if (added.empty())
        return;
    // New meters wait in added because Qt must hear of the insertion before the model grows. The
    // last row is inclusive: 2 meters after 3 rows announce rows 3 to 4.
    beginInsertRows(QModelIndex(), rows, rows + int(added.size()) - 1);
    std::move(added.begin(), added.end(), std::back_inserter(m_meters));
    endInsertRows();
}

void WirelessMeterTable::clear()
{
    beginResetModel();
    m_meters.clear();
    endResetModel();
}

QString wirelessCellText(int row, const TSlave_wMBus &meter, int column)
{
    switch (column) {
    case 0:
        return QString::number(row + 1);
    case 1:
        return meter.DateTime.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case 2:
        return QStringLiteral("0x") + hex(meter.Message_Type, 2);
    case 3:
        return manufacturerText(meter.LLA_Manu_str, meter.LLA_Manufacturer);
    case 4:
        return hex(quint32(meter.LLA_Address), 8);
    case 5:
        return byteText(meter.LLA_Version);
    case 6:
        return byteText(meter.LLA_DeviceType);
    case 7:
        return manufacturerText(meter.ALA_Manu_str, meter.ALA_Manufacturer);
    case 8:
        return hex(quint32(meter.ALA_Address), 8);
    case 9:
        return byteText(meter.ALA_Version);
    case 10:
        return byteText(meter.ALA_DeviceType);
    case 11:
        return QString::number(meter.RSSI);
    // Column 12 has no text; data() marks unreadable meters with a padlock in CriptedColumn
    // instead.
    default:
        return {};
    }
}
