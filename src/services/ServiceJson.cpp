#include "services/ServiceJson.h"

#include <cstring>

#include <QDir>

#include "common/JsonWriter.h"
#include "common/OutputError.h"
#include "common/ProjectFileReader.h"
#include "common/Text.h"

std::string_view requiredAttribute(
    const pugi::xml_node &element, const char *name, int textId, const QString &path, int number)
{
    const pugi::xml_attribute value = element.attribute(name);
    if (!value)
        throw outputError(textId, {QDir::toNativeSeparators(path), QString::number(number), QString::fromLatin1(name)});
    return value.value();
}

bool isOn(const pugi::xml_node &element, const char *name)
{
    return std::strcmp(element.attribute(name).value(), "Y") == 0;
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

bool Read_Client_Diagnostic(const ProjectFileReader &parGen, qint32 &position)
{
    position = 0;
    if (parGen.text("HTTP_REST_Client_En_Diagnostic") != u"1")
        return false;
    position = toInt32(parGen.text("HTTP_REST_Client_Diagnostic")).value_or(0);
    return true;
}
