/*
 * Changes the user name and password stored in a converter through one HTTPS request. The OK
 * button checks the entries, sends a single echo request, and posts the change if it was answered;
 * the window closes when the converter accepts it and otherwise stays open with its entries. The
 * old credentials travel in the Authorization header, the new ones in a JSON body. If TLS
 * verification fails, the certificate's fingerprint is compared with the one kept for that
 * address, and the user is asked when they differ. The request runs in a local event loop, so
 * sendChange returns with the final result.
 */
#include "output/TFChangeUserPassword.h"

#include <chrono>
#include <memory>

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QSettings>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>
#include <QUrl>

#include "common/CommonChecks.h"
#include "common/JsonWriter.h"
#include "common/Messages.h"
#include "common/PlaceControl.h"
#include "common/PlainToolTip.h"
#include "common/ProgramState.h"
#include "common/Text.h"
#include "common/TitlePanel.h"
#include "platform/IcmpEcho.h"
#include "platform/Platform.h"

namespace {

constexpr int ClientWidth = 497;
constexpr int ClientHeight = 257;
// Three rows follow from here in steps of RowStep: old and new user at 0, the passwords at 30, the
// address at 60. Labels sit 4 pixels lower than their edits to line up with the text.
constexpr int RowTop = TitlePanel::Height + 46;
constexpr int RowStep = 30;
constexpr int EditWidth = 120;

constexpr std::chrono::milliseconds EchoWait{400};
// The request has no time limit of its own; the window gives up on a converter that stops answering.
constexpr int RequestLimitMs = 10000;

// Certificates the user accepted for a converter that no configured authority vouches for: address = SHA-256
// fingerprint, in a file beside the program's settings.
QString trustedConvertersFile()
{
    return QDir(state().Program_Dir).filePath(QStringLiteral("TrustedConverters.ini"));
}

// Gives an empty string for an address without an entry, which matches no fingerprint and so leads
// to the question.
QString acceptedFingerprint(const QString &host)
{
    return QSettings(trustedConvertersFile(), QSettings::IniFormat).value(host).toString();
}

void acceptFingerprint(const QString &host, const QString &fingerprint)
{
    // An entry already there for the address is overwritten, so one certificate is kept per
    // address. The temporary QSettings writes the file when it is destroyed at the end of the
    // statement.
    QSettings(trustedConvertersFile(), QSettings::IniFormat).setValue(host, fingerprint);
}

QString fingerprintOf(const QSslCertificate &certificate)
{
    // Two uppercase hex digits per byte, joined by colons: bytes 0x0A 0xFF read "0A:FF". The
    // stored entries are compared as text, so another format would make the accepted certificates
    // unknown again.
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex(':').toUpper());
}

// TLS 1.2 alone; the system's authorities and those of the converter authority file are trusted.
QSslConfiguration converterTls()
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QString caFile = state().Settings.converterCaFile;
    // The file's authorities are added to those of the default configuration, not put in their
    // place. Without a configured file the default ones stand alone.
    if (!caFile.isEmpty())
        tls.addCaCertificates(QSslCertificate::fromPath(caFile));
    return tls;
}

// Asks whether a certificate that nothing vouches for is the converter's; the user's yes is kept for the address.
bool userTrusts(const QString &host, const QSslCertificate &certificate, const QList<QSslError> &errors)
{
    const QString fingerprint = fingerprintOf(certificate);
    QStringList reasons;
    for (const QSslError &error : errors)
        reasons.append(error.errorString());
    const LangStrings &texts = state().Lang_Strings;
    QStringList parts = {fillPlaceholders(texts.text(3225), {host, reasons.join(u'\n'), fingerprint})};
    // The caller asks only when the stored fingerprint differs from this certificate's. An entry
    // that exists therefore means the address showed another certificate before, and text 3226 is
    // added to the question.
    if (!acceptedFingerprint(host).isEmpty())
        parts.append(texts.text(3226));
    parts.append(texts.text(3227));
    // Anything but Yes counts as a refusal and leaves the stored entry as it was.
    if (showComposedText(MessageKind::Confirmation, 3225, parts.join(QStringLiteral("\n\n")),
                         MessageButton::Yes | MessageButton::No)
        != MessageButton::Yes)
        return false;
    acceptFingerprint(host, fingerprint);
    return true;
}

// The old user name is not part of the body; it goes out in the Authorization header alone, while
// the old password is sent in both places.
QByteArray changeBody(const QString &user, const QString &password, const QString &oldPassword)
{
    JsonWriter body;
    body.beginObject();
    body.name("username").string(user);
    body.name("password").string(password);
    body.name("old_password").string(oldPassword);
    body.endObject();
    return body.text();
}

} // namespace

TFChangeUserPassword::TFChangeUserPassword(QWidget *parent)
    : TitledDialog(parent, "FChangeUserPassword", Frame::withButtonRow(ClientWidth, ClientHeight),
        {3200, 3201, 3202, 3203, 3204, 3205})
{
    connect(Btn_OK, &QPushButton::clicked, this, &TFChangeUserPassword::Btn_OKClick);
    applyTextsOnFirstShowing();
}

void TFChangeUserPassword::build()
{
    LDiscaimer1 = placeControl<QLabel>(this, "LDiscaimer1", 16, TitlePanel::Height + 6);
    LDiscaimer2 = placeControl<QLabel>(this, "LDiscaimer2", 16, TitlePanel::Height + 24);
    L_Old_User = placeControl<QLabel>(this, "L_Old_User", 16, RowTop + 4);
    E_Old_User = placeControl<QLineEdit>(this, "E_Old_User", 112, RowTop);
    L_Old_Pwd = placeControl<QLabel>(this, "L_Old_Pwd", 16, RowTop + RowStep + 4);
    E_Old_Pwd = placeControl<QLineEdit>(this, "E_Old_Pwd", 112, RowTop + RowStep);
    L_New_User = placeControl<QLabel>(this, "L_New_User", 256, RowTop + 4);
    E_New_User = placeControl<QLineEdit>(this, "E_New_User", 361, RowTop);
    L_New_Pwd = placeControl<QLabel>(this, "L_New_Pwd", 256, RowTop + RowStep + 4);
    E_New_Pwd = placeControl<QLineEdit>(this, "E_New_Pwd", 361, RowTop + RowStep);
    L_Ip_Address = placeControl<QLabel>(this, "L_Ip_Address", 16, RowTop + 2 * RowStep + 4);
    E_Ip_Address = placeControl<QLineEdit>(this, "E_Ip_Address", 112, RowTop + 2 * RowStep);
    for (QLineEdit *edit : {E_Old_User, E_Old_Pwd, E_New_User, E_New_Pwd, E_Ip_Address})
        edit->resize(EditWidth, 24);
    E_Old_Pwd->setEchoMode(QLineEdit::Password);
    E_New_Pwd->setEchoMode(QLineEdit::Password);
    // The presets of the first showing; the edits keep what the user typed from one showing to the next.
    const QString &factory = state().Settings.factoryCredential;
    // The one configured factory value serves as both user name and password.
    E_Old_User->setText(factory);
    E_Old_Pwd->setText(factory);
    E_Ip_Address->setText(QStringLiteral("192.168.2.205"));
}

void TFChangeUserPassword::Set_Lang()
{
    setFrameTexts();
    if (!isBuilt())
        return;
    const LangStrings &texts = state().Lang_Strings;
    const auto label = [&texts](QLabel *control, int textId) {
        control->setText(texts.text(textId));
        control->adjustSize();
    };
    label(LDiscaimer1, 3206);
    label(LDiscaimer2, 3207);
    label(L_Old_User, 3208);
    E_Old_User->setToolTip(plainToolTip(texts.text(3209)));
    label(L_Old_Pwd, 3210);
    E_Old_Pwd->setToolTip(plainToolTip(texts.text(3211)));
    label(L_New_User, 3212);
    E_New_User->setToolTip(plainToolTip(texts.text(3213)));
    label(L_New_Pwd, 3214);
    E_New_Pwd->setToolTip(plainToolTip(texts.text(3215)));
    label(L_Ip_Address, 3216);
    E_Ip_Address->setToolTip(plainToolTip(texts.text(3217)));
}

// Packs the first octet into the highest byte, the order in which QHostAddress takes an IPv4
// number. Is_Valid_IP has already vetted the parts, so the fallback 0 merely satisfies the
// optional.
std::optional<quint32> TFChangeUserPassword::enteredAddress() const
{
    QString parts[4];
    if (!Is_Valid_IP(E_Ip_Address->text(), parts[0], parts[1], parts[2], parts[3]))
        return std::nullopt;
    quint32 address = 0;
    for (const QString &part : parts)
        address = address << 8 | quint32(toInt32(part).value_or(0));
    return address;
}

bool TFChangeUserPassword::CheckData()
{
    // The edits are null pointers until the window is built, and the checks below read them.
    ensureBuilt();
    int refusal = 0;
    // The first refusal wins, so one message appears even if several entries are wrong. Trimming
    // serves the test alone: a name of blanks is refused, but sendChange sends the text as typed.
    if (trimText(E_New_User->text()).isEmpty())
        refusal = 3218;
    else if (trimText(E_New_Pwd->text()).isEmpty())
        refusal = 3219;
    else if (!enteredAddress())
        refusal = 3220;
    if (refusal != 0)
        showText(MessageKind::Error, refusal);
    return refusal == 0;
}

bool TFChangeUserPassword::Send_Ping(quint32 address)
{
    ping_res = 0;
    m_cannotCheck.clear();
    // The echo client keeps the window painting while it waits.
    const EchoResult result = echoClient().echo(address, EchoWait);
    // An error that is not a failure of the check itself leaves m_cannotCheck empty, so
    // Btn_OKClick treats it like a missing answer.
    if (!result.error.isEmpty()) {
        if (result.cannotCheck)
            m_cannotCheck = result.error;
        return false;
    }
    ping_res = result.answered ? 1 : 2;
    return ping_res == 1;
}

void TFChangeUserPassword::Btn_OKClick()
{
    if (!CheckData())
        return;
    // CheckData has just found this address valid, so the optional holds a value here.
    const quint32 address = *enteredAddress();
    // A converter that does not answer is passed over in silence; a check that cannot be made is not.
    if (!Send_Ping(address)) {
        if (!m_cannotCheck.isEmpty())
            showTextWith(MessageKind::Error, 3223, {m_cannotCheck});
        return;
    }
    if (sendChange(QHostAddress(address).toString()))
        accept();
}

bool TFChangeUserPassword::sendChange(const QString &host)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    // The default HTTPS port stays out of the URL; another one, such as 8443, is written into it.
    if (m_httpsPort != 443)
        url.setPort(m_httpsPort);
    url.setPath(QStringLiteral("/api/configuration/user"));

    QNetworkRequest request(url);
    request.setSslConfiguration(converterTls());
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // A redirect is handed back as the reply instead of being followed, so the credentials go to
    // no other address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The credentials go with the first request; the converter sends no challenge to wait for.
    const QByteArray credentials = (E_Old_User->text() + u':' + E_Old_Pwd->text()).toUtf8();
    request.setRawHeader("Authorization", "Basic " + credentials.toBase64());
    request.setRawHeader("Connection", "keep-alive");
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));

    // Must be declared before the reply. The manager is the reply's parent, and with the order
    // reversed it would delete the reply first and the unique_ptr would delete it again.
    QNetworkAccessManager http;
    const std::unique_ptr<QNetworkReply> reply(
        http.post(request, changeBody(E_New_User->text(), E_New_Pwd->text(), E_Old_Pwd->text())));
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    limit.setInterval(RequestLimitMs);
    bool refused = false;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Runs during the handshake, while loop.exec below is active. Returning without
    // ignoreSslErrors makes Qt break off the connection, so the paths that return early end in a
    // failed request. The lambda uses this method's locals by reference, which holds because the
    // method does not return before the loop ends.
    QObject::connect(reply.get(), &QNetworkReply::sslErrors, this, [&](const QList<QSslError> &errors) {
        const QSslCertificate certificate = reply->sslConfiguration().peerCertificate();
        // Without a certificate there is no fingerprint to compare or ask about. As refused stays
        // false, the connection error is shown at the end.
        if (certificate.isNull())
            return;
        // Exactly the certificate accepted before for this address is trusted; the question holds no time.
        if (acceptedFingerprint(host) != fingerprintOf(certificate)) {
            limit.stop();
            const bool trusted = userTrusts(host, certificate, errors);
            // Starts the full limit again: a question that comes up after 3 s and is answered a
            // minute later still leaves the converter 10 s.
            limit.start();
            if (!trusted) {
                // Keeps the last lines of this method from reporting an error for a connection the
                // user has just declined.
                refused = true;
                return;
            }
        }
        // Ignores just the errors reported here, and must be called before this handler returns to
        // have an effect.
        reply->ignoreSslErrors(errors);
    });
    limit.start();
    // A quit before exec is lost, so a reply that has already finished must not enter the loop; it
    // would sit there until the timer fired. User input is held off so that no second click can
    // start another request meanwhile.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    // The loop ends by the reply or by the timer, so an unfinished reply means that the limit has
    // passed.
    if (!reply->isFinished()) {
        reply->abort();
        showTextWith(MessageKind::Error, 3224, {host, QString::number(RequestLimitMs / 1000)});
        return false;
    }
    // A valid status means that an HTTP answer arrived: 401, for instance, shows text 3221 and 200
    // shows 3222. Without one the request failed earlier, in the connection or the TLS handshake.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        if (status.toInt() >= 400) {
            showText(MessageKind::Error, 3221);
            return false;
        }
        showText(MessageKind::Information, 3222);
        return true;
    }
    if (!refused)
        platform().showMessage({MessageKind::Error, reply->errorString()});
    return false;
}
