#include "profinet/gsdml/GsdmlSlots.h"

#include "profinet/gsdml/GsdmlRead.h"

using namespace gsdml;

bool TSubmoduleItemRef::Read_SubmoduleItemRef(pugi::xml_node element)
{
    readAttribute(element, "SubmoduleItemTarget", SubmoduleItemTarget);
    readAttribute(element, "AllowedInSubslots", AllowedInSubslots);
    readAttribute(element, "UsedInSubslots", UsedInSubslots);
    readAttribute(element, "FixedInSubslots", FixedInSubslots);
    return true;
}

bool TUseableSubmodules::Read_UseableSubmodules(pugi::xml_node element)
{
    return readList(element, "SubmoduleItemRef", SubmoduleItemRefList, &TSubmoduleItemRef::Read_SubmoduleItemRef);
}

bool TSlotItem::Read_SlotItem(pugi::xml_node element)
{
    readAttribute(element, "SlotNumber", SlotNumber);
    readAttribute(element, "TextId", TextId);
    return true;
}

bool TSlotList::Read_SlotList(pugi::xml_node element)
{
    return readList(element, "SlotItem", SlotItemList, &TSlotItem::Read_SlotItem);
}

bool TSlotGroup::Read_SlotGroup(pugi::xml_node element)
{
    readAttribute(element, "SlotList", SlotList);
    readAttribute(element, "Name", Name);
    readAttribute(element, "InfoText", InfoText);
    return true;
}

bool TSlotGroups::Read_SlotGroups(pugi::xml_node element)
{
    return readList(element, "SlotGroup", SlotGroupList, &TSlotGroup::Read_SlotGroup);
}

bool TFieldbusIntegrationSlots::Read_FieldbusIntegrationSlots(pugi::xml_node element)
{
    readAttribute(element, "MaxSupported", MaxSupported, 1);
    readAttribute(element, "Range", Range);
    return true;
}

bool TGraphicItemRef::Read_GraphicItemRef(pugi::xml_node element)
{
    readAttribute(element, "TypeGraph", TypeGraph);
    readAttribute(element, "GraphicItemTarget", GraphicItemTarget);
    return true;
}

bool TGraphics::Read_Graphics(pugi::xml_node element)
{
    return readList(element, "GraphicItemRef", GraphicItemRefList, &TGraphicItemRef::Read_GraphicItemRef);
}
