/*
 * Looks up the sections, attributes and child elements that must be there, converts stored number
 * texts, and hands finished JSON over as a file of the bin folder. A failed lookup or conversion
 * throws, so callers use the results without checking them. writeMqttJsonFile runs the caller's
 * build function to its end before it saves, which is why a throw from one of these helpers keeps
 * the file from being handed over.
 */
#include "services/MqttJsonSupport.h"

#include <utility>

#include <QDir>

#include "common/JsonWriter.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/Text.h"

namespace {

// "row %d of %s has no %s", or for a row of a section inside a row, "row %d of %s in row %d of %s has no %s".
int missingText(const RowPlace &place)
{
    // Text 97 takes two values more than 96, the number and section of the outer row, so this
    // choice has to agree with what place.values() delivers.
    return place.outer ? 97 : 96;
}

} // namespace

pugi::xml_node requiredSection(const pugi::xml_node &parent, const char *name, const QString &path)
{
    const pugi::xml_node section = parent.child(name);
    if (!section)
        throw outputError(88, {QDir::toNativeSeparators(path), QString::fromLatin1(name)});
    return section;
}

std::string_view requiredAttribute(const pugi::xml_node &row, const char *name, const RowPlace &place)
{
    return requiredAttribute(row.attribute(name), name, missingText(place), place);
}

pugi::xml_node requiredChild(const pugi::xml_node &row, const char *name, const RowPlace &place)
{
    const pugi::xml_node child = row.child(name);
    if (!child)
        throw outputError(missingText(place), place.values() << QString::fromLatin1(name));
    return child;
}

std::string_view AttributeReader::required(const char *name)
{
    return requiredAttribute(m_attributes.find(name), name, missingText(m_place), m_place);
}

std::string_view AttributeReader::optional(const char *name, std::string_view missing)
{
    const pugi::xml_attribute found = m_attributes.find(name);
    // Presence decides, not content: Time="" gives the empty text, not the default.
    return found ? std::string_view(found.value()) : missing;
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

void writeNumber(JsonWriter &json, std::string_view utf8, const char *name, const RowPlace &place)
{
    // Blanks are trimmed only for the conversion, so " 4 " is written as 4, while the error for "
    // 4x " quotes the text as it is stored.
    const std::optional<int> number = toInt32(trimText(utf8));
    if (!number) {
        throw outputError(98, place.values() << QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))
                                             << QString::fromLatin1(name));
    }
    json.integer(*number);
}

void writeParGenNumber(JsonWriter &json, const QString &text, const QString &key)
{
    const std::optional<int> number = toInt32(trimText(text));
    if (!number)
        throw outputError(99, {QDir::toNativeSeparators(state().File_ParGen), key, text});
    json.integer(*number);
}

void writeMqttJsonFile(const char *fileName, PendingFiles &output, const std::function<void(JsonWriter &)> &build)
{
    JsonWriter json;
    build(json);
    Save_Json_File(std::move(json),
        QDir(state().Project_Dir).filePath(QStringLiteral("bin/") + QLatin1StringView(fileName)), output);
}
