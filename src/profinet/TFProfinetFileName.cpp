/*
 * Makes the name of a GSDML file from two fixed texts and the part the user types between them.
 * The constructor notes the date and connects OK, build() places the controls and fills in the
 * fixed texts, and Set_Lang() gives the headings and the tooltip their words. OK joins the three
 * parts as they stand in the controls, then closes the window.
 */
#include "profinet/TFProfinetFileName.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/PlaceControl.h"
#include "common/PlainToolTip.h"
#include "common/ProgramState.h"
#include "platform/Clock.h"
#include "profinet/SlaveGsdmlExport.h"

namespace {

constexpr int ClientWidth = 540;
constexpr int ClientHeight = 205;
constexpr int PartsTop = 124;
constexpr int UserLeft = 196;
constexpr int UserWidth = 188;
// 196 + 188 + 8 = 392, which leaves 148 of the client width of 540 for the second fixed text.
constexpr int SecondFixedLeft = UserLeft + UserWidth + 8;

} // namespace

// The date part is the day the window was made, at the program's start.
TFProfinetFileName::TFProfinetFileName(QWidget *parent)
    : TitledDialog(parent, "FProfinetFileName", Frame::withButtonRow(ClientWidth, ClientHeight),
        {2800, 2801, 2802, 2803, 2809, 2810}),
      m_startDate(currentDate())
{
    connect(Btn_OK, &QPushButton::clicked, this, &TFProfinetFileName::Btn_OKClick);
    applyTextsOnFirstShowing();
}

void TFProfinetFileName::build()
{
    Label1 = placeControl<QLabel>(this, "Label1", 16, 78);
    Label2 = placeControl<QLabel>(this, "Label2", 16, PartsTop - 20);
    Label4 = placeControl<QLabel>(this, "Label4", UserLeft, PartsTop - 20);
    Label5 = placeControl<QLabel>(this, "Label5", SecondFixedLeft, PartsTop - 20);
    L_XML_Fix1 = placeControl<QLabel>(this, "L_XML_Fix1", 16, PartsTop + 4);
    E_XML_User = placeControl<QLineEdit>(this, "E_XML_User", UserLeft, PartsTop);
    L_XML_Fix2 = placeControl<QLabel>(this, "L_XML_Fix2", SecondFixedLeft, PartsTop + 4);
    E_XML_User->resize(UserWidth, 24);
    // The fixed texts do not depend on the language, so they are set here and Set_Lang() leaves
    // them alone.
    L_XML_Fix1->setText(gsdmlNameFixedPart1(state().Product_Type));
    L_XML_Fix1->adjustSize();
    L_XML_Fix2->setText(gsdmlNameFixedPart2(m_startDate));
    L_XML_Fix2->adjustSize();
}

void TFProfinetFileName::Set_Lang()
{
    setFrameTexts();
    // The labels and the edit are null until build() has run, so before that only the frame can
    // take its texts.
    if (!isBuilt())
        return;
    const LangStrings &texts = state().Lang_Strings;
    const std::pair<QLabel *, int> labels[] = {{Label1, 2804}, {Label2, 2805}, {Label4, 2806}, {Label5, 2807}};
    for (const auto &[label, id] : labels) {
        label->setText(texts.text(id));
        label->adjustSize();
    }
    E_XML_User->setToolTip(plainToolTip(texts.text(2808)));
}

void TFProfinetFileName::Btn_OKClick()
{
    // Stored before accept(), so the new name is in place by the time the caller learns of the OK.
    Name_File_XML = composeGsdmlFileName(L_XML_Fix1->text(), E_XML_User->text(), L_XML_Fix2->text());
    accept();
}
