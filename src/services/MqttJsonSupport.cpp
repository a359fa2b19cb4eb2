#include "services/MqttJsonSupport.h"

#include <QDir>

#include "common/JsonWriter.h"
#include "common/Messages.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"

const ProjectFileReader &openMqttFile(const ProjectFiles &files, const QString &path)
{
    try {
        return files.open(path);
    } catch (const OutputError &) {
        throw MqttFileFault {};
    }
}

std::string_view requiredAttribute(const pugi::xml_node &element, const char *name)
{
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute)
        throw MqttFileFault {};
    return attribute.value();
}

pugi::xml_node requiredChild(const pugi::xml_node &element, const char *name)
{
    const pugi::xml_node child = element.child(name);
    if (!child)
        throw MqttFileFault {};
    return child;
}

QString lowerText(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toLower();
}

bool writeMqttJsonFile(const char *fileName, const char *failureText, const std::function<void(JsonWriter &)> &build)
{
    JsonWriter json;
    bool whole = true;
    try {
        build(json);
    } catch (const MqttFileFault &) {
        whole = false;
    }
    if (!whole || json.badNumber()) {
        showComposedText(MessageKind::Error, -1, QString::fromLatin1(failureText));
        return false;
    }
    Save_Json_File(json, QDir(state().Project_Dir).filePath(QStringLiteral("bin/") + QLatin1StringView(fileName)));
    return true;
}
