#include "bacnet_modbus/BACnetMasterTable.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <QDir>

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

// The code of a name of the table, in any letter case and with blanks around it; -1 for any other text.
int codeOf(std::string_view text, std::initializer_list<std::pair<std::string_view, int>> table)
{
    for (const auto &[name, code] : table) {
        if (isTrimmedUpper(text, name))
            return code;
    }
    return -1;
}

using Row = ListFileRow;

std::string_view attribute(const Row &row, const char *name)
{
    return row.text(name);
}

// A truth attribute: "Y" in any letter case, blanks around it allowed.
bool isYes(const Row &row, const char *name)
{
    return isTrimmedUpper(attribute(row, name), "Y");
}

// An attribute read as a signed 32-bit number; the fallback when it is missing or holds no number.
qint32 number(const Row &row, const char *name, qint32 fallback)
{
    return toInt32(attribute(row, name)).value_or(fallback);
}

// The object instance runs to 4294967295, so it is read as an unsigned 32-bit number; any other text gives 0.
quint32 instanceNumber(std::string_view text)
{
    const std::optional<qint64> value = toInt64(text);
    return value && *value >= 0 && *value <= 0xFFFFFFFFLL ? quint32(*value) : 0;
}

// The poll time of a write row: only a timed write polls.
quint32 writePollTime(const Row &row)
{
    if (!isYes(row, "OnTimer") || !row.find("PollTime"))
        return 0;
    return quint32(number(row, "PollTime", 1000));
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

// The route to a remote network. The destination fields are filled whether or not the row enables the route;
// the options byte tells the converter whether to use them.
void fillDestination(BACnetMasterEntry &entry, const Row &row)
{
    const std::string length = trimmedUpper(attribute(row, "Destination_Length"));
    const std::string_view address = attribute(row, "Destination_Address");
    std::array<quint8, 8> &bytes = entry.destinationAddress;

    if (const size_t m = length.find('M'); m != std::string::npos) {
        // "Mn": n single bytes written as "a, b, c". A piece outside 0..255 keeps its place with a zero byte;
        // pieces beyond the field's 8 bytes are not written.
        entry.destinationLength = quint8(toInt32(trimText(std::string_view(length).substr(m + 1))).value_or(1));
        if (address.empty())
            return;
        size_t k = 0;
        forEachPiece(address, ',', [&](std::string_view piece) {
            const std::optional<int> value = toInt32(trimText(piece));
            if (k < bytes.size() && value && *value >= 0 && *value <= 255)
                bytes[k] = quint8(*value);
            ++k;
        });
        return;
    }

    const int count = toInt32(length).value_or(1);
    entry.destinationLength = quint8(count);
    if (count == 1) {
        bytes[0] = quint8(toInt32(address).value_or(0));
    } else if (count == 2) {
        const quint16 value = quint16(toInt32(address).value_or(1));
        bytes[0] = quint8(value >> 8);
        bytes[1] = quint8(value);
    } else {
        // An IPv4 address with its UDP port, both in the order they are written.
        quint16 port = 0;
        const QString text = QString::fromUtf8(address.data(), qsizetype(address.size()));
        if (Parse_IP_Port(text, bytes[0], bytes[1], bytes[2], bytes[3], port)) {
            bytes[4] = quint8(port >> 8);
            bytes[5] = quint8(port);
        }
    }
}

quint32 parseAddress(std::string_view text, BACnetAddressMode mode)
{
    // The station is read as the lists' check reads it, blanks around it included.
    if (mode == BACnetMSTP)
        return quint8(toInt32(trimText(text)).value_or(1));

    // Four parts a.b.c.d, the fourth being all that follows the third dot.
    const std::string_view address = trimText(text);
    std::array<quint32, 4> parts {};
    size_t begin = 0;
    for (size_t k = 0; k < 3; ++k) {
        const size_t dot = address.find('.', begin);
        if (dot == std::string_view::npos)
            return 0;
        parts[k] = quint32(toInt32(trimText(address.substr(begin, dot - begin))).value_or(0));
        begin = dot + 1;
    }
    parts[3] = quint32(toInt32(trimText(address.substr(begin))).value_or(0));
    return (parts[0] << 24) + (parts[1] << 16) + (parts[2] << 8) + parts[3];
}

int propertyCode(std::string_view text)
{
    const int code = codeOf(text,
        {{"PRESENT VALUE (85)", 85}, {"OBJECT IDENTIFIER (75)", 75}, {"UNITS (117)", 117}, {"SCALE (187)", 187},
            {"PRESCALE (185)", 185}, {"POLARITY (84)", 84}, {"EVENT STATE (36)", 36}, {"STATUS FLAGS (111)", 111},
            {"OBJECT TYPE (79)", 79}, {"NUMBER OF STATES (74)", 74}, {"MODE (160)", 160}});
    return code >= 0 ? code : toInt32(trimText(text)).value_or(0);
}

int objectTypeCode(std::string_view text)
{
    const int code = codeOf(text,
        {{"ANALOG INPUT", 0}, {"ANALOG OUTPUT", 1}, {"ANALOG VALUE", 2}, {"BINARY INPUT", 3}, {"BINARY OUTPUT", 4},
            {"BINARY VALUE", 5}, {"MULTI-STATE INPUT", 13}, {"MULTI-STATE OUTPUT", 14}, {"MULTI-STATE VALUE", 19},
            {"LIFE SAFETY POINT", 21}, {"LIFE SAFETY ZONE", 22}, {"ACCUMULATOR", 23}, {"BITSTRING VALUE", 39},
            {"INTEGER VALUE", 45}, {"LARGE ANALOG VALUE", 46}, {"POSITIVE INTEGER VALUE", 48}});
    return code >= 0 ? code : toInt32(trimText(text)).value_or(0);
}

int dataTypeCode(std::string_view text)
{
    const int code = codeOf(text,
        {{"NULL", 0}, {"BOOLEAN", 1}, {"UNSIGNED INT", 2}, {"SIGNED INT", 3}, {"REAL", 4}, {"DOUBLE", 5},
            {"OCTET STRING", 6}, {"CHARACTER STRING", 7}, {"BIT STRING", 8}, {"ENUMERATED", 9}, {"DATE", 10},
            {"TIME", 11}, {"OBJECT ID", 12}});
    return code >= 0 ? code : 0;
}

// The fields that read and write rows share.
BACnetMasterEntry commonEntry(const Row &row, BACnetAddressMode mode, quint8 service)
{
    // Read in the order the rows hold the attributes.
    BACnetMasterEntry entry;
    entry.flags = mode == BACnetIP ? BACnetMasterEntry::FlagBACnetIP : BACnetMasterEntry::FlagMSTP;
    entry.service = service;
    entry.deviceAddress = parseAddress(attribute(row, "IP_Address_Slave_ID"), mode);
    entry.objectType = quint16(objectTypeCode(attribute(row, "Object_Type")));
    entry.instance = instanceNumber(attribute(row, "Instance"));
    entry.property = quint16(propertyCode(attribute(row, "Property")));
    entry.byteCount = quint8(number(row, "NumByte", 0));
    if (isYes(row, "Enable_Destination"))
        entry.options |= BACnetMasterEntry::OptionDestination;
    entry.destinationNetwork = quint16(number(row, "Destination_Network", 1));
    fillDestination(entry, row);
    entry.errorLimit = quint16(number(row, "MaxError", 0));
    entry.position = quint16(number(row, "Position", 0));
    entry.startBit = quint8(number(row, "StartBit", 0));
    if (isYes(row, "Swap"))
        entry.options |= BACnetMasterEntry::OptionSwap;
    return entry;
}

BACnetMasterEntry readEntry(const Row &row, BACnetAddressMode mode)
{
    BACnetMasterEntry entry = commonEntry(row, mode, ReadPropertyService);
    entry.pollTime = quint32(number(row, "PollTime", 1000));
    return entry;
}

BACnetMasterEntry writeEntry(const Row &row, BACnetAddressMode mode)
{
    BACnetMasterEntry entry = commonEntry(row, mode, WritePropertyService);
    entry.dataType = quint8(dataTypeCode(attribute(row, "Data_Type")));
    entry.priority = quint8(number(row, "Priority", 0));
    if (isYes(row, "OnChange"))
        entry.flags |= BACnetMasterEntry::FlagOnChange;
    entry.pollTime = writePollTime(row);
    return entry;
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
    return parseAddress(text.toUtf8().toStdString(), mode);
}

int Code_BACnet_Property(const QString &text)
{
    return propertyCode(text.toUtf8().toStdString());
}

int Code_BACnet_Object_Type(const QString &text)
{
    return objectTypeCode(text.toUtf8().toStdString());
}

int Code_BACnet_Data_Type(const QString &text)
{
    return dataTypeCode(text.toUtf8().toStdString());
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
    if (!read || !write) {
        throw outputError(88, {file, QString::fromLatin1(read ? "BACnet_Write" : "BACnet_Read")});
    }

    int count = 0;
    const auto take = [&](const pugi::xml_node &section, BACnetMasterEntry (*entryOf)(const Row &, BACnetAddressMode)) {
        for (const pugi::xml_node &element : section.children("row")) {
            const Row row(element);
            if (isTrimmedUpper(attribute(row, "Enable"), "N"))
                continue;
            if (count == BACnet_Master_Table::Entries) {
                const QString entries = QString::number(BACnet_Master_Table::Entries);
                throw outputError(89, {file, entries, entries});
            }
            table.entries[size_t(count++)] = entryOf(row, mode);
        }
    };
    take(read, readEntry);
    take(write, writeEntry);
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
