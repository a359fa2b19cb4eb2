/*
 * Takes a typed AES key and hands it over only once it can be read. OK passes the text to
 * readWirelessKey: a fault number is shown and the dialog stays open, while a key goes into m_key
 * before accept(). The caller should therefore use key() only after an accepted showing.
 */
#include "mbus/TFInsertKeyWireless.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/ProgramState.h"
#include "mbus/WirelessKeyText.h"

TFInsertKeyWireless::TFInsertKeyWireless(QWidget *parent) : AppWindow(parent)
{
    setObjectName(QStringLiteral("FInsertKeyWireless"));
    setClientSize(481, 47);
    applyTextsOnFirstShowing();
}

void TFInsertKeyWireless::build()
{
    L_Key = placeControl<QLabel>(this, "L_Key", 8, 15);
    E_Key = placeControl<QLineEdit>(this, "E_Key", 110, 12);
    E_Key->resize(240, 24);
    E_Key->setMaxLength(32);
    E_Key->setEchoMode(QLineEdit::Password);
    // textEdited comes only from the user's own typing, so the setText below does not call this
    // again. setText moves the cursor to the end, hence the position is put back.
    connect(E_Key, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int cursor = E_Key->cursorPosition();
        E_Key->setText(text.toUpper());
        E_Key->setCursorPosition(cursor);
    });
    Btn_OK = placeControl<QPushButton>(this, "Btn_OK", 358, 10);
    Btn_Cancel = placeControl<QPushButton>(this, "Btn_Cancel", 418, 10);
    for (QPushButton *button : {Btn_OK, Btn_Cancel})
        button->resize(56, 28);
    connect(Btn_OK, &QPushButton::clicked, this, &TFInsertKeyWireless::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFInsertKeyWireless::Set_Lang()
{
    if (!isBuilt())
        return;
    const LangStrings &texts = state().Lang_Strings;
    L_Key->setText(texts.text(3300));
    L_Key->adjustSize();
    Btn_OK->setText(texts.text(3301));
    Btn_Cancel->setText(texts.text(3302));
}

void TFInsertKeyWireless::FormShow()
{
    // A key typed in an earlier showing does not come up again.
    E_Key->clear();
}

void TFInsertKeyWireless::Btn_OKClick()
{
    const std::variant<WirelessKey, int> read = readWirelessKey(E_Key->text());
    if (const int *fault = std::get_if<int>(&read)) {
        showText(MessageKind::Error, *fault);
        return;
    }
    m_key = std::get<WirelessKey>(read);
    accept();
}
