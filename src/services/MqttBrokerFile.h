#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "common/ListEntries.h"
#include "common/SaveResult.h"
#include "common/XmlFile.h"

// MQTTBroker.xml: the users of the converter's broker, the anonymous user first, each with its topic rights.

// A user's topic rights as the broker window's topic grid holds them: one entry per right, the texts of its data
// columns from column 1 on.
constexpr int BrokerTopicRows = 512;
namespace BrokerTopic {
enum Column {
    Enable = 1, // "Y" or "N"
    Topic, // the key cell
    AccessType, // "Read", "Write", "ReadWrite" or "Deny"
    Mnemonic,
    ColumnCount = Mnemonic
};
}

constexpr ListShape BrokerTopicShape {BrokerTopic::Topic, {BrokerTopic::Enable}};

struct TUser {
    bool fEnable = true;
    QString fUserName;
    QString fPassword;
    QString fMnemonic;
    QList<QStringList> TopicList; // BrokerTopic rows, those without a topic that hold anything included
};

// The anonymous user: enabled, without name, password or mnemonic. It is always the first user.
TUser anonymousUser();

struct BrokerFileRead {
    XmlRead outcome = XmlRead::Missing;
    TextWith fault; // for a damaged file: what is wrong with it
    // The users, the anonymous user first; the anonymous user alone unless the file was Loaded whole.
    QList<TUser> users;
    // The users (the anonymous user by an empty name) that had more than BrokerTopicRows topics; those beyond are
    // left out.
    QStringList boundedUsers;
};

// Reads the file whole or not at all. Damaged: not well-formed XML, no MQTT_Users_Topics or MQTT_Users, a user after
// the first without MQTT_Topics or one of its four attributes, a topic without one of its four attributes. The first
// user's attributes are not read: only its topics, into the anonymous user.
BrokerFileRead Load_MQTT_Broker(const QString &path);

// Writes every user, the anonymous user first with empty texts, and every topic right with a topic; the version comment by
// product type. Replaces the file atomically, or says why it could not.
SaveResult Save_MQTT_Broker(const QString &path, const QList<TUser> &users, int productType);

// The comment that follows the root of the MQTT windows' files.
const char *mqttVersionComment(int productType);

// The first fault of the rights, in list order: of the enabled rights of the enabled users, and of every right
// without a topic that holds anything (text 1449, of any user).
struct BrokerFault {
    int user; // index in the list
    int topic; // index in the user's list
    int textId;
    QString message;
};
std::optional<BrokerFault> Check_MQTT_Broker(const QList<TUser> &users);
