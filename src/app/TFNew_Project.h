#pragma once

#include "common/AppWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TitlePanel;

// The new-project window: the name typed becomes a project folder, which is created and opened on OK.
class TFNew_Project : public AppWindow
{
    Q_OBJECT

public:
    explicit TFNew_Project(QWidget *parent);

    void Set_Lang() override;

protected:
    void FormShow() override;

private:
    void Btn_OKClick();

    TitlePanel *m_title;
    QLabel *Label1;
    QLineEdit *E_New_Proj;
    QPushButton *Btn_OK;
    QPushButton *Btn_Cancel;
};
