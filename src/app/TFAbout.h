#pragma once

#include "common/AppWindow.h"

class ClickableLabel;
class QLabel;
class QPushButton;

// The About window: the product's name, codes and version, and the maker's web address. Its texts are fixed
// English texts that do not follow the language.
class TFAbout : public AppWindow
{
    Q_OBJECT

public:
    explicit TFAbout(QWidget *parent);

protected:
    void build() override;
    void FormShow() override;

private:
    void Label4Click();

    ClickableLabel *Image2 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label12 = nullptr;
    ClickableLabel *Label4 = nullptr;
};
