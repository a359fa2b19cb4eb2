/*
 * Moves the two polling lists between memory and their XML file. Reading starts from fresh lists
 * and fills them only once the document has loaded and both sections are found, so an early return
 * leaves usable defaults. Writing first builds the document and then saves it; the building step
 * stands alone so that the same document can be made without touching the disk. Two attribute
 * tables, indexed by column, drive both directions.
 */
#include "bacnet_modbus/BACnetMasterAccessFile.h"

#include <array>

#include <pugixml.hpp>

#include "common/CommonChecks.h"
#include "common/XmlFile.h"
#include "params/ProductCodes.h"

namespace {

// The position in the table is the column, so the rows must keep the order of the BACnetRead
// columns. The array type rejects extra rows, but a missing one would compile and leave an empty
// entry at the end.
constexpr std::array<ListAttribute, BACnetRead::ColumnCount> ReadAttributes {{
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

constexpr std::array<ListAttribute, BACnetWrite::ColumnCount> WriteAttributes {{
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

// One key column serves both calls of writeListSection; the assertion stops the build if the
// device ever moves in only one of the lists.
constexpr int DeviceColumn = BACnetRead::Device;
static_assert(int(BACnetRead::Device) == int(BACnetWrite::Device));

} // namespace

BACnetMasterLists freshBACnetMasterLists()
{
    return {freshAccessRows(BACnetListRows, BACnetRead::ColumnCount),
        freshAccessRows(BACnetListRows, BACnetWrite::ColumnCount)};
}

BACnetMasterFileRead readBACnetMasterAccess(const QString &path)
{
    BACnetMasterFileRead result;
    result.lists = freshBACnetMasterLists();
    pugi::xml_document document;
    XmlFault fault;
    switch (loadXmlFile(document, path, fault)) {
    case XmlRead::Missing:
        return result;
    case XmlRead::Damaged:
        result.outcome = BACnetMasterFileRead::Outcome::Damaged;
        result.fault = xmlDamageReason(fault);
        return result;
    case XmlRead::Loaded:
        break;
    }
    const pugi::xml_node root = rootElement(document);
    const pugi::xml_node read = root.child("BACnet_Read");
    const pugi::xml_node write = root.child("BACnet_Write");
    // Both sections are checked before either is read, so one list is never filled while the other
    // stays fresh.
    if (!read || !write) {
        result.outcome = BACnetMasterFileRead::Outcome::NoSections;
        return result;
    }
    result.outcome = BACnetMasterFileRead::Outcome::Loaded;
    result.droppedRead = readListSection(read, ReadAttributes, result.lists.read).dropped;
    result.droppedWrite = readListSection(write, WriteAttributes, result.lists.write).dropped;
    return result;
}

std::span<const ListAttribute> bacnetMasterAttributes(int list)
{
    if (list == 0)
        return ReadAttributes;
    // Any number other than 0 selects the write list.
    return WriteAttributes;
}

void buildBACnetMasterAccess(pugi::xml_document &document, const BACnetMasterLists &lists)
{
    pugi::xml_node root = document.append_child("BACnet_Master_Access");
    // Appended to the document after the root, so the comment follows the root element instead of
    // standing inside it.
    document.append_child(pugi::node_comment).set_value("SW_VERSION = 1.000");
    writeListSection(root, "BACnet_Read", ReadAttributes, lists.read, DeviceColumn);
    writeListSection(root, "BACnet_Write", WriteAttributes, lists.write, DeviceColumn);
}

SaveResult writeBACnetMasterAccess(const BACnetMasterLists &lists, const QString &path)
{
    pugi::xml_document document;
    buildBACnetMasterAccess(document, lists);
    return saveXmlFile(document, path);
}

std::optional<int> readAppBACnetType()
{
    const std::optional<QString> code = readParGenValue("Select_Product_Code");
    if (!code)
        return std::nullopt;
    return isBacnetIpCode(*code) ? 0 : 1;
}
