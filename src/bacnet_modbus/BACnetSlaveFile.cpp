/*
 * Converts the two object lists to and from their XML document, with one attribute table serving
 * both directions. Reading fills lists sized beforehand, while saving builds the document and then
 * stores it. Building stands apart from storing so that checkBACnetSlaveLists can test the same
 * document without a file.
 */
#include "bacnet_modbus/BACnetSlaveFile.h"

#include <array>

#include <pugixml.hpp>

#include "common/AccessLists.h"
#include "common/CommonChecks.h"

namespace {

// Must keep the order of BACnetSlave::Column, which counts from 1: Length is column 5 and sits at
// index 4.
constexpr std::array<ListAttribute, BACnetSlave::ColumnCount> Attributes {{
    {"Data_Type", ""},
    {"Eng_Unit", ""},
    {"Position", ""},
    {"Bit", ""},
    {"Length", ""},
    {"Swap", "N"},
    {"SwapWord", "N"},
    {"Mnemonic", ""},
}};

AccessRows emptyRows(int count)
{
    return AccessRows(count, QStringList(BACnetSlave::ColumnCount));
}

} // namespace

BACnetSlaveFileRead readBACnetSlave(const QString &path, int rowsPerList)
{
    BACnetSlaveFileRead result;
    // Sized before loading, so the early return below still hands back full-length lists.
    result.lists = {emptyRows(rowsPerList), emptyRows(rowsPerList)};
    pugi::xml_document document;
    XmlFault fault;
    result.outcome = loadXmlFile(document, path, fault);
    result.fault = xmlDamageReason(fault);
    if (result.outcome != XmlRead::Loaded)
        return result;
    const pugi::xml_node root = rootElement(document);
    result.droppedRead = readListSection(root.child("BACnet_in_Read"), Attributes, result.lists.read).dropped;
    result.droppedWrite = readListSection(root.child("BACnet_in_Write"), Attributes, result.lists.write).dropped;
    return result;
}

std::span<const ListAttribute> bacnetSlaveAttributes()
{
    return Attributes;
}

void buildBACnetSlave(pugi::xml_document &document, const BACnetSlaveLists &lists)
{
    pugi::xml_node root = document.append_child("BACnet_to_Modbus");
    // Appended to the document after the root, so it follows the root's closing tag.
    document.append_child(pugi::node_comment).set_value("SW_VERSION = 1.000");
    // Skipped entries shift the numbering: with entry 1 empty, entry 2 becomes saved row 1.
    writeListSection(root, "BACnet_in_Read", Attributes, lists.read, BACnetSlave::DataType);
    writeListSection(root, "BACnet_in_Write", Attributes, lists.write, BACnetSlave::DataType);
}

SaveResult writeBACnetSlave(const BACnetSlaveLists &lists, const QString &path)
{
    pugi::xml_document document;
    buildBACnetSlave(document, lists);
    return saveXmlFile(document, path);
}

bool readBACnetLongNames()
{
    return readParGenValue("BACnet_Desc_Chars_Limit") == QStringLiteral("1");
}
