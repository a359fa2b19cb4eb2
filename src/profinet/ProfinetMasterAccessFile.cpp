/*
 * Carries the list of polled slaves between rows of text and an XML file with one element for a
 * row and one attribute for a column. The same table of attribute names serves reading and
 * writing, so both keep one column order. Reading overwrites a fresh list from the top, so a short
 * file leaves the remaining entries fresh, and entries that were apart when written come back next
 * to each other.
 */
#include "profinet/ProfinetMasterAccessFile.h"

#include <array>

#include <pugixml.hpp>

#include "common/AccessLists.h"
#include "common/ProgramState.h"
#include "common/XmlFile.h"

namespace {

// The attribute of each data column, in the writer's order.
constexpr std::array<const char *, ProfinetMaster::ColumnCount> Attributes {
    "Enable",
    "IP_Address",
    "Start_Input",
    "Num_Input",
    "Start_Output",
    "Num_Output",
    "Time_Poll",
    "PROFINET_Name_of_Station",
    "PROFINET_Num_Input",
    "PROFINET_Num_Output",
    "Mnemonic",
};

} // namespace

ProfinetMasterList freshProfinetMasterList()
{
    return freshAccessRows(ProfinetMasterRows, ProfinetMaster::ColumnCount);
}

bool isEnabledEntry(const QStringList &entry)
{
    // Columns count from 1 and list elements from 0, hence the - 1; value() gives an empty text
    // for a short entry, which then counts as not enabled.
    return entry.value(ProfinetMaster::Enable - 1).toUpper() == u"Y";
}

ProfinetMasterFileRead readProfinetMasterAccess(const QString &path)
{
    ProfinetMasterFileRead result;
    result.rows = freshProfinetMasterList();
    pugi::xml_document document;
    XmlFault fault;
    switch (loadXmlFile(document, path, fault)) {
    case XmlRead::Missing:
        return result;
    case XmlRead::Damaged:
        result.outcome = ProfinetMasterFileRead::Outcome::Damaged;
        result.fault = xmlDamageReason(fault);
        return result;
    case XmlRead::Loaded:
        break;
    }
    result.outcome = ProfinetMasterFileRead::Outcome::Loaded;
    int row = 0;
    for (const pugi::xml_node element : rootElement(document).children()) {
        if (element.type() != pugi::node_element)
            continue;
        // With twelve elements the first ten fill rows 0 to 9 and dropped ends at 2; comments and
        // text between elements count for neither.
        if (row == ProfinetMasterRows) {
            ++result.dropped;
            continue;
        }
        QStringList &cells = result.rows[row++];
        // Every cell is set, even for a missing attribute, because the fresh row underneath
        // already holds "Y" in its first cell. An Enable that is present but empty stays empty.
        for (qsizetype column = 0; column < qsizetype(Attributes.size()); ++column) {
            const pugi::xml_attribute attribute = element.attribute(Attributes[size_t(column)]);
            cells[column]
                = attribute ? QString::fromUtf8(attribute.value()) : (column == 0 ? QStringLiteral("N") : QString());
        }
    }
    return result;
}

SaveResult writeProfinetMasterAccess(const ProfinetMasterList &rows, const QString &path)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("EtherNetIP_Master_Access");
    document.append_child(pugi::node_comment).set_value(("SW_VERSION = " + state().SW_Version).toUtf8().constData());
    for (const QStringList &row : savedEntries(rows, ProfinetMaster::IpAddress)) {
        pugi::xml_node element = root.append_child("row");
        for (size_t column = 0; column < Attributes.size(); ++column)
            element.append_attribute(Attributes[column]) = row.value(qsizetype(column)).toUtf8().constData();
    }
    return saveXmlFile(document, path);
}
