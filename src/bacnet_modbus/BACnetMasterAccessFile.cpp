#include "bacnet_modbus/BACnetMasterAccessFile.h"

#include <array>

#include <pugixml.hpp>

#include "common/CommonChecks.h"
#include "common/Text.h"
#include "common/XmlFile.h"
#include "params/ProductCodes.h"

namespace {

// A column's attribute and the text that a row without it reads.
struct Attribute {
    const char *name;
    const char *missing;
};

constexpr std::array<Attribute, BACnetRead::ColumnCount> ReadAttributes{{
    {"Enable", "Y"},
    {"IP_Address_Slave_ID", ""},
    {"Object_Type", ""},
    {"Instance", ""},
    {"Property", ""},
    {"NumByte", ""},
    {"Enable_Destination", "N"},
    {"Destination_Network", ""},
    {"Destination_Length", ""},
    {"Destination_Address", ""},
    {"PollTime", ""},
    {"MaxError", ""},
    {"Position", ""},
    {"StartBit", ""},
    {"Swap", "N"},
    {"ConvertFrom", "None"},
    {"FloatToInt", "N"},
    {"MultiplicationFactor", ""},
    {"Mnemonic", ""},
}};

constexpr std::array<Attribute, BACnetWrite::ColumnCount> WriteAttributes{{
    {"Enable", "Y"},
    {"IP_Address_Slave_ID", ""},
    {"Object_Type", ""},
    {"Data_Type", ""},
    {"Instance", ""},
    {"Property", ""},
    {"Priority", ""},
    {"NumByte", ""},
    {"Enable_Destination", "N"},
    {"Destination_Network", ""},
    {"Destination_Length", ""},
    {"Destination_Address", ""},
    {"OnChange", "N"},
    {"OnCMD", "N"},
    {"OnTimer", "N"},
    {"PollTime", ""},
    {"MaxError", ""},
    {"Position", ""},
    {"StartBit", ""},
    {"Swap", "N"},
    {"ConvertFrom", "None"},
    {"IntToFloat", "N"},
    {"MultiplicationFactor", ""},
    {"Mnemonic", ""},
}};

constexpr int DeviceColumn = BACnetRead::Device;
static_assert(int(BACnetRead::Device) == int(BACnetWrite::Device));

AccessRows freshRows(int columnCount)
{
    QStringList fresh(columnCount);
    fresh[0] = QStringLiteral("Y");
    return AccessRows(BACnetListRows, fresh);
}

// Fills the entries from row 1 on and gives the number of rows left out.
template<size_t N>
int readSection(const pugi::xml_node &section, const std::array<Attribute, N> &attributes, AccessRows &rows)
{
    int row = 0;
    int dropped = 0;
    for (const pugi::xml_node element : section.children("row")) {
        if (row == BACnetListRows) {
            ++dropped;
            continue;
        }
        QStringList &cells = rows[row++];
        for (size_t column = 0; column < N; ++column) {
            const pugi::xml_attribute attribute = element.attribute(attributes[column].name);
            cells[qsizetype(column)] = QString::fromUtf8(attribute ? attribute.value() : attributes[column].missing);
        }
    }
    return dropped;
}

template<size_t N>
void writeSection(pugi::xml_node root, const char *name, const std::array<Attribute, N> &attributes,
                  const AccessRows &rows)
{
    pugi::xml_node section = root.append_child(name);
    const int count = usedRowCount(rows);
    for (int row = 0; row < count; ++row) {
        pugi::xml_node element = section.append_child("row");
        for (size_t column = 0; column < N; ++column)
            element.append_attribute(attributes[column].name) = rows[row].value(qsizetype(column)).toUtf8().constData();
    }
}

} // namespace

BACnetMasterLists freshBACnetMasterLists()
{
    return {freshRows(BACnetRead::ColumnCount), freshRows(BACnetWrite::ColumnCount)};
}

int usedRowCount(const AccessRows &rows)
{
    int count = 0;
    while (count < rows.size() && !trimText(rows[count].value(DeviceColumn - 1)).isEmpty())
        ++count;
    return count;
}

BACnetMasterFileRead readBACnetMasterAccess(const QString &path)
{
    BACnetMasterFileRead result;
    result.lists = freshBACnetMasterLists();
    pugi::xml_document document;
    switch (loadXmlFile(document, path)) {
    case XmlRead::Missing:
        return result;
    case XmlRead::Damaged:
        result.outcome = BACnetMasterFileRead::Outcome::Damaged;
        return result;
    case XmlRead::Loaded:
        break;
    }
    const pugi::xml_node root = rootElement(document);
    const pugi::xml_node read = root.child("BACnet_Read");
    const pugi::xml_node write = root.child("BACnet_Write");
    if (!read || !write) {
        result.outcome = BACnetMasterFileRead::Outcome::NoSections;
        return result;
    }
    result.outcome = BACnetMasterFileRead::Outcome::Loaded;
    result.droppedRead = readSection(read, ReadAttributes, result.lists.read);
    result.droppedWrite = readSection(write, WriteAttributes, result.lists.write);
    return result;
}

bool writeBACnetMasterAccess(const BACnetMasterLists &lists, const QString &path)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("BACnet_Master_Access");
    document.append_child(pugi::node_comment).set_value("SW_VERSION = 1.000");
    writeSection(root, "BACnet_Read", ReadAttributes, lists.read);
    writeSection(root, "BACnet_Write", WriteAttributes, lists.write);
    return saveXmlFile(document, path);
}

std::optional<int> readAppBACnetType()
{
    const std::optional<QString> code = readParGenValue("Select_Product_Code");
    if (!code)
        return std::nullopt;
    return isBacnetIpCode(*code) ? 0 : 1;
}
