#include "bacnet_modbus/BACnetMasterTable.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <QDir>

#include "bacnet_modbus/BACnetMasterChecks.h"
#include "bacnet_modbus/ListFileRow.h"
#include "common/CommonChecks.h"
#include "common/OutputBuffers.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "common/Text.h"
#include "common/XmlFile.h"
#include "params/ProductCodes.h"

namespace {

constexpr quint8 ReadPropertyService = 12;
constexpr quint8 WritePropertyService = 15;

// What the entry's fields hold.
constexpr qint64 ByteField = 0xFF;
constexpr qint64 WordField = 0xFFFF;
constexpr qint64 DoubleWordField = 0xFFFFFFFF;

using NamedCode = std::pair<std::string_view, int>;

constexpr NamedCode PropertyNames[] = {{"PRESENT VALUE (85)", 85}, {"OBJECT IDENTIFIER (75)", 75}, {"UNITS (117)", 117},
    {"SCALE (187)", 187}, {"PRESCALE (185)", 185}, {"POLARITY (84)", 84}, {"EVENT STATE (36)", 36},
    {"STATUS FLAGS (111)", 111}, {"OBJECT TYPE (79)", 79}, {"NUMBER OF STATES (74)", 74}, {"MODE (160)", 160}};

constexpr NamedCode ObjectTypeNames[]
    = {{"ANALOG INPUT", 0}, {"ANALOG OUTPUT", 1}, {"ANALOG VALUE", 2}, {"BINARY INPUT", 3}, {"BINARY OUTPUT", 4},
        {"BINARY VALUE", 5}, {"MULTI-STATE INPUT", 13}, {"MULTI-STATE OUTPUT", 14}, {"MULTI-STATE VALUE", 19},
        {"LIFE SAFETY POINT", 21}, {"LIFE SAFETY ZONE", 22}, {"ACCUMULATOR", 23}, {"BITSTRING VALUE", 39},
        {"INTEGER VALUE", 45}, {"LARGE ANALOG VALUE", 46}, {"POSITIVE INTEGER VALUE", 48}};

constexpr NamedCode DataTypeNames[] = {{"NULL", 0}, {"BOOLEAN", 1}, {"UNSIGNED INT", 2}, {"SIGNED INT", 3}, {"REAL", 4},
    {"DOUBLE", 5}, {"OCTET STRING", 6}, {"CHARACTER STRING", 7}, {"BIT STRING", 8}, {"ENUMERATED", 9}, {"DATE", 10},
    {"TIME", 11}, {"OBJECT ID", 12}};

// The code of a name of the table, in any letter case and with blanks around it.
std::optional<int> namedCode(std::string_view text, std::span<const NamedCode> names)
{
    for (const auto &[name, code] : names) {
        if (isTrimmedUpper(text, name))
            return code;
    }
    return std::nullopt;
}

// A name of the table, or else a number (a proprietary property or object type), 0 when it is none.
int codeOrNumber(std::string_view text, std::span<const NamedCode> names)
{
    if (const std::optional<int> code = namedCode(text, names))
        return *code;
    return toInt32(trimText(text)).value_or(0);
}

// A row of a list (BACnetReadList or BACnetWriteList) of the file as the table reads it. A missing attribute gives
// its field's default; a text that is no number, and a number outside what the field holds, is noted as the row's
// fault, never built as a default or cut. Where the lists' check lets less through than the field holds, what it
// refuses is noted in its words.
class Row {
public:
    Row(const pugi::xml_node &element, int list) : m_row(element), m_list(list) { }
    int list() const { return m_list; }

    // The attribute's text; empty when the row has none.
    std::string_view text(const char *name) const { return m_row.text(name); }
    pugi::xml_attribute find(const char *name) const { return m_row.find(name); }
    // A truth attribute: "Y" in any letter case, blanks around it allowed.
    bool isYes(const char *name) const { return isTrimmedUpper(text(name), "Y"); }
    // A whole number in low..high read from the attribute's text; the fallback when the row has no such attribute.
    qint64 number(const char *name, qint64 fallback, qint64 low, qint64 high) const
    {
        const pugi::xml_attribute attribute = m_row.find(name);
        return attribute ? numberIn(attribute.value(), name, fallback, low, high) : fallback;
    }
    // The same from a part of the attribute's text (shown: the whole text, for the fault). Unchecked, a text that is
    // no number gives the fallback.
    qint64 numberIn(std::string_view text, const char *name, qint64 fallback, qint64 low, qint64 high,
        std::string_view shown = {}, bool checked = true) const
    {
        const std::string_view told = shown.empty() ? text : shown;
        const std::optional<qint64> value = tableNumber(text);
        if (!value) {
            if (checked)
                m_faults.note({TableFieldFault::Kind::NotANumber, name, std::string(told)});
            return fallback;
        }
        return m_faults.fitted(*value, name, told, low, high);
    }
    // A whole number in low..high, which the lists' check lets through; any other text is refused in the check's
    // words. The fallback when the row has no such attribute.
    qint64 checkedNumber(const char *name, qint64 fallback, qint64 low, qint64 high, BACnetCheckTexts words) const
    {
        const pugi::xml_attribute attribute = m_row.find(name);
        if (!attribute)
            return fallback;
        const std::optional<qint64> value = tableNumber(attribute.value());
        if (value && *value >= low && *value <= high)
            return *value;
        refuse(name, attribute.value(), words.of(m_list));
        return fallback;
    }
    // A name of the table, or else a number in low..high (a proprietary one) that the field holds; any other text is
    // refused in the check's words. 0 when the row has no such attribute.
    quint16 code(
        const char *name, std::span<const NamedCode> names, qint64 low, qint64 high, BACnetCheckTexts words) const
    {
        const pugi::xml_attribute attribute = m_row.find(name);
        if (!attribute)
            return 0;
        const std::string_view value = attribute.value();
        if (const std::optional<int> code = namedCode(value, names))
            return quint16(*code);
        const std::optional<qint64> number = tableNumber(trimText(value));
        if (!number || *number < low || *number > high) {
            refuse(name, value, words.of(m_list));
            return 0;
        }
        return quint16(m_faults.fitted(*number, name, value, low, WordField));
    }
    // A value that the lists' check refuses with the text textId.
    void refuse(const char *name, std::string_view text, int textId) const
    {
        m_faults.note({TableFieldFault::Kind::Refused, name, std::string(text), 0, 0, textId});
    }
    FieldFaults &faults() const { return m_faults; }

private:
    ListFileRow m_row;
    int m_list;
    mutable FieldFaults m_faults;
};

// The poll time of a write row: only a timed write polls.
quint32 writePollTime(const Row &row)
{
    if (!row.isYes("OnTimer"))
        return 0;
    return quint32(row.checkedNumber("PollTime", 0, 0, LongestBACnetPollTime, BACnetPollTimeTexts));
}

// The pieces of a text between the separators (one piece for a text without any).
template<class Visit> void forEachPiece(std::string_view text, char separator, Visit visit)
{
    for (size_t begin = 0;;) {
        const size_t end = text.find(separator, begin);
        visit(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos)
            return;
        begin = end + 1;
    }
}

// The route to a remote network. A route that the row enables is checked whole as the lists check it, a missing
// part read as empty as the window reads it, and refused in the check's words. The destination fields are filled
// whether or not the row enables the route, by the file's plain reading (a text that is no number gives the field's
// default); the options byte tells the converter whether to use them.
void fillDestination(BACnetMasterEntry &entry, const Row &row, bool enabled)
{
    const pugi::xml_attribute networkAttribute = row.find("Destination_Network");
    const std::string_view network = networkAttribute.value();
    const std::string_view lengthText = row.text("Destination_Length");
    const std::string_view address = row.text("Destination_Address");
    if (enabled) {
        if (const std::optional<DestinationFault> fault
            = Check_Destination(network, lengthText, address, row.list() == BACnetReadList)) {
            constexpr const char *Attributes[] = {"Destination_Network", "Destination_Length", "Destination_Address"};
            const std::string_view texts[] = {network, lengthText, address};
            row.refuse(Attributes[fault->cell], texts[fault->cell], fault->textId);
        }
    }

    const auto number
        = [&](std::string_view text, const char *name, qint64 fallback, qint64 high, std::string_view shown = {}) {
              return row.numberIn(text, name, fallback, 0, high, shown, false);
          };
    entry.destinationNetwork = networkAttribute ? quint16(number(network, "Destination_Network", 1, WordField)) : 1;
    const std::string length = trimmedUpper(lengthText);
    std::array<quint8, 8> &bytes = entry.destinationAddress;

    if (const size_t m = length.find('M'); m != std::string::npos) {
        // "Mn": n single bytes written as "a, b, c". A piece that is no number keeps its place with a zero byte.
        entry.destinationLength = quint8(
            number(trimText(std::string_view(length).substr(m + 1)), "Destination_Length", 1, ByteField, lengthText));
        if (address.empty())
            return;
        size_t k = 0;
        forEachPiece(address, ',', [&](std::string_view piece) {
            const qint64 byte = number(trimText(piece), "Destination_Address", 0, ByteField, address);
            if (k < bytes.size())
                bytes[k] = quint8(byte);
            ++k;
        });
        if (k > bytes.size()) {
            row.faults().note({TableFieldFault::Kind::TooManyValues, "Destination_Address", std::string(address), 0,
                qint64(bytes.size())});
        }
        return;
    }

    const qint64 count = number(length, "Destination_Length", 1, ByteField, lengthText);
    entry.destinationLength = quint8(count);
    if (count == 1) {
        bytes[0] = quint8(number(address, "Destination_Address", 0, ByteField));
    } else if (count == 2) {
        const quint16 value = quint16(number(address, "Destination_Address", 1, WordField));
        bytes[0] = quint8(value >> 8);
        bytes[1] = quint8(value);
    } else {
        // An IPv4 address with its UDP port, both in the order they are written.
        quint16 port = 0;
        if (Parse_IP_Port(fromUtf8(address), bytes[0], bytes[1], bytes[2], bytes[3], port)) {
            bytes[4] = quint8(port >> 8);
            bytes[5] = quint8(port);
        }
    }
}

quint32 parseAddress(std::string_view text, BACnetAddressMode mode, bool &valid)
{
    // The device is read as the lists' check reads it, blanks around it and its parts included: a station 0..254,
    // or four parts a.b.c.d that each fit their byte, the fourth being all that follows the third dot. A device that
    // is neither is not valid; the value is then the one of the file's plain reading (a part that is no number 0, a
    // number beyond its part 0, fewer than three dots 0, a station that is no number 1).
    const std::string_view address = trimText(text);
    const auto part = [&](std::string_view digits, quint32 fallback, qint64 high) {
        const std::optional<qint64> value = tableNumber(trimText(digits));
        if (value && *value >= 0 && *value <= high)
            return quint32(*value);
        valid = false;
        return value ? 0 : fallback;
    };
    if (mode == BACnetMSTP)
        return part(address, 1, HighestBACnetStation);

    std::array<quint32, 4> parts {};
    size_t begin = 0;
    for (size_t k = 0; k < 3; ++k) {
        const size_t dot = address.find('.', begin);
        if (dot == std::string_view::npos) {
            valid = false;
            return 0;
        }
        parts[k] = part(address.substr(begin, dot - begin), 0, ByteField);
        begin = dot + 1;
    }
    parts[3] = part(address.substr(begin), 0, ByteField);
    return (parts[0] << 24) + (parts[1] << 16) + (parts[2] << 8) + parts[3];
}

// The fields that read and write rows share.
BACnetMasterEntry commonEntry(const Row &row, BACnetAddressMode mode, quint8 service)
{
    // Read in the order the rows hold the attributes.
    BACnetMasterEntry entry;
    entry.flags = mode == BACnetIP ? BACnetMasterEntry::FlagBACnetIP : BACnetMasterEntry::FlagMSTP;
    entry.service = service;
    const std::string_view device = row.text("IP_Address_Slave_ID");
    bool valid = true;
    entry.deviceAddress = parseAddress(device, mode, valid);
    if (!valid)
        row.refuse("IP_Address_Slave_ID", device,
            (mode == BACnetIP ? BACnetIpAddressTexts : BACnetStationTexts).of(row.list()));
    entry.objectType = row.code(
        "Object_Type", ObjectTypeNames, FirstProprietaryObjectType, LastProprietaryObjectType, BACnetObjectTypeTexts);
    entry.instance = quint32(row.number("Instance", 0, 0, DoubleWordField));
    entry.property
        = row.code("Property", PropertyNames, FirstProprietaryProperty, LastProprietaryProperty, BACnetPropertyTexts);
    entry.byteCount = quint8(row.number("NumByte", 0, 0, ByteField));
    const bool routed = row.isYes("Enable_Destination");
    if (routed)
        entry.options |= BACnetMasterEntry::OptionDestination;
    fillDestination(entry, row, routed);
    entry.errorLimit = quint16(row.number("MaxError", 0, 0, WordField));
    entry.position = quint16(row.number("Position", 0, 0, WordField));
    entry.startBit = quint8(row.number("StartBit", 0, 0, ByteField));
    if (row.isYes("Swap"))
        entry.options |= BACnetMasterEntry::OptionSwap;
    return entry;
}

BACnetMasterEntry readEntry(const Row &row, BACnetAddressMode mode)
{
    BACnetMasterEntry entry = commonEntry(row, mode, ReadPropertyService);
    entry.pollTime = quint32(row.checkedNumber("PollTime", 1000, 0, LongestBACnetPollTime, BACnetPollTimeTexts));
    return entry;
}

BACnetMasterEntry writeEntry(const Row &row, BACnetAddressMode mode)
{
    BACnetMasterEntry entry = commonEntry(row, mode, WritePropertyService);
    entry.dataType = quint8(namedCode(row.text("Data_Type"), DataTypeNames).value_or(0));
    entry.priority = quint8(row.checkedNumber("Priority", 0, 0, HighestBACnetPriority, BACnetPriorityTexts));
    if (row.isYes("OnChange"))
        entry.flags |= BACnetMasterEntry::FlagOnChange;
    entry.pollTime = writePollTime(row);
    return entry;
}

constexpr const char *SectionNames[] = {"BACnet_Read", "BACnet_Write"};

// Makes the entries of the enabled rows of both sections in order, handing each to take, and stops at the first
// row that holds a value its entry cannot take.
template<class Take>
std::optional<TableRowFault> takeRows(const pugi::xml_node &root, BACnetAddressMode mode, Take take)
{
    for (int list = 0; list < 2; ++list) {
        int number = 0;
        for (const pugi::xml_node &element : root.child(SectionNames[list]).children("row")) {
            ++number;
            const Row row(element, list);
            if (!bacnetMasterRowEnabled(row.text("Enable")))
                continue;
            const BACnetMasterEntry entry = list == 0 ? readEntry(row, mode) : writeEntry(row, mode);
            if (const std::optional<TableFieldFault> &fault = row.faults().first())
                return TableRowFault {list, number, *fault};
            take(entry);
        }
    }
    return std::nullopt;
}

// The project's BACnet type: BACnet/IP when the product code holds "-IP-", and without the file or the code.
BACnetAddressMode addressMode(const ProjectFiles &files)
{
    const pugi::xml_node code = files.open(state().File_ParGen).root().child("Select_Product_Code");
    return !code || isBacnetIpCode(elementText(code)) ? BACnetIP : BACnetMSTP;
}

} // namespace

void Clear_BACnet_Master_Table(BACnet_Master_Table &table)
{
    table.entries.fill({});
}

quint32 Parse_BACnet_Address(const QString &text, BACnetAddressMode mode)
{
    bool valid = true;
    return parseAddress(text.toUtf8().toStdString(), mode, valid);
}

int Code_BACnet_Property(const QString &text)
{
    return codeOrNumber(text.toUtf8().toStdString(), PropertyNames);
}

int Code_BACnet_Object_Type(const QString &text)
{
    return codeOrNumber(text.toUtf8().toStdString(), ObjectTypeNames);
}

int Code_BACnet_Data_Type(const QString &text)
{
    return namedCode(text.toUtf8().toStdString(), DataTypeNames).value_or(0);
}

bool bacnetMasterRowEnabled(std::string_view enable)
{
    return !isTrimmedUpper(enable, "N");
}

bool bacnetMasterCellEnabled(const QString &enable)
{
    return bacnetMasterRowEnabled(enable.toUtf8().toStdString());
}

std::optional<TableRowFault> bacnetMasterTableFault(const pugi::xml_node &root, BACnetAddressMode mode)
{
    return takeRows(root, mode, [](const BACnetMasterEntry &) {});
}

int Fill_BACnet_Master_Table(BACnet_Master_Table &table, const ProjectFiles &files)
{
    // Every entry of one run uses the same address mode, established before the list file is loaded.
    const BACnetAddressMode mode = addressMode(files);
    const QString &path = state().File_BACnet_Master_Access;
    const ProjectFileReader &lists = files.open(path);
    if (!lists.exists())
        return 0;
    const QString file = QDir::toNativeSeparators(path);
    const pugi::xml_node read = lists.root().child("BACnet_Read");
    const pugi::xml_node write = lists.root().child("BACnet_Write");
    if (!read || !write)
        throw outputError(88, {file, QString::fromLatin1(read ? "BACnet_Write" : "BACnet_Read")});

    int count = 0;
    const std::optional<TableRowFault> fault = takeRows(lists.root(), mode, [&](const BACnetMasterEntry &entry) {
        if (count == BACnet_Master_Table::Entries) {
            const QString entries = QString::number(BACnet_Master_Table::Entries);
            throw outputError(89, {file, entries, entries});
        }
        table.entries[size_t(count++)] = entry;
    });
    if (fault)
        throw tableFieldError(fault->field, path, SectionNames[fault->list], fault->row);
    return count;
}

int Pack_BACnet_Master_Table(const BACnet_Master_Table &table, int start, std::vector<quint8> &buffer)
{
    Q_ASSERT(start >= 0 && size_t(start) + BACnet_Master_Table::Size <= buffer.size());
    std::span<quint8> image(buffer.data() + start, BACnet_Master_Table::Size);
    std::fill(image.begin(), image.end(), quint8(0));
    int at = 0;
    for (const BACnetMasterEntry &entry : table.entries) {
        storeU32(image, at + 0, entry.deviceAddress);
        storeU8(image, at + 8, entry.service);
        storeU8(image, at + 9, entry.dataType);
        storeU8(image, at + 10, entry.priority);
        storeU8(image, at + 11, entry.byteCount);
        storeU8(image, at + 12, entry.flags);
        storeU8(image, at + 13, entry.startBit);
        storeU8(image, at + 14, entry.options);
        storeU16(image, at + 16, entry.property);
        storeU16(image, at + 18, entry.objectType);
        storeU16(image, at + 20, entry.errorLimit);
        storeU16(image, at + 22, entry.position);
        storeU32(image, at + 24, entry.pollTime);
        storeU32(image, at + 28, entry.instance);
        storeU16(image, at + 32, entry.destinationNetwork);
        storeU8(image, at + 34, entry.destinationLength);
        std::copy(entry.destinationAddress.begin(), entry.destinationAddress.end(), image.begin() + at + 35);
        at += BACnet_Master_Table::EntrySize;
    }
    return start + BACnet_Master_Table::Size;
}
