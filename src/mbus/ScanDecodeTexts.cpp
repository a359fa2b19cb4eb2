/*
 * Turns scan results and reports into the lines a user reads, and checks the values a user types
 * before they are used. The functions keep no state: each works from its arguments, and some take
 * their wording from the language texts by number. Where input can be refused, an empty optional
 * carries the refusal, so callers must test it before using the value.
 */
#include "mbus/ScanDecodeTexts.h"

#include "common/LangStrings.h"
#include "common/Text.h"

std::optional<QString> progressLine(const LangStrings &texts, int kind, int id, int found, int scanType)
{
    // Started and finished reports give a line only in a secondary scan; in a primary scan just
    // the reports of single addresses do.
    const bool secondary = scanType == 2;
    if (kind == 1 && secondary)
        return texts.text(3627);
    if (kind == 3 && secondary)
        return texts.text(3628);
    if (kind != 2)
        return std::nullopt;
    // The unsigned cast keeps an id with its top bit set from printing as a negative number.
    // Padding gives eight digits: 4660 becomes 00001234.
    if (secondary)
        return QStringLiteral("ID = ") + QStringLiteral("%1").arg(quint32(id), 8, 16, QChar(u'0')).toUpper();
    QString line = QStringLiteral("ID = %1\t").arg(id);
    // isNotFoundLine searches for this exact marker, so the two literals must stay equal.
    if (!found)
        line += QStringLiteral("[NOT FOUND]");
    return line;
}

QString slaveItemText(const TSlave_MBus &slave)
{
    // Each arg call fills the lowest placeholders still open, so the calls must keep the order of
    // the numbers; the call with two strings fills %2 and %3 together.
    return QStringLiteral("Primary Address = %1 - Secondary Address = %2 - Manufacturer = %3(%4) - Version = %5 - "
                          "Type = %6")
        .arg(slave.Primary_Addresss)
        .arg(slave.Secondary_Addresss, slave.descManufacture)
        .arg(slave.Manufacture)
        .arg(slave.Version)
        .arg(slave.Medium);
}

QString wirelessMeterItemText(const TSlave_wMBus &meter)
{
    return QStringLiteral("Address = %1 - Manufacturer = %2(%3) - Version = %4 - Type = %5")
        .arg(QStringLiteral("%1").arg(quint32(meter.ALA_Address), 8, 16, QChar(u'0')).toUpper(), meter.ALA_Manu_str)
        .arg(meter.ALA_Manufacturer)
        .arg(meter.ALA_Version)
        .arg(meter.ALA_DeviceType);
}

QString variableItemText(const TVariable_MBus &record)
{
    // Unit 0, storage 1 and tariff 2 read as (U0S1T2).
    return QStringLiteral("Value = %1 - Type = %2 (U%3S%4T%5)")
        .arg(record.ValueStr, record.Desc_Type_Data)
        .arg(record.device)
        .arg(record.storage_number)
        .arg(record.tarif);
}

QStringList variableDetailTexts(const TVariable_MBus &record)
{
    return {
        QStringLiteral("Storage Number = %1").arg(record.storage_number),
        QStringLiteral("Tariff = %1").arg(record.tarif),
        QStringLiteral("Unit = %1").arg(record.device),
        QStringLiteral("Data Field = ") + record.DataFieldStr,
        QStringLiteral("Function Field = ") + record.FunctionFieldStr,
        QStringLiteral("Type = ") + record.Desc_Type_Data,
        QStringLiteral("Value = ") + record.ValueStr,
        QStringLiteral("DIF = ") + record.DIF,
        QStringLiteral("VIF = $") + QStringLiteral("%1").arg(record.VIF, 2, 16, QChar(u'0')).toUpper(),
        QStringLiteral("DIFE = ") + record.DIFE,
        QStringLiteral("VIFE = ") + record.VIFE,
        QStringLiteral("DATA = $") + record.totdati,
    };
}

std::optional<int> applicationResetByte(bool resetOn, const QString &field)
{
    // The switch is tested first, so unusable text in the field does not block a scan without a
    // reset.
    if (!resetOn || field.isEmpty())
        return -1;
    const std::optional<int> value = toInt32(field);
    if (!value || *value < 0 || *value > 255)
        return std::nullopt;
    return *value;
}

int numberOr(const QString &text, int fallback)
{
    return toInt32(text).value_or(fallback);
}

// A device code without a case keeps the plain stem and yields IP_1 to IP_4, while 17 yields
// PROFINET_IP1 to PROFINET_IP4.
QStringList converterAddressKeys(int deviceCode)
{
    QString stem = QStringLiteral("IP_%1");
    switch (deviceCode) {
    case 15:
        stem = QStringLiteral("Modbus_TCP_Slave_IP%1");
        break;
    case 11:
    case 17:
    case 20:
    case 22:
        stem = QStringLiteral("PROFINET_IP%1");
        break;
    case 6:
        stem = QStringLiteral("BACnet_IP%1");
        break;
    case 10:
    case 16:
    case 19:
        stem = QStringLiteral("Eth_IP%1");
        break;
    case 18:
        stem = QStringLiteral("Ethernet_IP%1");
        break;
    default:
        break;
    }
    QStringList keys;
    for (int index = 1; index <= 4; ++index)
        keys.append(stem.arg(index));
    return keys;
}

QString singleAmpersands(QString text)
{
    // Pairs are replaced from left to right without rescanning, so four ampersands become two and
    // a single one stays.
    return text.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

std::optional<int> modbusStartRegister(const QString &field)
{
    const std::optional<int> value = toInt32(field);
    if (!value || *value < 1 || *value > 65535)
        return std::nullopt;
    return value;
}

std::optional<NodeStartFault> checkNodeStartAddresses(const LangStrings &texts, const QStringList &starts)
{
    for (int row = 1; row <= starts.size(); ++row) {
        const QString &start = starts[row - 1];
        const int value = numberOr(start, -1);
        // Text that is not a number falls back to -1 and so gets the same fault as 0 or 60000;
        // only an empty field has its own text.
        const int textId = start.isEmpty() ? 3409 : value < 1 || value > 59999 ? 3410 : 0;
        if (textId != 0)
            return NodeStartFault {row, textId, texts.text(3408) + QString::number(row) + texts.text(textId)};
    }
    return std::nullopt;
}
