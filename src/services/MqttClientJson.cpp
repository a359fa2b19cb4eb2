#include "services/MqttClientJson.h"

#include <QFileInfo>

#include <pugixml.hpp>

#include "common/JsonWriter.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "common/Text.h"
#include "services/MqttJsonSupport.h"

namespace {

QString attributeOr(const pugi::xml_node &row, const char *name, const char *missing)
{
    const pugi::xml_attribute attribute = row.attribute(name);
    return QString::fromUtf8(attribute ? attribute.value() : missing);
}

// A truth attribute of the rules file is true when it reads "Y" in any letter case; a missing one is false.
bool isYes(const pugi::xml_node &row, const char *name)
{
    return isUpper(row.attribute(name).value(), "Y");
}

QString requiredText(const pugi::xml_node &row, const char *name)
{
    const std::string_view text = requiredAttribute(row, name);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The members that publish and subscribe rules share, after their topic.
void writeValueMembers(JsonWriter &json, const pugi::xml_node &row, const QString &qos)
{
    json.name("qos").numberText(qos);
    json.name("data_type").numberText(Conv_MQTT_Data_Type(attributeOr(row, "DataType", "")));
    json.name("size").numberText(attributeOr(row, "Dimension", "4"));
    json.name("position").numberText(attributeOr(row, "Position", "0"));
    json.name("template_string").string(attributeOr(row, "Template", "$VALUE$"));
}

void writePublishRule(JsonWriter &json, const pugi::xml_node &row)
{
    const QString topic = requiredText(row, "Topic");
    const bool retained = isUpper(requiredAttribute(row, "Retained"), "Y");
    const QString qos = requiredText(row, "QoS");
    const QString timer = isYes(row, "OnTimer") ? attributeOr(row, "Time", "0") : QStringLiteral("0");
    json.beginObject();
    json.name("topic").string(topic);
    json.name("retained").boolean(retained);
    writeValueMembers(json, row, qos);
    json.name("send_on_change").boolean(isYes(row, "OnChange"));
    json.name("send_on_command").boolean(isYes(row, "OnCMD"));
    json.name("send_on_timer").numberText(timer);
    json.endObject();
}

void writeSubscribeRule(JsonWriter &json, const pugi::xml_node &row)
{
    const QString topic = requiredText(row, "Topic");
    const QString qos = requiredText(row, "QoS");
    json.beginObject();
    json.name("topic").string(topic);
    writeValueMembers(json, row, qos);
    json.name("template_type").string(attributeOr(row, "TemplateType", "raw"));
    json.endObject();
}

void writeRules(
    JsonWriter &json, const pugi::xml_node &section, void (*writeRule)(JsonWriter &, const pugi::xml_node &))
{
    json.beginArray();
    for (const pugi::xml_node &row : section.children()) {
        if (row.type() == pugi::node_element)
            writeRule(json, row);
    }
    json.endArray();
}

void writeClientSettings(JsonWriter &json)
{
    json.name("client_settings").beginObject();
    for (const char *name : {"broker_address", "client_id", "username", "password"})
        json.name(name).string(std::string_view());
    json.name("keepalive_seconds").integer(30);
    json.name("clean_session").boolean(false);
    json.name("will").beginObject();
    json.name("topic_name").string(std::string_view("test"));
    json.name("payload").string(std::string_view("test payload"));
    json.name("retained").boolean(false);
    json.name("qos").integer(0);
    json.endObject();
    json.name("tls").beginObject();
    for (const char *name : {"server_certificate", "client_certificate", "client_key", "client_key_password"})
        json.name(name).string(std::string_view());
    json.endObject();
    json.endObject();
}

} // namespace

QString Conv_MQTT_Data_Type(QStringView text)
{
    static const char *const types[] = {"SINT", "FLOAT", "STRING", "BINARY", "HEX", "BASE64"};
    const QString upper = text.toString().toUpper();
    for (int code = 1; code <= 6; ++code) {
        if (upper == QLatin1StringView(types[code - 1]))
            return QString::number(code);
    }
    return QStringLiteral("0");
}

bool Write_MQTT_Client_Json(const ProjectFiles &files)
{
    const QString &path = state().File_MQTT_Set_Topic;
    return writeMqttJsonFile("mqttClientConverter.json", "Error in MQTT Client JSon", [&](JsonWriter &json) {
        pugi::xml_node publish;
        pugi::xml_node subscribe;
        if (QFileInfo(path).isFile()) {
            const pugi::xml_node root = openMqttFile(files, path).root();
            publish = requiredChild(root, "MQTT_Publish");
            subscribe = requiredChild(root, "MQTT_Subscribe");
        }
        json.beginObject();
        json.name("clients").beginArray().beginObject();
        writeClientSettings(json);
        json.name("publish_rules");
        writeRules(json, publish, writePublishRule);
        json.name("subscribe_rules");
        writeRules(json, subscribe, writeSubscribeRule);
        json.endObject().endArray();
        json.endObject();
    });
}
