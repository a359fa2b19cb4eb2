/*
 * Loads, saves and checks the list of MQTT bridges with their topics. Two attribute tables tie the
 * XML names to grid columns, and the generic readCells and writeCells work from them in both
 * directions, turning truth texts into "Y" or "N" and back. Loading collects into local lists and
 * hands them over at the end, so a flaw midway leaves no partial result. Checking goes bridge by
 * bridge, the bridge's own cells before its topics, and stops at the first fault.
 */
#include "services/MqttBridgesFile.h"

#include <pugixml.hpp>

#include "common/ProgramState.h"
#include "common/Text.h"
#include "services/MqttBrokerFile.h"

namespace {

// Why a file that is well-formed is damaged.
constexpr int LacksElementOrAttributeText = 1316;

// Ties an XML attribute to its grid column, counted from 1; truth marks a check box, stored as
// "TRUE" or "FALSE" in the file and as "Y" or "N" in the grid.
struct BridgeAttribute {
    const char *name;
    int column;
    bool truth;
};

// In the file's order, which differs from the grid's.
const BridgeAttribute BridgeAttributes[] = {
    {"Address", BridgeColumn::Address, false},
    {"Port", BridgeColumn::Port, false},
    {"Version", BridgeColumn::Version, false},
    {"CleanSession", BridgeColumn::CleanSession, true},
    {"KeepAlive", BridgeColumn::KeepAlive, false},
    {"Retain", BridgeColumn::Retain, true},
    {"Unsecure", BridgeColumn::Insecure, true},
    {"RemoteIDClient", BridgeColumn::RemoteIDClient, false},
    {"User", BridgeColumn::User, false},
    {"Password", BridgeColumn::Password, false},
    {"EnTLS", BridgeColumn::TLS, true},
    {"CACert", BridgeColumn::CACert, false},
    {"ClientCert", BridgeColumn::ClientCert, false},
    {"PrivateKey", BridgeColumn::PrivateKey, false},
    {"Mnemonic", BridgeColumn::Mnemonic, false},
};

// These stand in the order of the grid, but the cells are still placed by column number.
const BridgeAttribute TopicAttributes[] = {
    {"Enable", BridgeTopicColumn::Enable, true},
    {"LocalTopic", BridgeTopicColumn::LocalTopic, false},
    {"RemoteTopic", BridgeTopicColumn::RemoteTopic, false},
    {"Direction", BridgeTopicColumn::Direction, false},
    {"QoS", BridgeTopicColumn::QoS, false},
    {"Mnemonic", BridgeTopicColumn::Mnemonic, false},
};

// Reads the attributes into cells; false when one is missing.
template<size_t N>
bool readCells(const pugi::xml_node &element, const BridgeAttribute (&attributes)[N], QStringList &cells)
{
    // One cell per attribute is enough because each table names the columns 1 to N once.
    // "Unsecure", for example, is the seventh bridge attribute but column 11, so it lands in
    // cells[10].
    cells = QStringList(qsizetype(N));
    for (const BridgeAttribute &attribute : attributes) {
        const pugi::xml_attribute value = element.attribute(attribute.name);
        if (!value)
            return false;
        // A truth text other than "TRUE" becomes "N" and is no damage: " true " gives "Y", "1"
        // gives "N".
        cells[attribute.column - 1]
            = attribute.truth ? yesNo(isTrimmedUpper(value.value(), "TRUE")) : QString::fromUtf8(value.value());
    }
    return true;
}

// The order of the table becomes the order of the attributes in the file. A missing cell is
// written as an empty text, or as "FALSE" for a check box, where nothing but exactly "Y" gives
// "TRUE".
template<size_t N>
void writeCells(pugi::xml_node element, const BridgeAttribute (&attributes)[N], const QStringList &cells)
{
    for (const BridgeAttribute &attribute : attributes) {
        const QString text = cells.value(attribute.column - 1);
        if (attribute.truth)
            element.append_attribute(attribute.name) = text == u"Y" ? "TRUE" : "FALSE";
        else
            element.append_attribute(attribute.name) = text.toUtf8().constData();
    }
}

// Fills the bridge from its element and its topics; false means damage, and the bridge may then be
// half filled, so the caller has to drop it. Sets bounded when topics were left out and otherwise
// leaves it alone, so it must come in as false.
bool readBridge(const pugi::xml_node &element, TBridge &bridge, bool &bounded)
{
    const pugi::xml_node topics = element.child("MQTT_Topics");
    if (!topics || !readCells(element, BridgeAttributes, bridge.cells))
        return false;
    for (const pugi::xml_node &topic : topics.children()) {
        if (topic.type() != pugi::node_element)
            continue;
        QStringList cells;
        if (!readCells(topic, TopicAttributes, cells))
            return false;
        // Topics beyond the limit have still been read above, so a missing attribute in the 513th
        // makes the whole file damaged.
        if (bridge.Topics_List.size() < BridgeTopicRows)
            bridge.Topics_List.append(cells);
        else
            bounded = true;
    }
    return true;
}

// Gives the text number of the bridge's first fault, in the order of the tests below.
std::optional<int> bridgeFault(const TBridge &bridge)
{
    if (trimText(bridge.cell(BridgeColumn::Address)).isEmpty())
        return 1859;
    // A text that is no number becomes -1 and fails the range test like a negative one. Port 0 and
    // 65535 pass, 65536 gives 1860.
    const int port = toInt32(bridge.cell(BridgeColumn::Port)).value_or(-1);
    if (port < 0 || port > 65535)
        return 1860;
    if (trimText(bridge.cell(BridgeColumn::Version)).isEmpty())
        return 1861;
    const int keepAlive = toInt32(bridge.cell(BridgeColumn::KeepAlive)).value_or(-1);
    if (keepAlive < 0 || keepAlive > 1000000000)
        return 1862;
    if (trimText(bridge.cell(BridgeColumn::RemoteIDClient)).isEmpty())
        return 1863;
    // A user without a password is accepted; a password without a user is not.
    if (trimText(bridge.cell(BridgeColumn::User)).isEmpty() && !trimText(bridge.cell(BridgeColumn::Password)).isEmpty())
        return 1864;
    // With TLS off the three file names are not looked at, so an incomplete set left in the cells
    // is no fault.
    if (bridge.cell(BridgeColumn::TLS) == u"Y") {
        const bool ca = !trimText(bridge.cell(BridgeColumn::CACert)).isEmpty();
        const bool client = !trimText(bridge.cell(BridgeColumn::ClientCert)).isEmpty();
        const bool key = !trimText(bridge.cell(BridgeColumn::PrivateKey)).isEmpty();
        // All three, none, or the CA certificate alone.
        if ((client || key) && !(ca && client && key))
            return 1865;
    }
    return std::nullopt;
}

// A bridge holds its topics too: one without an address but with topics misses its address.
EntryKey bridgeKey(const TBridge &bridge)
{
    // Nothing but Blank is raised to Missing, so a bridge that has its address keeps its key as
    // found.
    const EntryKey key = entryKey(bridge.cells, BridgeShape);
    if (key == EntryKey::Blank && !keptEntries(bridge.Topics_List, BridgeTopicShape).isEmpty())
        return EntryKey::Missing;
    return key;
}

// Gives the text number of the first blank cell among the four a topic needs, in the order of the
// table; the mnemonic may stay empty.
std::optional<int> topicFault(const QStringList &topic)
{
    const int checks[][2] = {{BridgeTopicColumn::LocalTopic, 1868}, {BridgeTopicColumn::RemoteTopic, 1869},
        {BridgeTopicColumn::Direction, 1870}, {BridgeTopicColumn::QoS, 1871}};
    for (const auto &[column, textId] : checks) {
        if (trimText(topic.value(column - 1)).isEmpty())
            return textId;
    }
    return std::nullopt;
}

} // namespace

BridgesFileRead Load_MQTT_Bridges(const QString &path)
{
    BridgesFileRead result;
    // Set before any return, so a missing or damaged file still gives one empty bridge.
    result.bridges = {TBridge()};
    pugi::xml_document document;
    XmlFault fault;
    result.outcome = loadXmlFile(document, path, fault);
    result.fault = xmlDamageReason(fault);
    if (result.outcome != XmlRead::Loaded)
        return result;
    // In pugixml a child of a null node is again a null node, so the one test below covers both
    // missing elements.
    const pugi::xml_node list = document.child("MQTT_Bridges_Topics").child("MQTT_Bridges");
    if (!list) {
        result.outcome = XmlRead::Damaged;
        result.fault = {LacksElementOrAttributeText, {}};
        return result;
    }
    QList<TBridge> bridges;
    QList<int> bounded;
    for (const pugi::xml_node &element : list.children()) {
        if (element.type() != pugi::node_element)
            continue;
        TBridge bridge;
        bool tooMany = false;
        if (!readBridge(element, bridge, tooMany)) {
            result.outcome = XmlRead::Damaged;
            result.fault = {LacksElementOrAttributeText, {}};
            return result;
        }
        bridges.append(bridge);
        // The bridge is already appended, so the size of the list is its number from 1.
        if (tooMany)
            bounded.append(int(bridges.size()));
    }
    // A file without bridges counts as loaded, and the single empty bridge set above stays.
    if (!bridges.isEmpty())
        result.bridges = bridges;
    result.boundedBridges = bounded;
    return result;
}

SaveResult Save_MQTT_Bridges(const QString &path, const QList<TBridge> &bridges, int productType)
{
    pugi::xml_document document;
    pugi::xml_node list = document.append_child("MQTT_Bridges_Topics").append_child("MQTT_Bridges");
    // Appended to the document after the root element, so the comment follows it in the file.
    document.append_child(pugi::node_comment).set_value(mqttVersionComment(productType));
    for (const TBridge &bridge : bridges) {
        // A bridge without an address is dropped together with its topics.
        if (!hasKey(bridge.cells, BridgeColumn::Address))
            continue;
        pugi::xml_node element = list.append_child("MQTT_Bridge");
        writeCells(element, BridgeAttributes, bridge.cells);
        pugi::xml_node topics = element.append_child("MQTT_Topics");
        for (const QStringList &topic : savedEntries(bridge.Topics_List, BridgeTopicColumn::LocalTopic))
            writeCells(topics.append_child("MQTT_Topic"), TopicAttributes, topic);
    }
    return saveXmlFile(document, path);
}

std::optional<BridgeFault> Check_MQTT_Bridges(const QList<TBridge> &bridges)
{
    const LangStrings &texts = state().Lang_Strings;
    for (qsizetype index = 0; index < bridges.size(); ++index) {
        const TBridge &bridge = bridges[index];
        const QString number = QString::number(index + 1);
        // The address is checked first, so a bridge without one that holds anything fails on it.
        if (bridgeKey(bridge) == EntryKey::Blank)
            continue;
        // A bridge whose key is missing stops here at its address, so the topics are reached only
        // once the bridge itself has no fault.
        if (const std::optional<int> fault = bridgeFault(bridge))
            return BridgeFault {int(index + 1), 0, *fault, fillPlaceholders(texts.text(*fault), {number})};
        for (qsizetype topic = 0; topic < bridge.Topics_List.size(); ++topic) {
            const QStringList &cells = bridge.Topics_List[topic];
            // A topic that is not ticked is passed over, unless it holds something but lacks its
            // local topic.
            if (!isChecked(entryKey(cells, BridgeTopicShape), cells.value(BridgeTopicColumn::Enable - 1) == u"Y"))
                continue;
            if (const std::optional<int> fault = topicFault(cells)) {
                return BridgeFault {int(index + 1), int(topic + 1), *fault,
                    fillPlaceholders(texts.text(*fault), {number, QString::number(topic + 1)})};
            }
        }
    }
    return std::nullopt;
}
