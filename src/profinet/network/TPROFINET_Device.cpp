/*
 * Turns the access point chosen in a loaded description into slots with modules, pools of modules
 * and submodules, and a list of update times. ReadInfoFromGSDML fills the submodule pool first,
 * then the module pool that refers to it, then the access point's own slot, the other physical
 * slots and the useable modules placed in them. The send clocks and reduction ratios are kept as
 * two lists, and one index into their combinations drives UpdateTimeVal, CheckUpdateTime and
 * CheckAnswerTime. Slots share module objects with the pool but hold their own copies of the
 * subslots.
 */
#include "profinet/network/TPROFINET_Device.h"

#include <algorithm>

#include "common/CommonChecks.h"
#include "common/GeneralFloatText.h"
#include "common/Text.h"
#include "profinet/gsdml/TGSDML.h"
#include "profinet/network/ProfinetNumberList.h"

namespace {

// The send clock is counted in units of 31.25 µs.
constexpr double SendClockUnitMs = 0.03125;
constexpr double LongestAnswerTimeMs = 1920;
// The answer factor of answer index 0.
constexpr int FirstAnswerFactor = 3;

// The description object parses the text into its own ArrValueList, so the numbers are copied out
// before the next list is read through the same member.
std::vector<int> valueList(TGSDML &gsdml, const std::string &text)
{
    gsdml.GetValuesFromValueList(text);
    return {gsdml.ArrValueList.begin(), gsdml.ArrValueList.end()};
}

} // namespace

// The constructor and destructor are defined here, where TGSDML is a complete type, because
// unique_ptr needs the full type to delete it.
TPROFINET_Device::TPROFINET_Device() = default;
TPROFINET_Device::~TPROFINET_Device() = default;

// FDeviceName must be set before this call, since it is what the access points are compared with.
// The description must not be null, as it is used at once. If several access points carry the
// name, the last one gives the station name; if none does, the old name stays.
void TPROFINET_Device::Assign_GSDML(std::unique_ptr<TGSDML> gsdml)
{
    FGSDML = std::move(gsdml);
    const TDeviceAccessPointList *accessPoints = FGSDML->ProfileBody.ApplicationProcess.DeviceAccessPointList.get();
    if (!accessPoints)
        return;
    for (const TDeviceAccessPointItem &accessPoint : accessPoints->DevAccPointItemList) {
        if (gsdmlText(*FGSDML, accessPoint.ModuleInfo.Name) == FDeviceName)
            FNameOfStation = QString::fromStdString(accessPoint.ImplementationType);
    }
}

void TPROFINET_Device::ReadInfoFromGSDML()
{
    // These defaults remain when the access point has no timing properties: 32 units of 31.25 µs
    // make a 1 ms send clock, and ratio 2 makes an update time of 2 ms.
    Values_SendClock = {32};
    Values_ReductionRadio = {2};
    // Everything built by an earlier call is dropped before the first early return, so a failed
    // lookup cannot leave slots of another access point behind.
    SlotList.clear();
    ModulesList.clear();
    SubmoduleList.clear();
    UpdateTimeVal.clear();
    if (!FGSDML)
        return;
    const TApplicationProcess &process = FGSDML->ProfileBody.ApplicationProcess;
    if (!process.DeviceAccessPointList)
        return;
    const std::string name = (FDeviceNameID.isEmpty() ? FDeviceName : FDeviceNameID).toStdString();
    const std::string category = FDeviceCategoryRef.toStdString();
    const TDeviceAccessPointItem *accessPoint = FDeviceNameID.isEmpty()
        ? process.DeviceAccessPointList->Get_DeviceAccessPointItem(name, category, *FGSDML)
        : process.DeviceAccessPointList->Get_DeviceAccessPointItemByID(name, category, *FGSDML);
    if (!accessPoint)
        return;

    // Points into the description held by FGSDML and stays null if any link of the chain down to
    // the timing properties is absent.
    const TTimingProperties *timing = nullptr;
    if (accessPoint->SystemDefinedSubmoduleList) {
        const auto &relations
            = accessPoint->SystemDefinedSubmoduleList->InterfaceSubmoduleItem.ApplicationRelationsIntSubItem;
        if (relations)
            timing = relations->TimingProperties.get();
    }
    // The submodule pool has to be complete before the modules are read, because their
    // useable-submodule references are looked up in it by ID.
    if (process.SubmoduleList) {
        for (const SubmoduleListItem &item : process.SubmoduleList->SubmoduleList) {
            auto submodule = std::make_shared<TPROFINET_Submodule>();
            // The pool shares the object, so filling it after the push also fills the pool's
            // entry. A submodule whose parameter records cannot be read stays in the pool with
            // what was read.
            SubmoduleList.push_back(submodule);
            if (const auto *pluggable = std::get_if<TSubmoduleItem>(&item)) {
                submodule->Read_SubmoduleItem(*FGSDML, *pluggable);
            } else {
                // A port of the list has no module info: it is named by its text.
                const auto &port = std::get<TPortSubmoduleItem>(item);
                submodule->FID = QString::fromStdString(port.ID);
                submodule->FName = gsdmlText(*FGSDML, port.TextId);
                submodule->FIdentNumber = port.SubmoduleIdentNumber;
                submodule->FParameterizationDisallowed = port.ParameterizationDisallowed;
                submodule->Get_ParametersGroup(*FGSDML, port.RecordDataList);
            }
        }
    }
    if (process.ModuleList) {
        for (const TModuleItem &item : process.ModuleList->ModuleItemList) {
            auto module = std::make_shared<TPROFINET_Module>();
            // The result is not used: a module that could only be read in part still enters the
            // pool, so references to it can be resolved.
            module->Read_ModuleItem(*FGSDML, item, SubmoduleList, *accessPoint);
            ModulesList.push_back(std::move(module));
        }
    }
    // Must be set before buildAccessPointSlot, which uses it as the slot number. Text that is not
    // a number gives slot 0.
    FFixedInSlots = toInt32(trimText(accessPoint->FixedInSlots)).value_or(0);
    FMinDevInterval = accessPoint->MinDeviceInterval;

    // The access point takes its slot before the physical slots are created, so Create_Slots finds
    // that number in use and skips it. With the access point in slot 0 and physical slots "0..3",
    // only 1, 2 and 3 are added.
    buildAccessPointSlot(*accessPoint);
    Create_Slots(readNumberList(accessPoint->PhysicalSlots));
    if (accessPoint->UseableModules) {
        for (const TModulesItemRef &reference : accessPoint->UseableModules->ModuleItemRefList)
            Import_Module(reference);
    }
    // Both lists are replaced together and before fillUpdateTimes, which combines them.
    if (timing) {
        Values_SendClock = valueList(*FGSDML, timing->SendClock);
        Values_ReductionRadio = valueList(*FGSDML, timing->ReductionRatio);
    }
    fillUpdateTimes();
}

// Builds a module from the access point itself and puts it, already selected, in a fixed slot at
// the front of SlotList. This module is not added to ModulesList, so useable-module references are
// not matched against it.
void TPROFINET_Device::buildAccessPointSlot(const TDeviceAccessPointItem &accessPoint)
{
    const TGSDML &gsdml = *FGSDML;
    auto module = std::make_shared<TPROFINET_Module>();
    module->FID = QString::fromStdString(accessPoint.ID);
    module->FModuleIdentNumber = accessPoint.ModuleIdentNumber;
    module->FName = gsdmlText(gsdml, accessPoint.ModuleInfo.Name);
    module->FInfo = gsdmlText(gsdml, accessPoint.ModuleInfo.InfoText);
    module->FOrderNumber = QString::fromStdString(accessPoint.ModuleInfo.OrderNumber);

    // The system-defined submodules are given the API of the last virtual submodule, or 0 when
    // there is none.
    std::uint32_t lastApi = 0;
    if (accessPoint.VirtualSubmoduleList) {
        module->addVirtualSubmodules(gsdml, *accessPoint.VirtualSubmoduleList, accessPoint);
        if (!accessPoint.VirtualSubmoduleList->VirtualSubmoduleItelList.empty())
            lastApi = accessPoint.VirtualSubmoduleList->VirtualSubmoduleItelList.back().API;
    }
    if (const TSystemDefinedSubmoduleList *system = accessPoint.SystemDefinedSubmoduleList.get()) {
        // Generic because the interface and the ports are different types. The records come as a
        // pointer since the interface may have none. Parameters are read before addFixedSubslot,
        // which copies them into the subslot.
        const auto addSystemSubmodule = [&](const auto &item, const TRecordDataList *records) {
            auto submodule = std::make_shared<TPROFINET_Submodule>();
            submodule->FID = QString::fromStdString(item.ID);
            submodule->FName = gsdmlText(gsdml, item.TextId);
            submodule->FIdentNumber = item.SubmoduleIdentNumber;
            submodule->FAPI = lastApi;
            submodule->FParameterizationDisallowed = item.ParameterizationDisallowed;
            if (records)
                submodule->Get_ParametersGroup(gsdml, *records);
            module->addFixedSubslot(
                item.SubslotNumber, gsdmlText(gsdml, accessPoint.Get_SubslotName(item.SubslotNumber)), submodule);
        };
        addSystemSubmodule(system->InterfaceSubmoduleItem, system->InterfaceSubmoduleItem.RecordDataList.get());
        for (const TPortSubmoduleItem &port : system->PortSubmoduleItemList)
            addSystemSubmodule(port, &port.RecordDataList);
    }
    // Runs after the virtual and system submodules have taken their subslots, so only numbers
    // still free get an empty subslot.
    module->Create_Subslots(readNumberList(accessPoint.PhysicalSubslots), accessPoint.SubslotList.get(), gsdml);
    if (accessPoint.UseableSubmodules) {
        for (const TSubmoduleItemRef &reference : accessPoint.UseableSubmodules->SubmoduleItemRefList)
            module->Import_Submodule(reference, SubmoduleList, accessPoint.SubslotList.get(), gsdml);
    }

    TPROFINET_Slot slot;
    slot.FFixed = true;
    slot.FSlotNum = FFixedInSlots;
    slot.Selected_Module = module;
    slot.ModulesList = {module};
    // The slot receives a copy of the subslots, so this has to follow every step that adds to or
    // changes the module's list.
    slot.Copy_SubSlot_List(module->SubslotsList);
    SlotList.insert(SlotList.begin(), std::move(slot));
}

// The ratio runs fastest, an order CheckUpdateTime and CheckAnswerTime rely on to get from an
// index back to its pair. Clocks {32, 64} with ratios {1, 2} give 1, 2, 2 and 4 ms; index 2 is
// clock 64 with ratio 1.
void TPROFINET_Device::fillUpdateTimes()
{
    const QChar separator = Get_Decimal_Separator();
    for (const int sendClock : Values_SendClock) {
        for (const int ratio : Values_ReductionRadio)
            UpdateTimeVal.append(generalFloatText(double(sendClock) * SendClockUnitMs * ratio, separator));
    }
}

bool TPROFINET_Device::CheckUpdateTime(int index)
{
    const std::size_t ratios = Values_ReductionRadio.size();
    // An empty list makes the product 0, so every index is refused here and the division below
    // never sees zero ratios.
    if (index < 0 || std::size_t(index) >= Values_SendClock.size() * ratios)
        return false;
    // With three ratios, index 5 gives clock 5 / 3 = 1 and ratio 5 % 3 = 2. The pair is stored
    // even when the result is false because the time is too short.
    FSendClock = Values_SendClock[std::size_t(index) / ratios];
    FReductionRadio = Values_ReductionRadio[std::size_t(index) % ratios];
    // The product is compared in send clock units, not in ms, and is widened first so that it
    // cannot overflow an int.
    return qint64(FSendClock) * FReductionRadio >= FMinDevInterval;
}

bool TPROFINET_Device::CheckAnswerTime(int answerIndex, double &timeMs) const
{
    const std::size_t ratios = Values_ReductionRadio.size();
    if (answerIndex < 0 || FUpdateTime < 0 || std::size_t(FUpdateTime) >= Values_SendClock.size() * ratios)
        return false;
    const double sendClock = Values_SendClock[std::size_t(FUpdateTime) / ratios];
    const double ratio = Values_ReductionRadio[std::size_t(FUpdateTime) % ratios];
    // Clock 32, ratio 2 and answer index 0 give 32 * 2 * 0.03125 * 3 = 6 ms. The time is written
    // even when it exceeds the limit; it is left alone only when an index is refused.
    timeMs = sendClock * ratio * SendClockUnitMs * (answerIndex + FirstAnswerFactor);
    return timeMs <= LongestAnswerTimeMs;
}

// The pointer goes into SlotList and is valid only until slots are added or removed.
TPROFINET_Slot *TPROFINET_Device::slot(int number)
{
    const auto found = std::find_if(
        SlotList.begin(), SlotList.end(), [&](const TPROFINET_Slot &slot) { return slot.FSlotNum == number; });
    return found == SlotList.end() ? nullptr : &*found;
}

TPROFINET_Slot &TPROFINET_Device::foundOrAppended(int number, bool &appended)
{
    if (TPROFINET_Slot *found = slot(number))
        return *found;
    // Only ever set to true, so the caller has to start it at false for each number.
    appended = true;
    TPROFINET_Slot &added = SlotList.emplace_back();
    added.FSlotNum = number;
    return added;
}

void TPROFINET_Device::Create_Slots(const std::vector<int> &numbers)
{
    for (const int number : numbers) {
        if (slot(number))
            continue;
        TPROFINET_Slot added;
        added.FSlotNum = number;
        SlotList.push_back(std::move(added));
    }
}

// Fixed slots take precedence: when they are given, the allowed and used lists are not looked at.
// A target that is not in the pool is ignored.
void TPROFINET_Device::Import_Module(const TModulesItemRef &reference)
{
    const QString target = QString::fromStdString(reference.ModuleItemTarget);
    const auto found = std::find_if(
        ModulesList.begin(), ModulesList.end(), [&](const ModulePtr &module) { return module->FID == target; });
    if (found == ModulesList.end())
        return;
    const int poolIndex = int(found - ModulesList.begin());
    if (!reference.FixedInSlots.empty()) {
        Import_Module_FixedinSlot(poolIndex, readNumberList(reference.FixedInSlots));
        return;
    }
    if (reference.AllowedInSlots.empty())
        return;
    Import_Module_AllowinSlot(poolIndex, readNumberList(reference.AllowedInSlots));
    // Comes after the allowed step, which creates missing slots; the used step only selects the
    // module in slots that exist.
    if (!reference.UsedInSlots.empty())
        Import_Module_UsedinSlot(poolIndex, readNumberList(reference.UsedInSlots));
}

void TPROFINET_Device::Import_Module_FixedinSlot(int poolIndex, const std::vector<int> &numbers)
{
    const ModulePtr &module = ModulesList[std::size_t(poolIndex)];
    for (const int number : numbers) {
        bool appended = false;
        TPROFINET_Slot &target = foundOrAppended(number, appended);
        if (appended)
            target.ModNameList = {module->caption()};
        // Replaces the modules offered so far, leaving the fixed module as the sole choice,
        // whereas the allowed step adds to them.
        target.ModulesList = {module};
        target.Selected_Module = module;
        target.Copy_SubSlot_List(module->SubslotsList);
    }
}

void TPROFINET_Device::Import_Module_AllowinSlot(int poolIndex, const std::vector<int> &numbers)
{
    const ModulePtr &module = ModulesList[std::size_t(poolIndex)];
    // One caption shared by every slot's list: a module allowed in many slots builds its text once.
    const QString caption = module->caption();
    for (const int number : numbers) {
        bool appended = false;
        TPROFINET_Slot &target = foundOrAppended(number, appended);
        // Only offers the module; the slot's selection and subslots stay as they are.
        target.ModulesList.push_back(module);
        target.ModNameList.append(caption);
    }
}

void TPROFINET_Device::Import_Module_UsedinSlot(int poolIndex, const std::vector<int> &numbers)
{
    const ModulePtr &module = ModulesList[std::size_t(poolIndex)];
    for (const int number : numbers) {
        // A number without a slot is skipped, and no slot is created for it.
        if (TPROFINET_Slot *target = slot(number)) {
            target->Selected_Module = module;
            target->Copy_SubSlot_List(module->SubslotsList);
        }
    }
}
