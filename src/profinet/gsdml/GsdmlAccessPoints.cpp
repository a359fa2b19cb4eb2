/*
 * Reads the access points, modules and submodules of a GSDML description from its XML elements
 * into structures, and finds items in the lists read. Each Read_ method takes its element's
 * attributes first or hands the element to a list reader, then passes child elements to the Read_
 * methods of their own types; its bool tells the caller whether the item was read. How much a
 * failed child matters differs: an access point tolerates most of them, a module does not. The
 * lookups return the first match, as a pointer into the list, an index or a text id, so the lists
 * must be filled before they are used.
 */
#include "profinet/gsdml/GsdmlAccessPoints.h"

#include <algorithm>

#include "profinet/gsdml/GsdmlRead.h"
#include "profinet/gsdml/TGSDML.h"

using namespace gsdml;

bool TCertificationInfo::Read_CertificationInfo(pugi::xml_node element)
{
    // The function is called with one attribute at a time, and the || chain stops at the first
    // read() that returns true. The other attribute readers below work the same way, so a new
    // attribute needs one more link in the chain. The outcome is not checked here: the section
    // counts as read even when it has no attributes.
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("ConformanceClass", ConformanceClass) || a.read("ApplicationClass", ApplicationClass)
            || a.read("NetloadClass", NetloadClass);
    });
    return true;
}

bool TIOConfigData::Read_IOConfigData(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("MaxInputLength", MaxInputLength) || a.read("MaxOutputLength", MaxOutputLength)
            || a.read("MaxDataLength", MaxDataLength)
            || a.read("ApplicationLengthIncludesIOxS", ApplicationLengthIncludesIOxS)
            || a.read("MaxApplicationInputLength", MaxApplicationInputLength)
            || a.read("MaxApplicationOutputLength", MaxApplicationOutputLength)
            || a.read("MaxApplicationDataLength", MaxApplicationDataLength);
    });
    return true;
}

bool TSubslotItem::Read_SubSlotItem(pugi::xml_node element)
{
    readAttributes(element,
        [&](const GsdmlAttribute &a) { return a.read("SubslotNumber", SubslotNumber) || a.read("TextId", TextId); });
    // TextId stays the id of a text, not the text itself; Get_SubslotName() hands it out in that
    // form.
    return true;
}

bool TSubslotList::Read_SubslotList(pugi::xml_node element)
{
    return readList(element, "SubslotItem", SubslotItemList, &TSubslotItem::Read_SubSlotItem);
}

// In GSDML, ModuleItemTarget holds the ID of a ModuleItem, the key that
// TModuleList::Get_ModuleItem() searches by. Nothing here checks that such a module exists, so a
// caller must be ready for a null result.
bool TModulesItemRef::Read_ModulesItemRef(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("ModuleItemTarget", ModuleItemTarget) || a.read("AllowedInSlots", AllowedInSlots)
            || a.read("UsedInSlots", UsedInSlots) || a.read("FixedInSlots", FixedInSlots);
    });
    return true;
}

bool TUseableModules::Read_UseableModules(pugi::xml_node element)
{
    return readList(element, "ModuleItemRef", ModuleItemRefList, &TModulesItemRef::Read_ModulesItemRef);
}

bool TRequest::Read_Request(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("API", API) || a.read("APStructureIdentifier", APStructureIdentifier);
    });
    return true;
}

bool TARVendorBlock::Read_ARVendorBlock(pugi::xml_node element)
{
    return readList(element, "Request", RequestList, &TRequest::Read_Request);
}

bool TVirtualSubmoduleItem::Read_VirtualSubmoduleItem(pugi::xml_node element)
{
    // The part shared by the submodule kinds comes first; when it fails, FixedInSubslots is left
    // unread and the item is reported as failed.
    if (!Read_SubmoduleItemBase(element))
        return false;
    readAttributes(element, [&](const GsdmlAttribute &a) { return a.read("FixedInSubslots", FixedInSubslots); });
    return true;
}

bool TVirtualSubmoduleList::Read_VirtualSubmoduleList(pugi::xml_node element)
{
    return readList(
        element, "VirtualSubmoduleItem", VirtualSubmoduleItelList, &TVirtualSubmoduleItem::Read_VirtualSubmoduleItem);
}

bool TSystemDefinedSubmoduleList::Read_SystemDefinedSubmoduleList(pugi::xml_node element)
{
    // The interface submodule is required and the && makes it come first: without it the ports are
    // not read at all. What a failure then means depends on the owner: an access point ignores it,
    // while a module is refused because of it.
    return requiredRead(readChild(element, "InterfaceSubmoduleItem", InterfaceSubmoduleItem,
               &TInterfaceSubmoduleItem::Read_InterfaceSubmoduleItem))
        && readList(element, "PortSubmoduleItem", PortSubmoduleItemList, &TPortSubmoduleItem::Read_PortSubmoduleItem);
}

bool TDeviceAccessPointItem::Read_DeviceAccessPointItem(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("ID", ID) || a.read("ModuleIdentNumber", ModuleIdentNumber, 1)
            || a.read("PNIO_Version", PNIO_Version) || a.read("PhysicalSlots", PhysicalSlots)
            || a.read("MinDeviceInterval", MinDeviceInterval) || a.read("ImplementationType", ImplementationType)
            || a.read("DNS_CompatibleName", DNS_CompatibleName) || a.read("AddressAssignment", AddressAssignment)
            || a.read("AllowedInSlots", AllowedInSlots) || a.read("FixedInSlots", FixedInSlots)
            || a.read("ObjectUUID_LocalIndex", ObjectUUID_LocalIndex)
            || a.read("RequiredSchemaVersion", RequiredSchemaVersion)
            || a.read("MultipleWriteSupported", MultipleWriteSupported) || a.read("IOXS_Required", IOXS_Required)
            || a.read("PhysicalSubslots", PhysicalSubslots)
            || a.read("RemoteApplicationTimeout", RemoteApplicationTimeout)
            || a.read("MaxSupportedRecordSize", MaxSupportedRecordSize)
            || a.read("PowerOnToCommReady", PowerOnToCommReady)
            || a.read("ParameterizationSpeedupSupported", ParameterizationSpeedupSupported)
            || a.read("NameOfStationNotTransferable", NameOfStationNotTransferable)
            || a.read("SharedDeviceSupported", SharedDeviceSupported)
            || a.read("SharedInputSupported", SharedInputSupported)
            || a.read("DeviceAccessSupported", DeviceAccessSupported)
            || a.read("NumberOfDeviceAccessAR", NumberOfDeviceAccessAR)
            || a.read("NumberOfImplicitAR", NumberOfImplicitAR) || a.read("WebServer", WebServer)
            || a.read("AutoConfigurationSupported", AutoConfigurationSupported)
            || a.read("CIR_Supported", CIR_Supported)
            || a.read("PrmBeginPrmEndSequenceSupported", PrmBeginPrmEndSequenceSupported)
            || a.read("LLDP_NoD_Supported", LLDP_NoD_Supported) || a.read("ResetToFactoryModes", ResetToFactoryModes)
            || a.read("IO_SupervisorSupported", IO_SupervisorSupported)
            || a.read("CheckDeviceID_Allowed", CheckDeviceID_Allowed)
            || a.read("PROFIenergyASE_Supported", PROFIenergyASE_Supported)
            || a.read("AdaptsRealIdentification", AdaptsRealIdentification)
            || a.read("NumberOfSubmodules", NumberOfSubmodules);
    });

    // ModuleInfo carries the name and category that the lookups below compare, so an access point
    // without it is refused.
    if (!requiredRead(readChild(element, "ModuleInfo", ModuleInfo, &TModuleInfo::Read_ModuleInfo)))
        return false;
    // The optional sections below are kept however they read.
    readChild(element, "CertificationInfo", CertificationInfo, &TCertificationInfo::Read_CertificationInfo);
    readChild(element, "SubslotList", SubslotList, &TSubslotList::Read_SubslotList);
    // Only a missing IOConfigData refuses the access point; any other result is accepted. The
    // check returns at once, so the sections after it stay unread in a refused item.
    if (readChild(element, "IOConfigData", IOConfigData, &TIOConfigData::Read_IOConfigData) == ChildRead::Absent)
        return false;
    readChild(element, "UseableModules", UseableModules, &TUseableModules::Read_UseableModules);
    readChild(element, "ARVendorBlock", ARVendorBlock, &TARVendorBlock::Read_ARVendorBlock);
    readChild(element, "VirtualSubmoduleList", VirtualSubmoduleList, &TVirtualSubmoduleList::Read_VirtualSubmoduleList);
    readChild(element, "SystemDefinedSubmoduleList", SystemDefinedSubmoduleList,
        &TSystemDefinedSubmoduleList::Read_SystemDefinedSubmoduleList);
    readChild(element, "Graphics", Graphics, &TGraphics::Read_Graphics);
    // Only the presence of the element is recorded; its content is not read. A pugixml node
    // converts to false when no such child exists.
    AssetManagement = bool(element.child("AssetManagement"));
    readChild(element, "ApplicationRelations", ApplicationRelations, &TApplicationRelations::Read_ApplicationRelations);
    readChild(element, "SystemRedundancy", SystemRedundancy, &TSystemRedundancy::Read_SystemRedundancy);
    readChild(element, "UseableSubmodules", UseableSubmodules, &TUseableSubmodules::Read_UseableSubmodules);
    readChild(element, "SlotList", SlotList, &TSlotList::Read_SlotList);
    readChild(element, "SlotGroups", SlotGroups, &TSlotGroups::Read_SlotGroups);
    readChild(element, "FieldbusIntegrationSlots", FieldbusIntegrationSlots,
        &TFieldbusIntegrationSlots::Read_FieldbusIntegrationSlots);
    return true;
}

// Returns the text id of the subslot with that number, which the caller still has to translate.
// The result is empty both when the access point has no subslot list and when no entry has the
// number; if a number occurs twice, the first entry wins.
std::string TDeviceAccessPointItem::Get_SubslotName(int SubSlotNum) const
{
    if (!SubslotList)
        return {};
    const auto &items = SubslotList->SubslotItemList;
    const auto found = std::find_if(
        items.begin(), items.end(), [&](const TSubslotItem &item) { return item.SubslotNumber == SubSlotNum; });
    return found == items.end() ? std::string() : found->TextId;
}

bool TDeviceAccessPointList::Read_DeviceAccessPointList(pugi::xml_node element)
{
    return readList(
        element, "DeviceAccessPointItem", DevAccPointItemList, &TDeviceAccessPointItem::Read_DeviceAccessPointItem);
}

namespace {

// The first access point whose name (as the given function makes it) is the wanted one and, when a category is
// asked for, whose category passed through the text lookup is that category.
template<class NameOf>
const TDeviceAccessPointItem *findAccessPoint(const std::vector<TDeviceAccessPointItem> &items, std::string_view name,
    std::string_view category, const TGSDML &gsdml, NameOf nameOf)
{
    for (const TDeviceAccessPointItem &item : items) {
        if (nameOf(item.ModuleInfo.Name) != name)
            continue;
        // An empty category accepts the first item of the right name. Otherwise the search goes on
        // past items of that name in other categories: with "IM" filed under "A" and then under
        // "B", asking for "IM" in "B" skips the first and returns the second. The category is
        // looked up only once the name fits.
        if (category.empty() || gsdml.GetString_ExternalTextList(item.ModuleInfo.CategoryRef) == category)
            return &item;
    }
    return nullptr;
}

} // namespace

const TDeviceAccessPointItem *TDeviceAccessPointList::Get_DeviceAccessPointItem(
    std::string_view Name_Device, std::string_view DeviceCategoryRef, const TGSDML &GSDML) const
{
    // Each item's name id is translated before it is compared, so Name_Device must be the text in
    // the same language as the description's text list.
    return findAccessPoint(DevAccPointItemList, Name_Device, DeviceCategoryRef, GSDML,
        [&](const std::string &textId) { return GSDML.GetString_ExternalTextList(textId); });
}

// Despite its name, this compares the text id in ModuleInfo.Name, not the item's ID attribute;
// that one is searched by Get_Index_DevAccPointItem(). DeviceCategoryRef is still the translated
// category, as in the lookup above, and not an id.
const TDeviceAccessPointItem *TDeviceAccessPointList::Get_DeviceAccessPointItemByID(
    std::string_view Name_Device, std::string_view DeviceCategoryRef, const TGSDML &GSDML) const
{
    // The return type is spelled out because a deduced one would be std::string, copying the id
    // for every item compared.
    return findAccessPoint(DevAccPointItemList, Name_Device, DeviceCategoryRef, GSDML,
        [](const std::string &textId) -> std::string_view { return textId; });
}

// Here Name_Device is matched against the ID attribute. The result is a position counted from 0,
// so the second item gives 1, and -1 means none; test for it before indexing the list.
int TDeviceAccessPointList::Get_Index_DevAccPointItem(std::string_view Name_Device) const
{
    const auto found = std::find_if(DevAccPointItemList.begin(), DevAccPointItemList.end(),
        [&](const TDeviceAccessPointItem &item) { return item.ID == Name_Device; });
    return found == DevAccPointItemList.end() ? -1 : int(found - DevAccPointItemList.begin());
}

bool TModuleItem::Read_ModuleItem(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("ID", ID) || a.read("ModuleIdentNumber", ModuleIdentNumber, 1)
            || a.read("RequiredSchemaVersion", RequiredSchemaVersion) || a.read("PhysicalSubslots", PhysicalSubslots)
            || a.read("FieldbusType", FieldbusType);
    });
    // Stricter than an access point: the && chain ends at the first section that is not accepted
    // and the module is reported as failed, with the later sections unread. ModuleInfo goes
    // through requiredRead, the others through notFailed, which lets a module do without them.
    return requiredRead(readChild(element, "ModuleInfo", ModuleInfo, &TModuleInfo::Read_ModuleInfo))
        && notFailed(readChild(element, "SubslotList", SubslotList, &TSubslotList::Read_SubslotList))
        && notFailed(readChild(
            element, "VirtualSubmoduleList", VirtualSubmoduleList, &TVirtualSubmoduleList::Read_VirtualSubmoduleList))
        && notFailed(readChild(element, "SystemDefinedSubmoduleList", SystemDefinedSubmoduleList,
            &TSystemDefinedSubmoduleList::Read_SystemDefinedSubmoduleList))
        && notFailed(
            readChild(element, "UseableSubmodules", UseableSubmodules, &TUseableSubmodules::Read_UseableSubmodules))
        && notFailed(readChild(element, "Graphics", Graphics, &TGraphics::Read_Graphics));
}

bool TModuleList::Read_ModuleList(pugi::xml_node element)
{
    return readList(element, "ModuleItem", ModuleItemList, &TModuleItem::Read_ModuleItem);
}

// The pointer refers to an element of ModuleItemList, so it must not be kept beyond a change to
// that list. It is null when no module has the ID; letter case counts.
const TModuleItem *TModuleList::Get_ModuleItem(std::string_view Module_ID) const
{
    const auto found = std::find_if(
        ModuleItemList.begin(), ModuleItemList.end(), [&](const TModuleItem &item) { return item.ID == Module_ID; });
    return found == ModuleItemList.end() ? nullptr : &*found;
}

bool TSubmoduleItem::Read_SubmoduleItem(pugi::xml_node element)
{
    // The shared part must succeed before the submodule's own attribute is read.
    if (!Read_SubmoduleItemBase(element))
        return false;
    readAttributes(
        element, [&](const GsdmlAttribute &a) { return a.read("RequiredSchemaVersion", RequiredSchemaVersion); });
    return true;
}

bool TSubmoduleList::Read_SubModuleList(pugi::xml_node element)
{
    // Both kinds of element go into the one list, whose items are variants. A further kind would
    // need its own reader here and a place in SubmoduleListItem.
    return readTwoKindList(element, SubmoduleList, "SubmoduleItem", &TSubmoduleItem::Read_SubmoduleItem,
        "PortSubmoduleItem", &TPortSubmoduleItem::Read_PortSubmoduleItem);
}

const SubmoduleListItem *TSubmoduleList::Get_SubmoduleItem(std::string_view Submodule_ID) const
{
    // The visitor works for each kind in the variant because each has an ID. Its stated return
    // type passes that ID by reference; a deduced one would copy the string at every comparison.
    // The caller gets the variant itself and has to find out which kind it holds.
    const auto found = std::find_if(SubmoduleList.begin(), SubmoduleList.end(), [&](const SubmoduleListItem &item) {
        return std::visit([](const auto &submodule) -> const std::string & { return submodule.ID; }, item)
            == Submodule_ID;
    });
    return found == SubmoduleList.end() ? nullptr : &*found;
}
