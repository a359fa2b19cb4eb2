#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "mbus/MBusSlaves.h"
#include "mbus/WirelessSlaves.h"

class LangStrings;

// What the scan window shows and reads, without the window: the progress lines, the texts of the results tree and
// the options typed as text.

// The line of a progress report (kind 1 started, 2 an address done, 3 finished; scanType 1 primary, 2 secondary),
// or none when the report adds no line.
std::optional<QString> progressLine(const LangStrings &texts, int kind, int id, int found, int scanType);
// A line of a primary scan for an address nobody answered; drawn in red.
inline bool isNotFoundLine(const QString &line)
{
    return line.contains(QStringLiteral("[NOT FOUND]"));
}

QString slaveItemText(const TSlave_MBus &slave);
// A meter of a wireless scan by its application-layer identity, laid out like a wired slave's item.
QString wirelessMeterItemText(const TSlave_wMBus &meter);
QString variableItemText(const TVariable_MBus &record);
// The twelve detail lines under a record.
QStringList variableDetailTexts(const TVariable_MBus &record);

// The application-reset byte of a scan: -1 when the reset is off or the field is empty, the byte when it is a whole
// number 0..255, no value (the scan does not start) otherwise.
std::optional<int> applicationResetByte(bool resetOn, const QString &field);
// A number typed in a field or chosen from a list, or the fallback when the text is not a number.
int numberOr(const QString &text, int fallback);

// The general-parameter keys that hold the converter's address for a device code: the four keys, first to last.
QStringList converterAddressKeys(int deviceCode);

// A label or title shows text as it is, where a button reads "&&" as one "&".
QString singleAmpersands(QString text);

// The first Modbus register of the meters added to a network: a whole number 1..65535, or none.
std::optional<int> modbusStartRegister(const QString &field);

// The first fault among the per-node start registers typed in the start-address dialog: the row (from 1), the
// text that names the fault and the message the user sees.
struct NodeStartFault {
    int row;
    int textId;
    QString message;
};
// Every register must be given and lie in 1..59999; the rows are checked in order. Nothing when all pass.
std::optional<NodeStartFault> checkNodeStartAddresses(const LangStrings &texts, const QStringList &starts);
