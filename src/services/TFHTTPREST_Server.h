#pragma once

#include "common/TitledDialog.h"

class ListGrid;
class QPushButton;

// The HTTP REST server window of the server models: the endpoints the converter serves, one per row of a grid of
// 512, read from HTTP_REST_Server.xml when shown and written back on OK once they pass the check.
class TFHTTPREST_Server : public TitledDialog {
    Q_OBJECT

public:
    explicit TFHTTPREST_Server(QWidget *parent);

    void Set_Lang() override;
    // True when the endpoints may be written; otherwise the first fault has been shown.
    bool Controllo_dati();

protected:
    void build() override;
    void FormShow() override;

private:
    void Btn_OKClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();

    QPushButton *Btn_DelRow = nullptr;
    QPushButton *Btn_InsRow = nullptr;
    QPushButton *Btn_CopyRow = nullptr;
    QPushButton *Btn_PasteRow = nullptr;
    ListGrid *ACG_HTTP_REST = nullptr;
    // This window copied a row since it was last shown.
    bool Do_Copy = false;
};
