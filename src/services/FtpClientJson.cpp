/*
 * Turns the server elements of the parsed FTP project file into the converter's JSON.
 * Write_FTP_Client_Json passes writeClientsFile a callback, which calls writeServer with an entry
 * and its number. writeServer first gathers the server's own values, where a missing attribute is
 * reported with the path and that number, then emits the members and has writeRule add the rules
 * that isWrittenRule accepts. Values that are not numbers are replaced by defaults here rather
 * than reported.
 */
#include "services/FtpClientJson.h"

#include <string_view>

#include <QDir>

#include <pugixml.hpp>

#include "common/JsonWriter.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "common/Text.h"
#include "services/ServiceJson.h"

namespace {

constexpr int DefaultPort = 22;
constexpr int MissingServerAttribute = 4177;

void writeRule(JsonWriter &json, const pugi::xml_node &rule)
{
    // The timer switch decides first: with OnTimer off, a stored Time of 500 is still written as
    // 0. With it on, 500 goes out as 500 and a text such as "abc" as 0.
    const int time = isOn(rule, "OnTimer") ? toInt32(attributeValue(rule, "Time")).value_or(0) : 0;
    json.beginObject();
    json.name("read").boolean(isTrimmedUpper(attributeValue(rule, "ReadOpt"), "Y"));
    json.name("path").string(attributeValue(rule, "Path"));
    json.name("file_name").string(attributeValue(rule, "Filename"));
    json.name("send_on_change").boolean(isOn(rule, "OnChange"));
    json.name("send_on_command").boolean(isOn(rule, "OnCommand"));
    json.name("send_on_timer").integer(time);
    json.name("template_string").string(attributeValue(rule, "Template"));
    json.name("template_type").string(attributeValue(rule, "TemplateType"));
    json.endObject();
}

void writeServer(JsonWriter &json, const pugi::xml_node &server, const QString &path, int number)
{
    // Every check of the server comes before its first member, in the order the server is read.
    const auto stored
        = [&](const char *name) { return requiredAttribute(server, name, MissingServerAttribute, {path, number}); };
    const QString type = Conv_FTP_Type(QString::fromUtf8(stored("FTPType")));
    const std::string_view hostname = stored("Hostname");
    const std::string_view port = stored("Port");
    const std::string_view username = stored("Username");
    const std::string_view password = stored("Password");
    // Only a server with TLS on carries its files, so only then are they read.
    const bool tlsOn = isOn(server, "EnableTLS");
    TlsTexts tls = tlsOn ? loadTlsFiles(server, 117, {path, number}) : TlsTexts {};
    // ClientKeyPass is demanded even with TLS off, although writeTls is then skipped and it is not
    // written. It is set only after tls has been built, because that step replaces the whole
    // structure.
    tls.keyPassword = stored("ClientKeyPass");

    json.beginObject();
    json.name("type").string(type);
    json.name("hostname").string(hostname);
    json.name("port").integer(toInt32(port).value_or(DefaultPort));
    json.name("username").string(username);
    json.name("password").string(password);
    if (tlsOn)
        writeTls(json, tls);
    json.name("rules").beginArray();
    // The slot number goes unused because writeRule has no check that needs to name a rule.
    forEachNumbered(server.child("Rules_List"), [&](const pugi::xml_node &rule, int) {
        if (isWrittenRule(rule))
            writeRule(json, rule);
    });
    json.endArray();
    json.endObject();
}

} // namespace

QString Conv_FTP_Type(const QString &type)
{
    // The upper-case copy serves only the comparison: "sftp" comes out as "SFTP", while an unknown
    // type is returned with its own letter case.
    const QString upper = type.toUpper();
    if (upper == u"FTP / FTPS")
        return QStringLiteral("FTP");
    if (upper == u"SFTP")
        return QStringLiteral("SFTP");
    return type;
}

void Write_FTP_Client_Json(const ProjectFiles &files, PendingFiles &output)
{
    const QString &path = state().File_FTP_Client;
    writeClientsFile(files, output, path, "FTP_Client", "Servers_List", "ftpClientConverter.json",
        [&path](JsonWriter &json, const pugi::xml_node &entry, int number) { writeServer(json, entry, path, number); });
}
