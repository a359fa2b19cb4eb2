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
    L_SW_Code = placeControl<QLabel>(this, "L_SW_Code", 16, 6);
    setSoftwareCodeStyle(L_SW_Code);
    L_SW_Code->setText(state().SW_Code);
    L_SW_Desc = placeControl<QLabel>(this, "L_SW_Desc", 16, 42);
}

void TitlePanel::setDescription(const QString &text)
{
    L_SW_Code->adjustSize();
    L_SW_Desc->setText(text);
    L_SW_Desc->adjustSize();
}

void setSoftwareCodeStyle(QLabel *label)
{
    QFont font = label->font();
    font.setPointSize(20);
    font.setBold(true);
    label->setFont(font);
    // A palette rather than a style sheet, which would give each label a style of its own to build. The label's
    // text takes the Text colour on a light band (Base) and WindowText elsewhere: both are grey.
    QPalette palette = label->palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        palette.setColor(role, QColor(0x80, 0x80, 0x80));
    label->setPalette(palette);
}
