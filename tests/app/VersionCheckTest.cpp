/*
 * Tests the query for a newer version without leaving the machine: a small HTTP server inside the
 * test plays the maker's web server, and its address is put into st.Settings.makerWebServer before
 * each query. From there the tests go outward, from parsing a version text with Conv_Version,
 * through Check_Version with good, long and failing answers, to the options window and the main
 * window's timer that show the result. Client and server share one thread, so the server can
 * answer only while the query lets events run.
 */
#include "app/VersionCheck.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include "app/TFTessaraneFirmWare.h"
#include "common/ProgramState.h"
#include "support/ProgramFixture.h"
#include "support/TempProgramDir.h"
#include "support/Wait.h"

namespace {

// The maker's web server of a test on 127.0.0.1: it answers every request with one fixed response, or never.
class VersionServer {
public:
    // An empty response: the server accepts the connection and stays silent.
    explicit VersionServer(QByteArray response, bool staysOpen = false)
        : m_response(std::move(response)), m_staysOpen(staysOpen)
    {
        // No port is given, so the system picks a free one, which address() then reports. Servers
        // of one test can therefore run side by side.
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        // The connections capture this, so the object must not change its place. The factories
        // below return it as an unnamed temporary, which C++17 builds directly in the caller's
        // variable.
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
    }

    static VersionServer answering(const QByteArray &body, const QByteArray &status = "200 OK")
    {
        // Content-Length is taken from the body, so an empty body is still a complete answer with
        // length 0.
        return VersionServer("HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    }

    // A server that announces an answer of 200 MB, sends its first part and then keeps the connection open.
    static VersionServer endless(const QByteArray &firstPart)
    {
        // Announces 200 * 1024 * 1024 = 209715200 bytes. Because the connection stays open and the
        // rest does not follow, a client that waits for the whole answer gets nowhere.
        return VersionServer("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 209715200\r\n\r\n"
                + firstPart,
            true);
    }

    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    // The request lines received ("GET /path?query HTTP/1.1").
    const QList<QByteArray> &requests() const { return m_requests; }

private:
    // A request may arrive in several pieces. They are gathered per socket, and nothing is
    // recorded or sent until the blank line that ends the header is there.
    void answer(QTcpSocket *socket)
    {
        QByteArray &received = m_received[socket];
        received += socket->readAll();
        if (!received.contains("\r\n\r\n"))
            return;
        m_requests.append(received.left(received.indexOf("\r\n")));
        // The request has been recorded by now, so a silent server can still prove that it was
        // asked.
        if (m_response.isEmpty())
            return;
        socket->write(m_response);
        // disconnectFromHost first sends what is still waiting to be written, so the response is
        // not cut off.
        if (!m_staysOpen)
            socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_response;
    bool m_staysOpen = false;
    QHash<QTcpSocket *, QByteArray> m_received;
    QList<QByteArray> m_requests;
};

QString labelText(QWidget &window, const char *name)
{
    return window.findChild<QLabel *>(QString::fromLatin1(name))->text();
}

} // namespace

TEST(VersionCheck, ConvVersion)
{
    // The text may have one word before the number, separated by blanks, and blanks around it. The
    // number is one digit, a point and three digits, and becomes digit * 1000 + the rest: "VER.
    // 1.002" gives 1002. All else gives -1: two words, two or four decimals, a comma, or no blank
    // after "VER.".
    const std::pair<const char *, int> cases[] = {
        {"1.000", 1000},
        {"1.001", 1001},
        {"VER. 1.002", 1002},
        {"VER.   0.999  ", 999},
        {"VER. 9.999", 9999},
        {"X Y 1.002", -1},
        {"VER. 1.00", -1},
        {"VER. 1.0020", -1},
        {"VER. 10.002", -1},
        {"VER. 1,002", -1},
        {"VER. -.002", -1},
        {"VER. 1.0a2", -1},
        {"VER.", -1},
        {"VER. ", -1},
        {"", -1},
        {"1002", -1},
        {"VER.1.002", -1},
        {"\t1.002\r\n", 1002},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(Conv_Version(QString::fromLatin1(text)), expected) << text;
}

TEST(VersionCheck, ComparesTheServersAnswerWithTheProductsVersion)
{
    struct Case {
        int type; // 205 has the version "1.000", 4 has "1.001"
        QByteArray answer;
        bool newer;
    };
    // An answer is newer only if its number is greater: 1002 against 1000 is, 1000 against 1000 is
    // not. An unreadable answer gives -1 and so can never be newer. Type 4 shows that the
    // product's own version is the measure, since 1.001 is not new to it.
    const Case cases[] = {
        {205, "VER. 1.002", true},
        {205, "  ver. 1.002 \r\n", true},
        {205, "VER. 1.000", false},
        {205, "VER. 0.999", false},
        {205, "VER. 0.000", false},
        {205, "", false},
        {205, "Not found", false},
        {4, "VER. 1.001", false},
        {4, "VER. 1.002", true},
    };
    for (const Case &c : cases) {
        TempProgramDir dir;
        ProgramState st(c.type, dir.path());
        VersionServer server = VersionServer::answering(c.answer);
        st.Settings.makerWebServer = server.address();
        EXPECT_EQ(Check_Version(st), c.newer) << c.type << " " << c.answer.constData();
        ASSERT_EQ(server.requests().size(), 1);
        // The type is padded to three digits, so 4 asks for QXS004.
        EXPECT_EQ(server.requests()[0],
            "GET /home/download/GetversionSW.asp?nomesw=QXS" + QByteArray::number(c.type).rightJustified(3, '0')
                + " HTTP/1.1");
    }
}

// The answer is read only up to a small bound: a server that would send 200 MB is not waited for. Its first part,
// a version and blanks up to 1 MB, is judged by its first bytes.
TEST(VersionCheck, ReadsOnlyTheStartOfALongAnswer)
{
    TempProgramDir dir;
    ProgramState st(205, dir.path());
    VersionServer endless = VersionServer::endless("VER. 1.002" + QByteArray(1 << 20, ' '));
    st.Settings.makerWebServer = endless.address();
    EXPECT_TRUE(Check_Version(st));

    // The same version with letters directly after it is not a version, so the long answer is not
    // newer.
    VersionServer junk = VersionServer::endless("VER. 1.002" + QByteArray(1 << 20, 'x'));
    st.Settings.makerWebServer = junk.address();
    EXPECT_FALSE(Check_Version(st));
}

TEST(VersionCheck, FailuresAreNotNewer)
{
    TempProgramDir dir;
    ProgramState st(205, dir.path());

    // The body alone would count as newer; the status 500 is what must make the result false.
    VersionServer error = VersionServer::answering("VER. 9.999", "500 Internal Server Error");
    st.Settings.makerWebServer = error.address();
    EXPECT_FALSE(Check_Version(st));

    // Nothing listens on the port of a server that is gone.
    {
        // The server ends with the block and frees its port, but its address stays in the
        // settings.
        VersionServer gone = VersionServer::answering("VER. 9.999");
        st.Settings.makerWebServer = gone.address();
    }
    EXPECT_FALSE(Check_Version(st));

    VersionServer silent {QByteArray()};
    st.Settings.makerWebServer = silent.address();
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(Check_Version(st, 300));
    // The lower bound shows that the query really waited for the silent server and did not fail at
    // once for another reason.
    EXPECT_GE(clock.elapsed(), 300);
    // The limit given, not the default one, ended the wait.
    EXPECT_LT(clock.elapsed(), VersionQueryTimeLimit);
    EXPECT_EQ(silent.requests().size(), 1);
}

TEST(VersionCheck, TheOptionsWindowShowsTheResultAndOpensTheDownloadPage)
{
    ProgramFixture fixture;
    ProgramState &st = fixture.program().programState();
    st.Enable_Internet = true;
    st.Enable_Update = true;
    VersionServer newer = VersionServer::answering("VER. 1.002");
    VersionServer same = VersionServer::answering("VER. 1.000");

    fixture.desktop.answerModal(QStringLiteral("FSoftOptions"), [&](QDialog &window) {
        auto *link = window.findChild<QLabel *>(QStringLiteral("LL_Check_Update"));
        EXPECT_TRUE(link->isHidden());
        // The address is changed while the window is open, so each click on the check button must
        // read the setting anew.
        st.Settings.makerWebServer = same.address();
        clickButton(window, "Btn_Check_Update");
        EXPECT_FALSE(link->isHidden());
        EXPECT_EQ(link->text(), QStringLiteral("No Update Available"));

        st.Settings.makerWebServer = newer.address();
        clickButton(window, "Btn_Check_Update");
        const QString page = newer.address() + QStringLiteral("/Home/download/download.asp#QXH205");
        EXPECT_EQ(link->text(),
            QStringLiteral("<a href=\"%1\">New Version Available. Click Here for more Details</a>").arg(page));
        // Emits the label's signal directly, which spares the test from finding the link's place
        // within the text.
        Q_EMIT link->linkActivated(page);
        // Stops here if nothing was opened, since the next line reads the first entry.
        ASSERT_EQ(fixture.desktop.openedUrls().size(), 1);
        EXPECT_EQ(fixture.desktop.openedUrls()[0], QUrl(page));
    });
    clickButton(fixture.mainWindow(), "Btn_Opz");
}

TEST(VersionCheck, TheMainWindowsTimerShowsOrHidesTheLinkAndWaitsTwoHours)
{
    ProgramFixture fixture;
    TFTessaraneFirmWare &main = fixture.mainWindow();
    ProgramState &st = fixture.program().programState();
    auto *link = main.findChild<QLabel *>(QStringLiteral("LL_Update"));

    VersionServer newer = VersionServer::answering("VER. 1.002");
    st.Settings.makerWebServer = newer.address();
    // With 0 ms the timer fires as soon as events run. It also sets the interval to 0, so seeing
    // 7200000, that is 2 * 60 * 60 * 1000 ms, proves that the handler has run and set the next
    // wait.
    main.Timer_Update.start(0);
    ASSERT_TRUE(waitUntil([&] { return main.Timer_Update.interval() == 7200000; }));
    EXPECT_TRUE(main.Timer_Update.isActive());
    EXPECT_FALSE(link->isHidden());
    EXPECT_EQ(labelText(main, "LL_Update"),
        QStringLiteral(
            "<a href=\"%1/Home/download/download.asp#QXH205\">New Version Available. Click Here for more Details</a>")
            .arg(newer.address()));

    // The link is visible from the first round, so waiting for it to be hidden shows that a later
    // answer can take the offer back.
    VersionServer same = VersionServer::answering("VER. 1.000");
    st.Settings.makerWebServer = same.address();
    main.Timer_Update.start(0);
    ASSERT_TRUE(waitUntil([&] { return link->isHidden(); }));
    EXPECT_EQ(main.Timer_Update.interval(), 7200000);
}
