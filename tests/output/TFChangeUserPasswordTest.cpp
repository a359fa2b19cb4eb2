/*
 * Drives the account window through the main window's own button and checks both what reaches a
 * converter and which messages the user gets. The converter is a TLS server on the loopback
 * address inside the test program, the echo check is played by FakeEcho, and message boxes take
 * answers queued on the fixture's desktop. `change` ties these together: it opens the window,
 * points it at the server's port, types the entries, queues the answers and presses OK. Whether
 * the certificate is trusted depends on an authority file in the settings or on a fingerprint kept
 * in the trust file, so a test prepares one of them or expects a question.
 */
#include "output/TFChangeUserPassword.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>

#include <QDialog>
#include <QFile>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/TFTessaraneFirmWare.h"
#include "common/ProgramSettings.h"
#include "common/ProgramState.h"
#include "platform/IcmpEcho.h"
#include "support/FakeEcho.h"
#include "support/ProgramFixture.h"

namespace {

// A self-signed certificate for 127.0.0.1 and its key, made once with the openssl tool.
struct Identity {
    // Kept beside the parsed certificate because the settings want a path to an authority file,
    // and a self-signed certificate is its own authority.
    QString certificateFile;
    QSslCertificate certificate;
    QSslKey key;
    QString fingerprint;  // as the openssl tool prints it
};

// Gives what the tool prints on standard output. A failure is only an expectation here, so the
// caller goes on with whatever was printed, and the tool's error text ends up in the test report.
QByteArray runOpenssl(const QStringList &arguments)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), arguments);
    // Also false when the tool could not be started, so a computer without openssl on its path
    // shows up here first.
    EXPECT_TRUE(openssl.waitForFinished(30000));
    EXPECT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    return openssl.readAllStandardOutput();
}

// Made on the first call and then shared by all tests of the process, so the key is generated
// once. The returned reference stays valid until the program ends.
const Identity &converterIdentity()
{
    // Static like the identity, because the authority file setting points into this folder long
    // after the lambda has returned. It removes its files when the program exits.
    static QTemporaryDir folder;
    static const Identity identity = [] {
        const QString certificateFile = folder.filePath(QStringLiteral("cert.pem"));
        const QString keyFile = folder.filePath(QStringLiteral("key.pem"));
        // The fixed arguments are split at spaces, while the two paths are appended as separate
        // items so that a space in the temporary folder's name cannot break them. `-nodes` leaves
        // the key without a passphrase, and the IP entry among the alternative names lets the
        // certificate match a connection made to 127.0.0.1.
        runOpenssl(QStringList{QStringLiteral("req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes "
                                              "-days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1")
                                   .split(u' ')}
                   + QStringList{QStringLiteral("-keyout"), keyFile, QStringLiteral("-out"), certificateFile});
        // Prints one line of the form `sha256 Fingerprint=AB:CD:...`; the part after the first
        // equals sign is what the identity keeps.
        const QByteArray printed = runOpenssl({QStringLiteral("x509"), QStringLiteral("-in"), certificateFile,
                                               QStringLiteral("-noout"), QStringLiteral("-fingerprint"),
                                               QStringLiteral("-sha256")});
        QFile key(keyFile);
        EXPECT_TRUE(key.open(QIODevice::ReadOnly));
        // The algorithm given for the key has to match the elliptic curve key requested above,
        // otherwise the key object is null and the server has nothing to sign the handshake with.
        return Identity{certificateFile, QSslCertificate::fromPath(certificateFile).value(0),
                        QSslKey(key.readAll(), QSsl::Ec), QString::fromLatin1(printed.trimmed()).section(u'=', 1)};
    }();
    return identity;
}

struct ReceivedRequest {
    QByteArray head;  // request line and headers
    QByteArray body;
};

// The converter's HTTPS side on 127.0.0.1: it records every request that reaches it and answers each with the
// status set.
class ConverterServer
{
public:
    // Listens on port 0, so the system picks a free port and tests running side by side do not
    // collide. The port then has to be handed to the window, see `port`.
    explicit ConverterServer(QSsl::SslProtocol protocol = QSsl::TlsV1_2)
    {
        const Identity &identity = converterIdentity();
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(identity.certificate);
        tls.setPrivateKey(identity.key);
        // TlsV1_2 admits exactly that version, so a default server can only be reached by a client
        // that speaks TLS 1.2.
        tls.setProtocol(protocol);
        // The server asks the client for no certificate; the checks under test are those of the
        // client on the server.
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(tls);
        // With a QSslServer this signal comes once the handshake is done, so a client that gives
        // up during the handshake leaves no trace in `requests`.
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, [this] { take(); });
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
    }

    quint16 port() const { return m_server.serverPort(); }

    // Read at the moment a request is answered, so a test sets it before pressing OK.
    int status = 200;
    // Holds whole requests only, in the order they were completed. An empty list therefore shows
    // that no full request came through, not that nobody connected.
    QList<ReceivedRequest> requests;

private:
    void take()
    {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(*socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // Bytes may have arrived before readyRead was connected, and no further signal would
            // announce them.
            read(*socket);
        }
    }

    // Collects bytes per socket until a request is complete, then records and answers it. With a
    // head of 120 bytes and a Content-Length of 60, nothing happens before 184 bytes are there:
    // the head, the four bytes of the blank line and the body.
    void read(QTcpSocket &socket)
    {
        QByteArray &buffer = m_buffers[&socket];
        buffer += socket.readAll();
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const QByteArray head = buffer.left(headEnd);
        qsizetype length = 0;
        for (const QByteArray &line : head.split('\n')) {
            // Header names are case-insensitive in HTTP. The name with its colon is 15 characters
            // long, and trimming also drops the carriage return left by splitting at the line
            // feed. Without this header the length stays 0 and the request ends at the blank line.
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        if (buffer.size() < headEnd + 4 + length)
            return;
        requests.append({head, buffer.mid(headEnd + 4, length)});
        // Only the recorded request is taken out, so a further request on the same kept-alive
        // connection starts at the front of the buffer.
        buffer.remove(0, headEnd + 4 + length);
        const QByteArray reason = status < 400 ? "OK" : "Unauthorized";
        // The zero length tells the client that the answer is complete although the connection
        // stays open.
        QByteArray answer = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Length: 0\r\n";
        // HTTP wants a challenge with every 401. It also gives a client a reason to try again,
        // which the test of rejected changes uses by expecting exactly one request.
        if (status == 401)
            answer += "WWW-Authenticate: Basic realm=\"converter\"\r\n";
        socket.write(answer + "\r\n");
    }

    QSslServer m_server;
    // One buffer for each connection, since TCP may deliver a request in pieces and pieces of
    // different connections must not mix.
    std::map<QTcpSocket *, QByteArray> m_buffers;
};

// The INI file in the program folder that maps an address to the fingerprint accepted for it.
QString trustFile(const ProgramFixture &fixture)
{
    return fixture.dir.filePath(QStringLiteral("TrustedConverters.ini"));
}

// Looks the control up by its object name at any depth. It reports with EXPECT because the ASSERT
// macros cannot be used in a function that returns a value.
QLineEdit *edit(QDialog &window, const char *name)
{
    auto *control = window.findChild<QLineEdit *>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// The defaults form a complete, valid set aimed at the test server, so a test spoils or changes
// only the fields it is about.
struct Entries {
    QString oldUser = QStringLiteral("admin");
    QString oldPassword = QStringLiteral("admin");
    QString newUser = QStringLiteral("operator");
    QString newPassword = QStringLiteral("s3cret");
    QString address = QStringLiteral("127.0.0.1");
};

// Overwrites all five fields, so neither the window's presets nor entries kept from an earlier
// showing reach the test.
void type(QDialog &window, const Entries &entries)
{
    edit(window, "E_Old_User")->setText(entries.oldUser);
    edit(window, "E_Old_Pwd")->setText(entries.oldPassword);
    edit(window, "E_New_User")->setText(entries.newUser);
    edit(window, "E_New_Pwd")->setText(entries.newPassword);
    edit(window, "E_Ip_Address")->setText(entries.address);
}

// Shows the account window through the main window's account button and lets the script work in it.
void inAccountWindow(ProgramFixture &fixture, const std::function<void(TFChangeUserPassword &)> &script)
{
    // Registered before the click, because the script has to run while the click is showing the
    // window.
    fixture.desktop.answerModal(QStringLiteral("FChangeUserPassword"), [&script](QDialog &dialog) {
        auto *window = qobject_cast<TFChangeUserPassword *>(&dialog);
        ASSERT_NE(window, nullptr);
        script(*window);
    });
    clickButton(fixture.mainWindow(), "BtnChangeUserPass");
}

// Types the entries and presses OK with the answers queued; gives whether the window closed with OK.
bool change(ProgramFixture &fixture, const ConverterServer &server, const Entries &entries,
            const std::function<void()> &queueAnswers)
{
    // Stays false if the script never runs, so a window that does not open counts as not accepted.
    bool accepted = false;
    inAccountWindow(fixture, [&](TFChangeUserPassword &window) {
        window.setHttpsPort(server.port());
        type(window, entries);
        // The answers have to wait in the queue before the click, as the messages come up while
        // the click is being handled.
        queueAnswers();
        clickButton(window, "Btn_OK");
        // Read while the window still exists. Both parts are needed: a window left open for
        // corrections has not finished, and a closed one may have been cancelled.
        accepted = !window.isVisible() && window.result() == QDialog::Accepted;
    });
    return accepted;
}

// Makes the test certificate valid without a question, so that tests on other subjects need no Yes
// answer. It changes the program state, so the tests call it after making the fixture.
void trustByAuthorityFile()
{
    state().Settings.converterCaFile = converterIdentity().certificateFile;
}

} // namespace

TEST(TFChangeUserPassword, ShowsItsTextsAndPresetsWithThePasswordsMasked)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    inAccountWindow(fixture, [](TFChangeUserPassword &window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Change User Password"));
        EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("LDiscaimer2"))->text(),
                  QStringLiteral("The Default Values are admin/admin"));
        EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("L_Ip_Address"))->text(), QStringLiteral("Ip Address"));
        EXPECT_EQ(edit(window, "E_Ip_Address")->toolTip(),
                  QStringLiteral("Insert the Ip Address of the Device where change User and Password"));
        // The old account is preset to the values the label names as the default, while the new
        // one starts empty and has to be typed.
        EXPECT_EQ(edit(window, "E_Old_User")->text(), QStringLiteral("admin"));
        EXPECT_EQ(edit(window, "E_Old_Pwd")->text(), QStringLiteral("admin"));
        EXPECT_EQ(edit(window, "E_New_User")->text(), QString());
        EXPECT_EQ(edit(window, "E_New_Pwd")->text(), QString());
        EXPECT_EQ(edit(window, "E_Ip_Address")->text(), QStringLiteral("192.168.2.205"));
        EXPECT_EQ(edit(window, "E_Old_User")->echoMode(), QLineEdit::Normal);
        EXPECT_EQ(edit(window, "E_Old_Pwd")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(edit(window, "E_New_Pwd")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(window.size(), QSize(497, 257));
    });
}

// Each case is tried twice, once through CheckData and once through the OK button, and each try
// has to raise the same single error. That gives the two messages counted below.
TEST(TFChangeUserPassword, RefusesMissingEntriesAndInvalidAddressesBeforeAnyEcho)
{
    struct Case {
        Entries entries;
        int textId;
    };
    const auto with = [](const std::function<void(Entries &)> &change) {
        Entries entries;
        change(entries);
        return entries;
    };
    // Entries of blanks only count as missing. The second case lacks both the new user and the new
    // password and expects 3218, so the user is checked first. An address needs four numbers up to
    // 255: `192.168.2` is too short, 256 is too large, and a host name is refused altogether.
    const Case cases[] = {
        {with([](Entries &e) { e.newUser = QStringLiteral("  "); }), 3218},
        {with([](Entries &e) { e.newUser.clear(); e.newPassword.clear(); }), 3218},
        {with([](Entries &e) { e.newPassword = QStringLiteral("\t "); }), 3219},
        {with([](Entries &e) { e.address = QStringLiteral("192.168.2"); }), 3220},
        {with([](Entries &e) { e.address = QStringLiteral("192.168.2.256"); }), 3220},
        {with([](Entries &e) { e.address = QStringLiteral("converter.local"); }), 3220},
        {with([](Entries &e) { e.address.clear(); }), 3220},
    };
    for (const Case &c : cases) {
        ProgramFixture fixture(205, QStringLiteral("P"));
        FakeEcho converter(FakeEcho::Answers);
        inAccountWindow(fixture, [&](TFChangeUserPassword &window) {
            type(window, c.entries);
            fixture.desktop.answerMessage(MessageButton::Ok);
            EXPECT_FALSE(window.CheckData());
            fixture.desktop.answerMessage(MessageButton::Ok);
            clickButton(window, "Btn_OK");
            EXPECT_TRUE(window.isVisible());
        });
        ASSERT_EQ(fixture.desktop.messages().size(), 2) << c.textId;
        for (const MessageRequest &message : fixture.desktop.messages()) {
            EXPECT_EQ(message.kind, MessageKind::Error);
            EXPECT_EQ(message.textId, c.textId);
        }
        // The entries are checked before the network is touched.
        EXPECT_TRUE(converter.requests.isEmpty()) << c.textId;
    }
}

TEST(TFChangeUserPassword, AConverterThatDoesNotAnswerTheEchoIsPassedOverInSilence)
{
    for (const FakeEcho::Behaviour behaviour : {FakeEcho::Silent, FakeEcho::Fails}) {
        ProgramFixture fixture(205, QStringLiteral("P"));
        trustByAuthorityFile();
        FakeEcho converter(behaviour);
        // The server is up and trusted, so the failed echo is the only thing that can hold the
        // request back.
        ConverterServer server;
        EXPECT_FALSE(change(fixture, server, {}, [] {}));
        EXPECT_EQ(converter.requests, QList<quint32>{0x7F000001});
        EXPECT_TRUE(fixture.desktop.messages().isEmpty());
        EXPECT_TRUE(server.requests.isEmpty());
    }
}

TEST(TFChangeUserPassword, AComputerThatCannotCheckTheConverterSaysSo)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    trustByAuthorityFile();
    FakeEcho converter(FakeEcho::CannotCheck);
    ConverterServer server;
    // Unlike a converter that stays silent, a check that could not be made is reported, and the
    // change is not sent on the chance that it might work.
    EXPECT_FALSE(change(fixture, server, {}, [&] { fixture.desktop.answerMessage(MessageButton::Ok); }));
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].textId, 3223);
    EXPECT_TRUE(fixture.desktop.messages()[0].text.contains(QStringLiteral("(no ICMP socket, no ping program)")));
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST(TFChangeUserPassword, SendsTheChangeOverTls12ToTheCheckedAddress)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    trustByAuthorityFile();
    FakeEcho converter(FakeEcho::Answers);
    ConverterServer server;
    Entries entries;
    entries.oldUser = QStringLiteral("admin");
    // Blanks at the ends belong to user names and passwords and must arrive unchanged; only
    // entries made of nothing but blanks are refused.
    entries.oldPassword = QStringLiteral(" old pw ");
    entries.newUser = QStringLiteral(" ops ");
    entries.newPassword = QStringLiteral("p/w\u00E8");
    // The address is used in its plain form, whatever way it was typed.
    entries.address = QStringLiteral(" 127.000.0.001 ");

    EXPECT_TRUE(change(fixture, server, entries, [&] { fixture.desktop.answerMessage(MessageButton::Ok); }));

    // The blanks and leading zeros of the typed address are gone, and the echo went to 127.0.0.1.
    EXPECT_EQ(converter.requests, QList<quint32>{0x7F000001});
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Information);
    EXPECT_EQ(fixture.desktop.messages()[0].textId, 3222);
    ASSERT_EQ(server.requests.size(), 1);
    const QList<QByteArray> head = server.requests[0].head.split('\n');
    EXPECT_EQ(head.value(0).trimmed(), "POST /api/configuration/user HTTP/1.1");
    // Finds the first header of that name, whatever its case, and gives an empty value if there is
    // none, so a missing header fails the comparison.
    const auto header = [&head](const QByteArray &name) {
        for (const QByteArray &line : head) {
            if (line.toLower().startsWith(name.toLower() + ':'))
                return line.mid(name.size() + 1).trimmed();
        }
        return QByteArray();
    };
    EXPECT_EQ(header("Host"), "127.0.0.1:" + QByteArray::number(server.port()));
    EXPECT_EQ(header("Authorization"), "Basic " + QByteArray("admin: old pw ").toBase64());
    EXPECT_EQ(header("Content-Type"), "application/json");
    EXPECT_EQ(header("Connection").toLower(), "keep-alive");
    EXPECT_EQ(server.requests[0].body,
              R"({"username":" ops ","password":"p\/w\u00E8","old_password":" old pw "})");
    // A certificate vouched for by the authority file needs no stored fingerprint.
    EXPECT_FALSE(QFile::exists(trustFile(fixture)));

    // The entries are kept for the next showing.
    inAccountWindow(fixture, [](TFChangeUserPassword &window) {
        EXPECT_EQ(edit(window, "E_New_User")->text(), QStringLiteral(" ops "));
        EXPECT_EQ(edit(window, "E_Ip_Address")->text(), QStringLiteral(" 127.000.0.001 "));
    });
}

TEST(TFChangeUserPassword, ARejectedChangeKeepsTheWindowOpen)
{
    for (const int status : {400, 401, 500}) {
        ProgramFixture fixture(205, QStringLiteral("P"));
        trustByAuthorityFile();
        FakeEcho converter(FakeEcho::Answers);
        ConverterServer server;
        server.status = status;
        EXPECT_FALSE(change(fixture, server, {}, [&] { fixture.desktop.answerMessage(MessageButton::Ok); }));
        ASSERT_EQ(fixture.desktop.messages().size(), 1) << status;
        EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Error);
        EXPECT_EQ(fixture.desktop.messages()[0].textId, 3221);
        // The 401 answer carries a challenge, yet the change must not be sent a second time.
        EXPECT_EQ(server.requests.size(), 1);
    }
}

TEST(TFChangeUserPassword, AConverterOfferingOnlyTls13IsRefusedBeforeTheBody)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    trustByAuthorityFile();
    FakeEcho converter(FakeEcho::Answers);
    // The window's client keeps to TLS 1.2, so the two sides share no version and the handshake
    // fails before any account data is sent.
    ConverterServer server(QSsl::TlsV1_3OrLater);
    EXPECT_FALSE(change(fixture, server, {}, [&] { fixture.desktop.answerMessage(MessageButton::Ok); }));
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Error);
    // This error has no numbered text, so only the presence of some wording is checked.
    EXPECT_EQ(fixture.desktop.messages()[0].textId, -1);
    EXPECT_FALSE(fixture.desktop.messages()[0].text.isEmpty());
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST(TFChangeUserPassword, AnUntrustedCertificateIsSentNothingUnlessTheUserAcceptsIt)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    FakeEcho converter(FakeEcho::Answers);
    ConverterServer server;
    const QString fingerprint = converterIdentity().fingerprint;
    // 32 bytes with two digits and a colon each, less the last colon, make 95 characters. The
    // check stops the test here because an empty fingerprint would be found in any text below.
    ASSERT_EQ(fingerprint.size(), 32 * 3 - 1);

    EXPECT_FALSE(change(fixture, server, {}, [&] { fixture.desktop.answerMessage(MessageButton::No); }));
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    // Used only up to the next `change`, which adds messages to the list.
    const MessageRequest &question = fixture.desktop.messages()[0];
    EXPECT_EQ(question.kind, MessageKind::Confirmation);
    EXPECT_EQ(question.buttons, MessageButton::Yes | MessageButton::No);
    EXPECT_TRUE(question.text.contains(fingerprint)) << question.text.toStdString();
    EXPECT_TRUE(question.text.contains(QStringLiteral("127.0.0.1")));
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_FALSE(QFile::exists(trustFile(fixture)));

    // The Yes goes to the question about the certificate, the Ok to the report of success that
    // follows it.
    EXPECT_TRUE(change(fixture, server, {}, [&] {
        fixture.desktop.answerMessage(MessageButton::Yes);
        fixture.desktop.answerMessage(MessageButton::Ok);
    }));
    // Messages add up over the whole fixture: one from the refusal, then the question and the
    // report.
    ASSERT_EQ(fixture.desktop.messages().size(), 3);
    EXPECT_EQ(fixture.desktop.messages()[2].textId, 3222);
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_EQ(QSettings(trustFile(fixture), QSettings::IniFormat).value(QStringLiteral("127.0.0.1")).toString(),
              fingerprint);

    // The accepted certificate is trusted without a question from now on.
    EXPECT_TRUE(change(fixture, server, {}, [&] { fixture.desktop.answerMessage(MessageButton::Ok); }));
    // Only the report was added; a repeated question would have made it five.
    ASSERT_EQ(fixture.desktop.messages().size(), 4);
    EXPECT_EQ(fixture.desktop.messages()[3].textId, 3222);
    EXPECT_EQ(server.requests.size(), 2);
}

TEST(TFChangeUserPassword, AnotherCertificateThanTheAcceptedOneIsAskedAboutAgain)
{
    ProgramFixture fixture(205, QStringLiteral("P"));
    FakeEcho converter(FakeEcho::Answers);
    ConverterServer server;
    // Has the shape of a real SHA-256 fingerprint, so it is refused for its value and not for its
    // form.
    const QString other = QStringLiteral("00:11:22:33:44:55:66:77:88:99:AA:BB:CC:DD:EE:FF:"
                                         "00:11:22:33:44:55:66:77:88:99:AA:BB:CC:DD:EE:FF");
    // The temporary object writes the file when it is destroyed at the end of this statement, so
    // the entry is on disk before the window opens.
    QSettings(trustFile(fixture), QSettings::IniFormat).setValue(QStringLiteral("127.0.0.1"), other);

    EXPECT_FALSE(change(fixture, server, {}, [&] { fixture.desktop.answerMessage(MessageButton::No); }));
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_TRUE(fixture.desktop.messages()[0].text.contains(converterIdentity().fingerprint));
    EXPECT_TRUE(fixture.desktop.messages()[0].text.contains(QStringLiteral("not the certificate accepted before")));
    EXPECT_TRUE(server.requests.isEmpty());
    // Answering No leaves the earlier fingerprint in place.
    EXPECT_EQ(QSettings(trustFile(fixture), QSettings::IniFormat).value(QStringLiteral("127.0.0.1")).toString(),
              other);
}

TEST(TFChangeUserPassword, TheConverterAuthorityFileIsASettingOfTheProgram)
{
    TempProgramDir dir;
    // Without an INI file the setting is empty, and loading is not an error.
    EXPECT_EQ(ProgramSettings::load(dir.path()).converterCaFile, QString());
    dir.write(QStringLiteral("Tessaran.ini"), "[Converter]\nCaFile=/etc/converters.pem\n");
    EXPECT_EQ(ProgramSettings::load(dir.path()).converterCaFile, QStringLiteral("/etc/converters.pem"));
}
