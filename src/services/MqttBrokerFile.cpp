/*
 * Loads, saves and checks the users of the broker with their topic rights. The list begins with
 * the anonymous user throughout: loading puts the topics of the first element into it, and saving
 * writes it with fixed attributes whatever the list holds there. Loading works on a copy of the
 * list, which replaces the result only when the whole file was read. The version comment is shared
 * with the bridges file.
 */
#include "services/MqttBrokerFile.h"

#include <pugixml.hpp>

#include "common/ProgramState.h"
#include "common/Text.h"
#include "services/TopicKeywords.h"

namespace {

// Why a file that is well-formed is damaged.
constexpr int LacksElementOrAttributeText = 1316;

// The order has to match the BrokerTopic columns: reading appends the cells in this order, and
// saving looks the name up by column number.
const char *const TopicAttributes[] = {"Enable", "Topic", "AccessType", "Mnemonic"};

QString text(const pugi::xml_attribute &attribute)
{
    return QString::fromUtf8(attribute.value());
}

// Any letter case will do, but unlike in the bridges file the text is not trimmed first.
bool isTrue(const pugi::xml_attribute &attribute)
{
    return isUpper(attribute.value(), "TRUE");
}

const char *trueFalse(bool value)
{
    return value ? "TRUE" : "FALSE";
}

// Reads the topic rights of one user; false when one lacks an attribute.
bool readTopics(const pugi::xml_node &topics, TUser &user, QStringList &boundedUsers)
{
    // A single flag for all topics beyond the limit, so that a user is listed once however many
    // were left out.
    bool bounded = false;
    for (const pugi::xml_node &topic : topics.children()) {
        if (topic.type() != pugi::node_element)
            continue;
        QStringList row;
        for (const char *name : TopicAttributes) {
            const pugi::xml_attribute attribute = topic.attribute(name);
            if (!attribute)
                return false;
            row.append(text(attribute));
        }
        // The loop above stored the raw text to keep the columns in place; here it becomes the
        // grid's "Y" or "N".
        row[BrokerTopic::Enable - 1] = yesNo(isTrue(topic.attribute("Enable")));
        if (user.TopicList.size() < BrokerTopicRows)
            user.TopicList.append(row);
        else
            bounded = true;
    }
    // The name must be set before this method is called; the anonymous user is recorded by its
    // empty name.
    if (bounded)
        boundedUsers.append(user.fUserName);
    return true;
}

// The list must already hold the anonymous user, as the first element's topics go into
// list.first(); later elements are appended as new users. On false the list may be partly filled
// and has to be dropped.
bool readUsers(const pugi::xml_node &users, QList<TUser> &list, QStringList &boundedUsers)
{
    bool first = true;
    for (const pugi::xml_node &element : users.children()) {
        if (element.type() != pugi::node_element)
            continue;
        if (first) {
            first = false;
            // A first element without MQTT_Topics is no damage: the null node has no children, so
            // the anonymous user simply gets no topics.
            if (!readTopics(element.child("MQTT_Topics"), list.first(), boundedUsers))
                return false;
            continue;
        }
        const pugi::xml_node topics = element.child("MQTT_Topics");
        for (const char *name : {"Enable", "UserName", "Password", "Mnemonic"}) {
            if (!element.attribute(name) || !topics)
                return false;
        }
        TUser user;
        user.fEnable = isTrue(element.attribute("Enable"));
        user.fUserName = text(element.attribute("UserName"));
        user.fPassword = text(element.attribute("Password"));
        user.fMnemonic = text(element.attribute("Mnemonic"));
        // Called after the name is set, since readTopics records that name when topics are left
        // out.
        if (!readTopics(topics, user, boundedUsers))
            return false;
        list.append(user);
    }
    return true;
}

} // namespace

TUser anonymousUser()
{
    return TUser();
}

const char *mqttVersionComment(int productType)
{
    return productType == 4 || productType == 7 ? "SW_VERSION = 1.001" : "SW_VERSION = 1.000";
}

BrokerFileRead Load_MQTT_Broker(const QString &path)
{
    BrokerFileRead result;
    result.users = {anonymousUser()};
    pugi::xml_document document;
    XmlFault fault;
    result.outcome = loadXmlFile(document, path, fault);
    result.fault = xmlDamageReason(fault);
    if (result.outcome != XmlRead::Loaded)
        return result;
    const pugi::xml_node users = document.child("MQTT_Users_Topics").child("MQTT_Users");
    // Starts with the anonymous user that readUsers expects, and stays apart from result so that
    // damage leaves result.users as it was.
    QList<TUser> list = result.users;
    QStringList bounded;
    if (!users || !readUsers(users, list, bounded)) {
        result.outcome = XmlRead::Damaged;
        result.fault = {LacksElementOrAttributeText, {}};
        return result;
    }
    result.users = list;
    result.boundedUsers = bounded;
    return result;
}

SaveResult Save_MQTT_Broker(const QString &path, const QList<TUser> &users, int productType)
{
    pugi::xml_document document;
    pugi::xml_node list = document.append_child("MQTT_Users_Topics").append_child("MQTT_Users");
    document.append_child(pugi::node_comment).set_value(mqttVersionComment(productType));
    for (qsizetype index = 0; index < users.size(); ++index) {
        // The conditional yields a temporary TUser, which the reference keeps alive for this pass
        // of the loop.
        const TUser &user = index == 0 ? anonymousUser() : users[index];
        pugi::xml_node element = list.append_child("MQTT_User");
        element.append_attribute("Enable") = trueFalse(user.fEnable);
        element.append_attribute("UserName") = user.fUserName.toUtf8().constData();
        element.append_attribute("Password") = user.fPassword.toUtf8().constData();
        element.append_attribute("Mnemonic") = user.fMnemonic.toUtf8().constData();
        pugi::xml_node topics = element.append_child("MQTT_Topics");
        // Taken from users[index], not from user, because at index 0 user is a new anonymous user
        // without topics.
        for (const QStringList &row : savedEntries(users[index].TopicList, BrokerTopic::Topic)) {
            pugi::xml_node topic = topics.append_child("MQTT_Topic");
            topic.append_attribute("Enable") = trueFalse(row.value(BrokerTopic::Enable - 1) == u"Y");
            // Starts at the second column because Enable was written above as "TRUE" or "FALSE".
            for (int column = BrokerTopic::Topic; column <= BrokerTopic::ColumnCount; ++column)
                topic.append_attribute(TopicAttributes[column - 1]) = row.value(column - 1).toUtf8().constData();
        }
    }
    return saveXmlFile(document, path);
}

std::optional<BrokerFault> Check_MQTT_Broker(const QList<TUser> &users)
{
    for (qsizetype userIndex = 0; userIndex < users.size(); ++userIndex) {
        const TUser &user = users[userIndex];
        for (qsizetype topicIndex = 0; topicIndex < user.TopicList.size(); ++topicIndex) {
            const QStringList &row = user.TopicList[topicIndex];
            const EntryKey key = entryKey(row, BrokerTopicShape);
            // The ticks of both the user and the right count, so a disabled user's complete rights
            // are not checked.
            if (!isChecked(key, user.fEnable && row.value(BrokerTopic::Enable - 1) == u"Y"))
                continue;
            int textId = 0;
            // The topic is judged before the access type, so a right with both faults is reported
            // with 1449.
            if (key == EntryKey::Missing || Error_In_Topic_Template(row.value(BrokerTopic::Topic - 1)))
                textId = 1449;
            else if (trimText(row.value(BrokerTopic::AccessType - 1)).isEmpty())
                textId = 1450;
            else
                continue;
            // The message counts topics from 1, while the returned fault holds indexes from 0: the
            // third topic is "3" in the text and 2 in the fault.
            const QString message = fillPlaceholders(
                state().Lang_Strings.text(textId), {user.fUserName, QString::number(topicIndex + 1)});
            return BrokerFault {int(userIndex), int(topicIndex), textId, message};
        }
    }
    return std::nullopt;
}
