/*
 * Sorts the attributes of one XML element into a table indexed by attribute id. ofNode and
 * ofVariable pick the name table, whose order matches the enum in the header, and the constructor
 * fills the values in one pass. The values point into the parsed document, so the object must not
 * outlive it.
 */
#include "mbus/MBusAttributes.h"

#include <cstring>

namespace {

constexpr const char *NodeNames[] = {
    "Enable_Node",
    "ID_Primary",
    "ID_Secondary",
    "Descrizione",
    "Send_SND_NKE",
    "Reset_App",
    "Node_State",
    "Ident_Num",
    "BCDtoINT_IN",
    "Swap_IN",
    "Node_ID_Type",
    "Var_List_Type",
    "Cut_After",
    "Enable_Manufacturer_Specific_Data",
    "MSD_Length",
    "MSD_Offset",
    "Enable_Access_Number",
    "Reset_App_Code",
    "ID",
};
constexpr const char *VariableNames[] = {
    "Enable",
    "Desc",
    "Type",
    "Fun_Field",
    "Dim",
    "Unit",
    "Scale",
    "StoNumber",
    "Tariff",
    "VIFE",
    "BCDtoINT",
    "SWAP",
    "VIF_ASCII",
    "Length",
    "TP_Mod_Regs",
    "ForceInteger32",
    "Post_Operation",
    "Conv_Float",
    "Position",
};
static_assert(std::size(NodeNames) == NodeAttribute::Count && std::size(VariableNames) == VariableAttribute::Count);
// m_values has the size of the variable list and serves nodes as well.
static_assert(int(NodeAttribute::Count) <= int(VariableAttribute::Count));

} // namespace

MBusAttributes MBusAttributes::ofNode(const pugi::xml_node &element)
{
    return MBusAttributes(element, NodeNames);
}

MBusAttributes MBusAttributes::ofVariable(const pugi::xml_node &element)
{
    return MBusAttributes(element, VariableNames);
}

MBusAttributes::MBusAttributes(const pugi::xml_node &element, std::span<const char *const> names) : m_names(names)
{
    // The editor's order is tried first: most attributes take one comparison.
    const int count = int(names.size());
    int expected = 0;
    for (const pugi::xml_attribute &attribute : element.attributes()) {
        const char *name = attribute.name();
        // After Unit (5) the guess is 6, so Scale takes one comparison; if Scale is left out,
        // StoNumber fails the guess and the search from 0 finds it at 7.
        int id = expected < count && std::strcmp(names[size_t(expected)], name) == 0 ? expected : -1;
        for (int i = 0; id < 0 && i < count; ++i) {
            if (std::strcmp(names[size_t(i)], name) == 0)
                id = i;
        }
        if (id < 0)
            continue;
        // An empty text is no null pointer, so it counts as a first value.
        if (!m_values[size_t(id)])
            m_values[size_t(id)] = attribute.value();
        expected = id + 1;
    }
}
