#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include <pugixml.hpp>

#include "common/Text.h"

// The attributes that the readers of M_Bus.xml know, in the order the editor writes them.
namespace NodeAttribute {
enum Id : int {
    Enable_Node,
    ID_Primary,
    ID_Secondary,
    Descrizione,
    Send_SND_NKE,
    Reset_App,
    Node_State,
    Ident_Num,
    BCDtoINT_IN,
    Swap_IN,
    Node_ID_Type,
    Var_List_Type,
    Cut_After,
    Enable_Manufacturer_Specific_Data,
    MSD_Length,
    MSD_Offset,
    Enable_Access_Number,
    Reset_App_Code,
    ID,
    Count
};
}
namespace VariableAttribute {
enum Id : int {
    Enable,
    Desc,
    Type,
    Fun_Field,
    Dim,
    Unit,
    Scale,
    StoNumber,
    Tariff,
    VIFE,
    BCDtoINT,
    SWAP,
    VIF_ASCII,
    Length,
    TP_Mod_Regs,
    ForceInteger32,
    Post_Operation,
    Conv_Float,
    Position,
    Count
};
}

// The known attributes of a node or variable element, taken in one pass over the element as they stand in the
// parsed file. An attribute written twice counts with its first value, whatever order the reader asks in.
class MBusAttributes {
public:
    static MBusAttributes ofNode(const pugi::xml_node &element);
    static MBusAttributes ofVariable(const pugi::xml_node &element);

    const char *name(int id) const { return m_names[size_t(id)]; }
    std::optional<std::string_view> text(int id) const
    {
        const char *value = m_values[size_t(id)];
        return value ? std::optional<std::string_view>(value) : std::nullopt;
    }
    // A whole number; nothing when the attribute is missing or holds none.
    std::optional<qint64> number(int id) const
    {
        const std::optional<std::string_view> value = text(id);
        return value ? toInt64(*value) : std::nullopt;
    }
    qint64 number(int id, qint64 fallback) const { return number(id).value_or(fallback); }
    // A flag is on when its text is exactly "1".
    bool isOne(int id) const { return text(id) == "1"; }

private:
    MBusAttributes(const pugi::xml_node &element, std::span<const char *const> names);

    std::span<const char *const> m_names;
    std::array<const char *, VariableAttribute::Count> m_values {};
};
