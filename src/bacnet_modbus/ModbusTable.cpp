#include "bacnet_modbus/ModbusTable.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include <QDir>
#include <QString>

#include "bacnet_modbus/ListFileRow.h"
#include "bacnet_modbus/ModbusListAttributes.h"
#include "common/OutputBuffers.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "common/Text.h"

namespace {

// The texts of the faults of a list file.
constexpr int TooManyRowsText = 2409;

// What the entry's fields hold.
constexpr qint64 ByteField = 0xFF;
constexpr qint64 WordField = 0xFFFF;
constexpr qint64 DoubleWordField = 0xFFFFFFFF;

// One row of a section. A missing attribute counts as the text the lists give it (modbusReadAttributes,
// modbusWriteAttributes); one that has none, a text that is no number where the entry needs one and a number that
// its field cannot hold are noted as the row's fault.
class Row {
public:
    Row(const pugi::xml_node &element, std::span<const ListAttribute> attributes)
        : m_row(element), m_attributes(attributes)
    {
    }

    pugi::xml_attribute find(const char *name) const { return m_row.find(name); }
    std::string_view value(const char *name) const
    {
        if (const pugi::xml_attribute attribute = m_row.find(name))
            return attribute.value();
        if (const char *missing = missingText(name))
            return missing;
        m_faults.note({TableFieldFault::Kind::Missing, name, {}});
        return {};
    }
    // A number for a field that holds low..high; a text that is none counts as the attribute's missing text.
    qint64 number(const char *name, qint64 low, qint64 high) const { return numberIn(value(name), name, low, high); }
    // The same for a part of the attribute's text (shown: the whole text).
    qint64 numberIn(std::string_view text, const char *name, qint64 low, qint64 high, std::string_view shown = {}) const
    {
        std::optional<qint64> number = tableNumber(text);
        if (const char *missing = missingText(name); !number && missing)
            number = tableNumber(missing);
        const std::string_view told = shown.empty() ? text : shown;
        if (!number) {
            m_faults.note({TableFieldFault::Kind::NotANumber, name, std::string(told)});
            return low;
        }
        return m_faults.fitted(*number, name, told, low, high);
    }
    bool isYes(const char *name) const { return isUpper(value(name), "Y"); }
    FieldFaults &faults() const { return m_faults; }

private:
    const char *missingText(const char *name) const
    {
        const ListAttribute *attribute = findListAttribute(m_attributes, name);
        return attribute ? attribute->missing : nullptr;
    }

    ListFileRow m_row;
    std::span<const ListAttribute> m_attributes;
    mutable FieldFaults m_faults;
};

struct TypeCode {
    std::string_view name;
    quint8 single; // the code of a request of one point
    quint8 multiple; // of more
};

constexpr std::array<TypeCode, 4> ReadTypes {{
    {"COIL STATUS", 1, 1},
    {"INPUT STATUS", 2, 2},
    {"HOLDING REGISTER", 3, 3},
    {"INPUT REGISTER", 4, 4},
}};

constexpr std::array<TypeCode, 2> WriteTypes {{
    {"COIL STATUS", 5, 15},
    {"HOLDING REGISTER", 6, 16},
}};

// The type is read as the windows' check reads it, trimmed and in upper case, so that a row is built as the type it
// was checked for.
template<size_t N> quint8 functionCode(std::string_view type, quint16 points, const std::array<TypeCode, N> &types)
{
    for (const TypeCode &code : types) {
        if (isTrimmedUpper(type, code.name))
            return points == 1 ? code.single : code.multiple;
    }
    return 0;
}

// By code, from 0.
constexpr std::array<std::string_view, 15> Operations {"NONE", ": 10", ": 100", ": 1000", ": 10000", "X 10", "X 100",
    "X 1000", "X 10000", ": 256", "X 256", ": 0.08", "X 0.08", ": 0.008", "X 0.008"};

quint8 operationCode(std::string_view operation)
{
    for (size_t code = 0; code < Operations.size(); ++code) {
        if (isUpper(operation, Operations[code]))
            return quint8(code);
    }
    return 0;
}

// The conversion of a serial entry's value. Without a float conversion, or with one that names no byte order, only
// the sign is kept; the scaling already taken stays.
void fillConversion(ModbusEntry &entry, const Row &row)
{
    entry.conversion = 0;
    if (row.isYes("Float_Conv")) {
        entry.operation = operationCode(row.value("Operation"));
        if (const pugi::xml_attribute endian = row.find("Endian"))
            entry.conversion = ModbusEntry::ConversionFloat | (isUpper(endian.value(), "LITTLE") ? 1 : 0);
    }
    if (row.isYes("Signed"))
        entry.conversion |= ModbusEntry::ConversionSigned;
}

// The topic of the request: -1, no topic, is stored as 0xFFFF.
quint16 topicIndex(const Row &row)
{
    return quint16(row.number("Index_Topic", -1, WordField));
}

// The slave's address a.b.c.d: the text is cut at its first three dots, and each part must fit its byte.
quint32 ipAddress(const Row &row)
{
    const std::string_view text = row.value("IP_Address");
    quint32 address = 0;
    std::string_view rest = text;
    for (int part = 0; part < 4; ++part) {
        const size_t dot = part < 3 ? rest.find('.') : std::string_view::npos;
        if (part < 3 && dot == std::string_view::npos) {
            // Fewer than four parts: not an address.
            row.faults().note({TableFieldFault::Kind::NotANumber, "IP_Address", std::string(text)});
            return 0;
        }
        address
            = (address << 8) | quint32(row.numberIn(trimText(rest.substr(0, dot)), "IP_Address", 0, ByteField, text));
        if (dot != std::string_view::npos)
            rest = rest.substr(dot + 1);
    }
    return address;
}

void fillSlave(ModbusEntry &entry, const Row &row, bool tcp)
{
    if (!tcp)
        return;
    entry.ipAddress = ipAddress(row);
    entry.port = quint16(row.number("Port", 0, WordField));
}

// Each entry reads its attributes in the order the windows write them, so that each lookup takes a step. Both
// begin with the slave, the type, the address and the number of points, whose function code the type gives. The
// byte count of the request's data has one byte: statuses and coils travel as bits, eight to a byte, registers as
// two bytes each, so that a request takes at most 2040 statuses or 127 registers.
template<size_t N>
ModbusEntry requestEntry(const Row &row, bool tcp, const std::array<TypeCode, N> &types, bool countsBytes)
{
    ModbusEntry entry;
    fillSlave(entry, row, tcp);
    entry.slaveId = quint8(row.number("Slave_ID", 0, ByteField));
    const std::string_view type = row.value("Type");
    entry.address = quint16(row.number("Address", 0, WordField));
    const std::string_view points = row.value("NPoint");
    entry.points = quint16(row.numberIn(points, "NPoint", 0, WordField));
    entry.function = functionCode(type, entry.points, types);
    if (countsBytes) {
        const bool bits = entry.function == 1 || entry.function == 2 || entry.function == 5 || entry.function == 15;
        const qint64 counted
            = row.faults().fitted(entry.points, "NPoint", points, 0, bits ? 8 * ByteField : ByteField / 2);
        entry.byteCount = quint8(bits ? (counted + 7) / 8 : 2 * counted);
    }
    return entry;
}

ModbusEntry readEntry(const Row &row, bool tcp)
{
    ModbusEntry entry = requestEntry(row, tcp, ReadTypes, true);
    entry.pollTime = quint32(row.number("PollTime", 0, DoubleWordField));
    entry.maxError = quint32(row.number("MaxError", 0, DoubleWordField));
    entry.position = quint16(row.number("Position", 0, WordField));
    entry.startBit = quint16(row.number("Bit", 0, WordField));
    // The TCP master stores the swap of its read rows as "Y" only.
    if (tcp ? row.value("Swap") == "Y" : row.isYes("Swap"))
        entry.flags |= ModbusEntry::FlagSwap;
    if (row.isYes("SwapWord"))
        entry.flags |= ModbusEntry::FlagSwapWord;
    entry.topicIndex = topicIndex(row);
    if (!tcp)
        fillConversion(entry, row);
    return entry;
}

ModbusEntry writeEntry(const Row &row, bool tcp)
{
    // The serial converter takes no byte count with its write requests.
    ModbusEntry entry = requestEntry(row, tcp, WriteTypes, tcp);
    entry.pollTime = quint32(row.number("PollTime", 0, DoubleWordField));
    if (row.isYes("OnChange"))
        entry.flags |= ModbusEntry::FlagOnChange;
    if (row.isYes("OnCMD"))
        entry.flags |= ModbusEntry::FlagOnCMD;
    entry.maxError = quint32(row.number("MaxError", 0, DoubleWordField));
    entry.position = quint16(row.number("Position", 0, WordField));
    entry.startBit = quint16(row.number("Bit", 0, WordField));
    if (row.isYes("Swap"))
        entry.flags |= ModbusEntry::FlagSwap;
    if (row.isYes("SwapWord"))
        entry.flags |= ModbusEntry::FlagSwapWord;
    if (!tcp) {
        entry.topicIndex = topicIndex(row);
        fillConversion(entry, row);
    }
    return entry;
}

constexpr const char *SectionNames[] = {"Modbus_Read", "Modbus_Write"};

// Makes the entries of the taken rows of both sections in order, handing each to take, and stops at the first
// row whose entry cannot be made.
template<class Take> std::optional<TableRowFault> takeRows(ModbusMaster master, const pugi::xml_node &root, Take take)
{
    const bool tcp = master == ModbusMaster::Tcp;
    const ListRowNeedsAll taken = modbusRowTaken(master);
    for (int list = 0; list < 2; ++list) {
        const std::span<const ListAttribute> attributes
            = list == 0 ? modbusReadAttributes(master) : modbusWriteAttributes(master);
        int number = 0;
        for (const pugi::xml_node &element : root.child(SectionNames[list]).children("row")) {
            ++number;
            if (!taken(element))
                continue;
            const Row row(element, attributes);
            const ModbusEntry entry = list == 0 ? readEntry(row, tcp) : writeEntry(row, tcp);
            if (const std::optional<TableFieldFault> &fault = row.faults().first())
                return TableRowFault {list, number, *fault};
            take(entry);
        }
    }
    return std::nullopt;
}

int fillModbusTable(Modbus_Table &table, const ProjectFiles &files, const QString &path, ModbusMaster master)
{
    const ProjectFileReader &lists = files.open(path);
    if (!lists.exists())
        return 0;
    const QString file = QDir::toNativeSeparators(path);
    const pugi::xml_node read = lists.root().child("Modbus_Read");
    const pugi::xml_node write = lists.root().child("Modbus_Write");
    if (!read || !write)
        throw outputError(88, {file, QString::fromLatin1(read ? "Modbus_Write" : "Modbus_Read")});

    int count = 0;
    const std::optional<TableRowFault> fault = takeRows(master, lists.root(), [&](const ModbusEntry &entry) {
        if (count == Modbus_Table::Entries) {
            const QString entries = QString::number(Modbus_Table::Entries);
            throw outputError(TooManyRowsText, {file, entries, entries});
        }
        table.entries[size_t(count++)] = entry;
    });
    if (fault)
        throw tableFieldError(fault->field, path, SectionNames[fault->list], fault->row);
    return count;
}

} // namespace

std::optional<TableRowFault> modbusTableFault(ModbusMaster master, const pugi::xml_node &root)
{
    return takeRows(master, root, [](const ModbusEntry &) {});
}

void Clear_Modbus_Table(Modbus_Table &table)
{
    table.entries.fill({});
}

int Fill_Modbus_Table_TCP(Modbus_Table &table, const ProjectFiles &files)
{
    return fillModbusTable(table, files, state().File_ModbusTCPM_SetAccess, ModbusMaster::Tcp);
}

int Fill_Modbus_Table_RTU(Modbus_Table &table, const ProjectFiles &files)
{
    return fillModbusTable(table, files, state().File_ModbusM_SetAccess, ModbusMaster::Serial);
}

int Pack_Modbus_Table(const Modbus_Table &table, int start, std::vector<quint8> &buffer)
{
    Q_ASSERT(start >= 0 && size_t(start) + Modbus_Table::Size <= buffer.size());
    std::span<quint8> image(buffer.data() + start, Modbus_Table::Size);
    int at = 0;
    for (const ModbusEntry &entry : table.entries) {
        storeU16(image, at + 0, entry.position);
        storeU16(image, at + 2, entry.startBit);
        storeU32(image, at + 4, entry.pollTime);
        storeU8(image, at + 8, entry.slaveId);
        storeU8(image, at + 9, entry.function);
        storeU16(image, at + 10, entry.address);
        storeU16(image, at + 12, entry.points);
        storeU16(image, at + 14, entry.port);
        storeU32(image, at + 16, entry.ipAddress);
        storeU16(image, at + 20, entry.topicIndex);
        storeU16(image, at + 22, 0);
        storeU32(image, at + 24, entry.maxError);
        storeU8(image, at + 28, entry.conversion);
        storeU8(image, at + 29, entry.operation);
        storeU8(image, at + 30, entry.byteCount);
        storeU8(image, at + 31, entry.flags);
        at += Modbus_Table::EntrySize;
    }
    return start + Modbus_Table::Size;
}
