#include "common/TitlePanel.h"

#include <QLabel>

#include "common/PlaceControl.h"
#include "common/ProgramState.h"

TitlePanel::TitlePanel(QWidget *window, int width) : QFrame(window)
{
    setObjectName(QStringLiteral("P_Title"));
    setGeometry(0, 0, width, Height);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto *code = placeControl<QLabel>(this, "L_SW_Code", 16, 6);
    setSoftwareCodeStyle(code);
    code->setText(state().SW_Code);
    code->adjustSize();
    L_SW_Desc = placeControl<QLabel>(this, "L_SW_Desc", 16, 42);
}

void TitlePanel::setDescription(const QString &text)
{
    L_SW_Desc->setText(text);
    L_SW_Desc->adjustSize();
}

void setSoftwareCodeStyle(QLabel *label)
{
    QFont font = label->font();
    font.setPointSize(20);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: grey"));
}
