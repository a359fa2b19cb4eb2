/*
 * Runs the writer of the HTTP client converter file on small projects in a temporary program
 * folder and compares what it leaves in the bin folder byte for byte. A test puts the diagnostic
 * keys, the client list and the certificate files into a Project, whose converterFile() then runs
 * the writer and reads the result. Free helpers build the client, rule, header and parameter
 * elements as text, so that a case shows just the attributes it is about. The tests cover a full
 * project, the short forms, input that ends the run with an OutputError, and a large client file
 * compared by size and digest.
 */
#include "services/HttpClientJson.h"

#include <QCryptographicHash>
#include <QDir>

#include <gtest/gtest.h>

#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "support/FullHttpClients.h"
#include "support/SavedOutput.h"
#include "support/TempProgramDir.h"

namespace {

// An open project of the HTTP client model with its bin folder, in a fresh program folder.
class Project {
public:
    Project() : m_state(205, m_dir.path())
    {
        m_state.Project_Dir = m_dir.filePath(QStringLiteral("PROJECTS/P"));
        m_state.Set_Files();
        // An empty file is enough to bring the bin folder into being, where the converter file is
        // expected.
        write(QStringLiteral("bin/.keep"), {});
    }
    // Names are relative to the project folder, so "Certificates/ca.pem" ends up in
    // PROJECTS/P/Certificates.
    void write(const QString &name, const QByteArray &bytes) const
    {
        m_dir.write(QStringLiteral("PROJECTS/P/") + name, bytes);
    }
    // Writes the whole of ParGen.xml, so a second call replaces the keys of the first instead of
    // adding to them.
    void writeDiagnostic(const QByteArray &keys) const
    {
        write(QStringLiteral("ParGen.xml"), "<Par_Gen>" + keys + "</Par_Gen>");
    }
    void writeClients(const QByteArray &clients) const
    {
        write(QStringLiteral("HTTP_REST_Client.xml"),
            "<HTTP_REST_Client><Clients_List>" + clients
                + "</Clients_List></HTTP_REST_Client>"
                  "<!--SW_VERSION = 1.000-->");
    }
    bool hasConverterFile() const { return m_dir.exists(QStringLiteral("PROJECTS/P/bin/httpClientConverter.json")); }
    // Runs the writer on each call, so a test can change an input and call again to see its
    // effect. To learn whether an earlier run left a file, use hasConverterFile(), which writes
    // nothing.
    QByteArray converterFile() const
    {
        saveWritten(ProjectFiles(), Write_HTTP_Client_Json);
        return m_dir.read(QStringLiteral("PROJECTS/P/bin/httpClientConverter.json"));
    }

private:
    // Must stay declared before m_state: members are initialized in the order of their
    // declaration, and the state takes its path from this folder.
    TempProgramDir m_dir;
    ProgramState m_state;
};

// A client element as the clients window writes it, with its rule elements.
QByteArray client(const char *enable, const char *url, const char *tls, const char *certs, const QByteArray &rules)
{
    return QByteArray("<Client Enable=\"") + enable + "\" URL=\"" + url + "\" EnableTLS=\"" + tls + "\" " + certs
        + " Mnemonic=\"\"><Rules_List>" + rules + "</Rules_List></Client>";
}

// The attributes are there but empty, which differs from leaving them out: an enabled client
// without a ClientKeyPass attribute ends the run.
const char *const NoCerts = "ServerCert=\"\" ClientCert=\"\" ClientKey=\"\" ClientKeyPass=\"\"";

// The caller gives the attributes from Enable to Template. Both lists are written even when they
// are empty.
QByteArray rule(const QByteArray &attributes, const QByteArray &headers = {}, const QByteArray &parameters = {})
{
    return "<Rule " + attributes + " Mnemonic=\"\"><Headers_List>" + headers + "</Headers_List><Parameters_List>"
        + parameters + "</Parameters_List></Rule>";
}

// The values go into the XML as they are, so a caller has to escape markup itself.
QByteArray entry(const char *element, const char *enable, const char *key, const char *value)
{
    return QByteArray("<") + element + " Enable=\"" + enable + "\" Key=\"" + key + "\" Value=\"" + value
        + "\" Mnemonic=\"note\"/>";
}

// The converter file is a single line of JSON closed by CR LF.
QByteArray line(const char *json)
{
    return QByteArray(json) + "\r\n";
}

} // namespace

TEST(HttpClientJson, ConverterFileOfAProject)
{
    Project project;
    project.writeDiagnostic("<HTTP_REST_Client_En_Diagnostic>1</HTTP_REST_Client_En_Diagnostic>"
                            "<HTTP_REST_Client_Diagnostic>100</HTTP_REST_Client_Diagnostic>");
    // The three files end differently on purpose: no final line break after a CR LF inside, no
    // line break at all, and a final LF. Each line comes out followed by a backslash and an n as
    // two characters, so "L1\r\nL2" gives L1\nL2\n, and "K\n" gives K\n with no empty line added.
    project.write(QStringLiteral("Certificates/ca.pem"), "L1\r\nL2");
    project.write(QStringLiteral("Certificates/c.pem"), "C");
    project.write(QStringLiteral("Certificates/k.pem"), "K\n");
    const QByteArray timed
        = rule("Enable=\"Y\" Read=\"Read\" Method=\"GET\" Path=\"/v1/x\" TimeOut=\"5\" OnChange=\"Y\" OnCommand=\"N\""
               " OnTimer=\"Y\" Time=\"250\" TemplateType=\"json\" Template=\"{&quot;v&quot;:$VALUE$}\"",
            entry("Header", "Y", "Accept", "text/plain") + entry("Header", "N", "Host", "h"),
            entry("Parameter", "Y", "id", "7"));
    // This rule is enabled but has no path, so it is left out. Its empty TimeOut does no harm
    // here, whereas in an enabled rule with a path it ends the run.
    const QByteArray noPath = rule("Enable=\"Y\" Read=\"Read\" Method=\"GET\" Path=\"\" TimeOut=\"\" OnChange=\"N\""
                                   " OnCommand=\"N\" OnTimer=\"N\" Time=\"\" TemplateType=\"\" Template=\"\"");
    // A disabled rule is left out before its timeout matters: "x" is no number, yet the run goes
    // on.
    const QByteArray disabled = rule("Enable=\"N\" Read=\"Read\" Method=\"GET\" Path=\"/z\" TimeOut=\"x\""
                                     " OnChange=\"N\" OnCommand=\"N\" OnTimer=\"N\" Time=\"\" TemplateType=\"raw\""
                                     " Template=\"t\"");
    // Written before the templates had a type: no TemplateType.
    const QByteArray untimed = rule("Enable=\"Y\" Read=\" write \" Method=\"POST\" Path=\"/w\" TimeOut=\"10\""
                                    " OnChange=\"N\" OnCommand=\"Y\" OnTimer=\"N\" Time=\"250\" Template=\"t\"",
        entry("Header", "Y", "X-A", "1") + entry("Header", "Y", "X-A", "2"));
    // The first client names certificates with TLS off and gets no tls object. The second is
    // disabled and disappears. The third has just a server certificate, so the client keys are
    // absent from its tls object. The fourth has a client certificate, so it gets all four keys,
    // with an empty server_certificate.
    project.writeClients(client("Y", "https://a.example/api", "N",
                             "ServerCert=\"ca.pem\" ClientCert=\"c.pem\" ClientKey=\"\" ClientKeyPass=\"pw\"",
                             timed + noPath + disabled + untimed)
        + client("N", "http://off", "N", NoCerts, {})
        + client("Y", "http://b", "Y", "ServerCert=\"ca.pem\" ClientCert=\"\" ClientKey=\"\" ClientKeyPass=\"\"", {})
        + client(
            "Y", "http://c", "Y", "ServerCert=\"\" ClientCert=\"c.pem\" ClientKey=\"k.pem\" ClientKeyPass=\"pw\"", {}));

    // In the last rule " write " gives read false, the Time of 250 becomes 0 because OnTimer is N,
    // and the missing TemplateType becomes json. Its two X-A headers both stay, in their order,
    // which a map keyed by name would not allow.
    EXPECT_EQ(project.converterFile(),
        line("{\"diagnostic_position\":100,\"clients\":["
             "{\"url\":\"https:\\/\\/a.example\\/api\",\"rules\":["
             "{\"read\":true,\"method\":\"GET\",\"path\":\"\\/v1\\/x\",\"headers\":{\"Accept\":\"text\\/plain\"},"
             "\"parameters\":{\"id\":\"7\"},\"timeout\":5,\"send_on_change\":true,\"send_on_command\":false,"
             "\"send_on_timer\":250,\"template_string\":\"{\\\"v\\\":$VALUE$}\",\"template_type\":\"json\"},"
             "{\"read\":false,\"method\":\"POST\",\"path\":\"\\/w\",\"headers\":{\"X-A\":\"1\",\"X-A\":\"2\"},"
             "\"parameters\":{},\"timeout\":10,\"send_on_change\":false,\"send_on_command\":true,"
             "\"send_on_timer\":0,\"template_string\":\"t\",\"template_type\":\"json\"}]},"
             "{\"url\":\"http:\\/\\/b\",\"tls\":{\"server_certificate\":\"L1\\\\nL2\\\\n\"},\"rules\":[]},"
             "{\"url\":\"http:\\/\\/c\",\"tls\":{\"server_certificate\":\"\",\"client_certificate\":\"C\\\\n\","
             "\"client_key\":\"K\\\\n\",\"client_key_password\":\"pw\"},\"rules\":[]}]}"));
}

TEST(HttpClientJson, EmptyForms)
{
    Project project;
    project.writeDiagnostic("<HTTP_REST_Client_En_Diagnostic>1</HTTP_REST_Client_En_Diagnostic>");
    // Without a client file the result is an empty object, even though the diagnostic is switched
    // on.
    EXPECT_EQ(project.converterFile(), line("{}"));

    // A client file whose clients are all disabled still gives a clients list, and the enabled
    // diagnostic without a position counts as 0.
    project.writeClients(client("N", "http://off", "N", NoCerts, {}));
    EXPECT_EQ(project.converterFile(), line("{\"diagnostic_position\":0,\"clients\":[]}"));

    // Just "Y" does not switch the diagnostic on, so the position of 100 is dropped along with its
    // key.
    project.writeDiagnostic("<HTTP_REST_Client_En_Diagnostic>Y</HTTP_REST_Client_En_Diagnostic>"
                            "<HTTP_REST_Client_Diagnostic>100</HTTP_REST_Client_Diagnostic>");
    EXPECT_EQ(project.converterFile(), line("{\"clients\":[]}"));

    // Well-formed XML with another root counts as a file without clients, unlike the cut-off file
    // in the next test, which is an error.
    project.write(QStringLiteral("HTTP_REST_Client.xml"), "<Other><Clients_List/></Other>");
    EXPECT_EQ(project.converterFile(), line("{\"clients\":[]}"));
}

TEST(HttpClientJson, AFileTheConverterCannotTakeEndsTheRun)
{
    const QByteArray ok = rule("Enable=\"Y\" Read=\"Read\" Method=\"GET\" Path=\"/a\" TimeOut=\"5\" OnChange=\"N\""
                               " OnCommand=\"N\" OnTimer=\"N\" Time=\"\" TemplateType=\"raw\" Template=\"t\"");
    const auto timedOut = [](const char *timeOut) {
        return rule(QByteArray("Enable=\"Y\" Read=\"Read\" Method=\"GET\" Path=\"/b\" TimeOut=\"") + timeOut
            + "\" OnChange=\"N\" OnCommand=\"N\" OnTimer=\"N\" Time=\"\" TemplateType=\"raw\" Template=\"t\"");
    };
    struct Case {
        QByteArray file;
        // A part of the error message that names the place of the fault.
        QString named;
    };
    // Clients and rules are counted from 1 and disabled ones count too: in the third case the
    // disabled client without any URL passes as number 2, and the fault is reported for client 3.
    // The timeouts "2.5" and "" are both refused, as they are not whole numbers.
    const Case cases[] = {
        {"<HTTP_REST_Client><Clients_List>", QStringLiteral("HTTP_REST_Client.xml")},
        {"<HTTP_REST_Client><Clients_List><Client Enable=\"Y\" EnableTLS=\"N\" ClientKeyPass=\"\"/></Clients_List>"
         "</HTTP_REST_Client>",
            QStringLiteral("client 1 has no URL")},
        {"<HTTP_REST_Client><Clients_List>" + client("Y", "u", "N", NoCerts, ok)
                + "<Client Enable=\"N\"/><Client Enable=\"Y\" URL=\"v\" EnableTLS=\"N\"/></Clients_List>"
                  "</HTTP_REST_Client>",
            QStringLiteral("client 3 has no ClientKeyPass")},
        {"<HTTP_REST_Client><Clients_List>" + client("N", "u", "N", NoCerts, {})
                + client("Y", "u", "N", NoCerts, ok + timedOut("2.5")) + "</Clients_List></HTTP_REST_Client>",
            QStringLiteral("\"2.5\" of client 2, rule 2")},
        {"<HTTP_REST_Client><Clients_List>" + client("Y", "u", "N", NoCerts, timedOut(""))
                + "</Clients_List></HTTP_REST_Client>",
            QStringLiteral("\"\" of client 1, rule 1")},
    };
    for (const Case &c : cases) {
        // A new project for each case, so that no converter file of an earlier case can be
        // mistaken for one written by this case.
        Project project;
        project.write(QStringLiteral("HTTP_REST_Client.xml"), c.file);
        try {
            saveWritten(ProjectFiles(), Write_HTTP_Client_Json);
            ADD_FAILURE() << c.file.constData();
        } catch (const OutputError &error) {
            EXPECT_TRUE(error.message.contains(c.named)) << error.message.toStdString();
        }
        // The clients before the fault were fine, yet nothing of the file is written.
        EXPECT_FALSE(project.hasConverterFile()) << c.file.constData();
    }
}

TEST(HttpClientJson, FullClientFileKeepsItsBytes)
{
    // The digest of what the converter file held when it was written from this project by the tree of values that
    // came before the streaming writer (14.9 MB), with the certificate names of the clients with TLS replaced by
    // the texts of their files (65 bytes more for each of the 15); any byte that changes, in the escapes, the order
    // or the numbers, changes it.
    Project project;
    project.writeDiagnostic("<HTTP_REST_Client_En_Diagnostic>1</HTTP_REST_Client_En_Diagnostic>"
                            "<HTTP_REST_Client_Diagnostic>12</HTTP_REST_Client_Diagnostic>");
    project.write(QStringLiteral("HTTP_REST_Client.xml"), fullHttpClientsXml());
    for (const auto &[name, bytes] : fullHttpClientsCertificates())
        project.write(QStringLiteral("Certificates/") + name, bytes);
    const QByteArray file = project.converterFile();
    // Compared before the digest because a wrong size tells how many bytes were gained or lost,
    // while a wrong digest tells only that something differs.
    EXPECT_EQ(file.size(), 14853585);
    EXPECT_EQ(QCryptographicHash::hash(file, QCryptographicHash::Sha256).toHex(),
        QByteArray("a041557253e34920e6dc7b1f03c8ffd9bf7c2577583921b7ee4be3399f4bf007"));
}
