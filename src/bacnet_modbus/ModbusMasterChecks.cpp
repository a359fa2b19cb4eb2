#include "bacnet_modbus/ModbusMasterChecks.h"

#include "bacnet_modbus/ModbusListAttributes.h"
#include "bacnet_modbus/ModbusMasterAccessFile.h"
#include "bacnet_modbus/ModbusTable.h"
#include "common/LangStrings.h"
#include "common/ProgramState.h"
#include "common/Text.h"
#include "common/XmlFile.h"

namespace {

// The text of a fault in each master's window.
struct FaultText {
    int tcp;
    int serial;
};

constexpr FaultText ErrorRow {2338, 4268};

constexpr int MostPollTime = 100000000;

// What tells the checks of the read and the write list apart.
struct ListRules {
    ListShape (*shape)(ModbusMaster master);
    // The statuses of the list, by their types in upper case; every other type is a register.
    bool (*isStatus)(const QString &type);
    int mostRegisters;
    int mostStatuses;
    int leastPollTime;
    // The fields after the address and the number of points, by the list's numbering; no topic field is 0.
    int maxError, position, startBit, topic;
    // The fault texts, in the order the checks run.
    FaultText ipAddress, port, slaveId, type, address, points, pollTime, pollTimeWorking, maxErrorText, positionText,
        startBitText, lastByte, topicText;
};

const ListRules ReadRules {
    modbusReadShape,
    [](const QString &type) { return type == u"INPUT STATUS" || type == u"COIL STATUS"; },
    125,
    2000,
    1,
    ModbusRead::MaxError,
    ModbusRead::Position,
    ModbusRead::StartBit,
    ModbusRead::Topic,
    {2339, 0},
    {2340, 0},
    {2341, 4269},
    {2342, 4270},
    {2343, 4271},
    {2344, 4272},
    {2399, 4273},
    {2345, 4289},
    {2346, 4274},
    {2347, 4275},
    {2348, 4276},
    {2349, 4277},
    {2398, 4278},
};

const ListRules WriteRules {
    modbusWriteShape,
    [](const QString &type) { return type == u"COIL STATUS"; },
    123,
    1968,
    0,
    ModbusWrite::MaxError,
    ModbusWrite::Position,
    ModbusWrite::StartBit,
    0,
    {2350, 0},
    {2351, 0},
    {2352, 4279},
    {2353, 4280},
    {2354, 4281},
    {2355, 4282},
    {2356, 4283},
    {2356, 4283},
    {2357, 4284},
    {2358, 4285},
    {2359, 4286},
    {2360, 4287},
    {0, 0},
};

// The fields that both lists have at the same place.
static_assert(int(ModbusRead::Type) == int(ModbusWrite::Type) && int(ModbusRead::Address) == int(ModbusWrite::Address)
    && int(ModbusRead::NPoint) == int(ModbusWrite::NPoint) && int(ModbusRead::PollTime) == int(ModbusWrite::PollTime));

// A fault of one row: its text, and what follows the text.
struct RowFault {
    FaultText text;
    QString tail = {};
};

int number(const QString &text)
{
    return toInt32(text).value_or(-1);
}

bool inRange(const QString &text, int low, int high)
{
    const int value = number(text);
    return value >= low && value <= high;
}

// The cells of one entry, by field.
class Entry {
public:
    Entry(ModbusMaster master, const QStringList &cells) : m_master(master), m_cells(cells) { }
    QString operator[](int field) const { return m_cells.value(modbusColumn(m_master, field) - 1); }

private:
    ModbusMaster m_master;
    const QStringList &m_cells;
};

std::optional<RowFault> rowFault(
    ModbusMaster master, const Entry &entry, const ListRules &rules, const ModbusCheckView &view)
{
    using namespace ModbusRead;
    const bool status = rules.isStatus(trimText(entry[Type]).toUpper());
    if (master == ModbusMaster::Tcp) {
        if (Check_IP_Address(entry[IpAddress]))
            return RowFault {rules.ipAddress};
        if (!inRange(entry[Port], 0, 65535))
            return RowFault {rules.port};
    }
    if (!inRange(entry[SlaveId], 1, 247))
        return RowFault {rules.slaveId};
    if (entry[Type].isEmpty())
        return RowFault {rules.type};
    if (!inRange(entry[Address], 0, 65535))
        return RowFault {rules.address};
    const int mostPoints = status ? rules.mostStatuses : rules.mostRegisters;
    if (!inRange(entry[NPoint], 1, mostPoints))
        return RowFault {rules.points, QString::number(mostPoints)};
    if (!inRange(entry[PollTime], rules.leastPollTime, MostPollTime))
        return RowFault {view.workingMode == 0 ? rules.pollTime : rules.pollTimeWorking};
    if (!inRange(entry[rules.maxError], 0, MostPollTime))
        return RowFault {rules.maxErrorText};
    if (!inRange(entry[rules.position], 0, ModbusDataAreaBytes - 1))
        return RowFault {rules.positionText, QString::number(ModbusDataAreaBytes - 1)};
    if (status && entry[rules.startBit].isEmpty())
        return RowFault {rules.startBitText};
    // Two bytes per register, one bit per status from the start bit on.
    const int position = number(entry[rules.position]);
    const int points = number(entry[NPoint]);
    const int lastByte
        = status ? position + (points + toInt32(entry[rules.startBit]).value_or(0) - 1) / 8 : position + 2 * points - 1;
    if (lastByte >= ModbusDataAreaBytes)
        return RowFault {rules.lastByte};
    if (rules.topic > 0 && view.topicShown && trimText(entry[rules.topic]).isEmpty())
        return RowFault {rules.topicText};
    return std::nullopt;
}

std::optional<ModbusMasterFault> listFault(
    ModbusMaster master, const AccessRows &rows, int list, const ModbusCheckView &view, const ListRules &rules)
{
    const ListShape shape = rules.shape(master);
    const auto textOf = [master](FaultText text) { return master == ModbusMaster::Tcp ? text.tcp : text.serial; };
    for (int row = 0; row < rows.size(); ++row) {
        const Entry entry(master, rows[row]);
        // The key is checked first, so an entry without one that holds anything fails on it.
        if (!isChecked(entryKey(rows[row], shape), modbusRowEnabled(master, entry[ModbusRead::Enable].toUtf8().toStdString())))
            continue;
        if (const std::optional<RowFault> found = rowFault(master, entry, rules, view)) {
            const LangStrings &texts = state().Lang_Strings;
            const int textId = textOf(found->text);
            const QString message
                = texts.text(textOf(ErrorRow)) + QString::number(row + 1) + texts.text(textId) + found->tail;
            return ModbusMasterFault {list, row + 1, textId, message};
        }
    }
    return std::nullopt;
}

// A part of an address: decimal digits only, 0 to 255.
bool isAddressPart(QStringView part)
{
    if (part.isEmpty())
        return false;
    int value = 0;
    for (const QChar c : part) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
        if (value > 255)
            return false;
    }
    return true;
}

} // namespace

bool Check_IP_Address(const QString &text)
{
    QStringView rest(text);
    for (int part = 0; part < 3; ++part) {
        const qsizetype dot = rest.indexOf(u'.');
        if (dot < 0 || !isAddressPart(rest.first(dot)))
            return true;
        rest = rest.sliced(dot + 1);
    }
    return !isAddressPart(rest);
}

std::optional<ModbusMasterFault> checkModbusMasterLists(
    ModbusMaster master, const ModbusMasterLists &lists, const ModbusCheckView &view)
{
    if (auto found = listFault(master, lists.read, ModbusReadList, view, ReadRules))
        return found;
    if (auto found = listFault(master, lists.write, ModbusWriteList, view, WriteRules))
        return found;
    // What OK saves must make the request table: no number may be cut to the width of its field.
    pugi::xml_document saved;
    buildModbusMasterAccess(saved, master, lists, view.topics, state().Product_Type);
    const std::optional<TableRowFault> fault = modbusTableFault(master, rootElement(saved));
    if (!fault)
        return std::nullopt;
    const bool read = fault->list == ModbusReadList;
    // The file leaves out the entries that hold nothing, so its rows are named by the entries they come from.
    const int row = entryOfSavedRow(read ? lists.read : lists.write, fault->row,
        (read ? ReadRules : WriteRules).shape(master).keyColumn);
    const LangStrings &texts = state().Lang_Strings;
    const QString message = texts.text(master == ModbusMaster::Tcp ? ErrorRow.tcp : ErrorRow.serial)
        + QString::number(row)
        + tableFieldMessage(fault->field, read ? view.read : view.write,
            read ? modbusReadAttributes(master) : modbusWriteAttributes(master));
    return ModbusMasterFault {fault->list, row, tableFieldTextId(fault->field), message};
}
