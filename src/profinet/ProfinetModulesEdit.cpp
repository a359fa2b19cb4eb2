/*
 * Turns a device's slots, subslots and parameters into rows of text for two grids, and takes the
 * user's changes back into them. slotGridRows and paramGridRows build the rows; slotGridTarget and
 * paramAt lead from a row to the element behind it, which the choose and edit functions then
 * change. The slot functions work on the list they are given, and applyWorkingCopy carries such a
 * list over into the device. The look-ups return pointers into vectors, and choosing a module
 * renews the slot's subslots, so a subslot must be looked up again afterwards.
 */
#include "profinet/ProfinetModulesEdit.h"

#include <algorithm>

#include "common/Text.h"

namespace {

// A drop-down's entries: an empty one, to choose nothing, then the names.
QStringList withEmptyEntry(const QStringList &names)
{
    return QStringList {QString()} + names;
}

// The slot must have a module chosen; slotGridRows makes sure of that by sending the others to
// emptySlotRow.
SlotGridRow subslotRow(const TPROFINET_Slot &slot, const TPROFINET_Subslot &subslot)
{
    using namespace SlotGrid;
    const TPROFINET_Module &module = *slot.Selected_Module;
    const TPROFINET_Submodule *submodule = subslot.Selected_SubModule.get();
    SlotGridRow row;
    row.texts = QStringList(ColumnCount);
    row.texts[Slot] = QString::number(slot.FSlotNum);
    // Subslot 1 named "Port" reads "1 - Port". slotGridTarget gets the number back from the part
    // before the first blank, so the number must stay in front with a blank after it.
    row.texts[Subslot] = QString::number(subslot.FSubslotNum) + QStringLiteral(" - ") + subslot.FSubSlotName;
    row.texts[Module] = module.caption();
    row.texts[ModuleDesc] = module.FInfo;
    // Without a submodule the address, quantity and length cells stay empty, and the four that
    // could be edited stay locked.
    if (submodule) {
        row.texts[Submodule] = submodule->FName;
        row.texts[SubmoduleDesc] = submodule->FInfo;
        row.texts[AddressIn] = QString::number(subslot.FStartAddIn);
        row.texts[QuantityIn] = QString::number(subslot.FQuantityIn);
        row.texts[AddressOut] = QString::number(subslot.FStartAddOut);
        row.texts[QuantityOut] = QString::number(subslot.FQuantityOut);
        row.texts[Input] = QString::number(submodule->FDataLenIn);
        row.texts[Output] = QString::number(submodule->FDataLenOut);
        for (const Column column : {AddressIn, QuantityIn, AddressOut, QuantityOut})
            row.editable.set(column);
    }
    row.texts[MapOnlyData] = yesNo(subslot.FStatus);
    row.texts[DifferentWord] = yesNo(subslot.FWord_Pos);
    row.texts[Mnemonic] = subslot.FMnemonic;
    // With no module to choose from, the list stays wholly empty instead of holding just the empty
    // entry, because the Module cell below is unlocked only when the list has entries.
    row.modules = slot.ModNameList.isEmpty() ? QStringList() : withEmptyEntry(slot.ModNameList);
    row.submodules = withEmptyEntry(subslot.SubModNameList);
    row.editable.set(Module, !slot.FFixed && !row.modules.isEmpty());
    row.editable.set(Submodule, !subslot.FFixed);
    for (const Column column : {MapOnlyData, DifferentWord, Mnemonic})
        row.editable.set(column);
    return row;
}

// A slot without module: its number, and the module cell to choose one. Nothing else can be changed, as nothing
// could be stored.
SlotGridRow emptySlotRow(const TPROFINET_Slot &slot)
{
    using namespace SlotGrid;
    SlotGridRow row;
    row.texts = QStringList(ColumnCount);
    row.texts[Slot] = QString::number(slot.FSlotNum);
    row.texts[MapOnlyData] = yesNo(false);
    row.texts[DifferentWord] = yesNo(false);
    row.modules = slot.ModNameList.isEmpty() ? QStringList() : withEmptyEntry(slot.ModNameList);
    row.submodules = withEmptyEntry({});
    row.editable.set(Module, !slot.FFixed && !row.modules.isEmpty());
    return row;
}

} // namespace

// A slot without module gives one row, any other slot one row for each subslot, so three subslots
// make three rows. A row's position is therefore no slot index, which is why slotGridTarget goes
// by the numbers in the cells.
std::vector<SlotGridRow> slotGridRows(const std::vector<TPROFINET_Slot> &slotList)
{
    std::vector<SlotGridRow> rows;
    for (const TPROFINET_Slot &slot : slotList) {
        if (!slot.Selected_Module) {
            rows.push_back(emptySlotRow(slot));
            continue;
        }
        for (const TPROFINET_Subslot &subslot : slot.SubSlotList)
            rows.push_back(subslotRow(slot, subslot));
    }
    return rows;
}

// Returns the position in the list, not the number: among slots numbered 0, 1 and 5, number 5
// gives 2. The first match counts, and -1 means none.
int GetSlotIndex(const std::vector<TPROFINET_Slot> &slotList, int slotNumber)
{
    const auto found = std::find_if(
        slotList.begin(), slotList.end(), [&](const TPROFINET_Slot &slot) { return slot.FSlotNum == slotNumber; });
    return found == slotList.end() ? -1 : int(found - slotList.begin());
}

int GetSubslotIndex(int subslotNumber, const TPROFINET_Module *module)
{
    if (!module)
        return -1;
    const std::vector<TPROFINET_Subslot> &subslots = module->SubslotsList;
    const auto found = std::find_if(subslots.begin(), subslots.end(),
        [&](const TPROFINET_Subslot &subslot) { return subslot.FSubslotNum == subslotNumber; });
    return found == subslots.end() ? -1 : int(found - subslots.begin());
}

// "32768 - Port" gives "32768"; a text without a blank comes back whole.
QString DeleteDescFromSubSlotIndex(const QString &text)
{
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? text : trimText(QStringView(text).left(blank));
}

// Fills the target step by step: nothing for an unknown slot number, the slot alone when its
// subslot cannot be found, otherwise both.
SlotGridTarget slotGridTarget(
    std::vector<TPROFINET_Slot> &slotList, const QString &slotText, const QString &subslotText)
{
    SlotGridTarget target;
    const int slotIndex = GetSlotIndex(slotList, toInt32(slotText).value_or(-1));
    if (slotIndex < 0)
        return target;
    target.slot = &slotList[std::size_t(slotIndex)];
    const std::optional<int> number = toInt32(DeleteDescFromSubSlotIndex(subslotText));
    if (!number)
        return target;
    // The position is found in the module's list but used in the slot's own, which works because
    // chooseModule fills the second from the first and so both run in the same order. The size
    // test guards against a slot list that is shorter.
    const int position = GetSubslotIndex(*number, target.slot->Selected_Module.get());
    if (position >= 0 && std::size_t(position) < target.slot->SubSlotList.size())
        target.subslot = &target.slot->SubSlotList[std::size_t(position)];
    return target;
}

void chooseModule(TPROFINET_Slot &slot, const QString &caption)
{
    const int index = caption.isEmpty() ? -1 : slot.GetIndexModule(caption);
    // A caption the slot does not know acts like the empty choice: the slot ends up without
    // module, and its subslots are cleared too, so none of the former module's remain.
    if (index < 0) {
        slot.Selected_Module = nullptr;
        slot.Clear_SubSlot_List();
        return;
    }
    // The module is set first because the next line takes the subslots from it.
    slot.Selected_Module = slot.ModulesList[std::size_t(index)];
    slot.Copy_SubSlot_List(slot.Selected_Module->SubslotsList);
}

void chooseSubmodule(TPROFINET_Subslot &subslot, const QString &name)
{
    const int index = name.isEmpty() ? -1 : subslot.GetIndexSubmodule(name);
    // As with modules, an empty or unknown name removes the choice, and the parameter groups go
    // with it, since they belong to the submodule.
    if (index < 0) {
        subslot.Selected_SubModule = nullptr;
        subslot.Clear_SubmoduleParamGroup_List();
        return;
    }
    subslot.Selected_SubModule = subslot.SubmodulesList[std::size_t(index)];
    subslot.CopySubmoduleParamGroupList(subslot.Selected_SubModule->ParametersList);
}

// Returns the text the cell is to show after the edit. For a number cell that is the number as
// stored, so "abc" stores 0 and shows "0"; the other cells, and columns not handled here, give the
// text back unchanged.
QString editSubslotCell(TPROFINET_Subslot &subslot, int column, const QString &text)
{
    const auto number = [&text](int &field) {
        field = toInt32(text).value_or(0);
        return QString::number(field);
    };
    switch (column) {
    case SlotGrid::AddressIn:
        return number(subslot.FStartAddIn);
    case SlotGrid::QuantityIn:
        return number(subslot.FQuantityIn);
    case SlotGrid::AddressOut:
        return number(subslot.FStartAddOut);
    case SlotGrid::QuantityOut:
        return number(subslot.FQuantityOut);
    case SlotGrid::MapOnlyData:
        // Only the exact text for yes sets the flag; any other text clears it.
        subslot.FStatus = text == yesNo(true);
        break;
    case SlotGrid::DifferentWord:
        subslot.FWord_Pos = text == yesNo(true);
        break;
    case SlotGrid::Mnemonic:
        subslot.FMnemonic = text;
        break;
    default:
        break;
    }
    return text;
}

// Each group gives a row of its own, with only its name, followed by one row for each parameter.
// paramAt counts on exactly this layout.
std::vector<ParamGridRow> paramGridRows(const std::vector<TParametersGroup> &groups)
{
    std::vector<ParamGridRow> rows;
    for (const TParametersGroup &group : groups) {
        rows.push_back({{group.FGroupName, {}, {}, {}, {}}, true, {}});
        for (const TParam &param : group.Parameters_List) {
            rows.push_back(
                {{param.FName, paramValueText(param), param.FAllowedValues, param.FDefaultValue, param.FMnemonic},
                    false, param.DiscreteList.empty() ? QStringList() : param.DiscreteSL});
        }
    }
    return rows;
}

// Rows count from 1 here, so row 1 is the first group's own row. With groups of two and three
// parameters, the second group's row is 4: row 6 gives index 4 in the first group, which is too
// high, then 6 - 4 - 1 = 1, the second group's second parameter.
TParam *paramAt(std::vector<TParametersGroup> &groups, int row)
{
    int first = 1; // the group's own row
    for (TParametersGroup &group : groups) {
        const int index = row - first - 1;
        // The row is a group's own, or lies before the first one, so there is no parameter to
        // return.
        if (index < 0)
            return nullptr;
        if (std::size_t(index) < group.Parameters_List.size())
            return &group.Parameters_List[std::size_t(index)];
        first += 1 + int(group.Parameters_List.size());
    }
    return nullptr;
}

// A parameter with a list of choices stores the number of the choice as text and shows the
// matching entry; an unreadable number is looked up as 0. editParam goes the opposite way.
QString paramValueText(const TParam &param)
{
    if (param.DiscreteList.empty())
        return param.FValue;
    return param.GetDiscreteByValue(toInt32(param.FValue).value_or(0));
}

void editParam(TParam &param, int column, const QString &text)
{
    if (column == ParamGrid::Mnemonic)
        param.FMnemonic = text;
    else if (column == ParamGrid::Value)
        param.FValue = param.DiscreteList.empty() ? text : QString::number(param.GetValueByDiscrete(text));
}

// Slots are paired by position, not by number, so both lists must hold the same slots in the same
// order. If the sizes differ or the device has no slots, it stays as it was.
void applyWorkingCopy(TPROFINET_Device &device, const std::vector<TPROFINET_Slot> &slotList)
{
    if (device.SlotList.empty() || device.SlotList.size() != slotList.size())
        return;
    for (std::size_t i = 0; i < slotList.size(); ++i) {
        // Only the chosen module and the subslots are taken over; the device's slot keeps its
        // other fields.
        device.SlotList[i].Selected_Module = slotList[i].Selected_Module;
        device.SlotList[i].Copy_SubSlot_List(slotList[i].SubSlotList);
    }
}
