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
constexpr int MissingAttributeText = 2410;
constexpr int NotANumberText = 2411;

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// One row of a section, which names itself in the faults it raises. A missing attribute counts as the text the
// lists give it (modbusReadAttributes, modbusWriteAttributes); one that has none is one the entry cannot do without.
class Row {
public:
    Row(const pugi::xml_node &element, std::span<const ListAttribute> attributes, const QString &file,
        const char *section, int number)
        : m_row(element), m_attributes(attributes), m_file(file), m_section(section), m_number(number)
    {
    }

    pugi::xml_attribute find(const char *name) const { return m_row.find(name); }
    std::string_view value(const char *name) const
    {
        if (const pugi::xml_attribute attribute = m_row.find(name))
            return attribute.value();
        if (const char *missing = missingText(name))
            return missing;
        throw outputError(
            MissingAttributeText, {m_file, QString::number(m_number), QLatin1String(m_section), QLatin1String(name)});
    }
    // A number; a text that is none counts as the attribute's missing text, and one without that ends the run.
    qint32 number(const char *name) const
    {
        const std::string_view text = value(name);
        int number = 0;
        if (readInt32(text, number))
            return number;
        if (const char *missing = missingText(name); missing && readInt32(missing, number))
            return number;
        return numberIn(text, name);
    }
    // A text that must be a number; name is the attribute it comes from.
    qint32 numberIn(std::string_view text, const char *name) const
    {
        int value = 0;
        if (!readInt32(text, value))
            throw outputError(NotANumberText,
                {m_file, QString::number(m_number), QLatin1String(m_section), fromUtf8(text), QLatin1String(name)});
        return value;
    }
    bool isYes(const char *name) const { return isUpper(value(name), "Y"); }

private:
    const char *missingText(const char *name) const
    {
        const ListAttribute *attribute = findListAttribute(m_attributes, name);
        return attribute ? attribute->missing : nullptr;
    }

    ListFileRow m_row;
    std::span<const ListAttribute> m_attributes;
    const QString &m_file;
    const char *m_section;
    int m_number;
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

template<size_t N> quint8 functionCode(std::string_view type, quint16 points, const std::array<TypeCode, N> &types)
{
    for (const TypeCode &code : types) {
        if (isUpper(type, code.name))
            return points == 1 ? code.single : code.multiple;
    }
    return 0;
}

// Statuses and coils travel as bits, eight to a byte; registers as two bytes each.
quint8 byteCount(quint8 function, quint16 points)
{
    const bool bits = function == 1 || function == 2 || function == 5 || function == 15;
    return quint8(bits ? (points + 7) / 8 : 2 * points);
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

// The slave's address a.b.c.d: the text is cut at its first three dots, and each part counts by its low 8 bits.
quint32 ipAddress(const Row &row)
{
    const std::string_view text = row.value("IP_Address");
    quint32 address = 0;
    std::string_view rest = text;
    for (int part = 0; part < 4; ++part) {
        const size_t dot = part < 3 ? rest.find('.') : std::string_view::npos;
        if (part < 3 && dot == std::string_view::npos)
            row.numberIn(text, "IP_Address"); // fewer than four parts: not an address
        const qint32 value = row.numberIn(trimText(rest.substr(0, dot)), "IP_Address");
        address = (address << 8) | quint8(value);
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
    entry.port = quint16(row.number("Port"));
}

// Each entry reads its attributes in the order the windows write them, so that each lookup takes a step. Both
// begin with the slave, the type, the address and the number of points, whose function code the type gives.
template<size_t N> ModbusEntry requestEntry(const Row &row, bool tcp, const std::array<TypeCode, N> &types)
{
    ModbusEntry entry;
    fillSlave(entry, row, tcp);
    entry.slaveId = quint8(row.number("Slave_ID"));
    const std::string_view type = row.value("Type");
    entry.address = quint16(row.number("Address"));
    entry.points = quint16(row.number("NPoint"));
    entry.function = functionCode(type, entry.points, types);
    return entry;
}

ModbusEntry readEntry(const Row &row, bool tcp)
{
    ModbusEntry entry = requestEntry(row, tcp, ReadTypes);
    entry.byteCount = byteCount(entry.function, entry.points);
    entry.pollTime = quint32(row.number("PollTime"));
    entry.maxError = quint32(row.number("MaxError"));
    entry.position = quint16(row.number("Position"));
    entry.startBit = quint16(row.number("Bit"));
    // The TCP master stores the swap of its read rows as "Y" only.
    if (tcp ? row.value("Swap") == "Y" : row.isYes("Swap"))
        entry.flags |= ModbusEntry::FlagSwap;
    if (row.isYes("SwapWord"))
        entry.flags |= ModbusEntry::FlagSwapWord;
    entry.topicIndex = quint16(row.number("Index_Topic"));
    if (!tcp)
        fillConversion(entry, row);
    return entry;
}

ModbusEntry writeEntry(const Row &row, bool tcp)
{
    ModbusEntry entry = requestEntry(row, tcp, WriteTypes);
    // The serial converter takes no byte count with its write requests.
    if (tcp)
        entry.byteCount = byteCount(entry.function, entry.points);
    entry.pollTime = quint32(row.number("PollTime"));
    if (row.isYes("OnChange"))
        entry.flags |= ModbusEntry::FlagOnChange;
    if (row.isYes("OnCMD"))
        entry.flags |= ModbusEntry::FlagOnCMD;
    entry.maxError = quint32(row.number("MaxError"));
    entry.position = quint16(row.number("Position"));
    entry.startBit = quint16(row.number("Bit"));
    if (row.isYes("Swap"))
        entry.flags |= ModbusEntry::FlagSwap;
    if (row.isYes("SwapWord"))
        entry.flags |= ModbusEntry::FlagSwapWord;
    if (!tcp) {
        entry.topicIndex = quint16(row.number("Index_Topic"));
        fillConversion(entry, row);
    }
    return entry;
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

    const bool tcp = master == ModbusMaster::Tcp;
    const ListRowNeedsAll taken = modbusRowTaken(master);
    int count = 0;
    const auto take = [&](const pugi::xml_node &section, const char *name, std::span<const ListAttribute> attributes,
                          ModbusEntry (*entryOf)(const Row &, bool)) {
        int number = 0;
        for (const pugi::xml_node &element : section.children("row")) {
            ++number;
            if (!taken(element))
                continue;
            if (count == Modbus_Table::Entries) {
                const QString entries = QString::number(Modbus_Table::Entries);
                throw outputError(TooManyRowsText, {file, entries, entries});
            }
            table.entries[size_t(count++)] = entryOf(Row(element, attributes, file, name, number), tcp);
        }
    };
    take(read, "Modbus_Read", modbusReadAttributes(master), readEntry);
    take(write, "Modbus_Write", modbusWriteAttributes(master), writeEntry);
    return count;
}

} // namespace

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
