/*
 * Reads and writes the HTTP client project file, either whole or with the rules left for later.
 * Both ways of reading go through loadDocument, forEachClient, readClientFields and readRules,
 * sharing one ClientFileReader that tracks the place and the fault. The full load converts
 * everything at once; HttpClientDocument::open converts only the clients' own fields, checks the
 * rules, and keeps the parsed nodes for rules(). Any fault discards all clients. Saving streams
 * the same structure back out.
 */
#include "services/HttpClientFile.h"

#include "services/ClientFileReader.h"
#include "services/ClientFileWriter.h"

namespace {

// Gives false as soon as an entry lacks one of its texts. It moves the reader on to the entry
// elements, so the caller must have read the rule's own attributes before this.
bool readEntries(
    ClientFileReader &reader, const pugi::xml_node &rule, const char *listName, QList<THeaderParam> &entries)
{
    reader.place.list = listName;
    reader.place.entry = 0;
    bool whole = true;
    forEachElement(rule.child(listName), [&](const pugi::xml_node &element) {
        ++reader.place.entry;
        reader.open(element);
        THeaderParam entry;
        entry.FEnable = reader.flag("Enable");
        // whole is assigned anew for each entry, so the walk has to end at the first false;
        // otherwise a later good entry would hide the fault.
        whole = reader.text("Key", entry.FKey) && reader.text("Value", entry.FValue)
                && reader.text("Mnemonic", entry.FMnemonic);
        // While only checking, the same slots serve every client, so entries stored here would be
        // of no use and could pile up.
        if (reader.converting)
            entries.append(std::move(entry));
        return whole;
    });
    reader.place.list = nullptr;
    return whole;
}

// The attributes are asked for in the order writeRule writes them, and the first missing text ends
// the reading. An attribute added to one of the two functions needs its counterpart in the other.
bool readRule(ClientFileReader &reader, const pugi::xml_node &element, TRule &rule)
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
    // Unlike the other texts, this one may be missing without making the file damaged.
    reader.optionalText("TemplateType", rule.FTemplateType);
    return reader.text("Template", rule.FTemplate) && reader.text("Mnemonic", rule.FMnemonic)
           && readEntries(reader, element, "Headers_List", rule.Headers_List)
           && readEntries(reader, element, "Parameters_List", rule.Parameters_List);
}

// The client's own fields, not its rules.
bool readClientFields(ClientFileReader &reader, const pugi::xml_node &element, TClient &client)
{
    // Clears the rule number left from the previous client, so a fault in the fields read here is
    // not placed in a rule.
    reader.place.rule = 0;
    reader.open(element);
    client.FEnable = reader.flag("Enable");
    if (!reader.text("URL", client.FURL))
        return false;
    return readTlsFields(reader, client) && reader.text("Mnemonic", client.FMnemonic);
}

// Reads the client's rules into its MaxRules slots.
bool readRules(ClientFileReader &reader, const pugi::xml_node &client, QList<TRule> &rules)
{
    return readRuleSlots(reader, client, rules, readRule);
}

// The Client elements of the file, in their order, up to the MaxClients that the list holds (a file with
// thousands, damaged or foreign, is not read into thousands of clients); gives how many more the file holds.
template<typename Visit>
int forEachClient(const pugi::xml_document &document, Visit visit)
{
    int visited = 0;
    int leftOut = 0;
    forEachElement(document.child("HTTP_REST_Client").child("Clients_List"), [&](const pugi::xml_node &element) {
        // With 103 Client elements, 100 are visited and 3 counted. Returning true keeps the count
        // going, and the surplus elements are not checked, so a fault in them does not make the
        // file damaged.
        if (visited == MaxClients) {
            ++leftOut;
            return true;
        }
        ++visited;
        return visit(element);
    });
    return leftOut;
}

HttpClientFileRead loadDocument(pugi::xml_document &document, const QString &path)
{
    XmlFault fault;
    // The count of clients left out starts at 0 and is filled in by the callers after a successful
    // load.
    HttpClientFileRead read{loadXmlFile(document, path, fault), {}, 0};
    if (read.outcome == XmlRead::Damaged)
        read.fault = xmlDamageReason(fault);
    return read;
}

// Disabled entries are written too, so they survive a save and a reload.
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
    writeTlsFields(xml, client);
    xml.attribute("Mnemonic", client.FMnemonic);
    writeRuleSlots(xml, client.Rules_List, writeRule);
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
    ClientFileReader reader;
    bool whole = true;
    read.clientsLeftOut = forEachClient(document, [&](const pugi::xml_node &element) {
        TClient client;
        // Numbered from 1 and taken before the append: the first client sees an empty list and
        // gets 1.
        reader.place.client = int(clients.size()) + 1;
        whole = readClientFields(reader, element, client) && readRules(reader, element, client.Rules_List);
        clients.append(std::move(client));
        return whole;
    });
    if (!whole) {
        // Nothing partly read is given: a window must not write it back over the file.
        clients.clear();
        // Replaces the whole result, so the count of clients left out goes back to 0 as well.
        read = {XmlRead::Damaged, reader.fault()};
    }
    return read;
}

HttpClientFileRead HttpClientDocument::open(const QString &path, QList<TClient> &clients)
{
    clients.clear();
    // The nodes refer into m_document, so they are dropped before loading replaces its contents.
    m_clients.clear();
    HttpClientFileRead read = loadDocument(m_document, path);
    if (read.outcome != XmlRead::Loaded)
        return read;
    ClientFileReader reader;
    // The rules are read into these slots only to be checked: their texts are not converted.
    QList<TRule> checked(MaxRules);
    bool whole = true;
    read.clientsLeftOut = forEachClient(m_document, [&](const pugi::xml_node &element) {
        TClient client;
        // A new TClient comes with MaxRules slots; they are emptied because the rules are fetched
        // later through rules().
        client.Rules_List.clear();
        reader.place.client = int(clients.size()) + 1;
        // Set again for each client, because checking the previous client's rules left it off.
        reader.converting = true;
        whole = readClientFields(reader, element, client);
        reader.converting = false;
        whole = whole && readRules(reader, element, checked);
        clients.append(std::move(client));
        // Appended together with the client, so an index in clients finds the matching node here.
        m_clients.append(element);
        return whole;
    });
    if (!whole) {
        clients.clear();
        m_clients.clear();
        // Frees the parsed tree, which is safe only once the nodes pointing into it are gone.
        m_document.reset();
        read = {XmlRead::Damaged, reader.fault()};
    }
    return read;
}

QList<TRule> HttpClientDocument::rules(int index) const
{
    // Slots beyond the last Rule element of the file keep the values of a new rule. The index must
    // be one that the latest open gave.
    QList<TRule> rules(MaxRules);
    ClientFileReader reader;
    // Opening checked every rule of the file, so this reading is whole.
    readRules(reader, m_clients.at(index), rules);
    return rules;
}

SaveResult Save_HTTP_REST_Client_Configuration(const QString &path, const QList<TClient> &clients, int productType)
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
    // Stands after the closed root element, where the loaders do not look: 222 gives 1.001, any
    // other product type 1.000.
    xml.comment(productType == 222 ? "SW_VERSION = 1.001" : "SW_VERSION = 1.000");
    return xml.commit();
}
