#include "common/TitledDialog.h"

#include <QPushButton>

#include "common/PlaceControl.h"
#include "common/ProgramState.h"
#include "common/TitlePanel.h"

TitledDialog::TitledDialog(QWidget *parent, const char *instanceName, const Frame &frame, const Texts &texts)
    : AppWindow(parent), P_Title(new TitlePanel(this, frame.width)),
      Btn_OK(placeControl<QPushButton>(this, "Btn_OK", frame.ok.left(), frame.ok.top())),
      Btn_Cancel(placeControl<QPushButton>(this, "Btn_Cancel", frame.cancel.left(), frame.cancel.top())),
      m_texts(texts)
{
    setObjectName(QString::fromLatin1(instanceName));
    setClientSize(frame.width, frame.height);
    Btn_OK->resize(frame.ok.size());
    Btn_Cancel->resize(frame.cancel.size());
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TitledDialog::setFrameTexts()
{
    const LangStrings &texts = state().Lang_Strings;
    setWindowTitle(texts.text(m_texts.caption));
    P_Title->setDescription(texts.text(m_texts.description));
    Btn_OK->setText(texts.text(m_texts.ok));
    Btn_Cancel->setText(texts.text(m_texts.cancel));
    Btn_OK->setToolTip(texts.text(m_texts.okHint));
    Btn_Cancel->setToolTip(texts.text(m_texts.cancelHint));
}
