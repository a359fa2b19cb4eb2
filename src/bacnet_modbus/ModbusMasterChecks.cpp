#include "bacnet_modbus/ModbusMasterChecks.h"

#include "common/LangStrings.h"
#include "common/ProgramState.h"
#include "common/Text.h"

namespace {

// The text of a fault in each master's window.
struct FaultText {
    int tcp;
    int serial;
};

constexpr FaultText ErrorRow {2338, 4268};

namespace ReadText {
constexpr FaultText IpAddress {2339, 0}, Port {2340, 0}, SlaveId {2341, 4269}, Type {2342, 4270}, Address {2343, 4271},
    NPoint {2344, 4272}, PollTime {2399, 4273}, PollTimeWorking {2345, 4289}, MaxError {2346, 4274},
    Position {2347, 4275}, StartBit {2348, 4276}, LastByte {2349, 4277}, Topic {2398, 4278};
}

namespace WriteText {
constexpr FaultText IpAddress {2350, 0}, Port {2351, 0}, SlaveId {2352, 4279}, Type {2353, 4280}, Address {2354, 4281},
    NPoint {2355, 4282}, PollTime {2356, 4283}, MaxError {2357, 4284}, Position {2358, 4285}, StartBit {2359, 4286},
    LastByte {2360, 4287};
}

constexpr int MostPollTime = 100000000;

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

// The last byte of the data area that the entry fills or sends: two bytes per register, one bit per status from
// the start bit on.
int lastByte(const Entry &entry, int positionField, int nPointField, int startBitField, bool status)
{
    const int position = number(entry[positionField]);
    const int points = number(entry[nPointField]);
    if (!status)
        return position + 2 * points - 1;
    return position + (points + toInt32(entry[startBitField]).value_or(0) - 1) / 8;
}

std::optional<RowFault> readFault(ModbusMaster master, const Entry &entry, const ModbusCheckView &view)
{
    using namespace ModbusRead;
    namespace Text = ReadText;
    const QString type = trimText(entry[Type]).toUpper();
    const bool status = type == u"INPUT STATUS" || type == u"COIL STATUS";
    if (master == ModbusMaster::Tcp) {
        if (Check_IP_Address(entry[IpAddress]))
            return RowFault {Text::IpAddress};
        if (!inRange(entry[Port], 0, 65535))
            return RowFault {Text::Port};
    }
    if (!inRange(entry[SlaveId], 1, 247))
        return RowFault {Text::SlaveId};
    if (entry[Type].isEmpty())
        return RowFault {Text::Type};
    if (!inRange(entry[Address], 0, 65535))
        return RowFault {Text::Address};
    const int mostPoints = status ? 2000 : 125;
    if (!inRange(entry[NPoint], 1, mostPoints))
        return RowFault {Text::NPoint, QString::number(mostPoints)};
    if (!inRange(entry[PollTime], 1, MostPollTime))
        return RowFault {view.workingMode == 0 ? Text::PollTime : Text::PollTimeWorking};
    if (!inRange(entry[MaxError], 0, MostPollTime))
        return RowFault {Text::MaxError};
    if (!inRange(entry[Position], 0, ModbusDataAreaBytes - 1))
        return RowFault {Text::Position, QString::number(ModbusDataAreaBytes - 1)};
    if (status && entry[StartBit].isEmpty())
        return RowFault {Text::StartBit};
    if (lastByte(entry, Position, NPoint, StartBit, status) >= ModbusDataAreaBytes)
        return RowFault {Text::LastByte};
    if (view.topicShown && trimText(entry[Topic]).isEmpty())
        return RowFault {Text::Topic};
    return std::nullopt;
}

std::optional<RowFault> writeFault(ModbusMaster master, const Entry &entry, const ModbusCheckView &)
{
    using namespace ModbusWrite;
    namespace Text = WriteText;
    const bool coil = trimText(entry[Type]).toUpper() == u"COIL STATUS";
    if (master == ModbusMaster::Tcp) {
        if (Check_IP_Address(entry[IpAddress]))
            return RowFault {Text::IpAddress};
        if (!inRange(entry[Port], 0, 65535))
            return RowFault {Text::Port};
    }
    if (!inRange(entry[SlaveId], 1, 247))
        return RowFault {Text::SlaveId};
    if (entry[Type].isEmpty())
        return RowFault {Text::Type};
    if (!inRange(entry[Address], 0, 65535))
        return RowFault {Text::Address};
    const int mostPoints = coil ? 1968 : 123;
    if (!inRange(entry[NPoint], 1, mostPoints))
        return RowFault {Text::NPoint, QString::number(mostPoints)};
    if (!inRange(entry[PollTime], 0, MostPollTime))
        return RowFault {Text::PollTime};
    if (!inRange(entry[MaxError], 0, MostPollTime))
        return RowFault {Text::MaxError};
    if (!inRange(entry[Position], 0, ModbusDataAreaBytes - 1))
        return RowFault {Text::Position, QString::number(ModbusDataAreaBytes - 1)};
    if (coil && entry[StartBit].isEmpty())
        return RowFault {Text::StartBit};
    if (lastByte(entry, Position, NPoint, StartBit, coil) >= ModbusDataAreaBytes)
        return RowFault {Text::LastByte};
    return std::nullopt;
}

template<typename RowCheck>
std::optional<ModbusMasterFault> listFault(
    ModbusMaster master, const AccessRows &rows, int list, const ModbusCheckView &view, RowCheck check)
{
    const int count = usedRowCount(rows, modbusKeyColumn(master));
    const auto textOf = [master](FaultText text) { return master == ModbusMaster::Tcp ? text.tcp : text.serial; };
    for (int row = 0; row < count; ++row) {
        const Entry entry(master, rows[row]);
        if (trimText(entry[ModbusRead::Enable]) != u"Y")
            continue;
        if (const std::optional<RowFault> found = check(master, entry, view)) {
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
    if (auto found = listFault(master, lists.read, ModbusReadList, view, readFault))
        return found;
    return listFault(master, lists.write, ModbusWriteList, view, writeFault);
}
