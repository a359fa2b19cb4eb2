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

constexpr int TooManyListRowsText = 2697;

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

// What the entry's fields hold.
constexpr qint64 ByteField = 0xFF;
constexpr qint64 WordField = 0xFFFF;
constexpr qint64 DoubleWordField = 0xFFFFFFFF;

// Each entry numbers its row among the rows of both lists in 16 bits.
constexpr int MostRows = int(WordField);

constexpr const char *SectionNames[] = {"BACnet_in_Read", "BACnet_in_Write"};

// A row of one of the lists made into its entry, as it waits for its place in the table and its name.
struct ListRow {
    BACnetSlaveEntry entry;
    std::string_view mnemonic;
    quint8 type; // of the object types
};

// A binary object is one bit: a blank Length counts as 1.
bool lengthCountsAsOne(size_t type, std::string_view length)
{
    return isBinaryObjectType(type) && trimText(length).empty();
}

const char *attributeOf(Field field)
{
    return FieldNames[field].data();
}

// The converter needs a whole number where the lists hold a text, one that its field holds.
qint64 wholeNumber(const RowValues &values, Field field, qint64 high, FieldFaults &faults)
{
    const std::string_view text = values[field];
    if (const std::optional<qint64> value = tableNumber(text))
        return faults.fitted(*value, attributeOf(field), text, 0, high);
    faults.note({TableFieldFault::Kind::NotANumber, attributeOf(field), std::string(text)});
    return 0;
}

// The entry of a row of an object type, but for its name. rowNumber counts the rows of both lists, the read list
// first.
ListRow listRow(const RowValues &values, size_t type, int list, int rowNumber, FieldFaults &faults)
{
    ListRow row {{}, values[Mnemonic], quint8(type)};
    BACnetSlaveEntry &entry = row.entry;
    entry.position = quint32(wholeNumber(values, Position, DoubleWordField, faults));
    entry.engineeringUnit = quint16(wholeNumber(values, EngUnit, WordField, faults));
    entry.length = lengthCountsAsOne(type, values[Length]) ? 1 : quint8(wholeNumber(values, Length, ByteField, faults));
    entry.flags = list == 1 ? BACnetSlaveEntry::FlagWrite : 0;
    if (values[Swap] == "Y")
        entry.flags |= BACnetSlaveEntry::FlagSwap;
    if (values[SwapWord] == "Y")
        entry.flags |= BACnetSlaveEntry::FlagSwapWord;
    entry.rowNumber = quint16(rowNumber);
    // A Bit that is no number counts as 0.
    if (const std::optional<qint64> bit = tableNumber(values[Bit]))
        entry.bit = quint8(faults.fitted(*bit, attributeOf(Bit), values[Bit], 0, ByteField));
    return row;
}

// Makes the entries of the rows of both sections that name an object type, in order, handing each to take, and
// stops at the first row whose entry cannot be made.
template<class Take> std::optional<TableRowFault> takeRows(const pugi::xml_node &root, Take take)
{
    int rowNumber = 0;
    for (int list = 0; list < 2; ++list) {
        int sectionRow = 0;
        for (const pugi::xml_node element : root.child(SectionNames[list]).children("row")) {
            ++sectionRow;
            ++rowNumber;
            const RowValues values = valuesOf(element);
            const std::optional<size_t> type = bacnetSlaveObjectType(values[DataType]);
            if (!type)
                continue;
            FieldFaults faults;
            const ListRow row = listRow(values, *type, list, rowNumber, faults);
            if (const std::optional<TableFieldFault> &fault = faults.first())
                return TableRowFault {list, sectionRow, *fault};
            take(row);
        }
    }
    return std::nullopt;
}

// The fault that ends the run at a row of the file.
OutputError rowError(const TableRowFault &fault)
{
    const TableFieldFault &field = fault.field;
    if (field.kind != TableFieldFault::Kind::NotANumber)
        return tableFieldError(field, state().File_BACnet_Slave, SectionNames[fault.list], fault.row);
    return outputError(2666,
        {QString::number(fault.row), QString::fromLatin1(SectionNames[fault.list]),
            QDir::toNativeSeparators(state().File_BACnet_Slave),
            QString::fromUtf8(field.text.data(), qsizetype(field.text.size())), QString::fromLatin1(field.attribute)});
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
        entry = row.entry;
        entry.nameAddress = addName(row.mnemonic);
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

std::optional<TableRowFault> bacnetSlaveTableFault(const pugi::xml_node &root)
{
    return takeRows(root, [](const ListRow &) {});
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
    const auto rowsIn = [&file](const char *section) {
        const auto rows = file.root().child(section).children("row");
        return size_t(std::distance(rows.begin(), rows.end()));
    };
    const size_t listRows = rowsIn(SectionNames[0]) + rowsIn(SectionNames[1]);
    if (listRows > size_t(MostRows)) {
        throw outputError(TooManyListRowsText,
            {QDir::toNativeSeparators(state().File_BACnet_Slave), QString::number(listRows),
                QString::number(MostRows)});
    }
    std::vector<ListRow> rows;
    rows.reserve(listRows);
    std::array<int, BACnetSlaveObjectTypes.size() + 1> typeStart {}; // counts first, then where each type starts
    const std::optional<TableRowFault> fault = takeRows(file.root(), [&](const ListRow &row) {
        rows.push_back(row);
        ++typeStart[row.type + 1];
    });
    if (fault)
        throw rowError(*fault);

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
