/*
 * Fills the slot, subslot and graphic structures from their XML elements. Single items copy
 * attributes into their fields and return true whatever those attributes hold. The containers hand
 * readList an element name, a vector and the item's reader, and return its result, so each item
 * reader used this way is the callback of the list above it.
 */
#include "profinet/gsdml/GsdmlSlots.h"

#include "profinet/gsdml/GsdmlRead.h"

using namespace gsdml;

bool TSubmoduleItemRef::Read_SubmoduleItemRef(pugi::xml_node element)
{
    // The chain ends at the first read that returns true, so one attribute is offered to the names
    // in turn until one takes it.
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("SubmoduleItemTarget", SubmoduleItemTarget) || a.read("AllowedInSubslots", AllowedInSubslots)
            || a.read("UsedInSubslots", UsedInSubslots) || a.read("FixedInSubslots", FixedInSubslots);
    });
    return true;
}

bool TUseableSubmodules::Read_UseableSubmodules(pugi::xml_node element)
{
    return readList(element, "SubmoduleItemRef", SubmoduleItemRefList, &TSubmoduleItemRef::Read_SubmoduleItemRef);
}

bool TSlotItem::Read_SlotItem(pugi::xml_node element)
{
    readAttributes(
        element, [&](const GsdmlAttribute &a) { return a.read("SlotNumber", SlotNumber) || a.read("TextId", TextId); });
    return true;
}

bool TSlotList::Read_SlotList(pugi::xml_node element)
{
    return readList(element, "SlotItem", SlotItemList, &TSlotItem::Read_SlotItem);
}

// SlotList is a plain string attribute here and not a TSlotList, whose entries come from SlotItem
// child elements.
bool TSlotGroup::Read_SlotGroup(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("SlotList", SlotList) || a.read("Name", Name) || a.read("InfoText", InfoText);
    });
    return true;
}

bool TSlotGroups::Read_SlotGroups(pugi::xml_node element)
{
    return readList(element, "SlotGroup", SlotGroupList, &TSlotGroup::Read_SlotGroup);
}

bool TFieldbusIntegrationSlots::Read_FieldbusIntegrationSlots(pugi::xml_node element)
{
    readAttributes(element,
        [&](const GsdmlAttribute &a) { return a.read("MaxSupported", MaxSupported, 1) || a.read("Range", Range); });
    return true;
}

bool TGraphicItemRef::Read_GraphicItemRef(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("TypeGraph", TypeGraph) || a.read("GraphicItemTarget", GraphicItemTarget);
    });
    return true;
}

bool TGraphics::Read_Graphics(pugi::xml_node element)
{
    return readList(element, "GraphicItemRef", GraphicItemRefList, &TGraphicItemRef::Read_GraphicItemRef);
}
