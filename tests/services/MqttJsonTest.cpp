/*
 * Runs the writers of mqttBroker.json and mqttClientConverter.json over small projects and
 * compares the resulting bytes. Project sets up the folder, the program state and the bin folder;
 * a test then writes its XML files, calls saveWritten with one or both writers, and reads the
 * result from bin. Input that cannot be converted in full must end in an OutputError and leave the
 * target file as it was. The last two tests call the settings reader and the text mappers
 * directly, without a save.
 */
#include "services/MqttBrokerJson.h"
#include "services/MqttClientJson.h"

#include <QDir>

#include <gtest/gtest.h>

#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "support/SavedOutput.h"
#include "support/ScriptedPlatform.h"
#include "support/TempProgramDir.h"

namespace {

// An open project of one model with its bin folder, in a fresh program folder.
class Project {
public:
    explicit Project(int type = 5) : m_state(type, m_dir.path())
    {
        m_state.Project_Dir = m_dir.filePath(QStringLiteral("PROJECTS/P"));
        m_state.Set_Files();
        // The empty file is there to bring the bin folder into being, where the results are looked
        // up.
        write(QStringLiteral("bin/.keep"), {});
    }
    void write(const QString &name, const QByteArray &bytes) const
    {
        m_dir.write(QStringLiteral("PROJECTS/P/") + name, bytes);
    }
    QByteArray binFile(const char *name) const
    {
        return m_dir.read(QStringLiteral("PROJECTS/P/bin/") + QLatin1StringView(name));
    }
    bool hasBinFile(const char *name) const
    {
        return m_dir.exists(QStringLiteral("PROJECTS/P/bin/") + QLatin1StringView(name));
    }

private:
    // The order of these two members matters. They are built as declared, so the folder exists
    // when m_state takes its path, and destroyed in reverse, so the folder outlives the state.
    TempProgramDir m_dir;
    ProgramState m_state;
};

// Each expected file is a single line of JSON that ends in a carriage return and a line feed.
QByteArray line(const char *json)
{
    return QByteArray(json) + "\r\n";
}

// Both client tests expect this same block, with and without MQTT_Set_Topic.xml, so its values do
// not come from the rules in that file. The text closes tls and client_settings but leaves the
// client object open, so that a test can append the two rule lists.
const char *const ClientSettings
    = "\"client_settings\":{\"broker_address\":\"\",\"client_id\":\"\",\"username\":\"\",\"password\":\"\","
      "\"keepalive_seconds\":30,\"clean_session\":false,"
      "\"will\":{\"topic_name\":\"test\",\"payload\":\"test payload\",\"retained\":false,\"qos\":0},"
      "\"tls\":{\"server_certificate\":\"\",\"client_certificate\":\"\",\"client_key\":\"\","
      "\"client_key_password\":\"\"}}";

} // namespace

TEST(MqttJson, WithoutProjectFiles)
{
    Project project;
    const ProjectFiles files;
    // Both writers run in one save. Without ParGen.xml the port is 1883 and the expiration 10000
    // hours, and a missing interface is written as null, not as an empty text. Lists without
    // entries are written empty, not left out.
    saveWritten(files, Write_MQTT_Broker_Json, Write_MQTT_Client_Json);
    EXPECT_EQ(project.binFile("mqttBroker.json"),
        line("{\"listeners\":[{\"port\":1883,\"bind_interface\":null,\"cert_file\":\"\",\"key_file\":\"\","
             "\"client_ca_file\":\"\",\"anonymous_user_acl\":{\"topic_list\":[]},\"user_list\":[]}],"
             "\"persistent_client_expiration_hours\":10000,\"bridges\":[]}"));
    EXPECT_EQ(project.binFile("mqttClientConverter.json"),
        line((QByteArray("{\"clients\":[{") + ClientSettings + ",\"publish_rules\":[],\"subscribe_rules\":[]}]}")
                 .constData()));
}

TEST(MqttJson, BrokerWithUsersAndBridges)
{
    Project project;
    // The certificate has a Windows line break after A and none after B. In the output each line
    // ends in a backslash and an n as two characters, with the backslash escaped once more for
    // JSON, so the last line gains an ending that the file does not have.
    project.write(QStringLiteral("Certificates/srv.pem"), "A\r\nB");
    // ETH1 must come out in lower case, and the blank before 24 must not stop it from being read
    // as a number. The empty key and CA names give empty texts.
    project.write(QStringLiteral("ParGen.xml"),
        "<Par_Gen><MQTT_Broker_Port>8883</MQTT_Broker_Port>"
        "<MQTT_Broker_Associated_Interface>ETH1</MQTT_Broker_Associated_Interface>"
        "<MQTT_Broker_Client_Certificate>srv.pem</MQTT_Broker_Client_Certificate>"
        "<MQTT_Broker_Client_Key></MQTT_Broker_Client_Key>"
        "<MQTT_Broker_CA_Certificate></MQTT_Broker_CA_Certificate>"
        "<MQTT_Broker_Client_Persistence> 24</MQTT_Broker_Client_Persistence></Par_Gen>");
    // The first user is the anonymous one whatever its own attributes say; disabled users and users without an
    // enabled topic are left out.
    project.write(QStringLiteral("MQTTBroker.xml"),
        "<MQTT_Users_Topics><MQTT_Users>"
        "<MQTT_User Enable=\"FALSE\" UserName=\"x\" Password=\"y\" Mnemonic=\"\"><MQTT_Topics>"
        "<MQTT_Topic Enable=\"true\" Topic=\"pub/#\" AccessType=\"Read\" Mnemonic=\"\"/>"
        "<MQTT_Topic Enable=\"FALSE\" Topic=\"off\" AccessType=\"Write\" Mnemonic=\"\"/></MQTT_Topics></MQTT_User>"
        "<MQTT_User Enable=\"TRUE\" UserName=\"ann\" Password=\"pw/1\" Mnemonic=\"m\"><MQTT_Topics>"
        "<MQTT_Topic Enable=\"TRUE\" Topic=\"a/+\" AccessType=\"ReadWrite\" Mnemonic=\"\"/>"
        "<MQTT_Topic Enable=\"TRUE\" Topic=\"b\" AccessType=\"Deny\" Mnemonic=\"\"/></MQTT_Topics></MQTT_User>"
        "<MQTT_User Enable=\"yes\" UserName=\"off\" Password=\"p\" Mnemonic=\"\"><MQTT_Topics>"
        "<MQTT_Topic Enable=\"TRUE\" Topic=\"z\" AccessType=\"Read\" Mnemonic=\"\"/></MQTT_Topics></MQTT_User>"
        "<MQTT_User Enable=\"TRUE\" UserName=\"idle\" Password=\"p\" Mnemonic=\"\"><MQTT_Topics>"
        "<MQTT_Topic Enable=\"FALSE\" Topic=\"z\" AccessType=\"Read\" Mnemonic=\"\"/></MQTT_Topics></MQTT_User>"
        "</MQTT_Users></MQTT_Users_Topics><!--SW_VERSION = 1.000-->");
    // Of the three topics the disabled one is dropped along with its empty fields. qos7 is no
    // known level and comes out as 0, and the blanks around true are ignored.
    const QByteArray bridge
        = "<MQTT_Bridge Address=\"broker.example\" Port=\"1883\" Version=\"MQTTV311\" CleanSession=\" true \""
          " KeepAlive=\"60\" Retain=\"FALSE\" Unsecure=\"TRUE\" RemoteIDClient=\"conv1\" User=\"u\" Password=\"p\""
          " EnTLS=\"FALSE\" CACert=\"srv.pem\" ClientCert=\"c.pem\" PrivateKey=\"k.pem\" Mnemonic=\"\"><MQTT_Topics>"
          "<MQTT_Topic Enable=\"TRUE\" LocalTopic=\"local/\" RemoteTopic=\"remote/\" Direction=\"BOTH\" QoS=\"QoS2\""
          " Mnemonic=\"both ways\"/>"
          "<MQTT_Topic Enable=\"FALSE\" LocalTopic=\"\" RemoteTopic=\"\" Direction=\"\" QoS=\"\" Mnemonic=\"\"/>"
          "<MQTT_Topic Enable=\"TRUE\" LocalTopic=\"in/\" RemoteTopic=\"r/\" Direction=\"IN\" QoS=\"qos7\""
          " Mnemonic=\"\"/></MQTT_Topics></MQTT_Bridge>";
    // The bridge above, without TLS, carries no files: the names it keeps, of files that are not there, are not read.
    const QByteArray tlsBridge
        = "<MQTT_Bridge Address=\"tls.example\" Port=\"8883\" Version=\"MQTTV50\" CleanSession=\"FALSE\""
          " KeepAlive=\"0\" Retain=\"TRUE\" Unsecure=\"FALSE\" RemoteIDClient=\"c2\" User=\"\" Password=\"\""
          " EnTLS=\"TRUE\" CACert=\"srv.pem\" ClientCert=\"\" PrivateKey=\"\" Mnemonic=\"\">"
          "<MQTT_Topics><MQTT_Topic Enable=\"TRUE\" LocalTopic=\"l\" RemoteTopic=\"r\" Direction=\"out\""
          " QoS=\"QoS1\" Mnemonic=\"\"/></MQTT_Topics></MQTT_Bridge>";
    // Port x and the empty KeepAlive would end the run if they were converted, but a bridge
    // without an enabled topic is left out first. Enabling the topic here would turn this test
    // into a refusal.
    const QByteArray idleBridge
        = "<MQTT_Bridge Address=\"idle.example\" Port=\"x\" Version=\"MQTTV31\" CleanSession=\"FALSE\" KeepAlive=\"\""
          " Retain=\"FALSE\" Unsecure=\"FALSE\" RemoteIDClient=\"c3\" User=\"\" Password=\"\" EnTLS=\"FALSE\""
          " CACert=\"\" ClientCert=\"\" PrivateKey=\"\" Mnemonic=\"\"><MQTT_Topics><MQTT_Topic Enable=\"FALSE\""
          " LocalTopic=\"l\" RemoteTopic=\"r\" Direction=\"IN\" QoS=\"QoS0\" "
          "Mnemonic=\"\"/></MQTT_Topics></MQTT_Bridge>";
    project.write(QStringLiteral("MQTT_Bridges.xml"),
        "<MQTT_Bridges_Topics><MQTT_Bridges>" + bridge + tlsBridge + idleBridge
            + "</MQTT_Bridges></MQTT_Bridges_Topics>");

    saveWritten(ProjectFiles(), Write_MQTT_Broker_Json);
    // Access types, directions and protocol versions are written in lower case and slashes are
    // escaped. The qos of a bridge topic is a text, whereas the client file holds a number. The
    // local and remote topics go into the two prefixes, and topic itself stays empty.
    EXPECT_EQ(project.binFile("mqttBroker.json"),
        line("{\"listeners\":[{\"port\":8883,\"bind_interface\":\"eth1\",\"cert_file\":\"A\\\\nB\\\\n\","
             "\"key_file\":\"\",\"client_ca_file\":\"\","
             "\"anonymous_user_acl\":{\"topic_list\":[{\"permission\":\"read\",\"topic\":\"pub\\/#\"}]},"
             "\"user_list\":[{\"username\":\"ann\",\"password\":\"pw\\/1\",\"acl\":{\"topic_list\":["
             "{\"permission\":\"readwrite\",\"topic\":\"a\\/+\"},{\"permission\":\"deny\",\"topic\":\"b\"}]}}]}],"
             "\"persistent_client_expiration_hours\":24,\"bridges\":["
             "{\"address\":\"broker.example\",\"port\":1883,\"bridge_protocol_version\":\"mqttv311\","
             "\"cleansession\":true,\"keepalive_interval\":60,\"remote_clientid\":\"conv1\",\"remote_username\":\"u\","
             "\"remote_password\":\"p\",\"bridge_outgoing_retain\":false,\"bridge_insecure\":true,"
             "\"bridge_cafile\":\"\",\"bridge_certfile\":\"\",\"bridge_keyfile\":\"\",\"topic_list\":["
             "{\"description\":\"both ways\",\"topic\":\"\",\"direction\":\"both\",\"qos\":\"2\","
             "\"local_prefix\":\"local\\/\",\"remote_prefix\":\"remote\\/\"},"
             "{\"description\":\"\",\"topic\":\"\",\"direction\":\"in\",\"qos\":\"0\",\"local_prefix\":\"in\\/\","
             "\"remote_prefix\":\"r\\/\"}]},"
             "{\"address\":\"tls.example\",\"port\":8883,\"bridge_protocol_version\":\"mqttv50\","
             "\"cleansession\":false,\"keepalive_interval\":0,\"remote_clientid\":\"c2\",\"remote_username\":\"\","
             "\"remote_password\":\"\",\"bridge_outgoing_retain\":true,\"bridge_insecure\":false,"
             "\"bridge_cafile\":\"A\\\\nB\\\\n\",\"bridge_certfile\":\"\",\"bridge_keyfile\":\"\","
             "\"topic_list\":[{\"description\":\"\",\"topic\":\"\",\"direction\":\"out\",\"qos\":\"1\","
             "\"local_prefix\":\"l\",\"remote_prefix\":\"r\"}]}]}"));
}

TEST(MqttJson, ClientWithPublishAndSubscribeRules)
{
    Project project;
    // The second publish row leaves out attributes to show the defaults: data type 0, size 4,
    // position 0 and the template $VALUE$. Its Time of 9 becomes send_on_timer 0 because OnTimer
    // is N, while the first row, with Y, gives 500. In the subscribe rows a leading plus and a
    // leading blank are accepted, both ends of the signed 32-bit range fit, and a missing
    // TemplateType becomes raw.
    project.write(QStringLiteral("MQTT_Set_Topic.xml"),
        "<MQTT_Set_Topic><MQTT_Publish>"
        "<row Topic=\"plant/temp\" Retained=\"y\" QoS=\"1\" DataType=\"Float\" Dimension=\"4\" Position=\"10\""
        " IPAddress=\"\" FormatHex=\"N\" InputTemplate=\"\" Template=\"{&quot;t&quot;:$VALUE$}\" OnChange=\"Y\""
        " OnCMD=\"N\" OnTimer=\"Y\" Time=\"500\" Mnemonic=\"\"/>"
        "<row Topic=\"plant/raw\" Retained=\"N\" QoS=\"0\" OnTimer=\"N\" Time=\"9\" OnCMD=\"Y\" Mnemonic=\"\"/>"
        "</MQTT_Publish><MQTT_Subscribe>"
        "<row Topic=\"cmd/set\" Retained=\"\" QoS=\"2\" DataType=\"base64\" Dimension=\"16\" Position=\"+20\""
        " TemplateType=\"json\" Template=\"$VALUE$\" Mnemonic=\"\"/>"
        "<row Topic=\"cmd/raw\" Retained=\"\" QoS=\"0\" DataType=\"Int\" Dimension=\" 2147483647\""
        " Position=\"-2147483648\" Mnemonic=\"\"/>"
        "</MQTT_Subscribe><MQTT_Options><Option_Allow_CR_LF>N</Option_Allow_CR_LF></MQTT_Options>"
        "</MQTT_Set_Topic><!--SW_VERSION = 1.000-->");

    saveWritten(ProjectFiles(), Write_MQTT_Client_Json);
    // The quotes in the first template are entities in the XML, plain quotes once read, and
    // escaped with a backslash in the JSON. The temporary behind constData() lives until the full
    // expression ends, so line() can still read it.
    EXPECT_EQ(project.binFile("mqttClientConverter.json"),
        line((QByteArray("{\"clients\":[{") + ClientSettings
            + ",\"publish_rules\":["
              "{\"topic\":\"plant\\/temp\",\"retained\":true,\"qos\":1,\"data_type\":2,\"size\":4,"
              "\"position\":10,\"template_string\":\"{\\\"t\\\":$VALUE$}\",\"send_on_change\":true,"
              "\"send_on_command\":false,\"send_on_timer\":500},"
              "{\"topic\":\"plant\\/raw\",\"retained\":false,\"qos\":0,\"data_type\":0,\"size\":4,"
              "\"position\":0,\"template_string\":\"$VALUE$\",\"send_on_change\":false,"
              "\"send_on_command\":true,\"send_on_timer\":0}],"
              "\"subscribe_rules\":["
              "{\"topic\":\"cmd\\/set\",\"qos\":2,\"data_type\":6,\"size\":16,\"position\":20,"
              "\"template_string\":\"$VALUE$\",\"template_type\":\"json\"},"
              "{\"topic\":\"cmd\\/raw\",\"qos\":0,\"data_type\":0,\"size\":2147483647,\"position\":-2147483648,"
              "\"template_string\":\"$VALUE$\",\"template_type\":\"raw\"}]}]}")
                 .constData()));
}

// A project file that cannot be read in full, or a stored number text that holds no whole number of 32 bits,
// ends the run naming the file, the section, the row and the attribute; an earlier file of the same name stays.
TEST(MqttJson, AFileThatCannotBeWrittenWholeIsRefused)
{
    // A complete first user, placed before the damaged one so that the message has to count to row
    // 2.
    const QByteArray user
        = "<MQTT_User Enable=\"TRUE\" UserName=\"\" Password=\"\" Mnemonic=\"\"><MQTT_Topics/></MQTT_User>";
    const auto broker = [](const QByteArray &users) {
        return "<MQTT_Users_Topics><MQTT_Users>" + users + "</MQTT_Users></MQTT_Users_Topics>";
    };
    // Port and KeepAlive are left to the caller. The enabled topic is needed, because a bridge
    // without one is left out and its numbers would not be refused.
    const auto bridges = [](const QByteArray &attributes) {
        return "<MQTT_Bridges_Topics><MQTT_Bridges><MQTT_Bridge Address=\"a\" Version=\"MQTTV31\""
               " CleanSession=\"FALSE\" Retain=\"FALSE\" Unsecure=\"FALSE\" RemoteIDClient=\"c\" User=\"\""
               " Password=\"\" EnTLS=\"FALSE\" CACert=\"\" ClientCert=\"\" PrivateKey=\"\" Mnemonic=\"\" "
            + attributes
            + "><MQTT_Topics><MQTT_Topic Enable=\"TRUE\" LocalTopic=\"l\" RemoteTopic=\"r\" Direction=\"IN\""
              " QoS=\"QoS0\" Mnemonic=\"\"/></MQTT_Topics></MQTT_Bridge></MQTT_Bridges></MQTT_Bridges_Topics>";
    };
    // Both sections are written even when they are empty, since an empty section is accepted and a
    // missing one is damage.
    const auto rules = [](const QByteArray &publish, const QByteArray &subscribe) {
        return "<MQTT_Set_Topic><MQTT_Publish>" + publish + "</MQTT_Publish><MQTT_Subscribe>" + subscribe
            + "</MQTT_Subscribe></MQTT_Set_Topic>";
    };
    // A row that is accepted with these three attributes. It moves a faulty publish row to row 2,
    // and in front of a faulty subscribe row it shows that each section counts its rows from 1.
    const QByteArray publishRow = "<row Topic=\"a\" Retained=\"N\" QoS=\"0\"/>";
    struct Case {
        const char *file;
        QByteArray content;
        bool broker; // which converter file is refused
        const char *message; // %1 stands for the project's folder
    };
    // Faults in the structure are reported as damage, and texts that are no number as files that
    // cannot be written. 4294968179 is 2 to the power of 32 plus 883, so cutting it to 32 bits
    // would give the plausible port 883, and 4294967296 would become 0. 2147483648 and -2147483649
    // lie one step outside the signed range whose ends the client test accepts. In "18 83" the
    // blank stands inside the number and is refused, unlike the leading one in the tests above.
    const Case cases[] = {
        {"MQTTBroker.xml", "<MQTT_Users_Topics><MQTT_Users>", true,
            "The project file %1/MQTTBroker.xml is damaged: it is not well-formed XML."},
        {"MQTTBroker.xml", "<MQTT_Users_Topics/>", true,
            "The project file %1/MQTTBroker.xml is damaged: it has no MQTT_Users section."},
        {"MQTTBroker.xml",
            broker(user + "<MQTT_User Enable=\"TRUE\" UserName=\"u\" Mnemonic=\"\"><MQTT_Topics/></MQTT_User>"), true,
            "The project file %1/MQTTBroker.xml is damaged: row 2 of MQTT_Users has no Password."},
        {"MQTTBroker.xml",
            broker("<MQTT_User><MQTT_Topics><MQTT_Topic Enable=\"false\" Topic=\"t\" AccessType=\"Read\"/>"
                   "<MQTT_Topic Enable=\"TRUE\" Topic=\"t\"/></MQTT_Topics></MQTT_User>"),
            true,
            "The project file %1/MQTTBroker.xml is damaged: row 2 of MQTT_Topics in row 1 of MQTT_Users has no "
            "AccessType."},
        {"MQTTBroker.xml", broker(user + "<MQTT_User Enable=\"TRUE\" UserName=\"u\" Password=\"p\" Mnemonic=\"\"/>"),
            true, "The project file %1/MQTTBroker.xml is damaged: row 2 of MQTT_Users has no MQTT_Topics."},
        {"MQTT_Bridges.xml", "<Bridges><MQTT_Bridges/></Bridges>", true,
            "The project file %1/MQTT_Bridges.xml is damaged: it has no MQTT_Bridges_Topics section."},
        {"MQTT_Bridges.xml", bridges("KeepAlive=\"60\""), true,
            "The project file %1/MQTT_Bridges.xml is damaged: row 1 of MQTT_Bridges has no Port."},
        {"MQTT_Bridges.xml", bridges("Port=\"1883\" KeepAlive=\"\""), true,
            "The converter files cannot be written: in %1/MQTT_Bridges.xml, row 1 of MQTT_Bridges holds \"\" as "
            "KeepAlive, which must be a whole number of 32 bits."},
        {"MQTT_Bridges.xml", bridges("Port=\"4294968179\" KeepAlive=\"60\""), true,
            "The converter files cannot be written: in %1/MQTT_Bridges.xml, row 1 of MQTT_Bridges holds "
            "\"4294968179\" as Port, which must be a whole number of 32 bits."},
        {"ParGen.xml", "<Par_Gen><MQTT_Broker_Port>18 83</MQTT_Broker_Port></Par_Gen>", true,
            "The converter files cannot be written: in %1/ParGen.xml, MQTT_Broker_Port holds \"18 83\", which must "
            "be a whole number of 32 bits."},
        {"MQTT_Set_Topic.xml", "<MQTT_Set_Topic><MQTT_Publish/></MQTT_Set_Topic>", false,
            "The project file %1/MQTT_Set_Topic.xml is damaged: it has no MQTT_Subscribe section."},
        {"MQTT_Set_Topic.xml", rules(publishRow + "<row Topic=\"t\" Retained=\"N\" QoS=\"\"/>", {}), false,
            "The converter files cannot be written: in %1/MQTT_Set_Topic.xml, row 2 of MQTT_Publish holds \"\" as "
            "QoS, which must be a whole number of 32 bits."},
        {"MQTT_Set_Topic.xml", rules("<row Topic=\"t\" QoS=\"0\"/>", {}), false,
            "The project file %1/MQTT_Set_Topic.xml is damaged: row 1 of MQTT_Publish has no Retained."},
        {"MQTT_Set_Topic.xml", rules(publishRow, "<row Topic=\"t\"/>"), false,
            "The project file %1/MQTT_Set_Topic.xml is damaged: row 1 of MQTT_Subscribe has no QoS."},
        {"MQTT_Set_Topic.xml", rules({}, "<row Topic=\"t\" QoS=\"0\" Position=\"1.5\"/>"), false,
            "The converter files cannot be written: in %1/MQTT_Set_Topic.xml, row 1 of MQTT_Subscribe holds "
            "\"1.5\" as Position, which must be a whole number of 32 bits."},
        {"MQTT_Set_Topic.xml", rules({}, "<row Topic=\"t\" QoS=\"0\" Dimension=\"4294967296\"/>"), false,
            "The converter files cannot be written: in %1/MQTT_Set_Topic.xml, row 1 of MQTT_Subscribe holds "
            "\"4294967296\" as Dimension, which must be a whole number of 32 bits."},
        {"MQTT_Set_Topic.xml", rules("<row Topic=\"t\" Retained=\"N\" QoS=\"0\" OnTimer=\"Y\" Time=\"\"/>", {}),
            false,
            "The converter files cannot be written: in %1/MQTT_Set_Topic.xml, row 1 of MQTT_Publish holds \"\" as "
            "Time, which must be a whole number of 32 bits."},
        // Whole numbers are signed 32-bit: beyond, a number is no whole number, as one of 20 digits is.
        {"MQTT_Set_Topic.xml",
            rules("<row Topic=\"t\" Retained=\"N\" QoS=\"0\" OnTimer=\"Y\" Time=\"12345678901234567890\"/>", {}), false,
            "The converter files cannot be written: in %1/MQTT_Set_Topic.xml, row 1 of MQTT_Publish holds "
            "\"12345678901234567890\" as Time, which must be a whole number of 32 bits."},
        {"MQTT_Set_Topic.xml", rules({}, "<row Topic=\"t\" QoS=\"0\" Position=\"2147483648\"/>"), false,
            "The converter files cannot be written: in %1/MQTT_Set_Topic.xml, row 1 of MQTT_Subscribe holds "
            "\"2147483648\" as Position, which must be a whole number of 32 bits."},
        {"MQTT_Set_Topic.xml", rules({}, "<row Topic=\"t\" QoS=\"0\" Position=\"-2147483649\"/>"), false,
            "The converter files cannot be written: in %1/MQTT_Set_Topic.xml, row 1 of MQTT_Subscribe holds "
            "\"-2147483649\" as Position, which must be a whole number of 32 bits."},
        // An attribute written twice is not taken one way or the other.
        {"MQTT_Set_Topic.xml", rules("<row Topic=\"t\" Retained=\"N\" QoS=\"1\" Mnemonic=\"\" QoS=\"2\"/>", {}), false,
            "The project file %1/MQTT_Set_Topic.xml is damaged: it is not well-formed XML."},
    };
    for (const Case &c : cases) {
        // A new project for each case keeps the XML of one case from being read in the next.
        Project project;
        ScriptedPlatform desktop;
        const char *target = c.broker ? "mqttBroker.json" : "mqttClientConverter.json";
        // Stands for the result of an earlier run. The check at the end of the loop shows that a
        // refused run neither empties nor replaces it.
        project.write(QStringLiteral("bin/") + QLatin1StringView(target), "earlier");
        project.write(QString::fromLatin1(c.file), c.content);
        try {
            if (c.broker)
                saveWritten(ProjectFiles(), Write_MQTT_Broker_Json);
            else
                saveWritten(ProjectFiles(), Write_MQTT_Client_Json);
            // Reached when the save did not throw, which would otherwise let the case pass without
            // any check of its message.
            ADD_FAILURE() << c.message;
        } catch (const OutputError &error) {
            // The folder differs from case to case, so it is taken from the current program state
            // and filled in for %1.
            EXPECT_EQ(error.message, QString::fromUtf8(c.message).arg(state().Project_Dir));
        }
        // The refusal has to arrive as the exception alone, with no message put up on the desktop
        // beside it.
        EXPECT_TRUE(desktop.messages().isEmpty()) << c.message;
        EXPECT_EQ(project.binFile(target), "earlier") << c.message;
    }
}

TEST(MqttJson, ADamagedParGenEndsTheRun)
{
    Project project;
    project.write(QStringLiteral("ParGen.xml"), "<Par_Gen><MQTT_Broker_Port>");
    EXPECT_THROW(saveWritten(ProjectFiles(), Write_MQTT_Broker_Json), OutputError);
    // No earlier file exists here, so the failed run must not leave a partial or empty one behind.
    EXPECT_FALSE(project.hasBinFile("mqttBroker.json"));
}

TEST(MqttJson, BrokerSettingsOfTheProgrammableUnit)
{
    const QByteArray parGen
        = "<Par_Gen><MQTT_Broker_Port>1000</MQTT_Broker_Port><MQTT_Broker2_Port>2000</MQTT_Broker2_Port>"
          "<MQTT_Broker2_Associated_Interface>eth2</MQTT_Broker2_Associated_Interface></Par_Gen>";
    // From the same file, model 300 takes the MQTT_Broker2 keys and model 5 the MQTT_Broker ones.
    // The first pair is spelled out so that the element type of the list can be deduced; the
    // second then needs braces alone.
    for (const auto &[type, port] : {std::pair {300, "2000"}, {5, "1000"}}) {
        Project project(type);
        project.write(QStringLiteral("ParGen.xml"), parGen);
        const TMQTT_ParGen settings = Read_MQTT_ParGen(ProjectFiles());
        EXPECT_EQ(settings.Port, QLatin1StringView(port)) << type;
        // Empty for both models, but for different reasons: model 300 is given eth2, which
        // Conv_Bind_Interface maps to nothing, and model 5 has no interface key in the file.
        EXPECT_EQ(settings.BindInterface, QString()) << type;
        EXPECT_EQ(settings.PersistentClient, QStringLiteral("10000")) << type;
    }
}

TEST(MqttJson, Mappers)
{
    // Letter case is ignored but blanks are not trimmed, so " QoS1" gives 0 just as the unknown
    // QoS3 does. The result alone does not tell such a text from a real QoS0.
    const std::pair<const char *, const char *> qos[]
        = {{"QoS0", "0"}, {"qos1", "1"}, {"QOS2", "2"}, {"QoS3", "0"}, {" QoS1", "0"}, {"", "0"}};
    // Wrapping the expected code in a string_view makes the comparison go by characters; two plain
    // char pointers would be compared by address.
    for (const auto &[text, code] : qos)
        EXPECT_EQ(Conv_QoS(text), std::string_view(code)) << text;
    // eth2, a name with a leading blank and an empty text all give an empty name, so a caller
    // cannot tell a refused interface from one that was not set.
    const std::pair<const char *, const char *> interfaces[]
        = {{"eth0", "eth0"}, {"ETH1", "eth1"}, {"eth2", ""}, {" eth0", ""}, {"", ""}};
    for (const auto &[text, name] : interfaces)
        EXPECT_EQ(Conv_Bind_Interface(QString::fromLatin1(text)), QLatin1StringView(name)) << text;
    // The codes run from 0 for Int to 6 for Base64. A text that is not recognised, such as "
    // Float" with its leading blank, also gets 0 and so ends up as Int without any error.
    const std::pair<const char *, const char *> types[] = {{"Int", "0"}, {"sint", "1"}, {"Float", "2"}, {"STRING", "3"},
        {"Binary", "4"}, {"hex", "5"}, {"Base64", "6"}, {"", "0"}, {" Float", "0"}};
    for (const auto &[text, code] : types)
        EXPECT_EQ(Conv_MQTT_Data_Type(text), std::string_view(code)) << text;
}
