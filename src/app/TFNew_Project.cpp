/*
 * Asks for a project name and hands it to createProject. Enter in the edit field and the OK button
 * run the same handler, so both go through the same check.
 */
#include "app/TFNew_Project.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/Projects.h"
#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/PlainToolTip.h"
#include "common/ProgramState.h"

TFNew_Project::TFNew_Project(QWidget *parent)
    : TitledDialog(parent, "FNew_Project", Frame::withButtonRow(331, 162), {100, 101, 103, 104, 109, 110})
{
    connect(Btn_OK, &QPushButton::clicked, this, &TFNew_Project::Btn_OKClick);
    applyTextsOnFirstShowing();
}

void TFNew_Project::build()
{
    Label1 = placeControl<QLabel>(this, "Label1", 16, 80);
    E_New_Proj = placeControl<QLineEdit>(this, "E_New_Proj", 16, 98);
    E_New_Proj->resize(299, 24);
    connect(E_New_Proj, &QLineEdit::returnPressed, this, &TFNew_Project::Btn_OKClick);
}

void TFNew_Project::Set_Lang()
{
    setFrameTexts();
    // The label and the edit field are null until build has run, so an unbuilt window takes only
    // its frame texts here.
    if (!isBuilt())
        return;
    const LangStrings &texts = state().Lang_Strings;
    Label1->setText(texts.text(102));
    Label1->adjustSize();
    E_New_Proj->setToolTip(plainToolTip(texts.text(108)));
}

void TFNew_Project::FormShow()
{
    E_New_Proj->clear();
    E_New_Proj->setFocus();
}

void TFNew_Project::Btn_OKClick()
{
    // Zero means that the project was made. Another value is the number of the text that explains
    // the refusal; the window then stays open with the name still in the field.
    if (const int refusal = createProject(state(), E_New_Proj->text())) {
        showText(MessageKind::Error, refusal);
        return;
    }
    accept();
}
