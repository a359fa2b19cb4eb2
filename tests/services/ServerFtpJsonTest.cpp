/*
 * Runs the writers that turn a project's HTTP server and FTP client XML into the JSON files in its
 * bin folder. A fixture lays out a project in a temporary folder, small builders assemble the XML,
 * and a writer is then run through saveWritten so that its output can be compared as exact bytes.
 * The damaged inputs are expected to end in an OutputError that names the fault, with no JSON file
 * left behind. One test reads the HTTP access settings directly, and another only converts stored
 * FTP type names.
 */
#include "services/FtpClientJson.h"
#include "services/HttpServerJson.h"

#include <QDir>

#include <gtest/gtest.h>

#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "support/SavedOutput.h"
#include "support/TempProgramDir.h"

namespace {

// An open project P of one model, with its bin folder, in a fresh program folder.
class ConverterProject {
public:
    // Project_Dir is assigned before Set_Files() is called, so the project is known by the time
    // the file paths are set up.
    explicit ConverterProject(int type) : m_state(type, m_dir.path())
    {
        m_state.Project_Dir = m_dir.filePath(QStringLiteral("PROJECTS/P"));
        m_state.Set_Files();
        m_state.Lang_Strings.Load_Default_Strings(m_state.Settings.factoryCredential);
        // An empty file brings the bin folder into being before any writer has to save there.
        write(QStringLiteral("bin/.keep"), {});
    }
    // Names are relative to the project folder, and writing the same name again replaces the file,
    // which lets one test go through several states of a project.
    void write(const QString &name, const QByteArray &bytes) const
    {
        m_dir.write(QStringLiteral("PROJECTS/P/") + name, bytes);
    }
    // Replaces the whole parameter file, so keys from an earlier call are gone; with no keys it
    // leaves an empty Par_Gen element.
    void writeParGen(const QByteArray &keys) const
    {
        write(QStringLiteral("ParGen.xml"), "<Par_Gen>" + keys + "</Par_Gen>");
    }
    // Runs the writer and gives the file it wrote; empty when it wrote none.
    QByteArray converterFile(void (*writer)(const ProjectFiles &, PendingFiles &), const char *name) const
    {
        // Each run gets a new ProjectFiles, created after the test has written its input files.
        saveWritten(ProjectFiles(), writer);
        return m_dir.read(QStringLiteral("PROJECTS/P/bin/") + QString::fromLatin1(name));
    }
    // Used after a failed run to show that nothing was saved under this name.
    bool hasFile(const char *name) const
    {
        return m_dir.exists(QStringLiteral("PROJECTS/P/bin/") + QString::fromLatin1(name));
    }

private:
    // Must stay declared before m_state: members are built in this order and destroyed in reverse,
    // so the folder is there for as long as the state that was given its path.
    TempProgramDir m_dir;
    ProgramState m_state;
};

// A converter file is one line of JSON ended by CR LF.
QByteArray line(const char *json)
{
    return QByteArray(json) + "\r\n";
}

QByteArray serverFile(const QByteArray &rows)
{
    return "<HTTP_REST_Server>" + rows + "</HTTP_REST_Server><!--SW_VERSION = 1.001-->";
}

// The values are pasted into the XML as they are, so a caller must escape them itself, as in
// &quot; for a quotation mark.
QByteArray endpoint(const char *enable, const char *path, const char *method, const char *templateText)
{
    return QByteArray("<row Enable=\"") + enable + "\" Endpoint=\"" + path + "\" Method=\"" + method + "\" Template=\""
        + templateText + "\" Mnemonic=\"m\"/>";
}

QByteArray ftpFile(const QByteArray &servers)
{
    return "<FTP_Client><Servers_List>" + servers + "</Servers_List></FTP_Client><!--SW_VERSION = 1.000-->";
}

// Mnemonic is added here, so the attributes passed in must not contain it; the same holds for
// ftpRule.
QByteArray ftpServer(const QByteArray &attributes, const QByteArray &rules)
{
    return "<Server " + attributes + " Mnemonic=\"m\"><Rules_List>" + rules + "</Rules_List></Server>";
}

// The five TLS attributes with TLS switched off. They are needed even then: a server without
// ClientKeyPass is refused in the last test.
const char *const NoTls = "EnableTLS=\"N\" ServerCert=\"\" ClientCert=\"\" ClientKey=\"\" ClientKeyPass=\"\"";

QByteArray ftpRule(const QByteArray &attributes)
{
    return "<Rule " + attributes + " Mnemonic=\"m\"/>";
}

const char *const HttpServerJson = "httpServerConverter.json";
const char *const FtpJson = "ftpClientConverter.json";

} // namespace

TEST(HttpServerJson, AccessSettingsOfTheServerModels)
{
    struct Case {
        int type;
        QByteArray keys;
        bool enUserPass;
        bool httpsOnly;
    };
    const QByteArray user = "<HTTP_REST_Username>admin</HTTP_REST_Username><HTTP_REST_Password>pw</HTTP_REST_Password>";
    // Only the exact text "HTTPS" switches to HTTPS only: "https" and " HTTPS" both leave it off.
    // A missing HTTP_REST_En_User_Pass counts as off.
    const Case cases[] = {
        {103, "<HTTP_REST_En_User_Pass>1</HTTP_REST_En_User_Pass><HTTP_REST_Protocol>HTTPS</HTTP_REST_Protocol>" + user,
            true, true},
        {122, "<HTTP_REST_En_User_Pass>0</HTTP_REST_En_User_Pass><HTTP_REST_Protocol>https</HTTP_REST_Protocol>" + user,
            false, false},
        {103, "<HTTP_REST_Protocol>HTTP</HTTP_REST_Protocol>" + user, false, false},
        {103, "<HTTP_REST_Protocol> HTTPS</HTTP_REST_Protocol>" + user, false, false},
        // Only the server models have these settings.
        {205, "<HTTP_REST_En_User_Pass>1</HTTP_REST_En_User_Pass><HTTP_REST_Protocol>HTTPS</HTTP_REST_Protocol>" + user,
            false, false},
    };
    for (const Case &c : cases) {
        // Built anew for each case, because the type is fixed when the state is constructed, and
        // needed before state() is asked for the path of the parameter file.
        ConverterProject project(c.type);
        project.writeParGen(c.keys);
        const ProjectFiles files;
        const THTTP server = Read_HTTP_Server_ParGen(files.open(state().File_ParGen), c.type);
        EXPECT_EQ(server.EnUserPass, c.enUserPass) << c.keys.constData();
        EXPECT_EQ(server.Https_Only, c.httpsOnly) << c.keys.constData();
        // The user name is read even when the login is switched off, as the second case shows;
        // only type 205 leaves it empty.
        EXPECT_EQ(server.User, c.type == 205 ? QString() : QStringLiteral("admin")) << c.keys.constData();
    }
}

TEST(HttpServerJson, ConverterFiles)
{
    ConverterProject project(103);
    // No project file: the server has no user, is not HTTPS only and serves nothing.
    EXPECT_EQ(
        project.converterFile(Write_HTTP_Server_Json, HttpServerJson), line("{\"https_only\":false,\"rules\":[]}"));

    // The slash and the quotation mark in the password are there for the escaping: they must come
    // out as \/ and \" in the JSON.
    project.writeParGen(
        "<HTTP_REST_En_User_Pass>1</HTTP_REST_En_User_Pass><HTTP_REST_Username>admin</HTTP_REST_Username>"
        "<HTTP_REST_Password>p/w\"</HTTP_REST_Password><HTTP_REST_Protocol>HTTPS</HTTP_REST_Protocol>");
    // Of the five rows only the first and the fourth are written. A disabled row may hold a
    // malformed endpoint or lack its attributes without stopping the run, and a small "y" does not
    // count as enabled.
    project.write(QStringLiteral("HTTP_REST_Server.xml"),
        serverFile(endpoint("Y", "/status/temperature", "GET", "{&quot;t&quot;:$VALUE$}")
            + endpoint("N", "bad endpoint", "", "") + "<row Enable=\"N\"/>"
            + endpoint("Y", "~user/f_1.json;rev=2", "POST", "") + endpoint("y", "/lower", "GET", "x")));
    // Rules keep their file order. The &quot; of the XML is first read as a plain quotation mark
    // and then escaped again for JSON, while $VALUE$ passes through unchanged.
    EXPECT_EQ(project.converterFile(Write_HTTP_Server_Json, HttpServerJson),
        line(
            "{\"basic_auth\":{\"username\":\"admin\",\"password\":\"p\\/w\\\"\"},\"https_only\":true,\"rules\":["
            "{\"endpoint\":\"\\/status\\/temperature\",\"method\":\"GET\",\"template_string\":\"{\\\"t\\\":$VALUE$}\"},"
            "{\"endpoint\":\"~user\\/f_1.json;rev=2\",\"method\":\"POST\",\"template_string\":\"\"}]}"));

    // With no enabled row the login and the HTTPS setting are still written, beside an empty rule
    // list.
    project.write(QStringLiteral("HTTP_REST_Server.xml"), serverFile(endpoint("N", "/a", "GET", "")));
    EXPECT_EQ(project.converterFile(Write_HTTP_Server_Json, HttpServerJson),
        line("{\"basic_auth\":{\"username\":\"admin\",\"password\":\"p\\/w\\\"\"},\"https_only\":true,\"rules\":[]}"));
}

TEST(HttpServerJson, ADamagedServerFileEndsTheRun)
{
    struct Case {
        QByteArray file;
        int textId;
        QString named;
    };
    // Text 87 stands for XML that cannot be read, 2530 for an enabled row that lacks an attribute.
    // Rows are counted from 1 and an XML comment between them is not counted, so the faulty row
    // after the note is row 2.
    const Case cases[] = {
        {"<HTTP_REST_Server><row", 87, QStringLiteral("HTTP_REST_Server.xml")},
        {serverFile(endpoint("Y", "/a", "GET", "") + "<!--note--><row Enable=\"Y\" Endpoint=\"/b\" Template=\"\"/>"),
            2530, QStringLiteral("row 2 has no Method")},
        {serverFile("<row Enable=\"Y\" Method=\"GET\" Template=\"\"/>"), 2530, QStringLiteral("row 1 has no Endpoint")},
        {serverFile("<row Enable=\"Y\" Endpoint=\"/a\" Method=\"GET\"/>"), 2530,
            QStringLiteral("row 1 has no Template")},
    };
    for (const Case &c : cases) {
        ConverterProject project(122);
        project.write(QStringLiteral("HTTP_REST_Server.xml"), c.file);
        // The failure line is reached only if the writer returns normally; any other exception
        // type is not caught here and fails the test as well.
        try {
            saveWritten(ProjectFiles(), Write_HTTP_Server_Json);
            ADD_FAILURE() << c.file.constData();
        } catch (const OutputError &error) {
            EXPECT_EQ(error.textId, c.textId);
            EXPECT_TRUE(error.message.contains(c.named)) << error.message.toStdString();
            EXPECT_TRUE(error.message.contains(QStringLiteral("HTTP_REST_Server.xml"))) << error.message.toStdString();
        }
        // The faulty row can come after a good one, yet not even a partial file may appear.
        EXPECT_FALSE(project.hasFile(HttpServerJson)) << c.file.constData();
    }
}

TEST(FtpClientJson, ServerTypes)
{
    // The combined name becomes "FTP" in either case, and "sftp" becomes "SFTP". Outer spaces are
    // not trimmed, so " SFTP" comes back as it was, and an empty text stays empty.
    const struct {
        const char *stored;
        const char *converted;
    } cases[] = {{"FTP / FTPS", "FTP"}, {"ftp / ftps", "FTP"}, {"SFTP", "SFTP"}, {"sftp", "SFTP"}, {"FTP", "FTP"},
        {"FTPS", "FTPS"}, {" SFTP", " SFTP"}, {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(Conv_FTP_Type(QString::fromUtf8(c.stored)), QString::fromUtf8(c.converted)) << c.stored;
}

TEST(FtpClientJson, ConverterFiles)
{
    ConverterProject project(400);
    project.writeParGen("<HTTP_REST_Client_En_Diagnostic>1</HTTP_REST_Client_En_Diagnostic>"
                        "<HTTP_REST_Client_Diagnostic>7</HTTP_REST_Client_Diagnostic>");
    // Without the project file the object is empty, even with the diagnostics on.
    EXPECT_EQ(project.converterFile(Write_FTP_Client_Json, FtpJson), line("{}"));

    // The three files differ in their line ends on purpose: CR LF with an unfinished last line, no
    // line end at all, and a single LF.
    project.write(QStringLiteral("Certificates/ca.pem"), "L1\r\nL2");
    project.write(QStringLiteral("Certificates/c.pem"), "C");
    project.write(QStringLiteral("Certificates/k.pem"), "K\n");
    // Five rules, of which three reach the output. The second is enabled but has no path, file
    // name, template or trigger, and the third is disabled; both are left out. " y " still counts
    // as yes for ReadOpt.
    const QByteArray rules = ftpRule("Enable=\"Y\" ReadOpt=\" y \" Path=\"/in\" Filename=\"a.csv\" OnChange=\"Y\" "
                                     "OnCommand=\"N\" OnTimer=\"Y\""
                                     " Time=\"250\" TemplateType=\"raw\" Template=\"$VALUE$\"")
        + ftpRule(
            "Enable=\"Y\" ReadOpt=\"N\" Path=\"\" Filename=\"\" OnChange=\"N\" OnCommand=\"N\" OnTimer=\"N\" Time=\"\""
            " TemplateType=\"raw\" Template=\"\"")
        + ftpRule("Enable=\"N\" ReadOpt=\"Y\" Path=\"/off\" Filename=\"o\" OnChange=\"N\" OnCommand=\"N\" OnTimer=\"N\""
                  " Time=\"\" TemplateType=\"raw\" Template=\"t\"")
        + ftpRule("Enable=\"Y\" ReadOpt=\"N\" Path=\"/out\" Filename=\"b.json\" OnChange=\"N\" OnCommand=\"Y\""
                  " OnTimer=\"N\" Time=\"250\" TemplateType=\"json\" Template=\"{&quot;v&quot;:1}\"")
        + ftpRule("Enable=\"Y\" ReadOpt=\"N\" Path=\"/t\" Filename=\"c\" OnChange=\"N\" OnCommand=\"N\" OnTimer=\"Y\""
                  " Time=\"soon\" TemplateType=\"raw\" Template=\"t\"");
    // The second server is disabled, so its port "abc" does no harm. The third has an empty port,
    // which becomes 22 for SFTP, and names certificates that are ignored because its TLS is off.
    // The fourth shows that "+22" is accepted as 22.
    project.write(QStringLiteral("FTP_Client.xml"),
        ftpFile(
            ftpServer("Enable=\"Y\" FTPType=\"FTP / FTPS\" Hostname=\"ftp.example.com\" Port=\"2121\" Username=\"u\""
                      " Password=\"p\" EnableTLS=\"Y\" ServerCert=\"ca.pem\" ClientCert=\"\" ClientKey=\"\" "
                      "ClientKeyPass=\"\"",
                rules)
            + ftpServer("Enable=\"N\" FTPType=\"SFTP\" Hostname=\"x\" Port=\"abc\" Username=\"\" Password=\"\" "
                    + QByteArray(NoTls),
                {})
            + ftpServer(
                "Enable=\"Y\" FTPType=\"SFTP\" Hostname=\"10.0.0.1\" Port=\"\" Username=\"root\" Password=\"s\""
                " EnableTLS=\"N\" ServerCert=\"ca.pem\" ClientCert=\"c.pem\" ClientKey=\"k.pem\" ClientKeyPass=\"kp\"",
                {})
            + ftpServer(
                "Enable=\"Y\" FTPType=\"SFTP\" Hostname=\"h.example\" Port=\"+22\" Username=\"r\" Password=\"\""
                " EnableTLS=\"Y\" ServerCert=\"\" ClientCert=\"c.pem\" ClientKey=\"k.pem\" ClientKeyPass=\"kp\"",
                {})));
    // Certificate lines are joined with a backslash and an "n" as two characters, escaped once
    // more in JSON: "L1", CR LF, "L2" gives L1\\nL2\\n, and "K" with its LF gets no second ending.
    // The timer value is the Time only when OnTimer is "Y" and the text is a number: 250 for the
    // first rule, 0 for "b.json", whose timer is off, and 0 for "soon". The client certificate
    // members are absent for the first server and present for the last.
    EXPECT_EQ(project.converterFile(Write_FTP_Client_Json, FtpJson),
        line("{\"diagnostic_position\":7,\"clients\":["
             "{\"type\":\"FTP\",\"hostname\":\"ftp.example.com\",\"port\":2121,\"username\":\"u\",\"password\":\"p\","
             "\"tls\":{\"server_certificate\":\"L1\\\\nL2\\\\n\"},\"rules\":["
             "{\"read\":true,\"path\":\"\\/"
             "in\",\"file_name\":\"a.csv\",\"send_on_change\":true,\"send_on_command\":false,"
             "\"send_on_timer\":250,\"template_string\":\"$VALUE$\",\"template_type\":\"raw\"},"
             "{\"read\":false,\"path\":\"\\/"
             "out\",\"file_name\":\"b.json\",\"send_on_change\":false,\"send_on_command\":true,"
             "\"send_on_timer\":0,\"template_string\":\"{\\\"v\\\":1}\",\"template_type\":\"json\"},"
             "{\"read\":false,\"path\":\"\\/t\",\"file_name\":\"c\",\"send_on_change\":false,\"send_on_command\":false,"
             "\"send_on_timer\":0,\"template_string\":\"t\",\"template_type\":\"raw\"}]},"
             "{\"type\":\"SFTP\",\"hostname\":\"10.0.0.1\",\"port\":22,\"username\":\"root\",\"password\":\"s\","
             "\"rules\":[]},"
             "{\"type\":\"SFTP\",\"hostname\":\"h.example\",\"port\":22,\"username\":\"r\",\"password\":\"\","
             "\"tls\":{\"server_certificate\":\"\",\"client_certificate\":\"C\\\\n\",\"client_key\":\"K\\\\n\","
             "\"client_key_password\":\"kp\"},\"rules\":[]}]}"));

    // Diagnostics off, and a file without the Servers_List: no client.
    project.writeParGen({});
    // The file now exists, so the clients list is written even though it is empty; an absent file
    // gave "{}". The diagnostic position disappears with its keys.
    project.write(QStringLiteral("FTP_Client.xml"), "<FTP_Client/>");
    EXPECT_EQ(project.converterFile(Write_FTP_Client_Json, FtpJson), line("{\"clients\":[]}"));
}

TEST(FtpClientJson, ADamagedServerEndsTheRun)
{
    // Everything a server needs except the TLS attributes, which NoTls supplies; the trailing
    // space keeps the two apart when they are joined.
    const QByteArray whole = "Enable=\"Y\" FTPType=\"SFTP\" Hostname=\"h\" Port=\"22\" Username=\"u\" Password=\"p\" ";
    struct Case {
        QByteArray file;
        int textId;
        QString named;
    };
    // Text 87 again means unreadable XML, and 4177 a server that lacks an attribute. Servers count
    // from 1, so the one after the complete server is number 2. The third case lacks ClientKeyPass
    // as well as Hostname, but Hostname is the one reported.
    const Case cases[] = {
        {"<FTP_Client><Servers_List>", 87, QStringLiteral("FTP_Client.xml")},
        {ftpFile(ftpServer(whole + NoTls, {})
             + "<Server Enable=\"Y\" FTPType=\"SFTP\" Hostname=\"h\" Username=\"u\""
               " Password=\"p\" ClientKeyPass=\"\"/>"),
            4177, QStringLiteral("server 2 has no Port")},
        {ftpFile("<Server Enable=\"Y\" FTPType=\"SFTP\" Port=\"22\"/>"), 4177,
            QStringLiteral("server 1 has no Hostname")},
        {ftpFile(
             ftpServer("Enable=\"Y\" FTPType=\"SFTP\" Hostname=\"h\" Port=\"22\" Username=\"u\" Password=\"p\"", {})),
            4177, QStringLiteral("server 1 has no ClientKeyPass")},
    };
    for (const Case &c : cases) {
        ConverterProject project(400);
        project.write(QStringLiteral("FTP_Client.xml"), c.file);
        // The exception must come out of saveWritten itself; returning normally is recorded as a
        // failure together with the input that caused it.
        try {
            saveWritten(ProjectFiles(), Write_FTP_Client_Json);
            ADD_FAILURE() << c.file.constData();
        } catch (const OutputError &error) {
            EXPECT_EQ(error.textId, c.textId);
            EXPECT_TRUE(error.message.contains(c.named)) << error.message.toStdString();
        }
        // In the second case a complete server precedes the faulty one, and still no file may be
        // saved.
        EXPECT_FALSE(project.hasFile(FtpJson)) << c.file.constData();
    }
}
