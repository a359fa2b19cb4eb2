#include "services/MqttJsonSupport.h"

#include <QDir>

#include "common/JsonWriter.h"
#include "common/Messages.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "common/Text.h"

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

std::string_view AttributeReader::required(const char *name)
{
    const pugi::xml_attribute found = m_attributes.find(name);
    if (!found)
        throw MqttFileFault {};
    return found.value();
}

std::string_view AttributeReader::optional(const char *name, std::string_view missing)
{
    const pugi::xml_attribute found = m_attributes.find(name);
    return found ? std::string_view(found.value()) : missing;
}

pugi::xml_node requiredChild(const pugi::xml_node &element, const char *name)
{
    const pugi::xml_node child = element.child(name);
    if (!child)
        throw MqttFileFault {};
    return child;
}

std::string lowerText(std::string_view utf8)
{
    std::string lower(utf8);
    bool ascii = true;
    for (char &c : lower) {
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    // Letters beyond ASCII are lowered as any text is, by way of its UTF-16 form.
    return ascii ? lower : QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toLower().toStdString();
}

void writeNumber(JsonWriter &json, std::string_view utf8)
{
    const std::optional<int> number = toInt32(trimText(utf8));
    if (!number)
        throw MqttFileFault {};
    json.integer(*number);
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
    if (!whole) {
        showComposedText(MessageKind::Error, -1, QString::fromLatin1(failureText));
        return false;
    }
    Save_Json_File(json, QDir(state().Project_Dir).filePath(QStringLiteral("bin/") + QLatin1StringView(fileName)));
    return true;
}
