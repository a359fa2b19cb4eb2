#include "bacnet_modbus/BACnetSlaveTable.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <numeric>
#include <optional>
#include <string_view>

#include <QDir>

#include <pugixml.hpp>

#include "common/AttributeCursor.h"
#include "common/OutputBuffers.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "common/Text.h"
#include "common/Utf16Units.h"

namespace {

// The attributes of a row that the table takes.
enum Field { DataType, EngUnit, Position, Bit, Length, Swap, SwapWord, Mnemonic, FieldCount };
constexpr std::array<std::string_view, FieldCount> FieldNames {
    "Data_Type", "Eng_Unit", "Position", "Bit", "Length", "Swap", "SwapWord", "Mnemonic"};
using RowValues = std::array<std::string_view, FieldCount>;

// The field of an attribute name; FieldCount for none. Told by the first letter, so that most names take one
// comparison.
Field fieldOf(const char *name)
{
    // The first letter chose the field; the rest must match.
    const auto is = [name](Field field) { return sameName(name + 1, FieldNames[field].substr(1)); };
    switch (name[0]) {
    case 'D':
        return is(DataType) ? DataType : FieldCount;
    case 'E':
        return is(EngUnit) ? EngUnit : FieldCount;
    case 'P':
        return is(Position) ? Position : FieldCount;
    case 'B':
        return is(Bit) ? Bit : FieldCount;
    case 'L':
        return is(Length) ? Length : FieldCount;
    case 'S':
        return is(Swap) ? Swap : is(SwapWord) ? SwapWord : FieldCount;
    case 'M':
        return is(Mnemonic) ? Mnemonic : FieldCount;
    default:
        return FieldCount;
    }
}

// The row's attributes by field, read in one pass over them; of two of one name the first counts, as a lookup by
// name would find it. A missing attribute reads as empty.
RowValues valuesOf(const pugi::xml_node &row)
{
    RowValues values;
    unsigned found = 0; // a bit per field
    for (pugi::xml_attribute attribute = row.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        const Field field = fieldOf(attribute.name());
        if (field != FieldCount && (found & (1U << field)) == 0) {
            values[field] = attribute.value();
            found |= 1U << field;
        }
    }
    return values;
}

// A row of one of the lists, as it waits for its place in the table.
struct ListRow {
    RowValues values;
    const char *section;
    int sectionRow; // from 1, as the list window numbers it
    quint16 rowNumber;
    quint8 flags;
    quint8 type; // of the object types
};

bool isBinary(size_t type)
{
    const std::string_view name = BACnetSlaveObjectTypes[type].name;
    return name == "BINARY INPUT" || name == "BINARY OUT" || name == "BINARY VALUE";
}

// A binary object is one bit: a blank Length counts as 1.
bool lengthCountsAsOne(size_t type, std::string_view length)
{
    return isBinary(type) && trimText(length).empty();
}

// The converter needs a whole number where the lists hold a text; a row that has none ends the run.
qint32 wholeNumber(const ListRow &row, Field field)
{
    const std::string_view text = row.values[field];
    if (int value = 0; readInt32(text, value))
        return value;
    throw outputError(2666,
        {QString::number(row.sectionRow), QString::fromLatin1(row.section),
            QDir::toNativeSeparators(state().File_BACnet_Slave), QString::fromUtf8(text.data(), qsizetype(text.size())),
            QString::fromLatin1(FieldNames[field].data(), qsizetype(FieldNames[field].size()))});
}

class Filler {
public:
    Filler(BACnet_Slave_Table &table, bool longNames, quint32 baseAddress)
        : m_table(table), m_nameLength(BACnet_Slave_Table::nameLength(longNames)),
          m_poolAddress(
              baseAddress + quint32(BACnet_Slave_Table::writtenEntries(longNames)) * BACnet_Slave_Table::EntrySize)
    {
    }

    void add(const ListRow &row)
    {
        BACnetSlaveEntry &entry = m_table.entries[size_t(m_next++)];
        const RowValues &values = row.values;
        entry.position = quint32(wholeNumber(row, Position));
        entry.engineeringUnit = quint16(wholeNumber(row, EngUnit));
        entry.length = lengthCountsAsOne(row.type, values[Length]) ? 1 : quint8(wholeNumber(row, Length));
        entry.flags = row.flags;
        if (values[Swap] == "Y")
            entry.flags |= BACnetSlaveEntry::FlagSwap;
        if (values[SwapWord] == "Y")
            entry.flags |= BACnetSlaveEntry::FlagSwapWord;
        entry.nameAddress = addName(values[Mnemonic]);
        entry.rowNumber = row.rowNumber;
        entry.bit = quint8(toInt32(values[Bit]).value_or(0));
        ++m_table.BACnet_Type_Counters[row.type];
    }

private:
    // The low byte of each of the name's first UTF-16 units, then a zero byte.
    quint32 addName(std::string_view mnemonic)
    {
        if (mnemonic.empty())
            return m_poolAddress;
        const quint32 address = m_poolAddress + quint32(m_poolNext);
        int length = 0;
        forEachUtf16Unit(mnemonic, [this, &length](char16_t unit) {
            m_table.BACnet_Name_Pool[size_t(m_poolNext++)] = quint8(unit);
            return ++length < m_nameLength;
        });
        m_table.BACnet_Name_Pool[size_t(m_poolNext++)] = 0;
        return address;
    }

    BACnet_Slave_Table &m_table;
    int m_nameLength;
    quint32 m_poolAddress;
    int m_next = 0;
    int m_poolNext = 1;
};

} // namespace

std::optional<size_t> bacnetSlaveObjectType(std::string_view dataType)
{
    if (dataType.empty() || quint8(dataType.front()) <= ' ' || quint8(dataType.back()) <= ' ')
        return std::nullopt;
    // Most names differ from the text in their first letter already; an ASCII first letter is told at once.
    const char first = dataType.front();
    const bool asciiFirst = quint8(first) < 0x80;
    const char upperFirst = first >= 'a' && first <= 'z' ? char(first - 'a' + 'A') : first;
    for (size_t type = 0; type < BACnetSlaveObjectTypes.size(); ++type) {
        const std::string_view name = BACnetSlaveObjectTypes[type].name;
        if (asciiFirst && upperFirst != name.front())
            continue;
        if (isUpper(dataType, name))
            return type;
    }
    return std::nullopt;
}

bool bacnetSlaveLengthTaken(size_t type, std::string_view length)
{
    int value = 0;
    return lengthCountsAsOne(type, length) || readInt32(length, value);
}

void Clear_BACnet_Slave_Table(BACnet_Slave_Table &table)
{
    table.entries.fill({});
    table.BACnet_Name_Pool.fill(0);
}

void Reset_BACnet_Slave_Counters(BACnet_Slave_Table &table)
{
    table.BACnet_Type_Counters.fill(0);
}

void Fill_BACnet_Slave_Table(BACnet_Slave_Table &table, bool longNames, quint32 baseAddress, const ProjectFiles &files)
{
    const ProjectFileReader &file = files.open(state().File_BACnet_Slave);
    if (!file.exists())
        return;

    // Each row is read once, into one vector made as large as both lists at the start; the rows then go into the
    // table type by type, keeping their order.
    const pugi::xml_node read = file.root().child("BACnet_in_Read");
    const pugi::xml_node write = file.root().child("BACnet_in_Write");
    const auto rowsIn = [](const pugi::xml_node &section) {
        const auto rows = section.children("row");
        return size_t(std::distance(rows.begin(), rows.end()));
    };
    std::vector<ListRow> rows;
    rows.reserve(rowsIn(read) + rowsIn(write));
    std::array<int, BACnetSlaveObjectTypes.size() + 1> typeStart {}; // counts first, then where each type starts
    const auto take = [&](const pugi::xml_node &section, const char *name, int firstRowNumber, quint8 flags) {
        int sectionRow = 0;
        for (const pugi::xml_node element : section.children("row")) {
            ++sectionRow;
            const RowValues values = valuesOf(element);
            if (const std::optional<size_t> type = bacnetSlaveObjectType(values[DataType])) {
                rows.push_back({values, name, sectionRow, quint16(firstRowNumber + sectionRow), flags, quint8(*type)});
                ++typeStart[*type + 1];
            }
        }
        return sectionRow;
    };
    const int readRows = take(read, "BACnet_in_Read", 0, 0);
    take(write, "BACnet_in_Write", readRows, BACnetSlaveEntry::FlagWrite);

    const int written = BACnet_Slave_Table::writtenEntries(longNames);
    if (rows.size() > size_t(written)) {
        throw outputError(2667,
            {QDir::toNativeSeparators(state().File_BACnet_Slave), QString::number(rows.size()),
                QString::number(written), QString::number(BACnet_Slave_Table::nameLength(longNames))});
    }
    std::partial_sum(typeStart.begin(), typeStart.end(), typeStart.begin());
    std::vector<const ListRow *> byType(rows.size());
    for (const ListRow &row : rows)
        byType[size_t(typeStart[row.type]++)] = &row;
    Filler filler(table, longNames, baseAddress);
    for (const ListRow *row : byType)
        filler.add(*row);
}

void Store_BACnet_Slave_Counters(const BACnet_Slave_Table &table, std::span<quint8> parGenBlock)
{
    for (size_t type = 0; type < BACnetSlaveObjectTypes.size(); ++type)
        storeU32(parGenBlock, BACnetSlaveObjectTypes[type].countOffset, quint32(table.BACnet_Type_Counters[type]));
}

int Pack_BACnet_Slave_Table(const BACnet_Slave_Table &table, bool longNames, int start, std::vector<quint8> &buffer)
{
    Q_ASSERT(start >= 0 && size_t(start) + BACnet_Slave_Table::ImageSize <= buffer.size());
    std::span<quint8> image(buffer.data() + start, BACnet_Slave_Table::ImageSize);
    std::fill(image.begin(), image.end(), quint8(0));
    const int written = BACnet_Slave_Table::writtenEntries(longNames);
    for (int index = 0; index < written; ++index) {
        const BACnetSlaveEntry &entry = table.entries[size_t(index)];
        const int at = index * BACnet_Slave_Table::EntrySize;
        storeU32(image, at + 0, entry.position);
        storeU16(image, at + 4, entry.engineeringUnit);
        storeU8(image, at + 6, entry.length);
        storeU8(image, at + 7, entry.flags);
        storeU32(image, at + 8, entry.nameAddress);
        storeU16(image, at + 12, entry.rowNumber);
        storeU8(image, at + 14, entry.bit);
    }
    std::copy(table.BACnet_Name_Pool.begin(), table.BACnet_Name_Pool.end(),
        image.begin() + written * BACnet_Slave_Table::EntrySize);
    return start + BACnet_Slave_Table::ImageSize;
}
