/*
 * Turns the broker settings of ParGen.xml, the broker file and the bridges file into
 * mqttBroker.json. Write_MQTT_Broker_Json sets the frame: one listener that holds the port, the
 * certificates and the users, then the client expiration, then the bridges. Users and bridges are
 * streamed from the parsed XML, with writeEnabledTopics deciding whether an owner appears at all.
 * As the writer is shared and works in sequence, every object or array opened by one helper has to
 * be closed by the matching one.
 */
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

// The general parameters of the broker: the programmable unit (type 300) keeps them under keys of their own.
QString parGenPrefix()
{
    return state().Product_Type == 300 ? QStringLiteral("MQTT_Broker2_") : QStringLiteral("MQTT_Broker_");
}

QString utf16(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// In the broker file a truth attribute is true when it reads "TRUE" in any letter case.
bool isBrokerTrue(const pugi::xml_node &element, const RowPlace &place)
{
    return isUpper(requiredAttribute(element, "Enable", place), "TRUE");
}

// In the bridges file blanks around the text do not count.
bool isBridgeTrue(const pugi::xml_node &element, const char *name, const RowPlace &place)
{
    return isTrimmedUpper(requiredAttribute(element, name, place), "TRUE");
}

// Gives the bridge test the two-argument form that writeEnabledTopics calls.
bool isBridgeTopicEnabled(const pugi::xml_node &topic, const RowPlace &place)
{
    return isBridgeTrue(topic, "Enable", place);
}

// Writes "topic_list" with the enabled topics of an owner (the row at ownerPlace) in one pass: what comes before it
// in its object (head) is written when the first enabled topic is found, so that an owner without one leaves
// nothing. Gives whether there was one.
template<typename Enabled, typename Head, typename Topic>
bool writeEnabledTopics(JsonWriter &json, const pugi::xml_node &owner, const RowPlace &ownerPlace, Enabled enabled,
                        Head head, Topic topic)
{
    // The element is required even if no topic in it is enabled.
    const pugi::xml_node topics = requiredChild(owner, "MQTT_Topics", ownerPlace);
    bool started = false;
    forEachNumbered(topics, [&](const pugi::xml_node &element, int number) {
        // Points to the owner's place so that an error can name both rows; ownerPlace has to
        // outlive this call, which it does as the caller's argument.
        const RowPlace place{ownerPlace.path, number, "MQTT_Topics", &ownerPlace};
        if (!enabled(element, place))
            return;
        // Runs at the first enabled topic. Until then nothing has been written, so an owner
        // without one needs no undoing.
        if (!started) {
            head();
            json.name("topic_list").beginArray();
            started = true;
        }
        topic(element, place);
    });
    // Closes the array alone. Whatever head opened is left for the caller to close, and only when
    // the result is true.
    if (started)
        json.endArray();
    return started;
}

// Reads both attributes before opening the object. The access type goes out in lower case, so
// "ReadWrite" becomes "readwrite".
void writeTopicRight(JsonWriter &json, const pugi::xml_node &topic, const RowPlace &place)
{
    AttributeReader attributes(topic, place);
    const std::string_view name = attributes.required("Topic");
    const std::string permission = lowerText(attributes.required("AccessType"));
    json.beginObject().name("permission").string(permission).name("topic").string(name).endObject();
}

// The anonymous user (the first, whose own attributes say nothing) and the enabled users that have enabled topics.
void writeUsers(JsonWriter &json, const pugi::xml_document &document, const QString &path)
{
    const pugi::xml_node users
        = requiredSection(requiredSection(document, "MQTT_Users_Topics", path), "MQTT_Users", path);
    const auto right = [&](const pugi::xml_node &topic, const RowPlace &place) { writeTopicRight(json, topic, place); };
    // Comments and other nodes are passed over; the first element is the anonymous user.
    const pugi::xml_node anonymous
        = users.find_child([](const pugi::xml_node &node) { return node.type() == pugi::node_element; });
    json.name("anonymous_user_acl").beginObject();
    // The head is empty because the object is already open. Without an anonymous user or an
    // enabled topic of its own, an empty list is written, so "topic_list" is present either way.
    if (!anonymous
        || !writeEnabledTopics(json, anonymous, RowPlace{path, 1, "MQTT_Users"}, isBrokerTrue, [] {}, right))
        json.name("topic_list").beginArray().endArray();
    json.endObject();

    json.name("user_list").beginArray();
    forEachNumbered(users, [&](const pugi::xml_node &user, int number) {
        const RowPlace place{path, number, "MQTT_Users"};
        // The anonymous user is tested first, so its Enable attribute is not read.
        if (user == anonymous || !isBrokerTrue(user, place))
            return;
        // Read before the topics, so an enabled user must have both attributes even if it is then
        // left out for want of an enabled topic.
        const std::string_view name = requiredAttribute(user, "UserName", place);
        const std::string_view password = requiredAttribute(user, "Password", place);
        // Opens two objects, the user and its "acl"; they are closed below when writeEnabledTopics
        // gives true.
        const auto head = [&] {
            json.beginObject().name("username").string(name).name("password").string(password);
            json.name("acl").beginObject();
        };
        if (writeEnabledTopics(json, user, place, isBrokerTrue, head, right))
            json.endObject().endObject();
    });
    json.endArray();
}

// The "topic" member is always empty: the local and remote topic texts go whole into the two
// prefixes. Direction is lowered, QoS reduced to a digit, and the mnemonic becomes the
// description.
void writeBridgeTopic(JsonWriter &json, const pugi::xml_node &topic, const RowPlace &place)
{
    AttributeReader attributes(topic, place);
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

// Reads all attributes of the bridge first and writes afterwards, from within head, once an
// enabled topic is found. A missing attribute is therefore met even in a bridge that would be left
// out, while the two numbers and the certificate files are dealt with only for a bridge that is
// written.
void writeBridge(JsonWriter &json, const pugi::xml_node &bridge, const RowPlace &place)
{
    const auto stored = [&](const char *name) { return requiredAttribute(bridge, name, place); };
    const std::string_view address = stored("Address");
    const std::string_view port = stored("Port");
    const std::string version = lowerText(stored("Version"));
    const bool cleanSession = isBridgeTrue(bridge, "CleanSession", place);
    const std::string_view keepAlive = stored("KeepAlive");
    const bool retain = isBridgeTrue(bridge, "Retain", place);
    const bool insecure = isBridgeTrue(bridge, "Unsecure", place);
    const std::string_view clientId = stored("RemoteIDClient");
    const std::string_view user = stored("User");
    const std::string_view password = stored("Password");
    const bool tls = isBridgeTrue(bridge, "EnTLS", place);
    const char *const tlsAttributes[] = {"CACert", "ClientCert", "PrivateKey"};
    // The names are required even with TLS off; it is the files behind them that are then left
    // alone.
    const std::string_view tlsNames[] = {stored(tlsAttributes[0]), stored(tlsAttributes[1]), stored(tlsAttributes[2])};
    const auto head = [&] {
        json.beginObject();
        json.name("address").string(address);
        json.name("port");
        writeNumber(json, port, "Port", place);
        json.name("bridge_protocol_version").string(version);
        json.name("cleansession").boolean(cleanSession);
        json.name("keepalive_interval");
        writeNumber(json, keepAlive, "KeepAlive", place);
        json.name("remote_clientid").string(clientId);
        json.name("remote_username").string(user);
        json.name("remote_password").string(password);
        json.name("bridge_outgoing_retain").boolean(retain);
        json.name("bridge_insecure").boolean(insecure);
        // Only a bridge with TLS on carries its files, so only then are they read.
        const char *const members[] = {"bridge_cafile", "bridge_certfile", "bridge_keyfile"};
        // The two arrays run in parallel, so CACert gives "bridge_cafile", ClientCert
        // "bridge_certfile" and PrivateKey "bridge_keyfile". With TLS off the three members are
        // written as empty texts.
        for (int index = 0; index < 3; ++index) {
            const TextWith entry {115, place.values() << QString::fromLatin1(tlsAttributes[index])};
            json.name(members[index]).string(tls ? Load_Cert_Text(utf16(tlsNames[index]), entry) : QString());
        }
    };
    const auto topic = [&](const pugi::xml_node &element, const RowPlace &topicPlace) {
        writeBridgeTopic(json, element, topicPlace);
    };
    // Closes the object that head opened; a bridge without an enabled topic has opened none.
    if (writeEnabledTopics(json, bridge, place, isBridgeTopicEnabled, head, topic))
        json.endObject();
}

void writeBridges(JsonWriter &json, const pugi::xml_document &document, const QString &path)
{
    const pugi::xml_node bridges
        = requiredSection(requiredSection(document, "MQTT_Bridges_Topics", path), "MQTT_Bridges", path);
    forEachNumbered(bridges, [&](const pugi::xml_node &bridge, int number) {
        writeBridge(json, bridge, RowPlace{path, number, "MQTT_Bridges"});
    });
}

} // namespace

// Anything else gives "0", an empty text and a bare "1" included; "QoS1" gives "1". The views
// point to literals, so they stay valid.
std::string_view Conv_QoS(std::string_view utf8)
{
    if (isUpper(utf8, "QOS1"))
        return "1";
    if (isUpper(utf8, "QOS2"))
        return "2";
    return "0";
}

// "ETH0" gives "eth0". Any other name gives an empty text, which the writer of the listener turns
// into null.
QString Conv_Bind_Interface(QStringView text)
{
    const QString lower = text.toString().toLower();
    return lower == u"eth0" || lower == u"eth1" ? lower : QString();
}

TMQTT_ParGen Read_MQTT_ParGen(const ProjectFiles &files)
{
    TMQTT_ParGen settings;
    const ProjectFileReader &parGen = files.open(state().File_ParGen);
    const QString prefix = parGenPrefix();
    // Puts the product's prefix before the key: "Port" is looked up as "MQTT_Broker2_Port" for
    // type 300 and as "MQTT_Broker_Port" otherwise.
    const auto value = [&](const char *key, const QString &fallback = {}) {
        return parGen.text((prefix + QLatin1StringView(key)).toLatin1().constData(), fallback);
    };
    // The struct's own initial value is passed as the fallback, so the default stays in one place;
    // the same holds for PersistentClient.
    settings.Port = value("Port", settings.Port);
    settings.BindInterface = Conv_Bind_Interface(value("Associated_Interface"));
    // The listener always carries its files: there is no switch for them.
    const auto certificate
        = [&](const char *key) { return parGenCertificateText(parGen, prefix + QLatin1StringView(key)); };
    settings.CertFile = certificate("Client_Certificate");
    settings.KeyFile = certificate("Client_Key");
    settings.CAFile = certificate("CA_Certificate");
    settings.PersistentClient = value("Client_Persistence", settings.PersistentClient);
    return settings;
}

void Write_MQTT_Broker_Json(const ProjectFiles &files, PendingFiles &output)
{
    const QString &brokerPath = state().File_MQTTBroker;
    const QString &bridgesPath = state().File_MQTT_Bridges;
    // The settings are read before the JSON is begun.
    const TMQTT_ParGen settings = Read_MQTT_ParGen(files);
    const QString prefix = parGenPrefix();
    writeMqttJsonFile("mqttBroker.json", output, [&](JsonWriter &json) {
        // The file is about as long as the project files it comes from.
        json.reserve(size_t(QFileInfo(brokerPath).size() + QFileInfo(bridgesPath).size()));
        json.beginObject();
        json.name("listeners").beginArray().beginObject();
        json.name("port");
        // The number is still a text here; the full key goes along with it, prefix included, as
        // the settings no longer say where it came from.
        writeParGenNumber(json, settings.Port, prefix + QStringLiteral("Port"));
        json.name("bind_interface");
        // No interface is written as null, not as an empty text.
        if (settings.BindInterface.isEmpty())
            json.null();
        else
            json.string(settings.BindInterface);
        json.name("cert_file").string(settings.CertFile);
        json.name("key_file").string(settings.KeyFile);
        json.name("client_ca_file").string(settings.CAFile);
        // Without a broker file the same two members are written empty, so the listener has the
        // same shape in both cases.
        if (QFileInfo(brokerPath).isFile()) {
            writeUsers(json, files.open(brokerPath).document(), brokerPath);
        } else {
            json.name("anonymous_user_acl").beginObject().name("topic_list").beginArray().endArray().endObject();
            json.name("user_list").beginArray().endArray();
        }
        // Closed only now because the users belong inside the listener object.
        json.endObject().endArray();
        json.name("persistent_client_expiration_hours");
        writeParGenNumber(json, settings.PersistentClient, prefix + QStringLiteral("Client_Persistence"));
        json.name("bridges").beginArray();
        // Without a bridges file the array stays empty.
        if (QFileInfo(bridgesPath).isFile())
            writeBridges(json, files.open(bridgesPath).document(), bridgesPath);
        json.endArray();
        json.endObject();
    });
}
