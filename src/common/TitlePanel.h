#pragma once

#include <QFrame>

class QLabel;

// The band at the top of a dialog: the product's software code in large grey type, and the window's description
// below it (set by the window's Set_Lang).
class TitlePanel : public QFrame
{
    Q_OBJECT

public:
    static constexpr int Height = 69;

    TitlePanel(QWidget *window, int width);

    // Shows the window's description; the band's labels take their sizes here, when the window's texts are applied,
    // rather than when the window is created.
    void setDescription(const QString &text);

private:
    QLabel *L_SW_Code;
    QLabel *L_SW_Desc;
};

// Gives a label the large grey type of a software code.
void setSoftwareCodeStyle(QLabel *label);
