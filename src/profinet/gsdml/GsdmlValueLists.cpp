/*
 * Turns the value, diagnosis, process-alarm, unit-diagnosis and log-book sections into the
 * structures of the header. Each reader takes its own attributes first, then its texts, then its
 * nested lists, and passes the reader of the nested type down as a callback, so control follows
 * the nesting of the XML. A false result from a nested reader is handed up through the return
 * values. Profile variants reuse the reader of their plain counterpart where they derive from it
 * and add the API number. Lists that mix two kinds go through readTwoKindList, while the top-level
 * channel lists sort their children into one vector for each kind.
 */
#include "profinet/gsdml/GsdmlValueLists.h"

#include <string_view>

#include "profinet/gsdml/GsdmlRead.h"

using namespace gsdml;

namespace {

// The texts of a diagnosis item: a Name, which must be there, and an optional Help.
bool readNameAndHelp(pugi::xml_node element, std::string &name, std::string &help)
{
    // A missing Name ends the read before Help is looked at, so help keeps its former value.
    if (!readTextId(element, "Name", name))
        return false;
    // The result is dropped on purpose of the rule above: an item without Help is still accepted.
    readTextId(element, "Help", help);
    return true;
}

} // namespace

bool TAssign::Read_Assign(pugi::xml_node element)
{
    readAttributes(
        element, [&](const GsdmlAttribute &a) { return a.read("TextId", TextId) || a.read("Content", Content); });
    return true;
}

// Help is optional here, so the outcome depends on the assignments alone.
bool TValueItem::Read_ValueItem(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) { return a.read("ID", ID); });
    readTextId(element, "Help", Help);
    // The Assign elements sit one level down, inside Assignments, which is why this uses
    // readListIn and not readList.
    return readListIn(element, "Assignments", "Assign", AssignmentsList, &TAssign::Read_Assign);
}

bool TValueList::Read_ValueList(pugi::xml_node element)
{
    return readList(element, "ValueItem", ValueItemList, &TValueItem::Read_ValueItem);
}

// Also the reader for process-alarm reasons, whose add-value type is an alias of this one.
bool TExtChannelAddValue::Read_ExtChannelAddValue(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) { return a.read("Id", Id) || a.read("DataType", DataType); });
    return true;
}

// ErrorType and the maintenance state are already stored when a missing Name makes the item fail,
// so a false result can leave a partly filled item.
bool TExtChannelDiagItem::Read_ExtChannelDiagItem(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("ErrorType", ErrorType) || a.read("MaintenanceAlarmState", MaintenanceAlarmState);
    });
    // The added values are read only once the Name has been found. Their holder element is
    // ExtChannelAddValue, and the entries in it are DataItem elements.
    return readNameAndHelp(element, Name, Help)
        && readListIn(element, "ExtChannelAddValue", "DataItem", ExtChannelAddValueList,
            &TExtChannelAddValue::Read_ExtChannelAddValue);
}

// Same steps as for an extended item, one level higher: the nested list holds complete extended
// items, each with its own texts and added values.
bool TChannelDiagItem::Read_ChannelDiagItem(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("ErrorType", ErrorType) || a.read("MaintenanceAlarmState", MaintenanceAlarmState);
    });
    return readNameAndHelp(element, Name, Help)
        && readListIn(element, "ExtChannelDiagList", "ExtChannelDiagItem", ExtChannelDiagList,
            &TExtChannelDiagItem::Read_ExtChannelDiagItem);
}

// Walks the attributes of the same element twice, here for API and in the base reader for
// ErrorType and MaintenanceAlarmState. The base reader alone decides the result.
bool TProfileChannelDiagItem::Read_ProfileChannelDiagItem(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) { return a.read("API", API); });
    return Read_ChannelDiagItem(element);
}

// The special members are defaulted here and not in the class because ExtChannelDiagList holds
// unique_ptrs to TProfileExtChannelDiagItem, which is only forward declared at that point.
// Destroying such a pointer needs the complete type, which is known here.
TSystemDefinedChannelDiagItem::TSystemDefinedChannelDiagItem() = default;
// The noexcept matters to std::vector, which moves its elements without risk when it grows.
// Copying is not available, because the list owns its profile items through unique_ptr.
TSystemDefinedChannelDiagItem::TSystemDefinedChannelDiagItem(TSystemDefinedChannelDiagItem &&) noexcept = default;
TSystemDefinedChannelDiagItem &TSystemDefinedChannelDiagItem::operator=(
    TSystemDefinedChannelDiagItem &&) noexcept = default;
TSystemDefinedChannelDiagItem::~TSystemDefinedChannelDiagItem() = default;

// Unlike a plain diagnosis item, this one reads no Name or Help, so it cannot fail for want of a
// text.
bool TSystemDefinedChannelDiagItem::Read_SystemDefinedChannelDiagItem(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) { return a.read("ErrorType", ErrorType); });
    // An absent list is a success and leaves ExtChannelDiagList empty. The null node must be
    // tested before readTwoKindList is called with it.
    const pugi::xml_node list = element.child("ExtChannelDiagList");
    return !list
        || readTwoKindList(list, ExtChannelDiagList, "ExtChannelDiagItem",
            &TExtChannelDiagItem::Read_ExtChannelDiagItem, "ProfileExtChannelDiagItem",
            &TProfileExtChannelDiagItem::Read_ProfileExtChannelDiagItem);
}

// A profile item is itself a system-defined item, so its element may hold another
// ExtChannelDiagList with further profile items. The two readers then call each other, one round
// for each level of nesting in the XML.
bool TProfileExtChannelDiagItem::Read_ProfileExtChannelDiagItem(pugi::xml_node element)
{
    // The base part goes first; if it fails, API keeps its initial 0.
    if (!Read_SystemDefinedChannelDiagItem(element))
        return false;
    readAttributes(element, [&](const GsdmlAttribute &a) { return a.read("API", API); });
    return true;
}

// Sorts the children into three vectors by element name. Order is kept within a kind, but the
// order between different kinds is not recorded.
bool TChannelDiagList::Read_ChannelDiagList(pugi::xml_node element)
{
    return forEachElement(element, [&](pugi::xml_node child) {
        const std::string_view name = child.name();
        if (name == "ChannelDiagItem")
            return appendItem(ChannelDiagItemList, child, &TChannelDiagItem::Read_ChannelDiagItem);
        if (name == "SystemDefinedChannelDiagItem")
            return appendItem(SystemDefinedChannelDiagItemList, child,
                &TSystemDefinedChannelDiagItem::Read_SystemDefinedChannelDiagItem);
        if (name == "ProfileChannelDiagItem")
            return appendItem(ProfileChannelDiagItemList, child, &TProfileChannelDiagItem::Read_ProfileChannelDiagItem);
        // An element of another name is passed over and does not fail the list.
        return true;
    });
}

// Reason takes the place that ErrorType has in a diagnosis item; there is no maintenance state.
bool TExtChannelProcessAlarmItem::Read_ExtChannelProcessAlarmItem(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) { return a.read("Reason", Reason); });
    // The alias TProcessAlarmReasonAddValue lets the diagnosis reader for DataItem elements serve
    // here unchanged.
    return readNameAndHelp(element, Name, Help)
        && readListIn(element, "ProcessAlarmReasonAddValue", "DataItem", ProcessAlarmReasonAddValueList,
            &TProcessAlarmReasonAddValue::Read_ExtChannelAddValue);
}

// Accepts only plain extended alarms below it. The mixed lists with profile alarms belong to the
// profile and system-defined items.
bool TChannelProcessAlarmItem::Read_ChannelProcessAlarmItem(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) { return a.read("Reason", Reason); });
    return readNameAndHelp(element, Name, Help)
        && readListIn(element, "ExtChannelProcessAlarmList", "ExtChannelProcessAlarmItem", ExtChannelProcessAlarmList,
            &TExtChannelProcessAlarmItem::Read_ExtChannelProcessAlarmItem);
}

namespace {

// The extended process alarms of a profile or system-defined item: plain and profile ones in one list.
bool readExtProcessAlarms(pugi::xml_node element, ExtProcessAlarmList &list)
{
    // No holder element means no extended alarms, which counts as success and leaves the list as
    // it was.
    const pugi::xml_node holder = element.child("ExtChannelProcessAlarmList");
    return !holder
        || readTwoKindList(holder, list, "ExtChannelProcessAlarmItem",
            &TExtChannelProcessAlarmItem::Read_ExtChannelProcessAlarmItem, "ProfileExtChannelProcessAlarmItem",
            &TProfileExtChannelProcessAlarmItem::Read_ProfileExtChannelProcessAlarmItem);
}

} // namespace

// Defaulted here because ExtProcessAlarmList owns TProfileExtChannelProcessAlarmItem objects, a
// type that is incomplete in the header where this class is defined.
TProfileChannelProcessAlarmItem::TProfileChannelProcessAlarmItem() = default;
TProfileChannelProcessAlarmItem::TProfileChannelProcessAlarmItem(TProfileChannelProcessAlarmItem &&) noexcept = default;
TProfileChannelProcessAlarmItem &TProfileChannelProcessAlarmItem::operator=(
    TProfileChannelProcessAlarmItem &&) noexcept = default;
TProfileChannelProcessAlarmItem::~TProfileChannelProcessAlarmItem() = default;

// Needs a Name, unlike the system-defined item. It has its own API field and does not derive from
// TChannelProcessAlarmItem, since its nested list has a different type.
bool TProfileChannelProcessAlarmItem::Read_ProfileChannelProcessAlarmItem(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) { return a.read("API", API) || a.read("Reason", Reason); });
    return readNameAndHelp(element, Name, Help) && readExtProcessAlarms(element, ExtChannelProcessAlarmList);
}

// Out of line for the same incomplete type as in the profile item above.
TSystemDefinedChannelProcessAlarmItem::TSystemDefinedChannelProcessAlarmItem() = default;
TSystemDefinedChannelProcessAlarmItem::TSystemDefinedChannelProcessAlarmItem(
    TSystemDefinedChannelProcessAlarmItem &&) noexcept = default;
TSystemDefinedChannelProcessAlarmItem &TSystemDefinedChannelProcessAlarmItem::operator=(
    TSystemDefinedChannelProcessAlarmItem &&) noexcept = default;
TSystemDefinedChannelProcessAlarmItem::~TSystemDefinedChannelProcessAlarmItem() = default;

// Reads no texts, so only the extended alarms can make it fail.
bool TSystemDefinedChannelProcessAlarmItem::Read_SystemDefinedChannelProcessAlarmItem(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) { return a.read("Reason", Reason); });
    return readExtProcessAlarms(element, ExtChannelProcessAlarmList);
}

// Recursive in the same way as the extended profile diagnosis: the base reader may meet further
// profile alarms inside this element and call this method again.
bool TProfileExtChannelProcessAlarmItem::Read_ProfileExtChannelProcessAlarmItem(pugi::xml_node element)
{
    if (!Read_SystemDefinedChannelProcessAlarmItem(element))
        return false;
    readAttributes(element, [&](const GsdmlAttribute &a) { return a.read("API", API); });
    return true;
}

// Same sorting by element name as in TChannelDiagList, with one vector for each kind and other
// elements skipped.
bool TChannelProcessAlarmList::Read_ChannelProcessAlarmList(pugi::xml_node element)
{
    return forEachElement(element, [&](pugi::xml_node child) {
        const std::string_view name = child.name();
        if (name == "ChannelProcessAlarmItem")
            return appendItem(ChannelProcessAlarmItem, child, &TChannelProcessAlarmItem::Read_ChannelProcessAlarmItem);
        if (name == "SystemDefinedChannelProcessAlarmItem")
            return appendItem(SystemDefinedChannelProcessAlarmItem, child,
                &TSystemDefinedChannelProcessAlarmItem::Read_SystemDefinedChannelProcessAlarmItem);
        if (name == "ProfileChannelProcessAlarmItem")
            return appendItem(ProfileChannelProcessAlarmItem, child,
                &TProfileChannelProcessAlarmItem::Read_ProfileChannelProcessAlarmItem);
        return true;
    });
}

// Position, length and default are stored as written, with no check that they fit together or that
// the target exists.
bool TValueItemReference::Read_ValueItemReference(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("ValueItemTarget", ValueItemTarget) || a.read("ByteOffset", ByteOffset)
            || a.read("BitOffset", BitOffset) || a.read("BitLength", BitLength) || a.read("TextId", TextId)
            || a.read("Length", Length) || a.read("DataType", DataType) || a.read("DefaultValue", DefaultValue);
    });
    return true;
}

bool TUnitDiagTypeItem::Read_UnitDiagTypeItem(pugi::xml_node element)
{
    readAttributes(
        element, [&](const GsdmlAttribute &a) { return a.read("UserStructureIdentifier", UserStructureIdentifier); });
    // Both results are ignored, so a unit diagnosis item without a Name is accepted, in contrast
    // to the items read through readNameAndHelp.
    readTextId(element, "Name", Name);
    readTextId(element, "Help", Help);
    // The Ref elements are direct children of the item, with no holder element between them.
    return readList(element, "Ref", ValueItemReferenceList, &TValueItemReference::Read_ValueItemReference);
}

// The derived part adds just the API number, read after the base has succeeded.
bool TProfileUnitDiagTypeItem::Read_ProfileUnitDiagTypeItem(pugi::xml_node element)
{
    if (!Read_UnitDiagTypeItem(element))
        return false;
    readAttributes(element, [&](const GsdmlAttribute &a) { return a.read("API", API); });
    return true;
}

// Both kinds go into one vector of variants, so their relative order survives, unlike in the
// channel lists.
bool TUnitDiagTypeList::Read_UnitDiagTypeList(pugi::xml_node element)
{
    return readTwoKindList(element, UnitDiagTypeList, "UnitDiagTypeItem", &TUnitDiagTypeItem::Read_UnitDiagTypeItem,
        "ProfileUnitDiagTypeItem", &TProfileUnitDiagTypeItem::Read_ProfileUnitDiagTypeItem);
}

bool TErrorCode2Value::Read_ErrorCode2Value(pugi::xml_node element)
{
    return readNameAndHelp(element, Name, Help);
}

bool TErrorCode2Item::Read_ErrorCode2Item(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) { return a.read("ErrorCode2", ErrorCode2); });
    return readNameAndHelp(element, Name, Help);
}

// The single ErrorCode2Value and the ErrorCode2List are both optional and do not exclude each
// other here: if both are present, both are read.
bool TLogBookEntryItem::Read_LogBookEntryItem(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) { return a.read("Status", Status); });
    return notFailed(readChild(element, "ErrorCode2Value", ErrorCode2Value, &TErrorCode2Value::Read_ErrorCode2Value))
        && readListIn(
            element, "ErrorCode2List", "ErrorCode2Item", ErrorCode2List, &TErrorCode2Item::Read_ErrorCode2Item);
}

bool TLogBookEntryList::Read_LogBookEntryList(pugi::xml_node element)
{
    return readList(element, "LogBookEntryItem", LogBookEntryList, &TLogBookEntryItem::Read_LogBookEntryItem);
}
