// Every entry of a project that names a certificate or key file whose text a converter file carries: the name must
// be that of a readable file of the project's Certificates folder itself, or the run stops, naming the project file,
// the entry and the name, and writes nothing.
#include <functional>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "common/TextWith.h"
#include "output/NetworkFiles.h"
#include "services/FtpClientJson.h"
#include "services/HttpClientJson.h"
#include "services/MqttBrokerJson.h"
#include "support/SavedOutput.h"
#include "support/TempProgramDir.h"

namespace {

// An open project P of one model, with its bin folder, in a fresh program folder.
class Project {
public:
    explicit Project(int type) : m_state(type, m_dir.path())
    {
        m_state.Project_Dir = m_dir.filePath(QStringLiteral("PROJECTS/P"));
        m_state.Set_Files();
        write(QStringLiteral("bin/.keep"), {});
    }
    void write(const QString &name, const QByteArray &bytes) const
    {
        m_dir.write(QStringLiteral("PROJECTS/P/") + name, bytes);
    }
    QString path(const QString &name) const { return m_dir.filePath(QStringLiteral("PROJECTS/P/") + name); }
    QByteArray bin(const char *name) const
    {
        return m_dir.read(QStringLiteral("PROJECTS/P/bin/") + QLatin1StringView(name));
    }
    bool hasBin(const char *name) const
    {
        return m_dir.exists(QStringLiteral("PROJECTS/P/bin/") + QLatin1StringView(name));
    }

private:
    TempProgramDir m_dir;
    ProgramState m_state;
};

using Writer = void (*)(const ProjectFiles &, PendingFiles &);

// ParGen.xml with the HTTP server's own certificate switched on.
QByteArray parGen(const QByteArray &key, const QByteArray &name)
{
    return "<Par_Gen><HTTP_REST_Use_Custom_Cert>1</HTTP_REST_Use_Custom_Cert><" + key + ">" + name + "</" + key
        + "></Par_Gen>";
}

QByteArray certificateAttributes(const char *names, const QByteArray &attribute, const QByteArray &name)
{
    QByteArray attributes = names;
    return attributes.replace(attribute + "=\"\"", attribute + "=\"" + name + "\"");
}

// The bridges file: bridge 1 without TLS and bridge 3 without an enabled topic name files that are not there, which
// nothing reads; bridge 2, with TLS, names the file as the attribute.
QByteArray bridges(const QByteArray &attribute, const QByteArray &name)
{
    const auto bridge = [](const char *tls, const QByteArray &certificates, const char *topicEnabled) {
        return QByteArray("<MQTT_Bridge Address=\"a\" Port=\"8883\" Version=\"MQTTV311\" CleanSession=\"TRUE\"")
            + " KeepAlive=\"60\" Retain=\"FALSE\" Unsecure=\"FALSE\" RemoteIDClient=\"c\" User=\"\" Password=\"\""
            + " EnTLS=\"" + tls + "\" " + certificates + " Mnemonic=\"\"><MQTT_Topics><MQTT_Topic Enable=\""
            + topicEnabled
            + "\" LocalTopic=\"l\" RemoteTopic=\"r\" Direction=\"out\" QoS=\"QoS0\" Mnemonic=\"\"/>"
              "</MQTT_Topics></MQTT_Bridge>";
    };
    const QByteArray gone = "CACert=\"gone.pem\" ClientCert=\"gone.pem\" PrivateKey=\"gone.pem\"";
    return "<MQTT_Bridges_Topics><MQTT_Bridges>" + bridge("FALSE", gone, "TRUE")
        + bridge("TRUE", certificateAttributes("CACert=\"\" ClientCert=\"\" PrivateKey=\"\"", attribute, name), "TRUE")
        + bridge("TRUE", gone, "FALSE") + "</MQTT_Bridges></MQTT_Bridges_Topics>";
}

// A clients or servers file: entry 1 (not enabled) and entry 2 (without TLS) name files that are not there, which
// nothing reads; entry 3, with TLS, names the file as the attribute.
QByteArray clients(const QByteArray &head, const QByteArray &attribute, const QByteArray &name)
{
    const QByteArray gone = "ServerCert=\"gone.pem\" ClientCert=\"gone.pem\" ClientKey=\"gone.pem\" ClientKeyPass=\"\"";
    const QByteArray named
        = certificateAttributes("ServerCert=\"\" ClientCert=\"\" ClientKey=\"\" ClientKeyPass=\"\"", attribute, name);
    const auto entry = [&](const char *enabled, const char *tls, const QByteArray &certificates) {
        return "<" + head + " Enable=\"" + enabled + "\" EnableTLS=\"" + tls + "\" " + certificates
            + " Mnemonic=\"\"><Rules_List/></" + head.left(head.indexOf(' ')) + ">";
    };
    return entry("N", "Y", gone) + entry("Y", "N", gone) + entry("Y", "Y", named);
}

QByteArray httpClients(const QByteArray &attribute, const QByteArray &name)
{
    return "<HTTP_REST_Client><Clients_List>" + clients("Client URL=\"https://a.example\"", attribute, name)
        + "</Clients_List></HTTP_REST_Client>";
}

QByteArray ftpServers(const QByteArray &attribute, const QByteArray &name)
{
    return "<FTP_Client><Servers_List>"
        + clients("Server FTPType=\"SFTP\" Hostname=\"h\" Port=\"22\" Username=\"u\" Password=\"p\"", attribute, name)
        + "</Servers_List></FTP_Client>";
}

// An entry that names a certificate or key file, and where its text goes.
struct Entry {
    int type;
    const char *projectFile;
    QByteArray name; // the key of ParGen.xml or the attribute
    std::function<QByteArray(const QByteArray &name, const QByteArray &file)> project; // naming the file
    Writer writer;
    const char *converterFile;
    const char *member; // that carries the text
    bool emptyLeftOut; // an empty text leaves the member out
    int textId;
    QStringList place; // what the message names between the project file and the attribute
};

} // namespace

TEST(CertificateNames, EachEntryCarriesItsFileOrStopsTheRun)
{
    const auto http = [](const QByteArray &name, const QByteArray &file) { return httpClients(name, file); };
    const auto ftp = [](const QByteArray &name, const QByteArray &file) { return ftpServers(name, file); };
    const Entry entries[] = {
        {103, "ParGen.xml", "HTTP_REST_TLS_Certificate", parGen, Write_Webserver_Json, "webserver.json", "certificate",
            false, 114, {}},
        {122, "ParGen.xml", "HTTP_REST_TLS_Key", parGen, Write_Webserver_Json, "webserver.json", "key", false, 114, {}},
        {5, "ParGen.xml", "MQTT_Broker_Client_Certificate", parGen, Write_MQTT_Broker_Json, "mqttBroker.json",
            "cert_file", false, 114, {}},
        {5, "ParGen.xml", "MQTT_Broker_Client_Key", parGen, Write_MQTT_Broker_Json, "mqttBroker.json", "key_file",
            false, 114, {}},
        {5, "ParGen.xml", "MQTT_Broker_CA_Certificate", parGen, Write_MQTT_Broker_Json, "mqttBroker.json",
            "client_ca_file", false, 114, {}},
        {300, "ParGen.xml", "MQTT_Broker2_CA_Certificate", parGen, Write_MQTT_Broker_Json, "mqttBroker.json",
            "client_ca_file", false, 114, {}},
        {5, "MQTT_Bridges.xml", "CACert", bridges, Write_MQTT_Broker_Json, "mqttBroker.json", "bridge_cafile", false,
            115, {"2", "MQTT_Bridges"}},
        {5, "MQTT_Bridges.xml", "ClientCert", bridges, Write_MQTT_Broker_Json, "mqttBroker.json", "bridge_certfile",
            false, 115, {"2", "MQTT_Bridges"}},
        {5, "MQTT_Bridges.xml", "PrivateKey", bridges, Write_MQTT_Broker_Json, "mqttBroker.json", "bridge_keyfile",
            false, 115, {"2", "MQTT_Bridges"}},
        {205, "HTTP_REST_Client.xml", "ServerCert", http, Write_HTTP_Client_Json, "httpClientConverter.json",
            "server_certificate", false, 116, {"3"}},
        {205, "HTTP_REST_Client.xml", "ClientCert", http, Write_HTTP_Client_Json, "httpClientConverter.json",
            "client_certificate", true, 116, {"3"}},
        {222, "HTTP_REST_Client.xml", "ClientKey", http, Write_HTTP_Client_Json, "httpClientConverter.json",
            "client_key", true, 116, {"3"}},
        {400, "FTP_Client.xml", "ServerCert", ftp, Write_FTP_Client_Json, "ftpClientConverter.json",
            "server_certificate", false, 117, {"3"}},
        {400, "FTP_Client.xml", "ClientCert", ftp, Write_FTP_Client_Json, "ftpClientConverter.json",
            "client_certificate", true, 117, {"3"}},
        {400, "FTP_Client.xml", "ClientKey", ftp, Write_FTP_Client_Json, "ftpClientConverter.json", "client_key", true,
            117, {"3"}},
    };
    constexpr int NoSuchFile = 118;
    constexpr int PathOrLink = 119;
    struct Name {
        QByteArray name;
        int reason; // 0: the run goes on
    };
    const Name names[] = {
        {"present.pem", 0}, // the file's text
        {"", 0}, // the empty text
        {"gone.pem", NoSuchFile},
        {"../outside.pem", PathOrLink}, // a file of the project, outside its Certificates folder
        {"out.pem", PathOrLink}, // a link to a file outside the project
    };
    TempProgramDir elsewhere;
    elsewhere.write(QStringLiteral("secret.pem"), "SECRET");
    for (const Entry &entry : entries) {
        for (const Name &name : names) {
            SCOPED_TRACE(
                std::to_string(entry.type) + " " + entry.name.toStdString() + " \"" + name.name.toStdString() + "\"");
            Project project(entry.type);
            project.write(QStringLiteral("Certificates/present.pem"), "L1\r\nL2");
            project.write(QStringLiteral("outside.pem"), "SECRET");
            ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("secret.pem")),
                project.path(QStringLiteral("Certificates/out.pem"))));
            project.write(QLatin1StringView(entry.projectFile), entry.project(entry.name, name.name));
            const QByteArray member = QByteArray("\"") + entry.member + "\":";
            try {
                saveWritten(ProjectFiles(), entry.writer);
                const QByteArray written = project.bin(entry.converterFile);
                EXPECT_EQ(name.reason, 0) << written.constData();
                if (!name.name.isEmpty())
                    EXPECT_TRUE(written.contains(member + "\"L1\\\\nL2\\\\n\"")) << written.constData();
                else if (entry.emptyLeftOut)
                    EXPECT_FALSE(written.contains(member)) << written.constData();
                else
                    EXPECT_TRUE(written.contains(member + "\"\"")) << written.constData();
                EXPECT_FALSE(written.contains("SECRET"));
            } catch (const OutputError &error) {
                EXPECT_EQ(error.textId, entry.textId);
                const QStringList values
                    = QStringList(QDir::toNativeSeparators(project.path(QLatin1StringView(entry.projectFile))))
                    << entry.place << QString::fromLatin1(entry.name) << QString::fromLatin1(name.name);
                EXPECT_EQ(error.message,
                    composedText({entry.textId, values}) + u' '
                        + composedText(
                            {name.reason, {QDir::toNativeSeparators(project.path(QStringLiteral("Certificates")))}}));
                EXPECT_NE(name.reason, 0) << error.message.toStdString();
                EXPECT_FALSE(project.hasBin(entry.converterFile));
            }
        }
    }
}

// Where the converter file does not carry the text, the name is not read, so a file that is not there stops nothing.
TEST(CertificateNames, AFileThatIsNotCarriedIsNotRead)
{
    const char *builtIn
        = "{\"certificate\":\"\",\"key\":\"\",\"port\":443,\"insecure_port\":80,\"bind_local\":false}\r\n";
    for (const int type : {103, 205}) {
        Project project(type);
        // The converter's own certificate is kept: switched off, or not an HTTP-server model.
        project.write(QStringLiteral("ParGen.xml"),
            type == 103 ? "<Par_Gen><HTTP_REST_Use_Custom_Cert>0</HTTP_REST_Use_Custom_Cert>"
                          "<HTTP_REST_TLS_Certificate>gone.pem</HTTP_REST_TLS_Certificate></Par_Gen>"
                        : parGen("HTTP_REST_TLS_Certificate", "gone.pem"));
        saveWritten(ProjectFiles(), Write_Webserver_Json);
        EXPECT_EQ(project.bin("webserver.json"), builtIn) << type;
    }
}
