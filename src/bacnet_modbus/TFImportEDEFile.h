#pragma once

#include "bacnet_modbus/BACnetMasterLists.h"
#include "common/TitledDialog.h"

// The EDE import: lets the user pick a BACnet EDE file, shows the objects it keeps, lets the user choose per object
// whether and where it is imported and the device's address, and appends the chosen objects to the master lists.
class TFImportEDEFile : public TitledDialog
{
    Q_OBJECT

public:
    explicit TFImportEDEFile(QWidget *parent);

    void Set_Lang() override;

    // The whole import from the master window's "Import EDE" button: the open dialog (starting in Last_EDE_Dir),
    // this dialog, and on its OK the merge into lists. appBACnetType: 0 BACnet/IP, 1 MS/TP. True when rows were
    // merged into lists.
    bool importInto(int appBACnetType, BACnetMasterLists &lists);

    // (private members: the implementer's)
};
