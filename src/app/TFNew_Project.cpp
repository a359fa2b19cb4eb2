#include "app/TFNew_Project.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/Projects.h"
#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/ProgramState.h"
#include "common/TitlePanel.h"

TFNew_Project::TFNew_Project(QWidget *parent)
    : AppWindow(parent), m_title(new TitlePanel(this, 331)), Label1(placeControl<QLabel>(this, "Label1", 16, 80)),
      E_New_Proj(placeControl<QLineEdit>(this, "E_New_Proj", 16, 98)),
      Btn_OK(placeControl<QPushButton>(this, "Btn_OK", 16, 128)),
      Btn_Cancel(placeControl<QPushButton>(this, "Btn_Cancel", 170, 128))
{
    setObjectName(QStringLiteral("FNew_Project"));
    setClientSize(331, 162);
    E_New_Proj->resize(299, 24);
    for (QPushButton *button : {Btn_OK, Btn_Cancel}) {
        button->resize(145, 28);
        button->setAutoDefault(false);
    }
    connect(Btn_OK, &QPushButton::clicked, this, &TFNew_Project::Btn_OKClick);
    connect(E_New_Proj, &QLineEdit::returnPressed, this, &TFNew_Project::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    Set_Lang();
}

void TFNew_Project::Set_Lang()
{
    const LangStrings &texts = state().Lang_Strings;
    setWindowTitle(texts.text(100));
    m_title->setDescription(texts.text(101));
    Label1->setText(texts.text(102));
    Label1->adjustSize();
    Btn_OK->setText(texts.text(103));
    Btn_Cancel->setText(texts.text(104));
    E_New_Proj->setToolTip(texts.text(108));
    Btn_OK->setToolTip(texts.text(109));
    Btn_Cancel->setToolTip(texts.text(110));
}

void TFNew_Project::FormShow()
{
    E_New_Proj->clear();
    E_New_Proj->setFocus();
}

void TFNew_Project::Btn_OKClick()
{
    if (const int refusal = createProject(state(), E_New_Proj->text())) {
        showText(MessageKind::Error, refusal);
        return;
    }
    accept();
}
