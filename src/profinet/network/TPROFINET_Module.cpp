/*
 * Builds a module's template subslots from the description and looks up modules in a slot by
 * caption. Read_ModuleItem adds the fixed subslots of the virtual submodules first, then empty
 * ones for the physical numbers still free, and finally applies the useable-submodule references
 * to them. Submodules are shared with the pool passed in, while a subslot gets its own copy of the
 * parameters. The device uses the same methods to assemble the module of its access point.
 */
#include "profinet/network/TPROFINET_Module.h"

#include <algorithm>

#include "common/Text.h"
#include "profinet/gsdml/TGSDML.h"
#include "profinet/network/ProfinetNumberList.h"

// Meant for a fresh module, since subslots are appended to whatever is there. When a virtual
// submodule cannot be read it stops at once, so the physical subslots and the useable submodules
// are not applied.
bool TPROFINET_Module::Read_ModuleItem(
    const TGSDML &gsdml, const TModuleItem &item, const SubmodulePool &pool, const TDeviceAccessPointItem &accessPoint)
{
    FID = QString::fromStdString(item.ID);
    FName = gsdmlText(gsdml, item.ModuleInfo.Name);
    FInfo = gsdmlText(gsdml, item.ModuleInfo.InfoText);
    FModuleIdentNumber = item.ModuleIdentNumber;
    FOrderNumber = QString::fromStdString(item.ModuleInfo.OrderNumber);
    if (item.VirtualSubmoduleList && !addVirtualSubmodules(gsdml, *item.VirtualSubmoduleList, accessPoint))
        return false;
    if (!item.PhysicalSubslots.empty())
        Create_Subslots(readNumberList(item.PhysicalSubslots), item.SubslotList.get(), gsdml);
    // The references come last because a used reference only selects in subslots that already
    // exist, and a fixed or allowed one prefers an existing subslot to a new one.
    if (item.UseableSubmodules) {
        for (const TSubmoduleItemRef &reference : item.UseableSubmodules->SubmoduleItemRefList)
            Import_Submodule(reference, pool, item.SubslotList.get(), gsdml);
    }
    return true;
}

bool TPROFINET_Module::addVirtualSubmodules(
    const TGSDML &gsdml, const TVirtualSubmoduleList &submodules, const TDeviceAccessPointItem &accessPoint)
{
    for (const TVirtualSubmoduleItem &item : submodules.VirtualSubmoduleItelList) {
        // A virtual submodule without a readable subslot number goes to subslot 1.
        const int number = toInt32(trimText(item.FixedInSubslots)).value_or(1);
        auto submodule = std::make_shared<TPROFINET_Submodule>();
        // The result is kept until the subslot has been added, so the submodule that failed is
        // still present with what was read of it, and the ones after it are not.
        const bool read = submodule->Read_SubmoduleItem(gsdml, item);
        addFixedSubslot(number, gsdmlText(gsdml, accessPoint.Get_SubslotName(number)), submodule);
        if (!read)
            return false;
    }
    return true;
}

// The submodule must be completely read before this call: its name and parameters are copied here,
// and later changes to them do not reach the subslot.
void TPROFINET_Module::addFixedSubslot(int number, const QString &caption, const SubmodulePtr &submodule)
{
    TPROFINET_Subslot subslot;
    subslot.FFixed = true;
    subslot.FSubslotNum = number;
    subslot.FSubSlotName = caption;
    subslot.SubmodulesList = {submodule};
    subslot.SubModNameList = {submodule->FName};
    subslot.Selected_SubModule = submodule;
    subslot.ParametersList = submodule->ParametersList;
    SubslotsList.push_back(std::move(subslot));
}

// Finds the first subslot with that number. The pointer goes into SubslotsList, so it must not be
// used after a subslot has been added.
TPROFINET_Subslot *TPROFINET_Module::subslot(int number)
{
    const auto found = std::find_if(SubslotsList.begin(), SubslotsList.end(),
        [&](const TPROFINET_Subslot &subslot) { return subslot.FSubslotNum == number; });
    return found == SubslotsList.end() ? nullptr : &*found;
}

void TPROFINET_Module::Create_Subslots(
    const std::vector<int> &numbers, const TSubslotList *subslots, const TGSDML &gsdml)
{
    for (const int number : numbers) {
        // Keeps the subslots already filled by virtual or system-defined submodules, and also
        // drops numbers repeated in the list: "1..3 2" adds 2 once.
        if (subslot(number))
            continue;
        TPROFINET_Subslot added;
        added.FSubslotNum = number;
        added.FSubSlotName = subslotCaption(gsdml, subslots, number);
        SubslotsList.push_back(std::move(added));
    }
}

// Follows the same precedence as the device's Import_Module: fixed subslots exclude the other two
// lists, and used subslots are read only when allowed ones are given. A target missing from the
// pool changes nothing.
void TPROFINET_Module::Import_Submodule(
    const TSubmoduleItemRef &reference, const SubmodulePool &pool, const TSubslotList *subslots, const TGSDML &gsdml)
{
    const QString target = QString::fromStdString(reference.SubmoduleItemTarget);
    const auto found = std::find_if(
        pool.begin(), pool.end(), [&](const SubmodulePtr &submodule) { return submodule->FID == target; });
    if (found == pool.end())
        return;
    const int poolIndex = int(found - pool.begin());
    if (!reference.FixedInSubslots.empty()) {
        Import_FixedinSubslot(poolIndex, readNumberList(reference.FixedInSubslots), subslots, gsdml, pool);
        return;
    }
    if (reference.AllowedInSubslots.empty())
        return;
    Import_AllowinSubslot(poolIndex, readNumberList(reference.AllowedInSubslots), subslots, gsdml, pool);
    // Has to follow the allowed step, which creates the subslots this one selects in.
    if (!reference.UsedInSubslots.empty())
        Import_UsedinSubslot(poolIndex, readNumberList(reference.UsedInSubslots), subslots, gsdml, pool);
}

// Makes the submodule the only one offered and selects it, discarding submodules that earlier
// references had allowed there. FFixed is not set; only addFixedSubslot does that.
void TPROFINET_Module::Import_FixedinSubslot(int poolIndex, const std::vector<int> &numbers,
    const TSubslotList *subslots, const TGSDML &gsdml, const SubmodulePool &pool)
{
    const SubmodulePtr &submodule = pool[std::size_t(poolIndex)];
    for (const int number : numbers) {
        if (TPROFINET_Subslot *existing = subslot(number)) {
            existing->SubmodulesList = {submodule};
            existing->Selected_SubModule = submodule;
            existing->SubModNameList = {submodule->FName};
            continue;
        }
        TPROFINET_Subslot added;
        added.FSubslotNum = number;
        added.FSubSlotName = subslotCaption(gsdml, subslots, number);
        added.SubmodulesList = {submodule};
        added.Selected_SubModule = submodule;
        added.SubModNameList = {submodule->FName};
        added.ParametersList = submodule->ParametersList;
        SubslotsList.push_back(std::move(added));
    }
}

// Offers the submodule without selecting it, so a subslot created here has no selection and no
// parameters until a used reference or a later choice sets them.
void TPROFINET_Module::Import_AllowinSubslot(int poolIndex, const std::vector<int> &numbers,
    const TSubslotList *subslots, const TGSDML &gsdml, const SubmodulePool &pool)
{
    const SubmodulePtr &submodule = pool[std::size_t(poolIndex)];
    for (const int number : numbers) {
        if (TPROFINET_Subslot *existing = subslot(number)) {
            // The submodule and its name are appended together, so that one position means the
            // same entry in both lists.
            existing->SubmodulesList.push_back(submodule);
            existing->SubModNameList.append(submodule->FName);
            continue;
        }
        TPROFINET_Subslot added;
        added.FSubslotNum = number;
        added.FSubSlotName = subslotCaption(gsdml, subslots, number);
        added.SubmodulesList = {submodule};
        added.SubModNameList = {submodule->FName};
        SubslotsList.push_back(std::move(added));
    }
}

// Selects the submodule and replaces the subslot's parameters with a copy of its defaults.
// Subslots that do not exist are skipped, so no caption is needed and the description parameters
// stay unnamed.
void TPROFINET_Module::Import_UsedinSubslot(
    int poolIndex, const std::vector<int> &numbers, const TSubslotList *, const TGSDML &, const SubmodulePool &pool)
{
    const SubmodulePtr &submodule = pool[std::size_t(poolIndex)];
    for (const int number : numbers) {
        if (TPROFINET_Subslot *existing = subslot(number)) {
            existing->Selected_SubModule = submodule;
            existing->ParametersList = submodule->ParametersList;
        }
    }
}

// Compares the whole caption, brackets included: name "A" with order number "B" is found as "A
// (B)", not as "A".
int TPROFINET_Slot::GetIndexModule(const QString &caption) const
{
    const auto found = std::find_if(
        ModulesList.begin(), ModulesList.end(), [&](const ModulePtr &module) { return module->caption() == caption; });
    return found == ModulesList.end() ? -1 : int(found - ModulesList.begin());
}
