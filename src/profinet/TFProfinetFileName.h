#pragma once

#include <QDate>
#include <QString>

#include "common/TitledDialog.h"

class QLabel;
class QLineEdit;

// The name of the converter's own GSDML file: two fixed parts (the product, the day the program started) around the
// user's part, which keeps its text from one showing to the next. OK composes Name_File_XML.
class TFProfinetFileName : public TitledDialog {
    Q_OBJECT

public:
    explicit TFProfinetFileName(QWidget *parent);

    void Set_Lang() override;

    // The file name composed by the last OK.
    QString Name_File_XML;

protected:
    void build() override;

private:
    void Btn_OKClick();

    QDate m_startDate;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *L_XML_Fix1 = nullptr;
    QLineEdit *E_XML_User = nullptr;
    QLabel *L_XML_Fix2 = nullptr;
};
