#include "bacnet_modbus/BACnetSlaveChecks.h"

#include <span>

#include "bacnet_modbus/BACnetSlaveTable.h"
#include "common/ProgramState.h"
#include "common/Text.h"

namespace {

// A Data Type whose Length must lie in a range, and the fault's text.
struct LengthRange {
    const char16_t *dataType;
    int min;
    int max;
    int textId;
};

// The texts of one list's faults and the Data Types it checks.
struct ListRules {
    int dataTypeText;
    int unitText;
    int positionText;
    int bitText;
    int lastByteText;
    int wholeLengthText;
    std::span<const char16_t *const> binaryTypes; // one bit at Position, no Length
    std::span<const LengthRange> lengths; // every other type named here; the rest have no Length check
};

constexpr const char16_t *ReadBinaryTypes[] = {u"Binary Input", u"Binary Value"};
constexpr const char16_t *WriteBinaryTypes[] = {u"Binary Out", u"Binary Value"};

constexpr LengthRange ReadLengths[] = {
    {u"Analog Input", 1, 4, 2635},
    {u"Positive Integer Value", 1, 4, 2636},
    {u"Large Analog Value", 1, 8, 2637},
    {u"Analog Value", 1, 4, 2638},
    {u"Multi State Input", 1, 4, 2639},
    {u"Multi State Value", 1, 4, 2640},
    {u"Life Safety Point", 1, 2, 2641},
    {u"Life Safety Zone", 1, 2, 2642},
    {u"Access Door", 1, 1, 2643},
    {u"Accumulator", 1, 4, 2644},
};

constexpr LengthRange WriteLengths[] = {
    {u"Analog Out", 1, 4, 2649},
    {u"Analog Value", 1, 4, 2650},
    {u"Positive Integer Value", 1, 4, 2651},
    {u"Large Analog Value", 1, 8, 2652},
    {u"Integer Value", 1, 4, 2653},
    {u"Multi State Output", 1, 4, 2654},
    {u"Multi State Value", 1, 4, 2655},
    {u"Access Door", 1, 1, 2656},
};

constexpr ListRules ReadRules {2699, 2633, 2634, 2645, 2646, 2668, ReadBinaryTypes, ReadLengths};
constexpr ListRules WriteRules {2698, 2647, 2648, 2657, 2658, 2669, WriteBinaryTypes, WriteLengths};

// "Error row ", the row number and the text of the fault, followed by what the text names.
BACnetSlaveFault rowFault(int row, int textId, const QString &more = {})
{
    const LangStrings &texts = state().Lang_Strings;
    return {textId, texts.text(2632) + QString::number(row) + texts.text(textId) + more};
}

bool isOneOf(const QString &text, std::span<const char16_t *const> names)
{
    for (const char16_t *name : names) {
        if (text == QStringView(name))
            return true;
    }
    return false;
}

std::optional<BACnetSlaveFault> checkRow(const QStringList &cells, int row, const ListRules &rules)
{
    using namespace BACnetSlave;
    const auto cell = [&cells](int column) { return cells.value(column - 1); };

    if (!hasKey(cells, DataType))
        return rowFault(row, rules.dataTypeText);
    const int unit = toInt32(cell(EngUnit)).value_or(-1);
    if (unit < 0 || unit > 65535)
        return rowFault(row, rules.unitText);
    const int position = toInt32(cell(Position)).value_or(-1);
    if (position < 0 || position >= BACnetSlaveDataBytes)
        return rowFault(row, rules.positionText, QString::number(BACnetSlaveDataBytes - 1));

    const QString dataType = cell(DataType);
    int lastByte = position;
    if (isOneOf(dataType, rules.binaryTypes)) {
        if (trimText(cell(StartBit)).isEmpty())
            return rowFault(row, rules.bitText);
    } else {
        const int length = toInt32(cell(Length)).value_or(0);
        for (const LengthRange &range : rules.lengths) {
            if (dataType == QStringView(range.dataType) && (length < range.min || length > range.max))
                return rowFault(row, range.textId);
        }
        lastByte = position + length - 1;
    }
    // A Length that the converter's table cannot take would stop Create Bin.
    const std::optional<size_t> objectType = bacnetSlaveObjectType(dataType.toUtf8().toStdString());
    if (objectType && !bacnetSlaveLengthTaken(*objectType, cell(Length).toUtf8().toStdString()))
        return rowFault(row, rules.wholeLengthText);
    if (lastByte >= BACnetSlaveDataBytes)
        return rowFault(row, rules.lastByteText);
    return std::nullopt;
}

std::optional<BACnetSlaveFault> checkList(const AccessRows &rows, const ListRules &rules, int &total)
{
    for (int index = 0; index < rows.size(); ++index) {
        if (!isChecked(entryKey(rows[index], BACnetSlaveShape), true))
            continue;
        if (std::optional<BACnetSlaveFault> fault = checkRow(rows[index], index + 1, rules))
            return fault;
        ++total;
    }
    return std::nullopt;
}

} // namespace

std::optional<BACnetSlaveFault> checkBACnetSlaveLists(const BACnetSlaveLists &lists, bool longNames)
{
    int total = 0;
    if (std::optional<BACnetSlaveFault> fault = checkList(lists.read, ReadRules, total))
        return fault;
    if (std::optional<BACnetSlaveFault> fault = checkList(lists.write, WriteRules, total))
        return fault;
    const int limit = bacnetSlaveRowLimit(longNames);
    if (total > limit)
        return BACnetSlaveFault {2659, state().Lang_Strings.text(2659) + QString::number(limit)};
    return std::nullopt;
}

std::optional<QString> defaultWriteLength(const QString &dataType)
{
    const QString upper = dataType.toUpper();
    for (const char *type : {"ANALOG OUT", "ANALOG VALUE", "POSITIVE INTEGER VALUE", "INTEGER VALUE",
             "MULTI STATE OUTPUT", "MULTI STATE VALUE"}) {
        if (upper == QLatin1String(type))
            return QStringLiteral("4");
    }
    if (upper == u"LARGE ANALOG VALUE")
        return QStringLiteral("8");
    for (const char *type : {"BINARY OUT", "BINARY VALUE", "ACCESS DOOR", "OCTET STRING"}) {
        if (upper == QLatin1String(type))
            return QStringLiteral("1");
    }
    return std::nullopt;
}
