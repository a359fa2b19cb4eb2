#include "bacnet_modbus/BACnetSlaveChecks.h"

#include <span>
#include <string_view>

#include "bacnet_modbus/BACnetSlaveFile.h"
#include "bacnet_modbus/BACnetSlaveTable.h"
#include "common/ProgramState.h"
#include "common/Text.h"
#include "common/XmlFile.h"

namespace {

// An object type whose Length must lie in a range, and the fault's text.
struct LengthRange {
    std::string_view objectType; // as BACnetSlaveObjectTypes names it
    int min;
    int max;
    int textId;
};

// The texts of one list's faults and the object types whose Length it checks.
struct ListRules {
    int dataTypeText;
    int unitText;
    int positionText;
    int bitText;
    int lastByteText;
    int wholeLengthText;
    std::span<const LengthRange> lengths; // the types named here; the rest have no Length check
};

constexpr LengthRange ReadLengths[] = {
    {"ANALOG INPUT", 1, 4, 2635},
    {"POSITIVE INTEGER VALUE", 1, 4, 2636},
    {"LARGE ANALOG VALUE", 1, 8, 2637},
    {"ANALOG VALUE", 1, 4, 2638},
    {"MULTI STATE INPUT", 1, 4, 2639},
    {"MULTI STATE VALUE", 1, 4, 2640},
    {"LIFE SAFETY POINT", 1, 2, 2641},
    {"LIFE SAFETY ZONE", 1, 2, 2642},
    {"ACCESS DOOR", 1, 1, 2643},
    {"ACCUMULATOR", 1, 4, 2644},
};

constexpr LengthRange WriteLengths[] = {
    {"ANALOG OUT", 1, 4, 2649},
    {"ANALOG VALUE", 1, 4, 2650},
    {"POSITIVE INTEGER VALUE", 1, 4, 2651},
    {"LARGE ANALOG VALUE", 1, 8, 2652},
    {"INTEGER VALUE", 1, 4, 2653},
    {"MULTI STATE OUTPUT", 1, 4, 2654},
    {"MULTI STATE VALUE", 1, 4, 2655},
    {"ACCESS DOOR", 1, 1, 2656},
};

constexpr ListRules ReadRules {2699, 2633, 2634, 2645, 2646, 2668, ReadLengths};
constexpr ListRules WriteRules {2698, 2647, 2648, 2657, 2658, 2669, WriteLengths};

// "Error row " and the row number.
QString rowWords(int row)
{
    return state().Lang_Strings.text(2632) + QString::number(row);
}

std::optional<BACnetSlaveFault> checkRow(const QStringList &cells, int list, int row, const ListRules &rules)
{
    using namespace BACnetSlave;
    const auto cell = [&cells](int column) { return cells.value(column - 1); };
    // "Error row ", the row number and the text of the fault, followed by what the text names.
    const auto rowFault = [list, row](int textId, const QString &more = {}) {
        return BACnetSlaveFault {list, row, textId, rowWords(row) + state().Lang_Strings.text(textId) + more};
    };

    if (!hasKey(cells, DataType))
        return rowFault(rules.dataTypeText);
    const int unit = toInt32(cell(EngUnit)).value_or(-1);
    if (unit < 0 || unit > 65535)
        return rowFault(rules.unitText);
    const int position = toInt32(cell(Position)).value_or(-1);
    if (position < 0 || position >= BACnetSlaveDataBytes)
        return rowFault(rules.positionText, QString::number(BACnetSlaveDataBytes - 1));

    // The Data Type is read as the converter's table reads it.
    const std::optional<size_t> objectType = bacnetSlaveObjectType(cell(DataType).toUtf8().toStdString());
    int lastByte = position;
    if (objectType && isBinaryObjectType(*objectType)) {
        if (trimText(cell(StartBit)).isEmpty())
            return rowFault(rules.bitText);
    } else {
        const int length = toInt32(cell(Length)).value_or(0);
        for (const LengthRange &range : rules.lengths) {
            if (objectType && range.objectType == BACnetSlaveObjectTypes[*objectType].name
                && (length < range.min || length > range.max))
                return rowFault(range.textId);
        }
        lastByte = position + length - 1;
    }
    // A Length that the converter's table cannot take would stop Create Bin.
    if (objectType && !bacnetSlaveLengthTaken(*objectType, cell(Length).toUtf8().toStdString()))
        return rowFault(rules.wholeLengthText);
    if (lastByte >= BACnetSlaveDataBytes)
        return rowFault(rules.lastByteText);
    return std::nullopt;
}

std::optional<BACnetSlaveFault> checkList(const AccessRows &rows, int list, const ListRules &rules, int &total)
{
    for (int index = 0; index < rows.size(); ++index) {
        if (!isChecked(entryKey(rows[index], BACnetSlaveShape), true))
            continue;
        if (std::optional<BACnetSlaveFault> fault = checkRow(rows[index], list, index + 1, rules))
            return fault;
        ++total;
    }
    return std::nullopt;
}

} // namespace

std::optional<BACnetSlaveFault> checkBACnetSlaveLists(
    const BACnetSlaveLists &lists, bool longNames, const std::array<ListCaptions, 2> &captions)
{
    int total = 0;
    if (std::optional<BACnetSlaveFault> fault = checkList(lists.read, BACnetSlaveReadList, ReadRules, total))
        return fault;
    if (std::optional<BACnetSlaveFault> fault = checkList(lists.write, BACnetSlaveWriteList, WriteRules, total))
        return fault;
    const int limit = bacnetSlaveRowLimit(longNames);
    if (total > limit)
        return BACnetSlaveFault {
            BACnetSlaveReadList, 0, 2659, state().Lang_Strings.text(2659) + QString::number(limit)};
    // What OK saves must build the converter's table: no number may be cut to the width of its field.
    pugi::xml_document saved;
    buildBACnetSlave(saved, lists);
    const std::optional<TableRowFault> fault = bacnetSlaveTableFault(rootElement(saved));
    if (!fault)
        return std::nullopt;
    // The file leaves out the entries that hold nothing, so its rows are named by the entries they come from.
    const AccessRows &rows = fault->list == BACnetSlaveReadList ? lists.read : lists.write;
    const int row = entryOfSavedRow(rows, fault->row, BACnetSlaveShape.keyColumn);
    return BACnetSlaveFault {fault->list, row, tableFieldTextId(fault->field),
        rowWords(row) + tableFieldMessage(fault->field, captions[size_t(fault->list)], bacnetSlaveAttributes())};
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
