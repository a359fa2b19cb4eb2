/*
 * Asks for one number, the first Modbus register, and hands it to the caller through StartModAdd.
 * build() fills the field with 1, and OK closes the dialog only after modbusStartRegister() has
 * turned the typed text into a value.
 */
#include "mbus/TFScanModbusStart.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/ProgramState.h"
#include "common/TitlePanel.h"
#include "mbus/ScanDecodeTexts.h"

TFScanModbusStart::TFScanModbusStart(QWidget *parent)
    : TitledDialog(parent, "FScanModbusStart", Frame::withButtonRow(331, 162), {3500, 3502, 3504, 3505, -1, -1})
{
    connect(Btn_OK, &QPushButton::clicked, this, &TFScanModbusStart::Btn_OKClick);
    applyTextsOnFirstShowing();
}

void TFScanModbusStart::build()
{
    L_Start = placeControl<QLabel>(this, "L_Start", 16, TitlePanel::Height + 8);
    E_Start = placeControl<QLineEdit>(this, "E_Start", 16, TitlePanel::Height + 28);
    E_Start->resize(120, 24);
    E_Start->setText(QStringLiteral("1"));
}

void TFScanModbusStart::Set_Lang()
{
    setFrameTexts();
    const LangStrings &texts = state().Lang_Strings;
    if (auto *code = P_Title->findChild<QLabel *>(QStringLiteral("L_SW_Code")))
        code->setText(singleAmpersands(texts.text(3501)));
    // L_Start is created by build(), so a language change before that must stop here, with only
    // the frame texts set.
    if (!isBuilt())
        return;
    L_Start->setText(texts.text(3503));
    L_Start->adjustSize();
}

void TFScanModbusStart::Btn_OKClick()
{
    // Text that yields no register shows message 3506 and leaves the dialog open, with StartModAdd
    // unchanged.
    const std::optional<int> start = modbusStartRegister(E_Start->text());
    if (!start) {
        showText(MessageKind::Error, 3506);
        return;
    }
    StartModAdd = *start;
    accept();
}
