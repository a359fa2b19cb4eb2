/*
 * Reads the attributes of the element last opened, by name, as flags or as texts. A required text
 * that is missing yields a fault built from place, so the walking code must set place before it
 * reads. Converted texts go through a cache kept by attribute name.
 */
#include "services/ClientFileReader.h"

#include <cstring>

bool ClientFileReader::flag(const char *name)
{
    return std::strcmp(attribute(name).value(), "Y") == 0;
}

bool ClientFileReader::text(const char *name, QString &into)
{
    const pugi::xml_attribute found = attribute(name);
    if (!found) {
        // Where the attribute is missing: the entry, then its rule, then the entry of the rule's list.
        int textId = place.texts.entry;
        QStringList values {QString::number(place.client)};
        if (place.rule > 0) {
            textId = place.texts.rule;
            values << QString::number(place.rule);
        }
        if (place.list) {
            textId = place.texts.listEntry;
            values << QString::fromLatin1(place.list) << QString::number(place.entry);
        }
        m_fault = {textId, values << QString::fromUtf8(m_attributes.element().name()) << QString::fromLatin1(name)};
        return false;
    }
    if (converting)
        into = shared(name, found.value());
    return true;
}

void ClientFileReader::optionalText(const char *name, QString &into)
{
    if (converting)
        into = shared(name, attribute(name).value());
}

QString ClientFileReader::shared(const char *name, const char *bytes)
{
    LastValue &last = m_last[name];
    // A fresh entry holds "", so an empty first value matches at once and gives the default
    // QString, with nothing converted.
    if (std::strcmp(bytes, last.bytes) != 0)
        last = {bytes, QString::fromUtf8(bytes)};
    return last.text;
}
