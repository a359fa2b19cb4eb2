/*
 * Turns the publish and subscribe rules of the rules file into the JSON of one client, together
 * with settings that are constants. The entry point gives writeMqttJsonFile a build function,
 * which looks up both sections before it writes anything and then passes each section, with the
 * function for its kind of rule, to a shared loop. A rule function reads its row's attributes
 * before it begins the JSON object, and its numbers go through writeNumber. A fault in a row
 * leaves the build function as an exception, so no half-built file is handed over.
 */
#include "services/MqttClientJson.h"

#include <QFileInfo>

#include <pugixml.hpp>

#include "common/JsonWriter.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "common/Text.h"
#include "services/MqttJsonSupport.h"

namespace {

// A truth attribute of the rules file is true when it reads "Y" in any letter case; a missing one is false.
bool isYes(std::string_view text)
{
    return isUpper(text, "Y");
}

// The members that publish and subscribe rules share, after their topic, read in the order the file holds them.
struct ValueMembers {
    // The views point into the parsed document or at literals used as defaults, so they are valid
    // only while that document lives.
    std::string_view qos;
    std::string_view dataType;
    std::string_view size;
    std::string_view position;
    std::string_view templateText;
};

void writeValueMembers(JsonWriter &json, const ValueMembers &values, const RowPlace &place)
{
    json.name("qos");
    writeNumber(json, values.qos, "QoS", place);
    json.name("data_type");
    // The code is a single digit for any data type text, so an unknown type is written as 0 and
    // does not end the run.
    writeNumber(json, Conv_MQTT_Data_Type(values.dataType), "DataType", place);
    json.name("size");
    writeNumber(json, values.size, "Dimension", place);
    json.name("position");
    writeNumber(json, values.position, "Position", place);
    json.name("template_string").string(values.templateText);
}

void writePublishRule(JsonWriter &json, const pugi::xml_node &row, const RowPlace &place)
{
    AttributeReader attributes(row, place);
    const std::string_view topic = attributes.required("Topic");
    // The attribute itself must be there, but its content is not checked: anything other than Y
    // counts as not retained.
    const bool retained = isYes(attributes.required("Retained"));
    ValueMembers values;
    values.qos = attributes.required("QoS");
    values.dataType = attributes.optional("DataType", "");
    // The default stands in only for a missing attribute. One that is present but empty stays
    // empty, and writeNumber then ends the run.
    values.size = attributes.optional("Dimension", "4");
    values.position = attributes.optional("Position", "0");
    values.templateText = attributes.optional("Template", "$VALUE$");
    const bool onChange = isYes(attributes.optional("OnChange", ""));
    const bool onCommand = isYes(attributes.optional("OnCMD", ""));
    const bool onTimer = isYes(attributes.optional("OnTimer", ""));
    const std::string_view time = attributes.optional("Time", "0");
    json.beginObject();
    json.name("topic").string(topic);
    json.name("retained").boolean(retained);
    writeValueMembers(json, values, place);
    json.name("send_on_change").boolean(onChange);
    json.name("send_on_command").boolean(onCommand);
    json.name("send_on_timer");
    // Time is converted only when the timer is on. With OnTimer "N" and Time "abc" the file gets 0
    // and the run goes on; with "Y" the same text ends the run.
    writeNumber(json, onTimer ? time : "0", "Time", place);
    json.endObject();
}

void writeSubscribeRule(JsonWriter &json, const pugi::xml_node &row, const RowPlace &place)
{
    AttributeReader attributes(row, place);
    const std::string_view topic = attributes.required("Topic");
    ValueMembers values;
    values.qos = attributes.required("QoS");
    values.dataType = attributes.optional("DataType", "");
    values.size = attributes.optional("Dimension", "4");
    values.position = attributes.optional("Position", "0");
    // The template type is copied as it stands; only a missing one becomes raw.
    const std::string_view templateType = attributes.optional("TemplateType", "raw");
    values.templateText = attributes.optional("Template", "$VALUE$");
    json.beginObject();
    json.name("topic").string(topic);
    writeValueMembers(json, values, place);
    json.name("template_type").string(templateType);
    json.endObject();
}

// The rules of a section (none without the file), each with its place: the row's number in the section from 1.
void writeRules(JsonWriter &json, const pugi::xml_node &section, const QString &path,
                void (*writeRule)(JsonWriter &, const pugi::xml_node &, const RowPlace &))
{
    json.beginArray();
    forEachNumbered(section, [&](const pugi::xml_node &row, int number) {
        // The place is a temporary that lives until writeRule returns, long enough for the
        // AttributeReader inside it, which keeps a reference to it.
        writeRule(json, row, RowPlace{path, number, section.name()});
    });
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

std::string_view Conv_MQTT_Data_Type(std::string_view utf8)
{
    // The codes are texts because writeNumber takes text, and literals, so the view returned stays
    // valid after the call.
    static const std::pair<const char *, const char *> types[]
        = {{"SINT", "1"}, {"FLOAT", "2"}, {"STRING", "3"}, {"BINARY", "4"}, {"HEX", "5"}, {"BASE64", "6"}};
    for (const auto &[name, code] : types) {
        if (isUpper(utf8, name))
            return code;
    }
    return "0";
}

void Write_MQTT_Client_Json(const ProjectFiles &files, PendingFiles &output)
{
    const QString &path = state().File_MQTT_Set_Topic;
    writeMqttJsonFile("mqttClientConverter.json", output, [&](JsonWriter &json) {
        // Without the file both stay null nodes, which have no rows, so both rule arrays are still
        // written, but empty.
        pugi::xml_node publish;
        pugi::xml_node subscribe;
        if (QFileInfo(path).isFile()) {
            // The nodes are handles into the document and are used after this block, so the
            // document that files opens must live on until the rules are written.
            const pugi::xml_node root = files.open(path).root();
            publish = requiredSection(root, "MQTT_Publish", path);
            subscribe = requiredSection(root, "MQTT_Subscribe", path);
        }
        json.reserve(size_t(QFileInfo(path).size()));
        json.beginObject();
        json.name("clients").beginArray().beginObject();
        writeClientSettings(json);
        json.name("publish_rules");
        writeRules(json, publish, path, writePublishRule);
        json.name("subscribe_rules");
        writeRules(json, subscribe, path, writeSubscribeRule);
        json.endObject().endArray();
        json.endObject();
    });
}
