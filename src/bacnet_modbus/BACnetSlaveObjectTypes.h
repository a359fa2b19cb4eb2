#pragma once

#include <array>
#include <string_view>

// The object types of a BACnet slave's lists as the converter groups them, by their upper-case names. The lists
// store the names in mixed case ("Analog Input"); the converter files compare them upper-cased.
struct BACnetSlaveObjectType {
    std::string_view name;
    int countOffset; // where the general-parameter block holds the number of objects of the type
    int typeNumber; // the BACnet object type number; -1 for a type without one of its own
};

// In the order the converter's object table holds the groups.
constexpr std::array<BACnetSlaveObjectType, 19> BACnetSlaveObjectTypes {{
    {"ANALOG INPUT", 312, 0},
    {"ANALOG OUT", 316, 1},
    {"BINARY INPUT", 324, 3},
    {"BINARY OUT", 328, 4},
    {"LARGE ANALOG VALUE", 336, 46},
    {"DATETIME VALUE", 340, 44},
    {"POSITIVE INTEGER VALUE", 344, 48},
    {"CHARACTERSTRING VALUE", 348, 40},
    {"INTEGER VALUE", 352, 45},
    {"MULTI STATE INPUT", 356, 13},
    {"MULTI STATE OUTPUT", 360, 14},
    {"MULTI STATE VALUE", 364, 19},
    {"ANALOG VALUE", 320, 2},
    {"BINARY VALUE", 332, 5},
    {"LIFE SAFETY POINT", 368, 21},
    {"LIFE SAFETY ZONE", 372, 22},
    {"ACCESS DOOR", 376, 30},
    {"ACCUMULATOR", 380, 23},
    {"OCTET STRING", 1792, -1},
}};

// A binary object is one bit: its row gives a Start Bit, and its Length may be left blank.
constexpr bool isBinaryObjectType(size_t type)
{
    const std::string_view name = BACnetSlaveObjectTypes[type].name;
    return name == "BINARY INPUT" || name == "BINARY OUT" || name == "BINARY VALUE";
}
