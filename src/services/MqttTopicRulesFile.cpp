/*
 * Loads, saves and checks the two lists of topic rules, and collects the topics that the broker
 * file offers for them. One table per list drives both loading and saving: an entry's index is the
 * index of its cell in the row, so the two directions agree as long as the table keeps the column
 * order. Checking works on the lists in memory, with the columns and message ids of each list held
 * in a RuleChecks. Neither loading nor saving runs these checks; checkTopicRules is a separate
 * call.
 */
#include "services/MqttTopicRulesFile.h"

#include <pugixml.hpp>

#include "common/ProgramState.h"
#include "common/Text.h"
#include "services/MqttBrokerFile.h"
#include "services/TopicKeywords.h"

namespace {

// Why a file that is well-formed is damaged.
constexpr int LacksSectionOrAttributeText = 1697;

// How a cell is read from its row's attribute.
enum class Read {
    Required, // the attribute must be there
    Fallback, // the value below when it is missing
    Fixed, // never read: the value below
};

struct RuleAttribute {
    const char *name; // null for a cell that is never saved
    Read read;
    const char *value;
    // Looked at only when saving: the attribute is then left out unless the product type is 4.
    bool typeFourOnly = false;
};

// In column order, which is also the attributes' order.
const RuleAttribute PublishAttributes[PublishColumn::ColumnCount] = {
    {"Topic", Read::Required, ""},
    {"Retained", Read::Required, ""},
    {"QoS", Read::Required, ""},
    {"DataType", Read::Fallback, ""},
    {"Dimension", Read::Fallback, ""},
    {"Position", Read::Fallback, ""},
    {"IPAddress", Read::Fallback, ""},
    {"FormatHex", Read::Fallback, "N"},
    {"InputTemplate", Read::Fallback, ""},
    {"Template", Read::Fallback, ""},
    {"OnChange", Read::Fallback, "N"},
    {"OnCMD", Read::Fallback, "N"},
    {"OnTimer", Read::Fallback, "N"},
    {"Time", Read::Fallback, ""},
    {nullptr, Read::Fixed, ""},
    {"Swap", Read::Fixed, "N", true},
    {"Swap_Word", Read::Fixed, "N", true},
    {"Mnemonic", Read::Required, ""},
};

// The first seven entries match the publish table, but from Port on the columns differ, so an
// index of one list must not be used on the other. A table with too few entries still compiles and
// is filled up with null names read as Required, so a new column needs its entry here at the same
// position.
const RuleAttribute SubscribeAttributes[SubscribeColumn::ColumnCount] = {
    {"Topic", Read::Required, ""},
    {"Retained", Read::Required, ""},
    {"QoS", Read::Required, ""},
    {"DataType", Read::Fallback, ""},
    {"Dimension", Read::Fallback, ""},
    {"Position", Read::Fallback, ""},
    {"IPAddress", Read::Fallback, ""},
    {"Port", Read::Fallback, ""},
    {"EthType", Read::Fallback, ""},
    {"InputTemplate", Read::Fallback, ""},
    {"FormatHex", Read::Fallback, "N"},
    {"TemplateType", Read::Fallback, "raw"},
    {"Template", Read::Fallback, ""},
    {"Swap", Read::Fixed, "N", true},
    {"Swap_Word", Read::Fixed, "N", true},
    {"Mnemonic", Read::Required, ""},
};

// Gives false at the first required attribute that is missing. The rows and the dropped count are
// then partly filled, and the caller has to discard them.
template<size_t N>
bool readSection(
    const pugi::xml_node &section, const RuleAttribute (&attributes)[N], QList<QStringList> &rows, int &dropped)
{
    for (const pugi::xml_node &element : section.children("row")) {
        QStringList cells;
        cells.reserve(qsizetype(N));
        for (const RuleAttribute &attribute : attributes) {
            // A fixed cell may have a null name, so its attribute must not be looked up; the null
            // attribute used instead makes the table's value apply below.
            const pugi::xml_attribute value
                = attribute.read == Read::Fixed ? pugi::xml_attribute() : element.attribute(attribute.name);
            if (!value && attribute.read == Read::Required)
                return false;
            cells.append(QString::fromUtf8(value ? value.value() : attribute.value));
        }
        // Rows beyond the limit are counted but not kept. They have passed the check for required
        // attributes by then, so a damaged row makes the section fail even past the limit.
        if (rows.size() < TopicRuleRows)
            rows.append(cells);
        else
            ++dropped;
    }
    return true;
}

template<size_t N>
void writeSection(
    pugi::xml_node section, const RuleAttribute (&attributes)[N], const QList<QStringList> &rows, int productType)
{
    // Topic is the first column of both lists, so the publish constant serves for the subscribe
    // list too.
    for (const QStringList &row : savedEntries(rows, PublishColumn::Topic)) {
        pugi::xml_node element = section.append_child("row");
        for (size_t column = 0; column < N; ++column) {
            const RuleAttribute &attribute = attributes[column];
            // Skips the cell without a name and, for other product types, the swap cells. A row
            // shorter than the table gives empty texts for the cells it lacks, so their attributes
            // are still written.
            if (attribute.name && (!attribute.typeFourOnly || productType == 4))
                element.append_attribute(attribute.name) = row.value(qsizetype(column)).toUtf8().constData();
        }
    }
}

// The columns and texts that the two lists' checks differ in.
struct RuleChecks {
    ListShape shape;
    // Columns count from 1, so a cell is read at column - 1.
    int qos, dataType, dimension, position, templateColumn;
    // Ids of the message texts, one for each way a rule can fail in ruleFault.
    int noTopic, badQoS, noDataType, intDimension, floatDimension, otherDimension, badPosition, badTemplate;
};

// Filled by position, so the numbers must keep the order of the fields: 1699 is noTopic, 1611
// badQoS, 1552 noDataType, and so on to 1578 for badTemplate.
constexpr RuleChecks PublishChecks = {PublishShape, PublishColumn::QoS, PublishColumn::DataType,
    PublishColumn::Dimension, PublishColumn::Position, PublishColumn::Template, 1699, 1611, 1552, 1553, 1554, 1555,
    1556, 1578};
constexpr RuleChecks SubscribeChecks = {SubscribeShape, SubscribeColumn::QoS, SubscribeColumn::DataType,
    SubscribeColumn::Dimension, SubscribeColumn::Position, SubscribeColumn::Template, 1698, 1612, 1557, 1558, 1559,
    1560, 1561, 1580};

// Text that is no whole number gives -1, which lies outside every range tested below, so an empty
// or unreadable cell is reported like a wrong number.
int number(const QStringList &row, int column)
{
    return toInt32(row.value(column - 1)).value_or(-1);
}

// The fault's text id, and what follows its text in the message.
std::optional<std::pair<int, QString>> ruleFault(const QStringList &row, const RuleChecks &checks, bool subscribe)
{
    // The first check that fails decides the message, so the order of the checks is the order in
    // which a user gets to see the faults of one row.
    if (!hasKey(row, checks.shape.keyColumn))
        return std::pair {checks.noTopic, QString()};
    // A new row's QoS is empty until one is chosen; the converter file takes the level as a whole number.
    const std::optional<int> qos = toInt32(trimText(row.value(checks.qos - 1)));
    if (!qos || *qos < 0 || *qos > 2)
        return std::pair {checks.badQoS, QString()};
    const QString dataType = trimText(row.value(checks.dataType - 1)).toUpper();
    if (dataType.isEmpty())
        return std::pair {checks.noDataType, QString()};
    const int dimension = number(row, checks.dimension);
    // The type is compared in upper case, so "Int" matches. A dimension of 2 passes for INT but is
    // a fault for FLOAT, which takes only 4 or 8.
    if (dataType == u"INT") {
        if (dimension != 1 && dimension != 2 && dimension != 4 && dimension != 8)
            return std::pair {checks.intDimension, QString()};
    } else if (dataType == u"FLOAT") {
        if (dimension != 4 && dimension != 8)
            return std::pair {checks.floatDimension, QString()};
    } else if (dimension < 1) {
        // Every other data type ends here, unknown names included, and needs only a dimension of
        // at least 1.
        return std::pair {checks.otherDimension, QString()};
    }
    // Positions count from 0, so the greatest one is PositionCount - 1; it goes along with the
    // fault to complete the message.
    const int position = number(row, checks.position);
    if (position < 0 || position > PositionCount - 1)
        return std::pair {checks.badPosition, QString::number(PositionCount - 1)};
    if (subscribe) {
        // Compared exactly, without trimming or a change of case, so "JSON" is a fault.
        const QString templateType = row.value(SubscribeColumn::TemplateType - 1);
        if (templateType != u"raw" && templateType != u"json")
            return std::pair {1606, QString()};
    }
    if (Error_In_Topic_Template(trimText(row.value(checks.templateColumn - 1))))
        return std::pair {checks.badTemplate, QString()};
    // The time matters only while the timer is on: an empty Time passes with OnTimer "N", but with
    // "Y" it reads as -1 and is a fault.
    if (!subscribe && trimText(row.value(PublishColumn::OnTimer - 1)).toUpper() == u"Y") {
        const int time = number(row, PublishColumn::Time);
        if (time < 1 || time > 999999999)
            return std::pair {1589, QString()};
    }
    return std::nullopt;
}

std::optional<TopicRuleFault> listFault(const QList<QStringList> &rows, const RuleChecks &checks, bool subscribe)
{
    for (int index = 0; index < rows.size(); ++index) {
        // Rows passed over still count, so the number reported is the row's place in the whole
        // list: a fault at index 2 is reported as row 3.
        if (!isChecked(entryKey(rows[index], checks.shape), true))
            continue;
        if (const auto fault = ruleFault(rows[index], checks, subscribe)) {
            const LangStrings &texts = state().Lang_Strings;
            const QString message
                = texts.text(1551) + QString::number(index + 1) + texts.text(fault->first) + fault->second;
            return TopicRuleFault {subscribe, index + 1, fault->first, message};
        }
    }
    return std::nullopt;
}

// A missing Enable attribute reads as the empty text and so counts as not enabled.
bool isTrue(const pugi::xml_node &element)
{
    return isUpper(element.attribute("Enable").value(), "TRUE");
}

} // namespace

TopicRulesFileRead Load_MQTT_Set_Topic(const QString &path)
{
    TopicRulesFileRead result;
    pugi::xml_document document;
    XmlFault fault;
    result.outcome = loadXmlFile(document, path, fault);
    // Set before the outcome is tested, so a caller also gets the reason when the load stops here.
    result.fault = xmlDamageReason(fault);
    if (result.outcome != XmlRead::Loaded)
        return result;
    const pugi::xml_node root = rootElement(document);
    const pugi::xml_node publish = root.child("MQTT_Publish");
    const pugi::xml_node subscribe = root.child("MQTT_Subscribe");
    TopicRules rules;
    if (!publish || !subscribe || !readSection(publish, PublishAttributes, rules.publish, result.droppedPublish)
        || !readSection(subscribe, SubscribeAttributes, rules.subscribe, result.droppedSubscribe)) {
        result.outcome = XmlRead::Damaged;
        result.fault = {LacksSectionOrAttributeText, {}};
        // The publish rows may have been counted before the subscribe section failed. The rows
        // read so far are in the local rules and never reach the result.
        result.droppedPublish = result.droppedSubscribe = 0;
        return result;
    }
    // Only an exact "Y" turns the option on; a missing section or element reads as the empty text
    // and leaves it off.
    rules.allowCrLf = std::string_view(root.child("MQTT_Options").child_value("Option_Allow_CR_LF")) == "Y";
    result.rules = rules;
    return result;
}

SaveResult Save_MQTT_Set_Topic(const QString &path, const TopicRules &rules, int productType)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("MQTT_Set_Topic");
    // Appended after the root element, so the comment stands behind it in the file.
    document.append_child(pugi::node_comment).set_value(mqttVersionComment(productType));
    writeSection(root.append_child("MQTT_Publish"), PublishAttributes, rules.publish, productType);
    writeSection(root.append_child("MQTT_Subscribe"), SubscribeAttributes, rules.subscribe, productType);
    appendTextElement(root.append_child("MQTT_Options"), "Option_Allow_CR_LF", yesNo(rules.allowCrLf));
    return saveXmlFile(document, path);
}

BrokerTopicLists Broker_Topic_Lists(const QString &brokerPath)
{
    BrokerTopicLists lists;
    pugi::xml_document document;
    XmlFault fault;
    // A failed load does not return early; the outcome lets a caller tell an unreadable file from
    // one that offers no topics.
    lists.outcome = loadXmlFile(document, brokerPath, fault);
    lists.fault = xmlDamageReason(fault);
    // The anonymous user is known by position alone: the first user is taken whatever its Enable
    // says, and the flag is cleared before any user can be skipped.
    bool anonymous = true;
    for (const pugi::xml_node &user : document.child("MQTT_Users_Topics").child("MQTT_Users").children("MQTT_User")) {
        const bool taken = anonymous || isTrue(user);
        anonymous = false;
        if (!taken)
            continue;
        for (const pugi::xml_node &topic : user.child("MQTT_Topics").children("MQTT_Topic")) {
            if (!isTrue(topic))
                continue;
            const std::string_view access = topic.attribute("AccessType").value();
            const QString name = QString::fromUtf8(topic.attribute("Topic").value());
            // READWRITE puts the topic in both lists, READ in the publish list only, WRITE in the
            // subscribe list only, and any other text in neither. A topic held by two users is
            // listed twice.
            const bool readWrite = isUpper(access, "READWRITE");
            if (readWrite || isUpper(access, "READ"))
                lists.publish.append(name);
            if (readWrite || isUpper(access, "WRITE"))
                lists.subscribe.append(name);
        }
    }
    return lists;
}

std::optional<TopicRuleFault> checkTopicRules(const TopicRules &rules)
{
    // The subscribe list is looked at only when the publish list has no fault. The flag must fit
    // the checks passed with it, since it selects the tests that only one list has.
    if (auto fault = listFault(rules.publish, PublishChecks, false))
        return fault;
    return listFault(rules.subscribe, SubscribeChecks, true);
}
