#pragma once

#include <unordered_map>

#include <QList>
#include <QString>

#include <pugixml.hpp>

#include "common/AttributeCursor.h"
#include "common/TextWith.h"

// What the readers of the clients' project files share (HTTP_REST_Client.xml, FTP_Client.xml): a walk over the
// elements of a list and a reader of one element's attributes after the other, which tells where an attribute is
// missing.

// The element children of a node, skipping texts and comments, until visit gives false.
template<typename Visit> void forEachElement(const pugi::xml_node &parent, Visit visit)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && !visit(child))
            return;
    }
}

// The texts that tell where an attribute is missing: on an entry, on one of its rules, on an entry of a rule's list.
struct PlaceTexts {
    int entry;
    int rule;
    int listEntry;
};
constexpr PlaceTexts ClientPlaceTexts {1318, 1319, 1320};
constexpr PlaceTexts ServerPlaceTexts {1321, 1322, 0}; // a server's rules have no lists

// Where the reading stands, told when an attribute is missing.
struct Place {
    PlaceTexts texts = ClientPlaceTexts; // the file's entries are clients or servers
    int client = 0;
    int rule = 0; // 0 while on the entry itself
    const char *list = nullptr; // "Headers_List" or "Parameters_List" while on a rule's entry
    int entry = 0;
};

// Reads the attributes of one element after the other; a missing text attribute makes the file damaged. While not
// converting it only checks that the text attributes are there, leaving the texts and lists it is given as they are.
class ClientFileReader {
public:
    Place place;
    bool converting = true;

    void open(const pugi::xml_node &element) { m_attributes = AttributeCursor(element); }

    // True exactly when the attribute is "Y"; a missing one is false.
    bool flag(const char *name);
    // False, with the fault told, when the attribute is missing.
    bool text(const char *name, QString &into);
    // A text attribute that older files lack: missing, it is empty.
    void optionalText(const char *name, QString &into);

    const TextWith &fault() const { return m_fault; }

private:
    // The value an attribute had last time it was read, while the document holds it.
    struct LastValue {
        const char *bytes = "";
        QString text;
    };

    pugi::xml_attribute attribute(const char *name) { return m_attributes.find(name); }

    // Values repeat from rule to rule (method, timeout, template type, keys): a value equal to the attribute's
    // last one shares its text instead of holding a copy, which keeps the load of a full file quick and small.
    QString shared(const char *name, const char *bytes);

    AttributeCursor m_attributes;
    TextWith m_fault;
    // By attribute name; the names are the reader's own constants, so their addresses tell them apart.
    std::unordered_map<const char *, LastValue> m_last;
};

// The TLS attributes of an entry (client or server): EnableTLS, the three bare file names and the key's password.
template<typename Entry> bool readTlsFields(ClientFileReader &reader, Entry &entry)
{
    entry.FEnableTLS = reader.flag("EnableTLS");
    return reader.text("ServerCert", entry.FServerCert) && reader.text("ClientCert", entry.FClientCert)
        && reader.text("ClientKey", entry.FClientKey) && reader.text("ClientKeyPass", entry.FClientKeyPass);
}

// Reads the Rule elements of an entry's Rules_List into its rule slots in order, one a slot, until the slots are
// full; readRule reads one rule.
template<typename Rule, typename ReadRule>
bool readRuleSlots(ClientFileReader &reader, const pugi::xml_node &entry, QList<Rule> &rules, ReadRule readRule)
{
    reader.place.rule = 0;
    bool whole = true;
    forEachElement(entry.child("Rules_List"), [&](const pugi::xml_node &rule) {
        const int slot = reader.place.rule++; // the rule's number is the slot's plus 1
        whole = readRule(reader, rule, rules[slot]);
        return whole && reader.place.rule < rules.size();
    });
    return whole;
}
