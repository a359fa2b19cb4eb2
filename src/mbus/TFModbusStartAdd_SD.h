#pragma once

#include <vector>

#include <QStringList>

#include "common/TitledDialog.h"

class QCheckBox;
class ListGrid;

// Asks for the first Modbus register of each node that a scan saves: one row per meter found, its start register
// beside it, and whether the node's state and its identification number take registers of their own.
class TFModbusStartAdd_SD : public TitledDialog {
    Q_OBJECT

public:
    explicit TFModbusStartAdd_SD(QWidget *parent);

    void Set_Lang() override;
    // One row per meter, named by these texts, each starting at register 1.
    void setMeters(const QStringList &names);
    // The start register of each row, 1 where the row holds no number.
    std::vector<int> startAddresses() const;
    bool enableNodeState() const;
    bool enableIdentNumber() const;

protected:
    void build() override;

private:
    void Btn_OKClick();

    QCheckBox *ChB_Node_State = nullptr;
    QCheckBox *ChB_Ident_Num = nullptr;
    ListGrid *SG_Start = nullptr;
};
