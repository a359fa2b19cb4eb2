#pragma once

#include "common/TitledDialog.h"

class QLabel;
class QLineEdit;

// Asks for the first Modbus register of the meters that a scan adds to an existing network.
class TFScanModbusStart : public TitledDialog {
    Q_OBJECT

public:
    explicit TFScanModbusStart(QWidget *parent);

    void Set_Lang() override;
    // The register read on OK.
    int StartModAdd = 1;

protected:
    void build() override;

private:
    void Btn_OKClick();

    QLabel *L_Start = nullptr;
    QLineEdit *E_Start = nullptr;
};
