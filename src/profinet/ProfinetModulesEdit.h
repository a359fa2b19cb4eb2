#pragma once

#include <bitset>
#include <vector>

#include <QString>
#include <QStringList>

#include "profinet/network/TPROFINET_Device.h"

// What the modules window does to its working copy of a device's slots, apart from its controls: the rows of its two
// grids, the way a row finds its slot, subslot and parameter again, and the user's choices and edits.

// The slot grid's columns.
namespace SlotGrid {
enum Column : int {
    Slot,
    Subslot,
    Module,
    ModuleDesc,
    Submodule,
    SubmoduleDesc,
    AddressIn,
    QuantityIn,
    AddressOut,
    QuantityOut,
    MapOnlyData,
    DifferentWord,
    Input,
    Output,
    Mnemonic,
    ColumnCount,
};
} // namespace SlotGrid

// The parameter grid's columns.
namespace ParamGrid {
enum Column : int {
    Name,
    Value,
    AllowedValues,
    DefaultValue,
    Mnemonic,
    ColumnCount,
};
} // namespace ParamGrid

// One row of the slot grid: one subslot of a slot with a module, or a slot without one. The check-box cells hold "Y"
// or "N".
struct SlotGridRow {
    QStringList texts;
    std::bitset<SlotGrid::ColumnCount> editable;
    // The module cell's list: an empty entry, then the slot's module captions; none when the slot offers no module
    // (the cell then has no editor).
    QStringList modules;
    // The submodule cell's list: an empty entry, then the subslot's submodule names.
    QStringList submodules;
};

// The slot grid's rows for the working slots, in slot order and, within a slot, subslot order.
std::vector<SlotGridRow> slotGridRows(const std::vector<TPROFINET_Slot> &slotList);

// The position of the first slot of that number, or -1.
int GetSlotIndex(const std::vector<TPROFINET_Slot> &slotList, int slotNumber);
// The position of the first of the module's template subslots with that number, or -1 (also without a module).
int GetSubslotIndex(int subslotNumber, const TPROFINET_Module *module);
// A subslot cell's number: its text up to the first blank, trimmed; the whole text when it has no blank.
QString DeleteDescFromSubSlotIndex(const QString &text);

// The working slot and subslot a slot-grid row stands for: the slot by the number in the row's slot cell, the
// subslot by the number in its subslot cell, looked up among the template subslots of the slot's module, whose
// position gives the slot's own subslot. Either is none when not found (a slot without module has no subslot).
struct SlotGridTarget {
    TPROFINET_Slot *slot = nullptr;
    TPROFINET_Subslot *subslot = nullptr;
};
SlotGridTarget slotGridTarget(
    std::vector<TPROFINET_Slot> &slotList, const QString &slotText, const QString &subslotText);

// The slot's module becomes the one of that caption, with fresh subslots; the empty entry, or a caption the slot does
// not offer, leaves the slot without module and subslots.
void chooseModule(TPROFINET_Slot &slot, const QString &caption);
// The subslot's submodule becomes the one of that name, with fresh parameter values; the empty entry, or a name the
// subslot does not offer, leaves it without submodule and parameters.
void chooseSubmodule(TPROFINET_Subslot &subslot, const QString &name);
// Stores a changed cell of the subslot's row: an I/O number (0 when the text is no number), a flag ("Y" sets it) or
// the mnemonic. Returns the text the cell shows for what was stored.
QString editSubslotCell(TPROFINET_Subslot &subslot, int column, const QString &text);

// One row of the parameter grid: a group's name across the row, or one of its parameters. A parameter's value cell
// is a drop-down of its named values when it has some.
struct ParamGridRow {
    QStringList texts;
    bool isGroup = false;
    QStringList values;
};

// A group row, then a row per parameter, for each group in order.
std::vector<ParamGridRow> paramGridRows(const std::vector<TParametersGroup> &groups);
// The parameter of a parameter-grid row (counted from 1, each group taking one row and then one per parameter); none
// for a group row or a row beyond the last.
TParam *paramAt(std::vector<TParametersGroup> &groups, int row);
// The value as the grid shows it: the value itself, or for a parameter with named values the name of the value it
// holds (value 0 when it holds no number; empty when no named value has that number).
QString paramValueText(const TParam &param);
// Stores a changed value or mnemonic cell: a value chosen by name is kept as its number (-1 for a name the parameter
// does not have).
void editParam(TParam &param, int column, const QString &text);

// The device takes the working copy's modules and submodules, subslot values and parameters, slot by slot; nothing
// changes when the device has no slot or the slot counts differ.
void applyWorkingCopy(TPROFINET_Device &device, const std::vector<TPROFINET_Slot> &slotList);
