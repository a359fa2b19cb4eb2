/*
 * Edits one FTP server in a modal dialog and checks the entries before OK may close it. The caller
 * sets FormAddType, fills the controls with setServerFields when changing a server, shows the
 * dialog and, once it is accepted, reads the controls back with takeServerFields. Between those
 * calls the entries live in the controls alone, so cancelling leaves the caller's server as it
 * was. FormShow prepares the controls for the mode, and a change of the TLS tick lays out the
 * lower part anew.
 */
#include "services/TFFTP_Client_Add_Modify_Server.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/PlainToolTip.h"
#include "common/ProgramState.h"
#include "common/TitlePanel.h"
#include "common/TypedEntry.h"
#include "services/FtpClientChecks.h"

namespace {

constexpr int ClientWidth = 400;
constexpr int LabelLeft = TlsFileRows::LabelLeft;
constexpr int FieldLeft = TlsFileRows::FieldLeft;
constexpr int FieldRaise = TlsFileRows::FieldRaise;
constexpr int RowStep = TlsFileRows::RowStep;

// Each top is the one above plus RowStep, so TlsTop lies six steps below EnableTop and a row put
// in between moves all below it. The mnemonic has no constant here, as its place depends on the
// TLS tick.
constexpr int EnableTop = TitlePanel::Height + 12;
constexpr int TypeTop = EnableTop + RowStep;
constexpr int HostTop = TypeTop + RowStep;
constexpr int PortTop = HostTop + RowStep;
constexpr int UserTop = PortTop + RowStep;
constexpr int PasswordTop = UserTop + RowStep;
constexpr int TlsTop = PasswordTop + RowStep;

constexpr int AddCaption = 4000;
constexpr int ChangeCaption = 4001;
constexpr int AddSubtitle = 4002;
constexpr int ChangeSubtitle = 4003;

// These texts are both the entries of the type box and the values kept in FFTPType, so a changed
// text no longer matches the servers stored with the old one.
const QString Sftp = QStringLiteral("SFTP");
const QString FtpFtps = QStringLiteral("FTP / FTPS");

} // namespace

TFFTP_Client_Add_Modify_Server::TFFTP_Client_Add_Modify_Server(QWidget *parent)
    // ShowHideFields sets the height and the buttons' top. Each showing sets the caption and subtitle of its mode.
    : TitledDialog(parent, "FFTP_Client_Add_Modify_Server",
        {ClientWidth, 0, QRect(16, 0, 145, 28), QRect(239, 0, 145, 28)},
        {ChangeCaption, ChangeSubtitle, 4004, 4005, 4006, 4007}),
      CB_Enable(placeControl<QCheckBox>(this, "CB_Enable", LabelLeft, EnableTop)),
      L_Server_Type(placeControl<QLabel>(this, "L_Server_Type", LabelLeft, TypeTop)),
      CB_Server_Type(placeControl<QComboBox>(this, "CB_Server_Type", FieldLeft, TypeTop - FieldRaise)),
      L_Server_Hostname(placeControl<QLabel>(this, "L_Server_Hostname", LabelLeft, HostTop)),
      E_Server_Hostname(placeControl<QLineEdit>(this, "E_Server_Hostname", FieldLeft, HostTop - FieldRaise)),
      L_Server_Port(placeControl<QLabel>(this, "L_Server_Port", LabelLeft, PortTop)),
      E_Server_Port(placeControl<QLineEdit>(this, "E_Server_Port", FieldLeft, PortTop - FieldRaise)),
      L_Server_Username(placeControl<QLabel>(this, "L_Server_Username", LabelLeft, UserTop)),
      E_Server_Username(placeControl<QLineEdit>(this, "E_Server_Username", FieldLeft, UserTop - FieldRaise)),
      L_Server_Password(placeControl<QLabel>(this, "L_Server_Password", LabelLeft, PasswordTop)),
      E_Server_Password(placeControl<QLineEdit>(this, "E_Server_Password", FieldLeft, PasswordTop - FieldRaise)),
      CB_Enable_TLS(placeControl<QCheckBox>(this, "CB_Enable_TLS", LabelLeft, TlsTop)),
      m_tls(this, TlsTop + RowStep, 4042), L_Mnemonic(placeControl<QLabel>(this, "L_Mnemonic", LabelLeft, 0)),
      E_Mnemonic(placeControl<QLineEdit>(this, "E_Mnemonic", FieldLeft, 0))
{
    // Filling an empty combo box selects its first entry and emits currentIndexChanged; the signal
    // is connected further down, so no port is written here. The order fixes the indexes
    // setServerFields uses: 0 for SFTP, 1 for FTP / FTPS.
    CB_Server_Type->addItems({Sftp, FtpFtps});
    CB_Server_Type->resize(TlsFileRows::FieldWidth, TlsFileRows::FieldHeight);
    for (QLineEdit *edit : {E_Server_Hostname, E_Server_Port, E_Server_Username, E_Server_Password, E_Mnemonic})
        edit->resize(TlsFileRows::FieldWidth, TlsFileRows::FieldHeight);
    E_Server_Password->setEchoMode(QLineEdit::Password);
    limitTyping(E_Server_Port, TypedEntry::Port);
    connect(
        CB_Server_Type, &QComboBox::currentIndexChanged, this, &TFFTP_Client_Add_Modify_Server::CB_Server_TypeChange);
    connect(CB_Enable_TLS, &QCheckBox::toggled, this, &TFFTP_Client_Add_Modify_Server::ShowHideFields);
    connect(Btn_OK, &QPushButton::clicked, this, &TFFTP_Client_Add_Modify_Server::Btn_OKClick);
    applyTextsOnFirstShowing();
    ShowHideFields();
}

void TFFTP_Client_Add_Modify_Server::Set_Lang()
{
    setFrameTexts();
    const LangStrings &texts = state().Lang_Strings;
    // The hint's number follows the caption's: 4010 labels the server type and 4011 is the tooltip
    // of its box.
    const auto label = [&texts](QLabel *control, QWidget *field, int textId) {
        control->setText(texts.text(textId));
        control->adjustSize();
        field->setToolTip(plainToolTip(texts.text(textId + 1)));
    };
    for (const auto &[box, textId] : {std::pair {CB_Enable, 4008}, std::pair {CB_Enable_TLS, 4020}}) {
        box->setText(texts.text(textId));
        box->setToolTip(plainToolTip(texts.text(textId + 1)));
        box->adjustSize();
    }
    label(L_Server_Type, CB_Server_Type, 4010);
    label(L_Server_Hostname, E_Server_Hostname, 4012);
    label(L_Server_Port, E_Server_Port, 4014);
    label(L_Server_Username, E_Server_Username, 4016);
    label(L_Server_Password, E_Server_Password, 4018);
    m_tls.setTexts({4022, 4024, 4025, 4027, 4028, 4030, 4031});
    label(L_Mnemonic, E_Mnemonic, 4033);
}

void TFFTP_Client_Add_Modify_Server::setServerFields(const Ftp::TServer &server)
{
    CB_Enable->setChecked(server.FEnable);
    {
        // Showing the stored type keeps the stored port.
        const QSignalBlocker blocker(CB_Server_Type);
        // Any stored type other than "FTP / FTPS", an empty one included, shows as SFTP, and
        // takeServerFields then returns "SFTP".
        CB_Server_Type->setCurrentIndex(server.FFTPType == FtpFtps ? 1 : 0);
    }
    E_Server_Hostname->setText(server.FHostmane);
    E_Server_Port->setText(server.FPort);
    E_Server_Username->setText(server.FUsername);
    E_Server_Password->setText(server.FPassword);
    CB_Enable_TLS->setChecked(server.FEnableTLS);
    m_tls.serverCert.field->setText(server.FServerCert);
    m_tls.clientCert.field->setText(server.FClientCert);
    m_tls.clientKey.field->setText(server.FClientKey);
    m_tls.E_TLS_Client_Key_Pass->setText(server.FClientKeyPass);
    E_Mnemonic->setText(server.FMnemonic);
}

// Leaves the rules of the given server alone, so a caller can pass the stored server itself and
// keep them.
void TFFTP_Client_Add_Modify_Server::takeServerFields(Ftp::TServer &server) const
{
    server.FEnable = CB_Enable->isChecked();
    server.FFTPType = CB_Server_Type->currentText();
    server.FHostmane = E_Server_Hostname->text();
    server.FPort = E_Server_Port->text();
    server.FUsername = E_Server_Username->text();
    server.FPassword = E_Server_Password->text();
    server.FEnableTLS = CB_Enable_TLS->isChecked();
    server.FServerCert = m_tls.serverCert.field->text();
    server.FClientCert = m_tls.clientCert.field->text();
    server.FClientKey = m_tls.clientKey.field->text();
    server.FClientKeyPass = m_tls.E_TLS_Client_Key_Pass->text();
    server.FMnemonic = E_Mnemonic->text();
}

void TFFTP_Client_Add_Modify_Server::FormShow()
{
    const LangStrings &texts = state().Lang_Strings;
    setWindowTitle(texts.text(FormAddType ? AddCaption : ChangeCaption));
    P_Title->setDescription(texts.text(FormAddType ? AddSubtitle : ChangeSubtitle));
    // The same dialog object serves again and again, so adding starts by clearing what an earlier
    // showing left. When changing, the caller has filled the fields before the showing, and they
    // must not be reset here.
    if (FormAddType) {
        Ftp::TServer fresh;
        fresh.FEnable = true;
        setServerFields(fresh);
    }
    ShowHideFields();
}

void TFFTP_Client_Add_Modify_Server::ShowHideFields()
{
    // The result of layOut is the client height, so the window grows and shrinks with the rows
    // shown. The first row starts one step below the TLS tick.
    setClientSize(ClientWidth,
        m_tls.layOut(
            CB_Enable_TLS->isChecked(), CB_Enable_TLS->y() + RowStep, L_Mnemonic, E_Mnemonic, Btn_OK, Btn_Cancel));
}

// setServerFields blocks the signal behind this: a stored SFTP server on port 2222 still shows
// 2222, while choosing FTP / FTPS by hand then sets 21.
void TFFTP_Client_Add_Modify_Server::CB_Server_TypeChange()
{
    E_Server_Port->setText(CB_Server_Type->currentText() == Sftp ? QStringLiteral("22") : QStringLiteral("21"));
}

bool TFFTP_Client_Add_Modify_Server::Check_Data()
{
    // The entries go into a temporary server, so a refusal leaves the caller's data untouched.
    // serverFault gives the number of the fault's text, or nothing when there is no fault.
    Ftp::TServer server;
    takeServerFields(server);
    const std::optional<int> fault = serverFault(server);
    if (fault)
        showText(MessageKind::Error, *fault);
    return !fault;
}

void TFFTP_Client_Add_Modify_Server::Btn_OKClick()
{
    // A refused entry keeps the dialog open with everything typed, so it can be corrected.
    if (Check_Data())
        accept();
}
