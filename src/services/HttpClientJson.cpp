#include "services/HttpClientJson.h"

#include <cstring>
#include <optional>
#include <utility>

#include <QDir>
#include <QFileInfo>

#include <pugixml.hpp>

#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFileReader.h"
#include "common/Text.h"
#include "output/JsonTree.h"
#include "output/NetworkFiles.h"

namespace {

QString attribute(const pugi::xml_node &element, const char *name)
{
    return QString::fromUtf8(element.attribute(name).value());
}

// A truth attribute is on only when it holds exactly "Y".
bool isOn(const pugi::xml_node &element, const char *name)
{
    return std::strcmp(element.attribute(name).value(), "Y") == 0;
}

QString damagedFile(const QString &path)
{
    return QStringLiteral("The project file %1 is damaged: ").arg(QDir::toNativeSeparators(path));
}

// An attribute that the clients window always writes and that goes into the converter file as it stands.
QString storedText(const pugi::xml_node &client, const char *name, const QString &path, int clientNumber)
{
    const pugi::xml_attribute value = client.attribute(name);
    if (!value) {
        throw OutputError {
            damagedFile(path) + QStringLiteral("client %1 has no %2.").arg(clientNumber).arg(QLatin1String(name))};
    }
    return QString::fromUtf8(value.value());
}

QList<THTTP_Client_Header_Param> enabledEntries(const pugi::xml_node &list)
{
    QList<THTTP_Client_Header_Param> entries;
    for (const pugi::xml_node &entry : list.children()) {
        if (entry.type() == pugi::node_element && isOn(entry, "Enable"))
            entries.append({attribute(entry, "Key"), attribute(entry, "Value")});
    }
    return entries;
}

THTTP_CLient_Rule readRule(const pugi::xml_node &element, const QString &path, int clientNumber, int ruleNumber)
{
    THTTP_CLient_Rule rule;
    rule.Read = trimText(attribute(element, "Read")).toUpper() == u"READ";
    rule.Method = attribute(element, "Method");
    rule.Path = attribute(element, "Path");
    rule.Headers_List = enabledEntries(element.child("Headers_List"));
    rule.Parameters_List = enabledEntries(element.child("Parameters_List"));
    const QString timeOut = attribute(element, "TimeOut");
    const std::optional<int> seconds = toInt32(timeOut);
    if (!seconds) {
        throw OutputError {QStringLiteral("The converter file httpClientConverter.json cannot be written: the timeout "
                                          "\"%1\" of client %2, rule %3 in %4 is not a whole number of seconds.")
                               .arg(timeOut)
                               .arg(clientNumber)
                               .arg(ruleNumber)
                               .arg(QDir::toNativeSeparators(path))};
    }
    rule.TimeOut = *seconds;
    rule.OnChange = isOn(element, "OnChange");
    rule.OnCommand = isOn(element, "OnCommand");
    rule.OnTimer = isOn(element, "OnTimer");
    rule.Time = toInt32(attribute(element, "Time")).value_or(0);
    rule.Template = attribute(element, "Template");
    const pugi::xml_attribute templateType = element.attribute("TemplateType");
    rule.TemplateType = templateType ? QString::fromUtf8(templateType.value()) : QStringLiteral("json");
    return rule;
}

THTTP_Client_Client readClient(const pugi::xml_node &element, const QString &path, int clientNumber)
{
    THTTP_Client_Client client;
    client.URL = storedText(element, "URL", path, clientNumber);
    client.EnableTLS = isOn(element, "EnableTLS");
    client.Server_Cert = Load_Cert_Text(attribute(element, "ServerCert"));
    client.Client_Cert = Load_Cert_Text(attribute(element, "ClientCert"));
    client.Client_Key = Load_Cert_Text(attribute(element, "ClientKey"));
    client.Client_Key_Password = storedText(element, "ClientKeyPass", path, clientNumber);
    // A rule slot is numbered as the clients window shows it, whether or not it is written.
    int ruleNumber = 0;
    for (const pugi::xml_node &rule : element.child("Rules_List").children()) {
        if (rule.type() != pugi::node_element)
            continue;
        ++ruleNumber;
        if (isOn(rule, "Enable") && *rule.attribute("Path").value() != '\0')
            client.Rules_List.append(readRule(rule, path, clientNumber, ruleNumber));
    }
    return client;
}

JsonValue entriesObject(const QList<THTTP_Client_Header_Param> &entries)
{
    // A key given twice stays twice, in list order.
    JsonValue object = JsonValue::object();
    for (const THTTP_Client_Header_Param &entry : entries)
        object.add(entry.Key, JsonValue::string(entry.Value));
    return object;
}

JsonValue ruleObject(const THTTP_CLient_Rule &rule)
{
    JsonValue object = JsonValue::object();
    object.add(QStringLiteral("read"), JsonValue::boolean(rule.Read));
    object.add(QStringLiteral("method"), JsonValue::string(rule.Method));
    object.add(QStringLiteral("path"), JsonValue::string(rule.Path));
    object.add(QStringLiteral("headers"), entriesObject(rule.Headers_List));
    object.add(QStringLiteral("parameters"), entriesObject(rule.Parameters_List));
    object.add(QStringLiteral("timeout"), JsonValue::integer(rule.TimeOut));
    object.add(QStringLiteral("send_on_change"), JsonValue::boolean(rule.OnChange));
    object.add(QStringLiteral("send_on_command"), JsonValue::boolean(rule.OnCommand));
    object.add(QStringLiteral("send_on_timer"), JsonValue::integer(rule.OnTimer ? rule.Time : 0));
    object.add(QStringLiteral("template_string"), JsonValue::string(rule.Template));
    object.add(QStringLiteral("template_type"), JsonValue::string(rule.TemplateType));
    return object;
}

JsonValue clientObject(const THTTP_Client_Client &client)
{
    JsonValue object = JsonValue::object();
    object.add(QStringLiteral("url"), JsonValue::string(client.URL));
    if (client.EnableTLS) {
        JsonValue &tls = object.add(QStringLiteral("tls"), JsonValue::object());
        tls.add(QStringLiteral("server_certificate"), JsonValue::string(client.Server_Cert));
        const std::pair<const char *, const QString *> optional[] = {
            {"client_certificate", &client.Client_Cert},
            {"client_key", &client.Client_Key},
            {"client_key_password", &client.Client_Key_Password},
        };
        for (const auto &[name, text] : optional) {
            if (!text->isEmpty())
                tls.add(QLatin1String(name), JsonValue::string(*text));
        }
    }
    JsonValue &rules = object.add(QStringLiteral("rules"), JsonValue::array());
    for (const THTTP_CLient_Rule &rule : client.Rules_List)
        rules.append(ruleObject(rule));
    return object;
}

} // namespace

bool Read_Client_Diagnostic(const QString &parGenPath, qint32 &position)
{
    position = 0;
    const ProjectFileReader parGen(parGenPath);
    if (parGen.text("HTTP_REST_Client_En_Diagnostic") != u"1")
        return false;
    position = toInt32(parGen.text("HTTP_REST_Client_Diagnostic")).value_or(0);
    return true;
}

THTTP_Client Read_HTTP_Client_XML(const QString &path)
{
    THTTP_Client model;
    const ProjectFileReader file(path);
    if (!file.exists())
        return model;
    // The root is looked up by its name, not taken as the first element.
    const pugi::xml_node clients = state().XML1.child("HTTP_REST_Client").child("Clients_List");
    int clientNumber = 0;
    for (const pugi::xml_node &client : clients.children()) {
        if (client.type() != pugi::node_element)
            continue;
        ++clientNumber;
        if (isOn(client, "Enable"))
            model.Clients_List.append(readClient(client, path, clientNumber));
    }
    return model;
}

void Write_HTTP_Client_Json()
{
    const QString target = QDir(state().Project_Dir).filePath(QStringLiteral("bin/httpClientConverter.json"));
    JsonValue root = JsonValue::object();
    if (QFileInfo(state().File_HTTP_REST_Client).isFile()) {
        qint32 position = 0;
        if (Read_Client_Diagnostic(state().File_ParGen, position))
            root.add(QStringLiteral("diagnostic_position"), JsonValue::integer(position));
        const THTTP_Client model = Read_HTTP_Client_XML(state().File_HTTP_REST_Client);
        JsonValue &clients = root.add(QStringLiteral("clients"), JsonValue::array());
        for (const THTTP_Client_Client &client : model.Clients_List)
            clients.append(clientObject(client));
    }
    Save_Json_File(root, target);
}
