#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

// Where modules and submodules may go (useable submodules with their subslots, slots, slot groups, fieldbus
// integration slots) and the references to the description's graphics. Slot and subslot lists stay as written.

struct TSubmoduleItemRef {
    std::string SubmoduleItemTarget;
    std::string AllowedInSubslots;
    std::string UsedInSubslots;
    std::string FixedInSubslots;

    bool Read_SubmoduleItemRef(pugi::xml_node element);
};

struct TUseableSubmodules {
    std::vector<TSubmoduleItemRef> SubmoduleItemRefList;

    bool Read_UseableSubmodules(pugi::xml_node element);
};

struct TSlotItem {
    std::uint16_t SlotNumber = 0;
    std::string TextId;

    bool Read_SlotItem(pugi::xml_node element);
};

struct TSlotList {
    std::vector<TSlotItem> SlotItemList;

    bool Read_SlotList(pugi::xml_node element);
};

// Name and InfoText are attributes of the SlotGroup element itself.
struct TSlotGroup {
    std::string SlotList;
    std::string Name;
    std::string InfoText;

    bool Read_SlotGroup(pugi::xml_node element);
};

struct TSlotGroups {
    std::vector<TSlotGroup> SlotGroupList;

    bool Read_SlotGroups(pugi::xml_node element);
};

struct TFieldbusIntegrationSlots {
    std::uint16_t MaxSupported = 1;
    std::string Range;

    bool Read_FieldbusIntegrationSlots(pugi::xml_node element);
};

struct TGraphicItemRef {
    std::string TypeGraph;
    std::string GraphicItemTarget;

    bool Read_GraphicItemRef(pugi::xml_node element);
};

struct TGraphics {
    std::vector<TGraphicItemRef> GraphicItemRefList;

    bool Read_Graphics(pugi::xml_node element);
};
