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
        m_fault = QStringLiteral("%1 %2").arg(QString::fromLatin1(place.entryWord)).arg(place.client);
        if (place.rule > 0)
            m_fault += QStringLiteral(", rule %1").arg(place.rule);
        if (place.list)
            m_fault += QStringLiteral(", %1 entry %2").arg(QString::fromLatin1(place.list)).arg(place.entry);
        m_fault += QStringLiteral(": the element %1 has no attribute %2")
                       .arg(QString::fromUtf8(m_attributes.element().name()), QString::fromLatin1(name));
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
    if (std::strcmp(bytes, last.bytes) != 0)
        last = {bytes, QString::fromUtf8(bytes)};
    return last.text;
}
