#pragma once

#include <span>

#include <QString>

// The BACnet engineering units 0..236 by category, as the unit picker offers them. Every code occurs in exactly one
// category.
struct EngUnit {
    const char *name;
    int code;
};

struct EngUnitCategory {
    const char *name;
    std::span<const EngUnit> units;
};

// The 23 categories in the picker's order, each with its units in list order.
std::span<const EngUnitCategory> engUnitCategories();

// The name of a unit code: the picker's unit text, except for three codes whose names are worded otherwise;
// "unknown" for every code outside 0..236.
QString Desc_Unit(int code);
