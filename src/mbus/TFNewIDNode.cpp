/*
 * Asks for the address of a pasted node and accepts only one in which newNodeAddressFault finds no
 * fault. The controls are made in the constructor, so prepare can fill them before the dialog is
 * shown; FormShow then shows the wired or the wireless set by Form_Type. After OK the caller reads
 * the chosen kind and the address texts as they were typed.
 */
#include "mbus/TFNewIDNode.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/ProgramState.h"
#include "common/TitlePanel.h"
#include "mbus/MBusEditorRules.h"

namespace {

constexpr int ClientWidth = 265;
constexpr int ClientHeight = 195;

} // namespace

// The wireless label and field take the same place as the primary address row, so the two sets
// must not be visible together; FormShow sees to that.
TFNewIDNode::TFNewIDNode(QWidget *parent)
    : TitledDialog(parent, "FNewIDNode",
        Frame {ClientWidth, ClientHeight, QRect(16, 160, 100, 28), QRect(149, 160, 100, 28)},
        {3700, 3701, 3702, 3703, -1, -1}),
      L_Select(placeControl<QLabel>(this, "L_Select", 16, TitlePanel::Height + 4)),
      RB_Primary(placeControl<QRadioButton>(this, "RB_Primary", 16, TitlePanel::Height + 26)),
      RB_Secondary(placeControl<QRadioButton>(this, "RB_Secondary", 16, TitlePanel::Height + 56)),
      E_Primary(placeControl<QLineEdit>(this, "E_Primary", 154, TitlePanel::Height + 24)),
      E_Secondary(placeControl<QLineEdit>(this, "E_Secondary", 154, TitlePanel::Height + 54)),
      L_wMBus_Address(placeControl<QLabel>(this, "L_wMBus_Address", 16, TitlePanel::Height + 26)),
      E_wMBus_Address(placeControl<QLineEdit>(this, "E_wMBus_Address", 154, TitlePanel::Height + 24))
{
    for (QWidget *control : {static_cast<QWidget *>(RB_Primary), static_cast<QWidget *>(RB_Secondary)})
        control->resize(136, 22);
    for (QLineEdit *edit : {E_Primary, E_Secondary, E_wMBus_Address})
        edit->resize(95, 22);
    L_Select->resize(ClientWidth - 32, 18);
    L_wMBus_Address->resize(136, 22);
    RB_Primary->setChecked(true);
    connect(Btn_OK, &QPushButton::clicked, this, &TFNewIDNode::Btn_OKClick);
    Set_Lang();
}

void TFNewIDNode::Set_Lang()
{
    setFrameTexts();
    const LangStrings &texts = state().Lang_Strings;
    L_Select->setText(texts.text(3704));
    RB_Primary->setText(texts.text(3705));
    RB_Secondary->setText(texts.text(3706));
    L_wMBus_Address->setText(texts.text(3707));
}

// Only the pointer to the network is kept, so the network must outlive the dialog's use of it.
// Kind 0 chooses the primary address and any other kind the secondary one, but both fields are
// filled, so the user can switch kinds.
void TFNewIDNode::prepare(const TNodo &copied, const MBusNetwork *network)
{
    m_network = network;
    (copied.Node_ID_Type == 0 ? RB_Primary : RB_Secondary)->setChecked(true);
    E_Primary->setText(QString::number(copied.Node_ID_Primary));
    E_Secondary->setText(QString::number(copied.Node_ID_Secondary));
}

bool TFNewIDNode::secondaryChosen() const
{
    return RB_Secondary->isChecked();
}

QString TFNewIDNode::primaryText() const
{
    return E_Primary->text();
}

QString TFNewIDNode::secondaryText() const
{
    return E_Secondary->text();
}

// Form_Type is read here, so it has to be set before the dialog is shown.
void TFNewIDNode::FormShow()
{
    const bool wired = Form_Type == 1;
    for (QWidget *control : {static_cast<QWidget *>(RB_Primary), static_cast<QWidget *>(RB_Secondary),
             static_cast<QWidget *>(E_Primary), static_cast<QWidget *>(E_Secondary)})
        control->setVisible(wired);
    L_wMBus_Address->setVisible(!wired);
    E_wMBus_Address->setVisible(!wired);
}

void TFNewIDNode::keyPressEvent(QKeyEvent *event)
{
    TitledDialog::keyPressEvent(event);
    // Return on a button clicks it; anywhere else it confirms the address, as OK does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAccepted())
        Btn_OK->click();
}

void TFNewIDNode::Btn_OKClick()
{
    // The wireless mode is reached by no path of this program: it asks nothing and pastes nothing.
    if (Form_Type != 1) {
        reject();
        return;
    }
    // Without a network from prepare the address is checked against an empty one, which has no
    // node it could repeat.
    static const MBusNetwork empty;
    const int fault = newNodeAddressFault(
        secondaryChosen(), E_Primary->text(), E_Secondary->text(), m_network ? *m_network : empty);
    if (fault != 0) {
        showText(MessageKind::Error, fault);
        return;
    }
    accept();
}
