#pragma once

#include <memory>
#include <vector>

#include <QStringList>

#include "common/TitledDialog.h"
#include "profinet/ProfinetModulesEdit.h"

class ListGrid;
struct ListGridColumn;

// The slots of one device of the network: the module in each slot, the submodule in each subslot, the subslots'
// flags and mnemonics, and the values and mnemonics of the chosen submodule's parameters. The window edits a
// working copy; the network window takes it into the device on OK, and Cancel leaves the device as it was.
class TFPROFINET_Modules_Def : public TitledDialog {
    Q_OBJECT

public:
    explicit TFPROFINET_Modules_Def(QWidget *parent);

    void Set_Lang() override;
    // Makes the working copy of Device's slots. Their modules and submodules are shared with the device (nothing
    // changes them); the slots' subslots, flags, mnemonics and parameter values are the copy's own.
    void Prepare_Temp_Data();

    // The device to edit, set by the network window.
    std::shared_ptr<TPROFINET_Device> Device;
    // The working copy, in the device's slot order.
    std::vector<TPROFINET_Slot> SlotList;

protected:
    void build() override;
    void FormShow() override;

private:
    void applyTexts();
    void Compile_Def_Val_Table();
    void Show_Submodule_Parameters(TPROFINET_Subslot *subslot);
    // The parameter grid follows the slot grid's current row.
    void showCurrentParameters();
    void ASG_SlotModuleGetEditorType(int row, int column, ListGridColumn &design) const;
    void ASG_SlotModuleComboChange(int row, int column);
    // A typed cell or a check box of the slot grid.
    void ASG_SlotModuleEditCellDone(int row, int column);
    void ASG_ModPropGetEditorType(int row, int column, ListGridColumn &design) const;
    // A typed value or mnemonic, or a value chosen by name.
    void ASG_ModPropEditCellDone(int row, int column);
    SlotGridTarget rowTarget(int row);

    QStringList m_texts; // the window's block of texts, read at creation
    std::vector<SlotGridRow> m_slotRows;
    std::vector<ParamGridRow> m_paramRows;
    ListGrid *ASG_SlotModule = nullptr;
    ListGrid *ASG_ModProp = nullptr;
};
