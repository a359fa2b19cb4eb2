/*
 * Checks the FTP client's logic without opening a window: the fault found in one server, the first
 * fault in a list of servers with their rules, the row commands on a fixed-length rule list, and
 * the XML file. The check cases start from servers that pass and change only what the case is
 * about, so a reported fault comes from that change. A fault number of 0 in the tables means that
 * nothing was found. Each fixture test has its own temporary directory, and the file tests write
 * to one path in it, so a later write replaces the earlier one.
 */
#include <functional>

#include <QList>

#include <gtest/gtest.h>

#include "common/ProgramState.h"
#include "services/FtpClientChecks.h"
#include "services/FtpClientFile.h"
#include "services/FtpClientModel.h"
#include "services/RuleSlots.h"
#include "support/TempProgramDir.h"

using Ftp::TRule;
using Ftp::TServer;

namespace {

// An enabled SFTP server that passes the dialog's check.
TServer goodServer()
{
    // The type and the port keep their defaults, and the cases build on that: the one for SFTP
    // without a user changes nothing but the user name.
    TServer server;
    server.FEnable = true;
    server.FHostmane = QStringLiteral("ftp.example.com");
    server.FUsername = QStringLiteral("user");
    return server;
}

// A rule with a path that passes the check.
TRule goodRule()
{
    // A new rule is enabled, has the template type "raw" and is not on the timer, so no type or
    // time has to be set for it to pass.
    TRule rule;
    rule.FPath = QStringLiteral("/in");
    rule.FFilename = QStringLiteral("a.csv");
    rule.FTemplate = QStringLiteral("$VALUE$");
    return rule;
}

class FtpClientCore : public testing::Test {
protected:
    // The default strings are loaded before the test body runs, because the tests compare whole
    // message texts.
    FtpClientCore() : st(400, dir.path()) { st.Lang_Strings.Load_Default_Strings(QStringLiteral("admin")); }

    QString path() const { return dir.filePath(QStringLiteral("FTP_Client.xml")); }

    // Members are built in the order of declaration, so the directory must stay above the state,
    // whose constructor takes its path.
    TempProgramDir dir;
    ProgramState st;
};

} // namespace

TEST_F(FtpClientCore, ServerDialogCheck)
{
    struct Case {
        const char *name;
        std::function<void(TServer &)> change;
        int textId; // 0: passes
    };
    // Ports 0 and 65535 both pass, while 65536, -1 and plain text share one fault number. With TLS
    // on, a server certificate is required, a client key and a client certificate are accepted
    // only together, and a key password alone has a fault number of its own.
    const Case cases[] = {
        {"good", [](TServer &) {}, 0},
        {"disabled, whatever it holds",
            [](TServer &s) {
                // A new server is disabled, so the bad host and port set next are not looked at.
                s = TServer();
                s.FHostmane = "x";
                s.FPort = "abc";
            },
            0},
        {"host without a dot", [](TServer &s) { s.FHostmane = "x"; }, 4035},
        {"empty host", [](TServer &s) { s.FHostmane = ""; }, 4035},
        {"port 0", [](TServer &s) { s.FPort = "0"; }, 0},
        {"port 65535", [](TServer &s) { s.FPort = "65535"; }, 0},
        {"port 65536", [](TServer &s) { s.FPort = "65536"; }, 4036},
        {"port -1", [](TServer &s) { s.FPort = "-1"; }, 4036},
        {"port abc", [](TServer &s) { s.FPort = "abc"; }, 4036},
        {"SFTP without user", [](TServer &s) { s.FUsername = "  "; }, 4037},
        {"FTP without user",
            [](TServer &s) {
                // The user name that SFTP requires may be empty for this type.
                s.FUsername = "";
                s.FFTPType = "FTP / FTPS";
            },
            0},
        {"TLS without server certificate", [](TServer &s) { s.FEnableTLS = true; }, 4038},
        {"TLS key without certificate",
            [](TServer &s) {
                // The server certificate is filled in so that its own fault, 4038, cannot be what
                // this case reports.
                s.FEnableTLS = true;
                s.FServerCert = "ca.pem";
                s.FClientKey = "k.pem";
            },
            4039},
        {"TLS certificate without key",
            [](TServer &s) {
                s.FEnableTLS = true;
                s.FServerCert = "ca.pem";
                s.FClientCert = "c.pem";
            },
            4040},
        {"TLS key password alone",
            [](TServer &s) {
                s.FEnableTLS = true;
                s.FServerCert = "ca.pem";
                s.FClientKeyPass = "pw";
            },
            4041},
        {"TLS files named but TLS off", [](TServer &s) { s.FClientKeyPass = "pw"; }, 0},
    };
    // Each case changes a fresh server, so no change leaks into the next one. EXPECT lets the
    // remaining cases run after a failure, and the name tells which one failed.
    for (const Case &c : cases) {
        TServer server = goodServer();
        c.change(server);
        EXPECT_EQ(serverFault(server).value_or(0), c.textId) << c.name;
    }
}

TEST_F(FtpClientCore, WindowCheckGivesTheFirstFault)
{
    struct Case {
        const char *name;
        // Takes the whole list, since the expected texts depend on which server and which rule
        // slot is changed.
        std::function<void(QList<TServer> &)> change;
        int textId; // 0: passes
        const char *text;
    };
    // The texts count from 1 while the indexes count from 0: slot 511 of the first server is
    // reported as Server Row 1 and Rule Row 512.
    const Case cases[] = {
        {"a new server's rules", [](QList<TServer> &) {}, 0, ""},
        {"an enabled rule without path is skipped, the next is checked",
            [](QList<TServer> &s) { s[0].Rules_List[1].FPath = "/b"; }, 4173,
            "Error in Server Row 1 and in Rule Row 2! Filename cannot be empty"},
        {"disabled rules are skipped",
            [](QList<TServer> &s) {
                // The same rule that gives 4173 in the case above passes once it is disabled.
                s[0].Rules_List[1].FPath = "/b";
                s[0].Rules_List[1].FEnable = false;
            },
            0, ""},
        {"time 0 on the timer",
            [](QList<TServer> &s) {
                // The timer flag is what makes the time count; 0 lies just below the lowest
                // allowed value of 1.
                s[0].Rules_List[0] = goodRule();
                s[0].Rules_List[0].FOnTimer = true;
                s[0].Rules_List[0].FTime = "0";
            },
            4174, "Error in Server Row 1 and in Rule Row 1! Time must between 1 and 10000000 milliseconds"},
        {"time ignored off the timer",
            [](QList<TServer> &s) {
                // Without the timer flag even a time that is no number passes.
                s[0].Rules_List[0] = goodRule();
                s[0].Rules_List[0].FTime = "x";
            },
            0, ""},
        {"largest time",
            [](QList<TServer> &s) {
                // The upper limit itself is still allowed.
                s[0].Rules_List[0] = goodRule();
                s[0].Rules_List[0].FOnTimer = true;
                s[0].Rules_List[0].FTime = "10000000";
            },
            0, ""},
        {"no template type",
            [](QList<TServer> &s) {
                // A single blank counts as empty, and the high slot shows that the check goes as
                // far as rule row 512.
                s[0].Rules_List[511] = goodRule();
                s[0].Rules_List[511].FTemplateType = " ";
            },
            4175, "Error in Server Row 1 and in Rule Row 512! Template Type cannot be empty"},
        {"a new rule with path and file name lacks its template",
            [](QList<TServer> &s) {
                // The type is already "raw" in a new rule, so the template is the first thing
                // missing.
                s[1].Rules_List[0].FPath = "/p";
                s[1].Rules_List[0].FFilename = "f";
            },
            4176, "Error in Server Row 2 and in Rule Row 1! Template cannot be empty"},
        {"a disabled server is not checked",
            [](QList<TServer> &s) {
                // Both the port and the rule would be faults in an enabled server.
                s[1].FEnable = false;
                s[1].FPort = "abc";
                s[1].Rules_List[0].FPath = "/p";
            },
            0, ""},
        // A server enabled in the table never passed the dialog: its fields are checked first.
        {"an enabled server with a bad port",
            [](QList<TServer> &s) {
                // The port and the rule are both faulty. The port is reported, and since it
                // belongs to the server, the text names no rule row.
                s[1].FPort = "abc";
                s[1].Rules_List[0].FPath = "/p";
            },
            4036, "Error in Server Row 2! Error! Port is not correct"},
    };
    for (const Case &c : cases) {
        // Two servers that pass on their own let a case put its fault in the second and check the
        // row number 2.
        QList<TServer> servers {goodServer(), goodServer()};
        c.change(servers);
        const std::optional<FtpClientFault> fault = checkFtpServers(servers);
        EXPECT_EQ(fault ? fault->textId : 0, c.textId) << c.name;
        // A null QString equals an empty one, so a case that passes matches its empty text.
        EXPECT_EQ(fault ? fault->text : QString(), QString::fromUtf8(c.text)) << c.name;
    }
}

TEST(FtpClientRules, CommandsCarryEveryField)
{
    // The commands work on a list of fixed length: insert drops the last slot, delete adds a new
    // one at the end.
    QList<TRule> rules(Ftp::MaxRules);
    // Apart from the enabled flag, the fields get values that differ from a new rule's, so one
    // lost in the copy would fail the comparison below.
    TRule full = goodRule();
    full.FReadOpt = true;
    full.FOnChange = full.FOnCommand = full.FOnTimer = true;
    full.FTime = "100";
    full.FTemplateType = "json";
    full.FMnemonic = "m";
    rules[0] = full;
    // Rows count from 1 here: row 1 is rules[0] and row 5 is rules[4].
    ASSERT_TRUE(pasteRule(rules, 5, copyRule(rules, 1)));
    EXPECT_EQ(rules[4], full) << "the template type goes with the rule";

    // A new rule's "raw" template type does not make its slot in use: the last slot may go.
    ASSERT_TRUE(insertRule(rules, 1));
    EXPECT_EQ(rules[0], TRule());
    // The insert at row 1 pushed the pasted rule from index 4 to index 5.
    EXPECT_EQ(rules[5], full);
    // A type other than "raw" is enough to put the last slot in use, and then the insert is
    // refused.
    rules[Ftp::MaxRules - 1].FTemplateType = "json";
    EXPECT_FALSE(insertRule(rules, 1)) << "the last rule would be lost";
    // Removes the empty rule inserted above, so the pasted rule returns to index 4. The last
    // slot's "json" moves up by one, and a new rule takes its place.
    deleteRule(rules, 1);
    EXPECT_EQ(rules[4], full);
    EXPECT_EQ(rules.size(), Ftp::MaxRules);
    EXPECT_EQ(rules.last(), TRule());
}

TEST_F(FtpClientCore, FileRoundTrip)
{
    TServer first = goodServer();
    first.FFTPType = "FTP / FTPS";
    first.FPort = "21";
    // These characters need care inside an attribute; the expected bytes below show the quote, the
    // less-than sign and the ampersand escaped and the greater-than sign left as it is.
    first.FPassword = "p\"<&>";
    first.FEnableTLS = true;
    first.FServerCert = "ca.pem";
    first.FClientCert = "c.pem";
    first.FClientKey = "k.pem";
    first.FClientKeyPass = "kp";
    first.FMnemonic = "\u00e9";
    TRule rule = goodRule();
    rule.FReadOpt = true;
    rule.FOnTimer = true;
    rule.FTime = "250";
    // A rule in a high slot with empty ones before it comes back at the same index only if the
    // empty slots are written too.
    first.Rules_List[511] = rule;
    // Makes the first Rule element differ from a new rule, which shows as Enable="N" in the
    // expected start of the file.
    first.Rules_List[0].FEnable = false;
    const QList<TServer> servers {first, TServer()};
    ASSERT_TRUE(Save_FTP_Client_Configuration(path(), servers));

    const QByteArray bytes = dir.read(QStringLiteral("FTP_Client.xml"));
    // Pins the exact start of the file: no XML declaration, no line breaks, the order of the
    // attributes, and the mnemonic as two UTF-8 bytes.
    EXPECT_TRUE(bytes.startsWith(
        "<FTP_Client><Servers_List><Server Enable=\"Y\" FTPType=\"FTP / FTPS\" Hostname=\"ftp.example.com\" Port=\"21\""
        " Username=\"user\" Password=\"p&quot;&lt;&amp;>\" EnableTLS=\"Y\" ServerCert=\"ca.pem\" ClientCert=\"c.pem\""
        " ClientKey=\"k.pem\" ClientKeyPass=\"kp\" Mnemonic=\"\xc3\xa9\"><Rules_List><Rule Enable=\"N\" ReadOpt=\"N\""
        " Path=\"\" Filename=\"\" OnChange=\"N\" OnCommand=\"N\" OnTimer=\"N\" Time=\"\" TemplateType=\"raw\""
        " Template=\"\" Mnemonic=\"\"/>"));
    EXPECT_TRUE(bytes.endsWith("</Servers_List></FTP_Client><!--SW_VERSION = 1.000-->"));
    // The blank after Rule keeps Rules_List elements out of the count. Both servers write all
    // their slots, used or not.
    EXPECT_EQ(bytes.count("<Rule "), 2 * Ftp::MaxRules);

    QList<TServer> read;
    EXPECT_EQ(Load_FTP_Client_Configuration(path(), read).outcome, XmlRead::Loaded);
    EXPECT_EQ(read, servers);
}

TEST_F(FtpClientCore, MissingAndDamagedFiles)
{
    // The list starts with one server, so finding it empty afterwards proves that the load cleared
    // it.
    QList<TServer> servers {TServer()};
    EXPECT_EQ(Load_FTP_Client_Configuration(path(), servers).outcome, XmlRead::Missing);
    EXPECT_TRUE(servers.isEmpty());

    const QByteArray rule = "<Rule Enable=\"Y\" ReadOpt=\"Y\" Path=\"/p\" Filename=\"f\" OnChange=\"N\" OnCommand=\"N\""
                            " OnTimer=\"N\" Time=\"\" Template=\"t\" Mnemonic=\"\"/>";
    // Only the opening tag; the cases add the closing one, so that rules can be put in between.
    const QByteArray server = "<Server Enable=\"Y\" FTPType=\"SFTP\" Hostname=\"h\" Port=\"22\" Username=\"u\""
                              " Password=\"p\" EnableTLS=\"N\" ServerCert=\"\" ClientCert=\"\" ClientKey=\"\""
                              " ClientKeyPass=\"\" Mnemonic=\"\">";
    struct Case {
        QByteArray file;
        XmlRead outcome;
        int servers;
        QString fault;
    };
    // A different root, or servers outside Servers_List, is no damage but gives no servers. A
    // fault in the second server also discards the good first one.
    const Case cases[] = {
        {"<FTP_Client><Servers_List>", XmlRead::Damaged, 0, QStringLiteral("it is not well-formed XML")},
        {"<Other><Servers_List>" + server + "</Server></Servers_List></Other>", XmlRead::Loaded, 0, QString()},
        {"<FTP_Client>" + server + "</Server></FTP_Client>", XmlRead::Loaded, 0, QString()},
        {"<FTP_Client><Servers_List>" + server + "</Server><Server Enable=\"Y\"/></Servers_List></FTP_Client>",
            XmlRead::Damaged, 0, QStringLiteral("server 2: the element Server has no attribute FTPType")},
        // A rule without its template type is damaged, as every other text attribute.
        {"<FTP_Client><Servers_List>" + server + "<Rules_List>" + rule
                + "</Rules_List></Server></Servers_List></FTP_Client>",
            XmlRead::Damaged, 0, QStringLiteral("server 1, rule 1: the element Rule has no attribute TemplateType")},
    };
    for (const Case &c : cases) {
        dir.write(QStringLiteral("FTP_Client.xml"), c.file);
        const FtpClientFileRead read = Load_FTP_Client_Configuration(path(), servers);
        EXPECT_EQ(read.outcome, c.outcome) << c.file.constData();
        EXPECT_EQ(servers.size(), c.servers) << c.file.constData();
        EXPECT_EQ(composedText(read.fault), c.fault) << c.file.constData();
    }

    // Servers beyond the hundred of the list are counted, not read.
    QByteArray many = "<FTP_Client><Servers_List>";
    // Three servers more than the list can hold, which is the number expected as left out.
    for (int i = 0; i < Ftp::MaxServers + 3; ++i)
        many += server + "</Server>";
    dir.write(QStringLiteral("FTP_Client.xml"), many + "</Servers_List></FTP_Client>");
    const FtpClientFileRead read = Load_FTP_Client_Configuration(path(), servers);
    EXPECT_EQ(read.outcome, XmlRead::Loaded);
    EXPECT_EQ(servers.size(), Ftp::MaxServers);
    EXPECT_EQ(read.serversLeftOut, 3);
    EXPECT_EQ(servers[0].Rules_List, QList<TRule>(Ftp::MaxRules)) << "a server without rules keeps new slots";
}
