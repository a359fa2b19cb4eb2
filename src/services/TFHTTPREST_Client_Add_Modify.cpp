#include "services/TFHTTPREST_Client_Add_Modify.h"

#include <optional>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/CertificateCopy.h"
#include "common/CommonChecks.h"
#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/ProgramState.h"
#include "common/Text.h"
#include "common/TitlePanel.h"
#include "services/TlsFiles.h"

namespace {

constexpr int ClientWidth = 400;
constexpr int LabelLeft = 16;
constexpr int FieldLeft = 150;
constexpr int FieldWidth = 234;
constexpr int FieldHeight = 24;
constexpr int BrowseSize = 24;
constexpr int FileFieldWidth = FieldWidth - BrowseSize - 4;
// Labels sit 3 pixels below the top of their field; the rows are 32 pixels apart.
constexpr int FieldRaise = 3;
constexpr int RowStep = 32;

constexpr int EnableTop = TitlePanel::Height + 12;
constexpr int UrlLabelTop = EnableTop + RowStep;
constexpr int TlsTop = UrlLabelTop + RowStep;
constexpr int ServerCertTop = TlsTop + RowStep;
constexpr int ClientCertTop = ServerCertTop + RowStep;
constexpr int ClientKeyTop = ClientCertTop + RowStep;
constexpr int KeyPassTop = ClientKeyTop + RowStep;

// The height below the mnemonic edit's top: the edit and the button row.
constexpr int HeightBelowMnemonic = 75;
constexpr int ButtonBelowMnemonic = 36;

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
      m_serverCert(placeFileRow("L_TLS_Server_Cert", "RE_TLS_Server_Cert", "Btn_TLS_Server_Cert", ServerCertTop)),
      m_clientCert(placeFileRow("L_TLS_Client_Cert", "RE_TLS_Client_Cert", "Btn_TLS_Client_Cert", ClientCertTop)),
      m_clientKey(placeFileRow("L_TLS_Client_Key", "RE_TLS_Client_Key", "Btn_TLS_Client_Key", ClientKeyTop)),
      L_TLS_Client_Key_Pass(placeControl<QLabel>(this, "L_TLS_Client_Key_Pass", LabelLeft, KeyPassTop)),
      E_TLS_Client_Key_Pass(
          placeControl<QLineEdit>(this, "E_TLS_Client_Key_Pass", FieldLeft, KeyPassTop - FieldRaise)),
      L_Mnemonic(placeControl<QLabel>(this, "L_Mnemonic", LabelLeft, 0)),
      E_Mnemonic(placeControl<QLineEdit>(this, "E_Mnemonic", FieldLeft, 0))
{
    for (QLineEdit *edit : {E_Client_URL, E_TLS_Client_Key_Pass, E_Mnemonic})
        edit->resize(FieldWidth, FieldHeight);
    E_TLS_Client_Key_Pass->setEchoMode(QLineEdit::Password);
    for (const FileRow *row : {&m_serverCert, &m_clientCert, &m_clientKey}) {
        connect(row->button, &QPushButton::clicked, this, [this, field = row->field] { Btn_TLS_CertClick(field); });
    }
    connect(CB_Enable_TLS, &QCheckBox::toggled, this, &TFHTTPREST_Client_Add_Modify::ShowHideFields);
    connect(Btn_OK, &QPushButton::clicked, this, &TFHTTPREST_Client_Add_Modify::Btn_OKClick);
    applyTextsOnFirstShowing();
    ShowHideFields();
}

TFHTTPREST_Client_Add_Modify::FileRow TFHTTPREST_Client_Add_Modify::placeFileRow(const char *label,
                                                                               const char *field,
                                                                               const char *button, int top)
{
    FileRow row{placeControl<QLabel>(this, label, LabelLeft, top),
                placeControl<QLineEdit>(this, field, FieldLeft, top - FieldRaise),
                placeControl<QPushButton>(this, button, FieldLeft + FieldWidth - BrowseSize, top - FieldRaise)};
    row.field->resize(FileFieldWidth, FieldHeight);
    row.button->resize(BrowseSize, BrowseSize);
    row.button->setText(QStringLiteral("..."));
    return row;
}

void TFHTTPREST_Client_Add_Modify::Set_Lang()
{
    setFrameTexts();
    const LangStrings &texts = state().Lang_Strings;
    const auto label = [&texts](QLabel *control, int textId) {
        control->setText(texts.text(textId));
        control->adjustSize();
    };
    CB_Enable->setText(texts.text(2908));
    CB_Enable->setToolTip(texts.text(2909));
    CB_Enable->adjustSize();
    label(L_Client_URL, 2910);
    E_Client_URL->setToolTip(texts.text(2911));
    CB_Enable_TLS->setText(texts.text(2912));
    CB_Enable_TLS->setToolTip(texts.text(2913));
    CB_Enable_TLS->adjustSize();
    const auto fileRow = [&](const FileRow &row, int labelText, int buttonHint) {
        label(row.label, labelText);
        row.field->setToolTip(texts.text(labelText + 1));
        row.button->setToolTip(texts.text(buttonHint));
    };
    fileRow(m_serverCert, 2914, 2916);
    fileRow(m_clientCert, 2917, 2919);
    fileRow(m_clientKey, 2920, 2932);
    label(L_TLS_Client_Key_Pass, 2922);
    E_TLS_Client_Key_Pass->setToolTip(texts.text(2923));
    label(L_Mnemonic, 2924);
    E_Mnemonic->setToolTip(texts.text(2925));
}

void TFHTTPREST_Client_Add_Modify::setClientFields(const TClient &client)
{
    CB_Enable->setChecked(client.FEnable);
    E_Client_URL->setText(client.FURL);
    CB_Enable_TLS->setChecked(client.FEnableTLS);
    m_serverCert.field->setText(client.FServerCert);
    m_clientCert.field->setText(client.FClientCert);
    m_clientKey.field->setText(client.FClientKey);
    E_TLS_Client_Key_Pass->setText(client.FClientKeyPass);
    E_Mnemonic->setText(client.FMnemonic);
}

void TFHTTPREST_Client_Add_Modify::takeClientFields(TClient &client) const
{
    client.FEnable = CB_Enable->isChecked();
    client.FURL = E_Client_URL->text();
    client.FEnableTLS = CB_Enable_TLS->isChecked();
    client.FServerCert = m_serverCert.field->text();
    client.FClientCert = m_clientCert.field->text();
    client.FClientKey = m_clientKey.field->text();
    client.FClientKeyPass = E_TLS_Client_Key_Pass->text();
    client.FMnemonic = E_Mnemonic->text();
}

void TFHTTPREST_Client_Add_Modify::clearFields()
{
    TClient fresh;
    fresh.FEnable = true;
    setClientFields(fresh);
}

void TFHTTPREST_Client_Add_Modify::FormShow()
{
    const LangStrings &texts = state().Lang_Strings;
    setWindowTitle(texts.text(FormAddType ? AddCaption : ChangeCaption));
    P_Title->setDescription(texts.text(FormAddType ? AddSubtitle : ChangeSubtitle));
    if (FormAddType)
        clearFields();
    ShowHideFields();
}

void TFHTTPREST_Client_Add_Modify::ShowHideFields()
{
    const bool tls = CB_Enable_TLS->isChecked();
    for (const FileRow *row : {&m_serverCert, &m_clientCert, &m_clientKey}) {
        row->label->setVisible(tls);
        row->field->setVisible(tls);
        row->button->setVisible(tls);
    }
    L_TLS_Client_Key_Pass->setVisible(tls);
    E_TLS_Client_Key_Pass->setVisible(tls);

    const int mnemonicTop = (tls ? L_TLS_Client_Key_Pass->y() : CB_Enable_TLS->y()) + RowStep;
    L_Mnemonic->move(LabelLeft, mnemonicTop);
    E_Mnemonic->move(FieldLeft, mnemonicTop - FieldRaise);
    const int editTop = E_Mnemonic->y();
    Btn_OK->move(Btn_OK->x(), editTop + ButtonBelowMnemonic);
    Btn_Cancel->move(Btn_Cancel->x(), editTop + ButtonBelowMnemonic);
    setClientSize(ClientWidth, editTop + HeightBelowMnemonic);
}

void TFHTTPREST_Client_Add_Modify::Btn_TLS_CertClick(QLineEdit *field)
{
    const std::optional<QString> name =
        copyCertificate(state().Project_Dir, QString(), QStringLiteral("Any Files (*)"), 2931);
    if (name)
        field->setText(*name);
}

bool TFHTTPREST_Client_Add_Modify::Check_Data()
{
    const auto refuse = [](int textId) {
        showText(MessageKind::Error, textId);
        return false;
    };
    const QString url = E_Client_URL->text();
    if (trimText(url).isEmpty())
        return refuse(2926);
    if (!Is_Valid_URL(url))
        return refuse(2933);
    if (!CB_Enable_TLS->isChecked())
        return true;

    const TlsFault fault = tlsFileFault(m_serverCert.field->text(), m_clientCert.field->text(),
        m_clientKey.field->text(), E_TLS_Client_Key_Pass->text());
    // The four faults' texts follow one another in the order of the faults.
    return fault == TlsFault::None || refuse(2926 + int(fault));
}

void TFHTTPREST_Client_Add_Modify::Btn_OKClick()
{
    if (Check_Data())
        accept();
}
