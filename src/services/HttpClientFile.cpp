#include "services/HttpClientFile.h"

#include <cstring>
#include <unordered_map>

#include "common/XmlStreamWriter.h"

namespace {

// The element children of a node, skipping texts and comments.
template<typename Visit>
void forEachElement(const pugi::xml_node &parent, Visit visit)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && !visit(child))
            return;
    }
}

// Where the reading stands, told when an attribute is missing.
struct Place {
    int client = 0;
    int rule = 0;                // 0 while on the client itself
    const char *list = nullptr;  // "Headers_List" or "Parameters_List" while on an entry
    int entry = 0;
};

// Reads the attributes of one element after the other; a missing text attribute makes the file damaged. While not
// converting it only checks that the text attributes are there, leaving the texts and lists it is given as they are.
class Reader
{
public:
    Place place;
    bool converting = true;

    void open(const pugi::xml_node &element)
    {
        m_element = element;
        m_hint = element.first_attribute();
    }

    // True exactly when the attribute is "Y"; a missing one is false.
    bool flag(const char *name) { return std::strcmp(attribute(name).value(), "Y") == 0; }

    bool text(const char *name, QString &into)
    {
        const pugi::xml_attribute found = attribute(name);
        if (!found) {
            m_fault = QStringLiteral("client %1").arg(place.client);
            if (place.rule > 0)
                m_fault += QStringLiteral(", rule %1").arg(place.rule);
            if (place.list)
                m_fault += QStringLiteral(", %1 entry %2").arg(QString::fromLatin1(place.list)).arg(place.entry);
            m_fault += QStringLiteral(": the element %1 has no attribute %2")
                           .arg(QString::fromUtf8(m_element.name()), QString::fromLatin1(name));
            return false;
        }
        if (converting)
            into = shared(name, found.value());
        return true;
    }

    // A text attribute that older files lack: missing, it is empty.
    void optionalText(const char *name, QString &into)
    {
        if (converting)
            into = shared(name, attribute(name).value());
    }

    const QString &fault() const { return m_fault; }

private:
    // The value an attribute had last time it was read, while the document holds it.
    struct LastValue {
        const char *bytes = "";
        QString text;
    };

    // Read in the order written, each attribute is found at once: the search starts after the one found last.
    pugi::xml_attribute attribute(const char *name) { return m_element.attribute(name, m_hint); }

    // Values repeat from rule to rule (method, timeout, template type, keys): a value equal to the attribute's
    // last one shares its text instead of holding a copy, which keeps the load of a full file quick and small.
    QString shared(const char *name, const char *bytes)
    {
        LastValue &last = m_last[name];
        if (std::strcmp(bytes, last.bytes) != 0)
            last = {bytes, QString::fromUtf8(bytes)};
        return last.text;
    }

    pugi::xml_node m_element;
    pugi::xml_attribute m_hint;
    QString m_fault;
    // By attribute name; the names are the reader's own constants, so their addresses tell them apart.
    std::unordered_map<const char *, LastValue> m_last;
};

bool readEntries(Reader &reader, const pugi::xml_node &rule, const char *listName, QList<THeaderParam> &entries)
{
    reader.place.list = listName;
    reader.place.entry = 0;
    bool whole = true;
    forEachElement(rule.child(listName), [&](const pugi::xml_node &element) {
        ++reader.place.entry;
        reader.open(element);
        THeaderParam entry;
        entry.FEnable = reader.flag("Enable");
        whole = reader.text("Key", entry.FKey) && reader.text("Value", entry.FValue)
                && reader.text("Mnemonic", entry.FMnemonic);
        if (reader.converting)
            entries.append(std::move(entry));
        return whole;
    });
    reader.place.list = nullptr;
    return whole;
}

bool readRule(Reader &reader, const pugi::xml_node &element, TRule &rule)
{
    reader.open(element);
    rule.FEnable = reader.flag("Enable");
    if (!(reader.text("Read", rule.FReadOpt) && reader.text("Method", rule.FMethod)
          && reader.text("Path", rule.FPath) && reader.text("TimeOut", rule.FTimeOut)))
        return false;
    rule.FOnChange = reader.flag("OnChange");
    rule.FOnCommand = reader.flag("OnCommand");
    rule.FOnTimer = reader.flag("OnTimer");
    if (!reader.text("Time", rule.FTime))
        return false;
    reader.optionalText("TemplateType", rule.FTemplateType);
    return reader.text("Template", rule.FTemplate) && reader.text("Mnemonic", rule.FMnemonic)
           && readEntries(reader, element, "Headers_List", rule.Headers_List)
           && readEntries(reader, element, "Parameters_List", rule.Parameters_List);
}

// The client's own fields, not its rules.
bool readClientFields(Reader &reader, const pugi::xml_node &element, TClient &client)
{
    reader.place.rule = 0;
    reader.open(element);
    client.FEnable = reader.flag("Enable");
    if (!reader.text("URL", client.FURL))
        return false;
    client.FEnableTLS = reader.flag("EnableTLS");
    return reader.text("ServerCert", client.FServerCert) && reader.text("ClientCert", client.FClientCert)
           && reader.text("ClientKey", client.FClientKey) && reader.text("ClientKeyPass", client.FClientKeyPass)
           && reader.text("Mnemonic", client.FMnemonic);
}

// Reads the client's rules into its MaxRules slots.
bool readRules(Reader &reader, const pugi::xml_node &client, QList<TRule> &rules)
{
    reader.place.rule = 0;
    bool whole = true;
    forEachElement(client.child("Rules_List"), [&](const pugi::xml_node &rule) {
        const int slot = reader.place.rule++;  // the rule's number is the slot's plus 1
        whole = readRule(reader, rule, rules[slot]);
        return whole && reader.place.rule < MaxRules;
    });
    return whole;
}

// The Client elements of the file, in their order.
template<typename Visit>
void forEachClient(const pugi::xml_document &document, Visit visit)
{
    forEachElement(document.child("HTTP_REST_Client").child("Clients_List"), visit);
}

HttpClientFileRead loadDocument(pugi::xml_document &document, const QString &path)
{
    HttpClientFileRead read{loadXmlFile(document, path), QString()};
    if (read.outcome == XmlRead::Damaged)
        read.fault = QStringLiteral("it is not well-formed XML");
    return read;
}

void writeFlag(XmlStreamWriter &xml, const char *name, bool value)
{
    xml.attribute(name, value ? "Y" : "N");
}

void writeEntries(XmlStreamWriter &xml, const char *listName, const char *entryName,
                  const QList<THeaderParam> &entries)
{
    xml.startElement(listName);
    for (const THeaderParam &entry : entries) {
        xml.startElement(entryName);
        writeFlag(xml, "Enable", entry.FEnable);
        xml.attribute("Key", entry.FKey);
        xml.attribute("Value", entry.FValue);
        xml.attribute("Mnemonic", entry.FMnemonic);
        xml.endElement();
    }
    xml.endElement();
}

void writeRule(XmlStreamWriter &xml, const TRule &rule)
{
    xml.startElement("Rule");
    writeFlag(xml, "Enable", rule.FEnable);
    xml.attribute("Read", rule.FReadOpt);
    xml.attribute("Method", rule.FMethod);
    xml.attribute("Path", rule.FPath);
    xml.attribute("TimeOut", rule.FTimeOut);
    writeFlag(xml, "OnChange", rule.FOnChange);
    writeFlag(xml, "OnCommand", rule.FOnCommand);
    writeFlag(xml, "OnTimer", rule.FOnTimer);
    xml.attribute("Time", rule.FTime);
    xml.attribute("TemplateType", rule.FTemplateType);
    xml.attribute("Template", rule.FTemplate);
    xml.attribute("Mnemonic", rule.FMnemonic);
    writeEntries(xml, "Headers_List", "Header", rule.Headers_List);
    writeEntries(xml, "Parameters_List", "Parameter", rule.Parameters_List);
    xml.endElement();
}

void writeClient(XmlStreamWriter &xml, const TClient &client)
{
    xml.startElement("Client");
    writeFlag(xml, "Enable", client.FEnable);
    xml.attribute("URL", client.FURL);
    writeFlag(xml, "EnableTLS", client.FEnableTLS);
    xml.attribute("ServerCert", client.FServerCert);
    xml.attribute("ClientCert", client.FClientCert);
    xml.attribute("ClientKey", client.FClientKey);
    xml.attribute("ClientKeyPass", client.FClientKeyPass);
    xml.attribute("Mnemonic", client.FMnemonic);
    xml.startElement("Rules_List");
    for (const TRule &rule : client.Rules_List)
        writeRule(xml, rule);
    xml.endElement();
    xml.endElement();
}

} // namespace

HttpClientFileRead Load_HTTP_REST_Client_Configuration(const QString &path, QList<TClient> &clients)
{
    clients.clear();
    pugi::xml_document document;
    HttpClientFileRead read = loadDocument(document, path);
    if (read.outcome != XmlRead::Loaded)
        return read;
    Reader reader;
    bool whole = true;
    forEachClient(document, [&](const pugi::xml_node &element) {
        TClient client;
        reader.place.client = int(clients.size()) + 1;
        whole = readClientFields(reader, element, client) && readRules(reader, element, client.Rules_List);
        clients.append(std::move(client));
        return whole;
    });
    if (!whole) {
        // Nothing partly read is given: a window must not write it back over the file.
        clients.clear();
        read = {XmlRead::Damaged, reader.fault()};
    }
    return read;
}

HttpClientFileRead HttpClientDocument::open(const QString &path, QList<TClient> &clients)
{
    clients.clear();
    m_clients.clear();
    HttpClientFileRead read = loadDocument(m_document, path);
    if (read.outcome != XmlRead::Loaded)
        return read;
    Reader reader;
    // The rules are read into these slots only to be checked: their texts are not converted.
    QList<TRule> checked(MaxRules);
    bool whole = true;
    forEachClient(m_document, [&](const pugi::xml_node &element) {
        TClient client;
        client.Rules_List.clear();
        reader.place.client = int(clients.size()) + 1;
        reader.converting = true;
        whole = readClientFields(reader, element, client);
        reader.converting = false;
        whole = whole && readRules(reader, element, checked);
        clients.append(std::move(client));
        m_clients.append(element);
        return whole;
    });
    if (!whole) {
        clients.clear();
        m_clients.clear();
        m_document.reset();
        read = {XmlRead::Damaged, reader.fault()};
    }
    return read;
}

QList<TRule> HttpClientDocument::rules(int index) const
{
    QList<TRule> rules(MaxRules);
    Reader reader;
    // Opening checked every rule of the file, so this reading is whole.
    readRules(reader, m_clients.at(index), rules);
    return rules;
}

bool Save_HTTP_REST_Client_Configuration(const QString &path, const QList<TClient> &clients, int productType)
{
    // A full file holds over 50000 rules: it is written as it goes, on one line without indentation, which keeps
    // it small and quick to write and to read back.
    XmlStreamWriter xml(path);
    xml.startElement("HTTP_REST_Client");
    xml.startElement("Clients_List");
    for (const TClient &client : clients)
        writeClient(xml, client);
    xml.endElement();
    xml.endElement();
    xml.comment(productType == 222 ? "SW_VERSION = 1.001" : "SW_VERSION = 1.000");
    return xml.commit();
}
