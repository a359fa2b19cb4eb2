#include "services/MqttBrokerJson.h"

#include <QFileInfo>

#include <pugixml.hpp>

#include "common/CertificateText.h"
#include "common/JsonWriter.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "common/Text.h"
#include "services/MqttJsonSupport.h"

namespace {

QString utf16(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// In the broker file a truth attribute is true when it reads "TRUE" in any letter case.
bool isBrokerTrue(const pugi::xml_node &element)
{
    return isUpper(requiredAttribute(element, "Enable"), "TRUE");
}

// In the bridges file blanks around the text do not count.
bool isBridgeTrue(const pugi::xml_node &element, const char *name)
{
    return isTrimmedUpper(requiredAttribute(element, name), "TRUE");
}

template<typename Visit> void forEachElement(const pugi::xml_node &parent, Visit visit)
{
    for (const pugi::xml_node &child : parent.children()) {
        if (child.type() == pugi::node_element)
            visit(child);
    }
}

bool isBridgeTopicEnabled(const pugi::xml_node &topic)
{
    return isBridgeTrue(topic, "Enable");
}

// Writes "topic_list" with the enabled topics in one pass: what comes before it in its object (head) is written
// when the first enabled topic is found, so that an owner without one leaves nothing. Gives whether there was one.
template<typename Enabled, typename Head, typename Topic>
bool writeEnabledTopics(JsonWriter &json, const pugi::xml_node &topics, Enabled enabled, Head head, Topic topic)
{
    bool started = false;
    forEachElement(topics, [&](const pugi::xml_node &element) {
        if (!enabled(element))
            return;
        if (!started) {
            head();
            json.name("topic_list").beginArray();
            started = true;
        }
        topic(element);
    });
    if (started)
        json.endArray();
    return started;
}

void writeTopicRight(JsonWriter &json, const pugi::xml_node &topic)
{
    AttributeReader attributes(topic);
    const std::string_view name = attributes.required("Topic");
    const std::string permission = lowerText(attributes.required("AccessType"));
    json.beginObject().name("permission").string(permission).name("topic").string(name).endObject();
}

// The anonymous user (the first, whose own attributes say nothing) and the enabled users that have enabled topics.
void writeUsers(JsonWriter &json, const pugi::xml_document &document)
{
    const pugi::xml_node users = requiredChild(requiredChild(document, "MQTT_Users_Topics"), "MQTT_Users");
    const auto right = [&](const pugi::xml_node &topic) { writeTopicRight(json, topic); };
    const pugi::xml_node anonymous
        = users.find_child([](const pugi::xml_node &node) { return node.type() == pugi::node_element; });
    json.name("anonymous_user_acl").beginObject();
    if (!anonymous
        || !writeEnabledTopics(
            json, requiredChild(anonymous, "MQTT_Topics"), isBrokerTrue, [] {}, right))
        json.name("topic_list").beginArray().endArray();
    json.endObject();

    json.name("user_list").beginArray();
    forEachElement(users, [&](const pugi::xml_node &user) {
        if (user == anonymous || !isBrokerTrue(user))
            return;
        const std::string_view name = requiredAttribute(user, "UserName");
        const std::string_view password = requiredAttribute(user, "Password");
        const auto head = [&] {
            json.beginObject().name("username").string(name).name("password").string(password);
            json.name("acl").beginObject();
        };
        if (writeEnabledTopics(json, requiredChild(user, "MQTT_Topics"), isBrokerTrue, head, right))
            json.endObject().endObject();
    });
    json.endArray();
}

void writeBridgeTopic(JsonWriter &json, const pugi::xml_node &topic)
{
    AttributeReader attributes(topic);
    const std::string_view local = attributes.required("LocalTopic");
    const std::string_view remote = attributes.required("RemoteTopic");
    const std::string direction = lowerText(attributes.required("Direction"));
    const std::string_view qos = Conv_QoS(attributes.required("QoS"));
    const std::string_view description = attributes.required("Mnemonic");
    json.beginObject();
    json.name("description").string(description);
    json.name("topic").string(std::string_view());
    json.name("direction").string(direction);
    json.name("qos").string(qos);
    json.name("local_prefix").string(local);
    json.name("remote_prefix").string(remote);
    json.endObject();
}

void writeBridge(JsonWriter &json, const pugi::xml_node &bridge)
{
    const std::string_view address = requiredAttribute(bridge, "Address");
    const std::string_view port = requiredAttribute(bridge, "Port");
    const std::string version = lowerText(requiredAttribute(bridge, "Version"));
    const bool cleanSession = isBridgeTrue(bridge, "CleanSession");
    const std::string_view keepAlive = requiredAttribute(bridge, "KeepAlive");
    const bool retain = isBridgeTrue(bridge, "Retain");
    const bool insecure = isBridgeTrue(bridge, "Unsecure");
    const std::string_view clientId = requiredAttribute(bridge, "RemoteIDClient");
    const std::string_view user = requiredAttribute(bridge, "User");
    const std::string_view password = requiredAttribute(bridge, "Password");
    const bool tls = isBridgeTrue(bridge, "EnTLS");
    const std::string_view certificates[] = {requiredAttribute(bridge, "CACert"),
        requiredAttribute(bridge, "ClientCert"), requiredAttribute(bridge, "PrivateKey")};
    const auto head = [&] {
        json.beginObject();
        json.name("address").string(address);
        json.name("port");
        writeNumber(json, port);
        json.name("bridge_protocol_version").string(version);
        json.name("cleansession").boolean(cleanSession);
        json.name("keepalive_interval");
        writeNumber(json, keepAlive);
        json.name("remote_clientid").string(clientId);
        json.name("remote_username").string(user);
        json.name("remote_password").string(password);
        json.name("bridge_outgoing_retain").boolean(retain);
        json.name("bridge_insecure").boolean(insecure);
        // Only a bare name of the project's Certificates folder is read; the files are read only when TLS is on.
        const char *const names[] = {"bridge_cafile", "bridge_certfile", "bridge_keyfile"};
        for (int index = 0; index < 3; ++index)
            json.name(names[index]).string(tls ? Load_Cert_Text(utf16(certificates[index])) : QString());
    };
    const auto topic = [&](const pugi::xml_node &element) { writeBridgeTopic(json, element); };
    if (writeEnabledTopics(json, requiredChild(bridge, "MQTT_Topics"), isBridgeTopicEnabled, head, topic))
        json.endObject();
}

void writeBridges(JsonWriter &json, const pugi::xml_document &document)
{
    const pugi::xml_node bridges = requiredChild(requiredChild(document, "MQTT_Bridges_Topics"), "MQTT_Bridges");
    forEachElement(bridges, [&](const pugi::xml_node &bridge) { writeBridge(json, bridge); });
}

} // namespace

std::string_view Conv_QoS(std::string_view utf8)
{
    if (isUpper(utf8, "QOS1"))
        return "1";
    if (isUpper(utf8, "QOS2"))
        return "2";
    return "0";
}

QString Conv_Bind_Interface(QStringView text)
{
    const QString lower = text.toString().toLower();
    return lower == u"eth0" || lower == u"eth1" ? lower : QString();
}

TMQTT_ParGen Read_MQTT_ParGen(const ProjectFiles &files)
{
    TMQTT_ParGen settings;
    const ProjectFileReader &parGen = files.open(state().File_ParGen);
    const QString prefix
        = state().Product_Type == 300 ? QStringLiteral("MQTT_Broker2_") : QStringLiteral("MQTT_Broker_");
    const auto value = [&](const char *key, const QString &fallback = {}) {
        return parGen.text((prefix + QLatin1StringView(key)).toLatin1().constData(), fallback);
    };
    settings.Port = value("Port", settings.Port);
    settings.BindInterface = Conv_Bind_Interface(value("Associated_Interface"));
    settings.CertFile = Load_Cert_Text(value("Client_Certificate"));
    settings.KeyFile = Load_Cert_Text(value("Client_Key"));
    settings.CAFile = Load_Cert_Text(value("CA_Certificate"));
    settings.PersistentClient = value("Client_Persistence", settings.PersistentClient);
    return settings;
}

bool Write_MQTT_Broker_Json(const ProjectFiles &files)
{
    const QString &brokerPath = state().File_MQTTBroker;
    const QString &bridgesPath = state().File_MQTT_Bridges;
    const TMQTT_ParGen settings = Read_MQTT_ParGen(files);
    return writeMqttJsonFile("mqttBroker.json", "Error in MQTT Broker JSon", [&](JsonWriter &json) {
        // The file is about as long as the project files it comes from.
        json.reserve(size_t(QFileInfo(brokerPath).size() + QFileInfo(bridgesPath).size()));
        json.beginObject();
        json.name("listeners").beginArray().beginObject();
        json.name("port");
        writeNumber(json, settings.Port.toStdString());
        json.name("bind_interface");
        if (settings.BindInterface.isEmpty())
            json.null();
        else
            json.string(settings.BindInterface);
        json.name("cert_file").string(settings.CertFile);
        json.name("key_file").string(settings.KeyFile);
        json.name("client_ca_file").string(settings.CAFile);
        if (QFileInfo(brokerPath).isFile()) {
            writeUsers(json, openMqttFile(files, brokerPath).document());
        } else {
            json.name("anonymous_user_acl").beginObject().name("topic_list").beginArray().endArray().endObject();
            json.name("user_list").beginArray().endArray();
        }
        json.endObject().endArray();
        json.name("persistent_client_expiration_hours");
        writeNumber(json, settings.PersistentClient.toStdString());
        json.name("bridges").beginArray();
        if (QFileInfo(bridgesPath).isFile())
            writeBridges(json, openMqttFile(files, bridgesPath).document());
        json.endArray();
        json.endObject();
    });
}
