// A device description as the catalogue reads it, then what the network model takes from it: every access point
// found again by its name and ID, its subslot names, the modules and submodules it may hold, their IO lengths and
// the constant bytes of every parameter record, the timing lists of the interfaces. A decoded model must hold its
// access points and texts, and each record's bytes must be its length.
#include "FuzzSupport.h"

#include "profinet/gsdml/TGSDML.h"

namespace {

// Takes a pointer because submodules hold their record list optionally, and null means no records;
// ports hold theirs by value and pass its address.
void checkRecords(const TRecordDataList *records)
{
    if (!records)
        return;
    for (const TParameterRecordDataItem &record : records->ParameterRecordDataItemList) {
        const std::optional<std::string> bytes = record.GetConstData();
        if (!bytes)
            fuzz::fuzzFault("a record that was read has no constant bytes");
        // The expected text takes five characters per byte less one, so a Len of 3 requires 14 and
        // a Len of 1 requires 4. Zero is handled apart because 0 * 5 - 1 would wrap round in the
        // unsigned size_t.
        if (bytes->size() != (record.Len == 0 ? 0 : std::size_t(record.Len) * 5 - 1))
            fuzz::fuzzFault("the constant bytes are not the record's length");
    }
}

// Serves access points and modules alike; either may come without a list, which passes. The text
// looked up for a submodule's name is dropped, so an unknown name is no fault here and only the
// lookup itself is exercised.
void checkSubmodules(const TGSDML &gsdml, const std::unique_ptr<TVirtualSubmoduleList> &list)
{
    if (!list)
        return;
    for (const TVirtualSubmoduleItem &item : list->VirtualSubmoduleItelList) {
        if (item.IOData.Get_Input() < 0 || item.IOData.Get_Output() < 0)
            fuzz::fuzzFault("a negative IO length");
        checkRecords(item.RecordDataList.get());
        if (item.ModuleInfo)
            gsdml.GetString_ExternalTextList(item.ModuleInfo->Name);
    }
}

// The model is not const here, unlike in checkSubmodules, because parsing a value list leaves its
// numbers in the model's ArrValueList.
void checkSystemDefined(TGSDML &gsdml, const std::unique_ptr<TSystemDefinedSubmoduleList> &list)
{
    if (!list)
        return;
    const TInterfaceSubmoduleItem &interfaceItem = list->InterfaceSubmoduleItem;
    checkRecords(interfaceItem.RecordDataList.get());
    // Both levels are optional, so the outer pointer is tested before the inner one is reached
    // through it.
    if (interfaceItem.ApplicationRelationsIntSubItem
        && interfaceItem.ApplicationRelationsIntSubItem->TimingProperties) {
        const TTimingProperties &timing = *interfaceItem.ApplicationRelationsIntSubItem->TimingProperties;
        for (const std::string *values : {&timing.SendClock, &timing.ReductionRatio}) {
            // Both texts are parsed into the same ArrValueList, so the values of the first are
            // checked before the second is parsed.
            gsdml.GetValuesFromValueList(*values);
            for (const std::int32_t value : gsdml.ArrValueList) {
                if (value < 0)
                    fuzz::fuzzFault("a negative value in a value list");
            }
        }
    }
    for (const TPortSubmoduleItem &port : list->PortSubmoduleItemList)
        checkRecords(&port.RecordDataList);
}

} // namespace

// Decodes the bytes into two separate models, compares only their outcomes, and walks the first
// model. The walk starts once the result counts as a success, since it follows pointers that a
// failed decode need not have filled.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    TGSDML gsdml;
    const GsdmlDecodeResult result = gsdml.Decode_GSDML(bytes);
    TGSDML again;
    if (again.Decode_GSDML(bytes).outcome != result.outcome)
        fuzz::fuzzFault("the same bytes decoded twice differ");
    // Tests both directions at once: a Damaged outcome needs a fault, and any other outcome must
    // come without one.
    if ((result.outcome == GsdmlOutcome::Damaged) != bool(result.fault))
        fuzz::fuzzFault("a file that cannot be read without its reason, or one that can with a reason");
    if (!result)
        return 0;

    const TApplicationProcess &process = gsdml.ProfileBody.ApplicationProcess;
    if (!process.DeviceAccessPointList || !process.ExternalTextList)
        fuzz::fuzzFault("a decoded model without its access points or texts");
    const TDeviceAccessPointList &accessPoints = *process.DeviceAccessPointList;
    for (std::size_t i = 0; i < accessPoints.DevAccPointItemList.size(); ++i) {
        const TDeviceAccessPointItem &item = accessPoints.DevAccPointItemList[i];
        const std::string name = gsdml.GetString_ExternalTextList(item.ModuleInfo.Name);
        const std::string category = gsdml.GetString_ExternalTextList(item.ModuleInfo.CategoryRef);
        const TDeviceAccessPointItem *found = accessPoints.Get_DeviceAccessPointItem(name, category, gsdml);
        // Access points may share a name and category, and the search may then return the earlier
        // one. If items 0 and 2 match, finding item 0 for item 2 is accepted, while a result
        // behind the item means that the item itself was passed over.
        if (!found || found > &item)
            fuzz::fuzzFault("an access point is not found by its own name");
        // This search takes the text identifier in place of the resolved name, while the category
        // stays resolved. Only a hit is required, not which item it is.
        if (!accessPoints.Get_DeviceAccessPointItemByID(item.ModuleInfo.Name, category, gsdml))
            fuzz::fuzzFault("an access point is not found by its own text identifier");
        const int index = accessPoints.Get_Index_DevAccPointItem(item.ID);
        // Duplicate IDs are allowed for in the same way: for i = 3 an index of 1 passes, but 4 or
        // a negative index is a fault.
        if (index < 0 || std::size_t(index) > i)
            fuzz::fuzzFault("an access point is not found by its ID");
        item.Get_SubslotName(0x8000);
        checkSubmodules(gsdml, item.VirtualSubmoduleList);
        checkSystemDefined(gsdml, item.SystemDefinedSubmoduleList);
        if (item.UseableModules && process.ModuleList) {
            // The results are dropped, so a reference to a module that isn't in the list is no
            // fault.
            for (const TModulesItemRef &reference : item.UseableModules->ModuleItemRefList)
                process.ModuleList->Get_ModuleItem(reference.ModuleItemTarget);
        }
    }
    // Modules are walked from their own list and not through the references above, so one that no
    // access point refers to is checked too.
    if (process.ModuleList) {
        for (const TModuleItem &module : process.ModuleList->ModuleItemList) {
            checkSubmodules(gsdml, module.VirtualSubmoduleList);
            checkSystemDefined(gsdml, module.SystemDefinedSubmoduleList);
            if (module.UseableSubmodules && process.SubmoduleList) {
                for (const TSubmoduleItemRef &reference : module.UseableSubmodules->SubmoduleItemRefList)
                    process.SubmoduleList->Get_SubmoduleItem(reference.SubmoduleItemTarget);
            }
        }
    }
    return 0;
}
