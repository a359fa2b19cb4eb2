/*
 * Describes the attributes of the Modbus list files and decides which of their rows count as
 * enabled. Two constant tables, ordered by field number, are cut down to a master's own columns on
 * first use, and callers get spans over the results in column order. Rows of a file and cells of a
 * grid go through different adapters but end in modbusRowEnabled, so loading a file and ticking a
 * cell follow one rule.
 */
#include "bacnet_modbus/ModbusListAttributes.h"

#include <array>
#include <string_view>
#include <vector>

#include "common/Text.h"

namespace {

// A field's attribute and what a row without it counts as for each master; nullptr: the row needs it.
struct FieldAttribute {
    const char *name;
    const char *tcpMissing;
    const char *serialMissing;
    // Set on the hidden fields of the serial master. The TCP master has no column for them, so a
    // nullptr in their tcpMissing demands nothing of its rows.
    bool kept = false;
};

// By field.
constexpr std::array<FieldAttribute, ModbusRead::FieldCount> ReadFields {{
    {"Enable", "Y", "N"}, // the serial builder skips a row without Enable
    {"IP_Address", nullptr, nullptr},
    {"Port", "502", nullptr},
    {"Slave_ID", nullptr, nullptr},
    {"Type", nullptr, nullptr},
    {"Address", nullptr, nullptr},
    {"NPoint", nullptr, nullptr},
    {"PollTime", nullptr, nullptr},
    {"MaxError", nullptr, nullptr},
    {"Position", "0", "0"},
    {"Bit", "0", "0"},
    {"Swap", "N", "N"},
    {"SwapWord", "N", "N"},
    {"Index_Topic", "0", "0"},
    {"Mnemonic", "", ""},
    {nullptr, nullptr, nullptr}, // the stored topic, taken from Index_Topic by the window's reader
    {"Float_Conv", nullptr, "N", true},
    {"Operation", nullptr, "NONE", true},
    {"Endian", nullptr, nullptr, true}, // a float conversion without a byte order keeps only the sign
    {"Signed", nullptr, "N", true},
}};

// Also by field, and the order must follow ModbusWrite::Field. The defaults differ from the read
// list: a TCP write row may lack PollTime and MaxError, which then count as 0.
constexpr std::array<FieldAttribute, ModbusWrite::FieldCount> WriteFields {{
    {"Enable", "Y", "N"},
    {"IP_Address", nullptr, nullptr},
    {"Port", "502", nullptr},
    {"Slave_ID", nullptr, nullptr},
    {"Type", nullptr, nullptr},
    {"Address", nullptr, nullptr},
    {"NPoint", nullptr, nullptr},
    {"PollTime", "0", nullptr},
    {"OnChange", "N", nullptr},
    {"OnCMD", "N", "N"},
    {"MaxError", "0", nullptr},
    {"Position", "0", "0"},
    {"Bit", "0", "0"},
    {"Swap", "N", "N"},
    {"SwapWord", "N", "N"},
    {"Mnemonic", "", ""},
    {"Index_Topic", nullptr, "0", true},
    {"Float_Conv", nullptr, "N", true},
    {"Operation", nullptr, "NONE", true},
    {"Endian", nullptr, nullptr, true},
    {"Signed", nullptr, "N", true},
}};

// The master's columns of the fields, in column order.
template<size_t N>
std::vector<ListAttribute> attributesOf(ModbusMaster master, const std::array<FieldAttribute, N> &byField)
{
    std::vector<ListAttribute> attributes;
    // Fields count from 1 and their columns rise with them, so appending keeps column order. For
    // the serial master fields 2 and 3 give 0 and drop out, which puts Slave_ID, field 4, at index
    // 1, its column 2.
    for (int field = 1; field <= int(N); ++field) {
        if (modbusColumn(master, field) == 0)
            continue;
        const FieldAttribute &attribute = byField[size_t(field - 1)];
        attributes.push_back({attribute.name,
            master == ModbusMaster::Tcp ? attribute.tcpMissing : attribute.serialMissing, attribute.kept});
    }
    return attributes;
}

std::string_view enableOf(const pugi::xml_node &row, ModbusMaster master)
{
    const pugi::xml_attribute enable = row.attribute("Enable");
    // Enable is column 1 for both masters, and both tables give it the same defaults, so the read
    // table serves write rows too. A TCP row without Enable counts as "Y", a serial one as "N".
    return enable ? enable.value() : modbusReadAttributes(master)[ModbusRead::Enable - 1].missing;
}

// The master is a template argument so that the function takes the row alone and can be handed out
// as a plain function.
template<ModbusMaster master> bool rowTaken(const pugi::xml_node &row)
{
    return modbusRowEnabled(master, enableOf(row, master));
}

template<ModbusMaster master> bool cellEnabled(const QString &enable)
{
    // The temporary string lives until the call returns, which is as long as the view of it is
    // used.
    return modbusRowEnabled(master, enable.toUtf8().toStdString());
}

} // namespace

std::span<const ListAttribute> modbusReadAttributes(ModbusMaster master)
{
    // Static, because the returned span points into these vectors and must outlive the call.
    static const std::vector<ListAttribute> tcp = attributesOf(ModbusMaster::Tcp, ReadFields);
    static const std::vector<ListAttribute> serial = attributesOf(ModbusMaster::Serial, ReadFields);
    return master == ModbusMaster::Tcp ? tcp : serial;
}

std::span<const ListAttribute> modbusWriteAttributes(ModbusMaster master)
{
    static const std::vector<ListAttribute> tcp = attributesOf(ModbusMaster::Tcp, WriteFields);
    static const std::vector<ListAttribute> serial = attributesOf(ModbusMaster::Serial, WriteFields);
    return master == ModbusMaster::Tcp ? tcp : serial;
}

bool modbusRowEnabled(ModbusMaster master, std::string_view enable)
{
    // An Enable of " y " is thus taken by the TCP master and passed over by the serial one.
    return master == ModbusMaster::Tcp ? isTrimmedUpper(enable, "Y") : enable == "Y";
}

ListRowNeedsAll modbusRowTaken(ModbusMaster master)
{
    return master == ModbusMaster::Tcp ? rowTaken<ModbusMaster::Tcp> : rowTaken<ModbusMaster::Serial>;
}

ModbusCellReading modbusEnableReading(ModbusMaster master)
{
    return master == ModbusMaster::Tcp ? cellEnabled<ModbusMaster::Tcp> : cellEnabled<ModbusMaster::Serial>;
}
