#include "services/HttpClientJson.h"

#include <optional>
#include <string_view>

#include <QDir>

#include <pugixml.hpp>

#include "common/JsonWriter.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "common/Text.h"
#include "services/ServiceJson.h"

namespace {

// An attribute that the clients window always writes and that goes into the converter file as it stands.
std::string_view storedText(const pugi::xml_node &client, const char *name, const QString &path, int clientNumber)
{
    return requiredAttribute(client, name, 90, {path, clientNumber});
}

// The enabled headers or parameters of a rule as one object; a key given twice stays twice, in list order.
void writeEntries(JsonWriter &json, const pugi::xml_node &list)
{
    json.beginObject();
    for (const pugi::xml_node &entry : list.children()) {
        if (entry.type() == pugi::node_element && isOn(entry, "Enable"))
            json.name(attributeValue(entry, "Key")).string(attributeValue(entry, "Value"));
    }
    json.endObject();
}

void writeRule(JsonWriter &json, const pugi::xml_node &rule, const QString &path, int clientNumber, int ruleNumber)
{
    const std::optional<int> seconds = toInt32(attributeValue(rule, "TimeOut"));
    if (!seconds) {
        throw outputError(91, {attributeText(rule, "TimeOut"), QString::number(clientNumber),
                               QString::number(ruleNumber), QDir::toNativeSeparators(path)});
    }
    const int time = isOn(rule, "OnTimer") ? toInt32(attributeValue(rule, "Time")).value_or(0) : 0;
    const pugi::xml_attribute templateType = rule.attribute("TemplateType");
    json.beginObject();
    json.name("read").boolean(isTrimmedUpper(attributeValue(rule, "Read"), "READ"));
    json.name("method").string(attributeValue(rule, "Method"));
    json.name("path").string(attributeValue(rule, "Path"));
    json.name("headers");
    writeEntries(json, rule.child("Headers_List"));
    json.name("parameters");
    writeEntries(json, rule.child("Parameters_List"));
    json.name("timeout").integer(*seconds);
    json.name("send_on_change").boolean(isOn(rule, "OnChange"));
    json.name("send_on_command").boolean(isOn(rule, "OnCommand"));
    json.name("send_on_timer").integer(time);
    json.name("template_string").string(attributeValue(rule, "Template"));
    json.name("template_type").string(templateType ? std::string_view(templateType.value()) : "json");
    json.endObject();
}

void writeClient(JsonWriter &json, const pugi::xml_node &client, const QString &path, int clientNumber)
{
    // Every check of the client comes before its first member, in the order the client is read.
    const std::string_view url = storedText(client, "URL", path, clientNumber);
    // Only a client with TLS on carries its files, so only then are they read.
    const bool tlsOn = isOn(client, "EnableTLS");
    TlsTexts tls = tlsOn ? loadTlsFiles(client, 116, {path, clientNumber}) : TlsTexts {};
    tls.keyPassword = storedText(client, "ClientKeyPass", path, clientNumber);

    json.beginObject();
    json.name("url").string(url);
    if (tlsOn)
        writeTls(json, tls);
    json.name("rules").beginArray();
    // A rule slot is numbered as the clients window shows it, whether or not it is written.
    forEachNumbered(client.child("Rules_List"), [&](const pugi::xml_node &rule, int ruleNumber) {
        if (isWrittenRule(rule))
            writeRule(json, rule, path, clientNumber, ruleNumber);
    });
    json.endArray();
    json.endObject();
}

} // namespace

void Write_HTTP_Client_Json(const ProjectFiles &files, PendingFiles &output)
{
    const QString &path = state().File_HTTP_REST_Client;
    writeClientsFile(files, output, path, "HTTP_REST_Client", "Clients_List", "httpClientConverter.json",
        [&path](JsonWriter &json, const pugi::xml_node &entry, int number) { writeClient(json, entry, path, number); });
}
