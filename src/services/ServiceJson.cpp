/*
 * Turns the entries of a client project file into a JSON object and hands it to the run's pending
 * output. writeClientsFile makes the walk and leaves each entry's members to its callback, which
 * can use the attribute, TLS and rule helpers here. A missing required attribute is thrown as an
 * output error, its values built from the RowPlace chain, so the walk stops before Save_Json_File.
 * No state is kept between calls.
 */
#include "services/ServiceJson.h"

#include <cstring>
#include <utility>

#include <QDir>
#include <QFileInfo>

#include "common/CertificateText.h"
#include "common/JsonWriter.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFileReader.h"
#include "common/ProjectFiles.h"
#include "common/Text.h"

QStringList RowPlace::values() const
{
    QStringList values = {QDir::toNativeSeparators(path)};
    // Walks outwards from the innermost row: row 3 of section "Rules" held by row 2 gives the
    // path, 3, Rules, 2. Only the innermost place's path is used.
    for (const RowPlace *place = this; place; place = place->outer) {
        values << QString::number(place->row);
        if (place->section)
            values << QString::fromLatin1(place->section);
    }
    return values;
}

std::string_view requiredAttribute(
    const pugi::xml_attribute &found, const char *name, int textId, const RowPlace &place)
{
    if (!found)
        throw outputError(textId, place.values() << QString::fromLatin1(name));
    return found.value();
}

bool isOn(const pugi::xml_node &element, const char *name)
{
    // pugixml gives an empty string for a missing attribute, so strcmp gets no null pointer here.
    return std::strcmp(element.attribute(name).value(), "Y") == 0;
}

TlsTexts loadTlsFiles(const pugi::xml_node &element, int textId, const RowPlace &place)
{
    const auto text = [&](const char *name) {
        return Load_Cert_Text(attributeText(element, name), {textId, place.values() << QString::fromLatin1(name)});
    };
    // The key password is a view, not a copy: a caller that sets it must keep the viewed text
    // alive until writeTls has run.
    return {text("ServerCert"), text("ClientCert"), text("ClientKey"), {}};
}

void writeTls(JsonWriter &json, const TlsTexts &tls)
{
    json.name("tls").beginObject();
    json.name("server_certificate").string(tls.serverCert);
    if (!tls.clientCert.isEmpty())
        json.name("client_certificate").string(tls.clientCert);
    if (!tls.clientKey.isEmpty())
        json.name("client_key").string(tls.clientKey);
    if (!tls.keyPassword.empty())
        json.name("client_key_password").string(tls.keyPassword);
    json.endObject();
}

bool isWrittenRule(const pugi::xml_node &rule)
{
    return isOn(rule, "Enable") && *rule.attribute("Path").value() != '\0';
}

bool Read_Client_Diagnostic(const ProjectFileReader &parGen, qint32 &position)
{
    position = 0;
    if (parGen.text("HTTP_REST_Client_En_Diagnostic") != u"1")
        return false;
    position = toInt32(parGen.text("HTTP_REST_Client_Diagnostic")).value_or(0);
    return true;
}

void writeClientsFile(const ProjectFiles &files, PendingFiles &output, const QString &projectFile, const char *root,
    const char *list, const char *converterFile,
    const std::function<void(JsonWriter &, const pugi::xml_node &, int)> &writeEntry)
{
    const QString target
        = QDir(state().Project_Dir).filePath(QStringLiteral("bin/") + QString::fromLatin1(converterFile));
    JsonWriter json;
    json.beginObject();
    if (QFileInfo(projectFile).isFile()) {
        qint32 position = 0;
        if (Read_Client_Diagnostic(files.open(state().File_ParGen), position))
            json.name("diagnostic_position").integer(position);
        // The root is looked up by its name, not taken as the first element.
        const pugi::xml_node entries = files.open(projectFile).document().child(root).child(list);
        json.name("clients").beginArray();
        // Disabled entries are skipped but still counted: with entry 1 disabled and entry 2
        // enabled, writeEntry gets the number 2, so refusals name the row as the project file has
        // it.
        forEachNumbered(entries, [&](const pugi::xml_node &entry, int number) {
            if (isOn(entry, "Enable"))
                writeEntry(json, entry, number);
        });
        json.endArray();
    }
    json.endObject();
    Save_Json_File(std::move(json), target, output);
}
