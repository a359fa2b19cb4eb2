#pragma once

#include "common/TitledDialog.h"

class QLabel;
class QLineEdit;

// The new-project window: the name typed becomes a project folder, which is created and opened on OK.
class TFNew_Project : public TitledDialog
{
    Q_OBJECT

public:
    explicit TFNew_Project(QWidget *parent);

    void Set_Lang() override;

protected:
    void build() override;
    void FormShow() override;

private:
    void Btn_OKClick();

    QLabel *Label1 = nullptr;
    QLineEdit *E_New_Proj = nullptr;
};
