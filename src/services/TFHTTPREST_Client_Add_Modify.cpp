/*
 * Lets the user enter or change one client's fields and closes with OK only when Check_Data finds
 * no fault. The caller sets FormAddType, calls setClientFields first when changing a client, shows
 * the dialog and, once it is accepted, collects the values with takeClientFields. FormShow picks
 * the captions for the mode and empties the fields for a new client. The TLS check box drives the
 * layout, since ShowHideFields places the rows below it and sets the window's height.
 */
#include "services/TFHTTPREST_Client_Add_Modify.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/CommonChecks.h"
#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/PlainToolTip.h"
#include "common/ProgramState.h"
#include "common/Text.h"
#include "common/TitlePanel.h"
#include "services/TlsFiles.h"

namespace {

constexpr int ClientWidth = 400;
// The dialog's own rows share the measures of the TLS rows, so that labels and fields line up in
// one column.
constexpr int LabelLeft = TlsFileRows::LabelLeft;
constexpr int FieldLeft = TlsFileRows::FieldLeft;
constexpr int FieldRaise = TlsFileRows::FieldRaise;
constexpr int RowStep = TlsFileRows::RowStep;

constexpr int EnableTop = TitlePanel::Height + 12;
constexpr int UrlLabelTop = EnableTop + RowStep;
constexpr int TlsTop = UrlLabelTop + RowStep;

constexpr int AddCaption = 2900;
constexpr int ChangeCaption = 2901;
constexpr int AddSubtitle = 2902;
constexpr int ChangeSubtitle = 2903;

} // namespace

TFHTTPREST_Client_Add_Modify::TFHTTPREST_Client_Add_Modify(QWidget *parent)
    // ShowHideFields sets the height and the buttons' top. Set_Lang leaves the change texts in place; each showing
    // sets those of its mode.
    : TitledDialog(parent, "FHTTPREST_Client_Add_Modify",
        {ClientWidth, 0, QRect(16, 0, 145, 28), QRect(239, 0, 145, 28)},
        {ChangeCaption, ChangeSubtitle, 2904, 2905, 2906, 2907}),
      CB_Enable(placeControl<QCheckBox>(this, "CB_Enable", LabelLeft, EnableTop)),
      L_Client_URL(placeControl<QLabel>(this, "L_Client_URL", LabelLeft, UrlLabelTop)),
      E_Client_URL(placeControl<QLineEdit>(this, "E_Client_URL", FieldLeft, UrlLabelTop - FieldRaise)),
      CB_Enable_TLS(placeControl<QCheckBox>(this, "CB_Enable_TLS", LabelLeft, TlsTop)),
      m_tls(this, TlsTop + RowStep, 2931), L_Mnemonic(placeControl<QLabel>(this, "L_Mnemonic", LabelLeft, 0)),
      E_Mnemonic(placeControl<QLineEdit>(this, "E_Mnemonic", FieldLeft, 0))
{
    for (QLineEdit *edit : {E_Client_URL, E_Mnemonic})
        edit->resize(TlsFileRows::FieldWidth, TlsFileRows::FieldHeight);
    // toggled also fires when setChecked changes the state in code, so filling the fields can lay
    // the dialog out again as well.
    connect(CB_Enable_TLS, &QCheckBox::toggled, this, &TFHTTPREST_Client_Add_Modify::ShowHideFields);
    connect(Btn_OK, &QPushButton::clicked, this, &TFHTTPREST_Client_Add_Modify::Btn_OKClick);
    applyTextsOnFirstShowing();
    // The mnemonic row and the height were created at 0 and get their real places only here.
    ShowHideFields();
}

void TFHTTPREST_Client_Add_Modify::Set_Lang()
{
    setFrameTexts();
    const LangStrings &texts = state().Lang_Strings;
    // The controls stand at fixed places without a layout, so each label must be fitted to its new
    // text or a longer translation would be cut off.
    const auto label = [&texts](QLabel *control, int textId) {
        control->setText(texts.text(textId));
        control->adjustSize();
    };
    CB_Enable->setText(texts.text(2908));
    CB_Enable->setToolTip(plainToolTip(texts.text(2909)));
    CB_Enable->adjustSize();
    label(L_Client_URL, 2910);
    E_Client_URL->setToolTip(plainToolTip(texts.text(2911)));
    CB_Enable_TLS->setText(texts.text(2912));
    CB_Enable_TLS->setToolTip(plainToolTip(texts.text(2913)));
    CB_Enable_TLS->adjustSize();
    m_tls.setTexts({2914, 2916, 2917, 2919, 2920, 2932, 2922});
    label(L_Mnemonic, 2924);
    E_Mnemonic->setToolTip(plainToolTip(texts.text(2925)));
}

void TFHTTPREST_Client_Add_Modify::setClientFields(const TClient &client)
{
    CB_Enable->setChecked(client.FEnable);
    E_Client_URL->setText(client.FURL);
    CB_Enable_TLS->setChecked(client.FEnableTLS);
    m_tls.serverCert.field->setText(client.FServerCert);
    m_tls.clientCert.field->setText(client.FClientCert);
    m_tls.clientKey.field->setText(client.FClientKey);
    m_tls.E_TLS_Client_Key_Pass->setText(client.FClientKeyPass);
    E_Mnemonic->setText(client.FMnemonic);
}

// The TLS values are taken even while TLS is unticked and their rows are hidden, so switching TLS
// off does not lose them. The client's rules are not touched.
void TFHTTPREST_Client_Add_Modify::takeClientFields(TClient &client) const
{
    client.FEnable = CB_Enable->isChecked();
    client.FURL = E_Client_URL->text();
    client.FEnableTLS = CB_Enable_TLS->isChecked();
    client.FServerCert = m_tls.serverCert.field->text();
    client.FClientCert = m_tls.clientCert.field->text();
    client.FClientKey = m_tls.clientKey.field->text();
    client.FClientKeyPass = m_tls.E_TLS_Client_Key_Pass->text();
    client.FMnemonic = E_Mnemonic->text();
}

void TFHTTPREST_Client_Add_Modify::clearFields()
{
    // Going through setClientFields with a default client overwrites every entry field, so nothing
    // of the client edited before remains. Only the enable tick differs from the defaults.
    TClient fresh;
    fresh.FEnable = true;
    setClientFields(fresh);
}

void TFHTTPREST_Client_Add_Modify::FormShow()
{
    const LangStrings &texts = state().Lang_Strings;
    setWindowTitle(texts.text(FormAddType ? AddCaption : ChangeCaption));
    P_Title->setDescription(texts.text(FormAddType ? AddSubtitle : ChangeSubtitle));
    // When changing a client the fields must be left alone, as the caller filled them before the
    // showing.
    if (FormAddType)
        clearFields();
    // Needed although the check box has its own connection: toggled stays silent when the tick did
    // not change.
    ShowHideFields();
}

void TFHTTPREST_Client_Add_Modify::ShowHideFields()
{
    // layOut receives the tick and the top of the first TLS row, one step below the check box, and
    // its result becomes the window's height.
    setClientSize(ClientWidth,
        m_tls.layOut(
            CB_Enable_TLS->isChecked(), CB_Enable_TLS->y() + RowStep, L_Mnemonic, E_Mnemonic, Btn_OK, Btn_Cancel));
}

bool TFHTTPREST_Client_Add_Modify::Check_Data()
{
    const auto refuse = [](int textId) {
        showText(MessageKind::Error, textId);
        return false;
    };
    const QString url = E_Client_URL->text();
    // Trimming serves only this test for an empty address; the check below and takeClientFields
    // use the text as typed.
    if (trimText(url).isEmpty())
        return refuse(2926);
    if (!Is_Valid_URL(url))
        return refuse(2933);
    // Without TLS the file names and the password are not checked, so incomplete entries do not
    // block OK.
    if (!CB_Enable_TLS->isChecked())
        return true;

    // The fault's number is added to 2926, the text for an empty address: a fault numbered 1 shows
    // 2927. Reordering TlsFault would therefore change the messages.
    const TlsFault fault = tlsFileFault(m_tls.serverCert.field->text(), m_tls.clientCert.field->text(),
        m_tls.clientKey.field->text(), m_tls.E_TLS_Client_Key_Pass->text());
    // The four faults' texts follow one another in the order of the faults.
    return fault == TlsFault::None || refuse(2926 + int(fault));
}

// After a fault the dialog stays open with the entries as they were.
void TFHTTPREST_Client_Add_Modify::Btn_OKClick()
{
    if (Check_Data())
        accept();
}
