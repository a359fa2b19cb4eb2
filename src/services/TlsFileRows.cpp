/*
 * Builds and arranges the TLS part of a client dialog: three certificate or key file rows and a
 * masked key password. The constructor places the controls on the dialog, setTexts labels them,
 * and layOut shows or hides them and moves the controls below to suit. The file buttons work by
 * themselves once connected, copying the chosen file and putting its name in the field beside
 * them.
 */
#include "services/TlsFileRows.h"

#include <optional>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/CertificateCopy.h"
#include "common/PlaceControl.h"
#include "common/PlainToolTip.h"
#include "common/ProgramState.h"

namespace {

constexpr int BrowseSize = 24;

// The button takes the right end of the field's width: it starts at 150 + 234 - 24 = 360, and the
// field is cut to 206 pixels, ending at 356, which leaves a gap of 4.
TlsFileRows::FileRow placeFileRow(
    QWidget *dialog, const char *label, const char *field, const char *button, int top, int overwriteTextId)
{
    using Rows = TlsFileRows;
    Rows::FileRow row {placeControl<QLabel>(dialog, label, Rows::LabelLeft, top),
        placeControl<QLineEdit>(dialog, field, Rows::FieldLeft, top - Rows::FieldRaise),
        placeControl<QPushButton>(
            dialog, button, Rows::FieldLeft + Rows::FieldWidth - BrowseSize, top - Rows::FieldRaise)};
    row.field->resize(Rows::FieldWidth - BrowseSize - 4, Rows::FieldHeight);
    row.button->resize(BrowseSize, BrowseSize);
    row.button->setText(QStringLiteral("..."));
    // The field pointer is captured by value because row is a local that is gone by the time of a
    // click. The project folder is read at the click, so a project changed since then is
    // respected.
    QObject::connect(row.button, &QPushButton::clicked, dialog, [field = row.field, overwriteTextId] {
        const std::optional<QString> name
            = copyCertificate(state().Project_Dir, QString(), QStringLiteral("Any Files (*)"), overwriteTextId);
        // With no name returned, the field keeps what it had.
        if (name)
            field->setText(*name);
    });
    return row;
}

} // namespace

// With top at 100 the labels sit at 100, 132, 164 and 196, each field 3 pixels higher. Members are
// initialised in their declared order, which makes the controls from top to bottom; Qt's default
// Tab order follows it.
TlsFileRows::TlsFileRows(QWidget *dialog, int top, int overwriteTextId)
    : serverCert(
        placeFileRow(dialog, "L_TLS_Server_Cert", "RE_TLS_Server_Cert", "Btn_TLS_Server_Cert", top, overwriteTextId)),
      clientCert(placeFileRow(
          dialog, "L_TLS_Client_Cert", "RE_TLS_Client_Cert", "Btn_TLS_Client_Cert", top + RowStep, overwriteTextId)),
      clientKey(placeFileRow(
          dialog, "L_TLS_Client_Key", "RE_TLS_Client_Key", "Btn_TLS_Client_Key", top + 2 * RowStep, overwriteTextId)),
      L_TLS_Client_Key_Pass(placeControl<QLabel>(dialog, "L_TLS_Client_Key_Pass", LabelLeft, top + 3 * RowStep)),
      E_TLS_Client_Key_Pass(
          placeControl<QLineEdit>(dialog, "E_TLS_Client_Key_Pass", FieldLeft, top + 3 * RowStep - FieldRaise))
{
    // This row has no button, so its field takes the full width.
    E_TLS_Client_Key_Pass->resize(FieldWidth, FieldHeight);
    E_TLS_Client_Key_Pass->setEchoMode(QLineEdit::Password);
}

void TlsFileRows::setTexts(const Texts &texts)
{
    const LangStrings &strings = state().Lang_Strings;
    const auto label = [&strings](QLabel *control, int textId) {
        control->setText(strings.text(textId));
        // A label does not grow with its text by itself; without this a longer translation would
        // be cut off.
        control->adjustSize();
    };
    const auto fileRow = [&](const FileRow &row, int labelText, int buttonHint) {
        label(row.label, labelText);
        // The field's hint is the number after its label, while the button's hint is numbered
        // separately.
        row.field->setToolTip(plainToolTip(strings.text(labelText + 1)));
        row.button->setToolTip(plainToolTip(strings.text(buttonHint)));
    };
    fileRow(serverCert, texts.serverCert, texts.serverCertButton);
    fileRow(clientCert, texts.clientCert, texts.clientCertButton);
    fileRow(clientKey, texts.clientKey, texts.clientKeyButton);
    label(L_TLS_Client_Key_Pass, texts.keyPassword);
    E_TLS_Client_Key_Pass->setToolTip(plainToolTip(strings.text(texts.keyPassword + 1)));
}

int TlsFileRows::layOut(
    bool visible, int hiddenTop, QLabel *mnemonicLabel, QLineEdit *mnemonicEdit, QPushButton *ok, QPushButton *cancel)
{
    // The height below the mnemonic edit's top: the edit and the button row.
    constexpr int HeightBelowMnemonic = 75;
    constexpr int ButtonBelowMnemonic = 36;
    for (const FileRow *row : {&serverCert, &clientCert, &clientKey}) {
        // Hiding leaves the entered texts in the fields, so they are still there when the rows are
        // shown again.
        row->label->setVisible(visible);
        row->field->setVisible(visible);
        row->button->setVisible(visible);
    }
    L_TLS_Client_Key_Pass->setVisible(visible);
    E_TLS_Client_Key_Pass->setVisible(visible);

    // Positions are computed from fixed points, so repeated calls do not drift. With the password
    // label at 196, the mnemonic label goes to 228, its edit to 225, the buttons to 261, and the
    // height returned is 300.
    const int mnemonicTop = visible ? L_TLS_Client_Key_Pass->y() + RowStep : hiddenTop;
    mnemonicLabel->move(LabelLeft, mnemonicTop);
    mnemonicEdit->move(FieldLeft, mnemonicTop - FieldRaise);
    const int editTop = mnemonicEdit->y();
    for (QPushButton *button : {ok, cancel})
        button->move(button->x(), editTop + ButtonBelowMnemonic);
    return editTop + HeightBelowMnemonic;
}
