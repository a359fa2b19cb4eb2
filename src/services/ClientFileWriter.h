#pragma once

#include <QList>

#include "common/XmlStreamWriter.h"

// What the writers of the clients' project files share (HTTP_REST_Client.xml, FTP_Client.xml).

// A truth value as "Y" or "N".
inline void writeFlag(XmlStreamWriter &xml, const char *name, bool value)
{
    xml.attribute(name, value ? "Y" : "N");
}

// The TLS attributes of an entry (client or server): EnableTLS, the three bare file names and the key's password.
template<typename Entry> void writeTlsFields(XmlStreamWriter &xml, const Entry &entry)
{
    writeFlag(xml, "EnableTLS", entry.FEnableTLS);
    xml.attribute("ServerCert", entry.FServerCert);
    xml.attribute("ClientCert", entry.FClientCert);
    xml.attribute("ClientKey", entry.FClientKey);
    xml.attribute("ClientKeyPass", entry.FClientKeyPass);
}

// An entry's Rules_List: each rule slot written by writeRule, in order.
template<typename Rule, typename WriteRule>
void writeRuleSlots(XmlStreamWriter &xml, const QList<Rule> &rules, WriteRule writeRule)
{
    xml.startElement("Rules_List");
    for (const Rule &rule : rules)
        writeRule(xml, rule);
    xml.endElement();
}
