#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "common/ListEntries.h"
#include "common/SaveResult.h"
#include "common/XmlFile.h"

// MQTT_Set_Topic.xml: the converter's MQTT publish and subscribe rules, as the rules window's two grids hold them
// (one entry per rule, the texts of its data columns from column 1 on, hidden columns included), and the option
// that allows line ends in templates.

constexpr int TopicRuleRows = 1024;

namespace PublishColumn {
enum Column {
    Topic = 1, // the key cell
    Retained,
    QoS,
    DataType,
    Dimension,
    Position,
    IPAddress, // hidden
    Hex, // hidden
    InputTemplate, // hidden
    Template,
    OnChange,
    OnCMD,
    OnTimer,
    Time,
    Channel, // hidden, never saved
    Swap, // hidden, saved for type 4 only
    SwapWord, // hidden, saved for type 4 only
    Mnemonic,
    ColumnCount = Mnemonic
};
}

namespace SubscribeColumn {
enum Column {
    Topic = 1,
    Retained, // hidden
    QoS,
    DataType,
    Dimension,
    Position,
    IPAddress, // hidden
    Port, // hidden
    EthType, // hidden
    InputTemplate, // hidden
    Hex, // hidden
    TemplateType,
    Template,
    Swap, // hidden, saved for type 4 only
    SwapWord, // hidden, saved for type 4 only
    Mnemonic,
    ColumnCount = Mnemonic
};
}

// The key cell and the ticks (the hidden truth cells among them) of each list.
constexpr ListShape PublishShape {PublishColumn::Topic,
    {PublishColumn::Retained, PublishColumn::Hex, PublishColumn::OnChange, PublishColumn::OnCMD, PublishColumn::OnTimer,
        PublishColumn::Swap, PublishColumn::SwapWord}};
constexpr ListShape SubscribeShape {SubscribeColumn::Topic,
    {SubscribeColumn::Retained, SubscribeColumn::Hex, SubscribeColumn::Swap, SubscribeColumn::SwapWord}};

struct TopicRules {
    QList<QStringList> publish;
    QList<QStringList> subscribe;
    bool allowCrLf = false;
};

struct TopicRulesFileRead {
    XmlRead outcome = XmlRead::Missing;
    TextWith fault; // for a damaged file: what is wrong with it
    TopicRules rules; // no rule unless the file was Loaded whole
    // Rows of a section beyond TopicRuleRows, which the grids cannot hold and leave out.
    int droppedPublish = 0;
    int droppedSubscribe = 0;
};

// Reads the file whole or not at all. Damaged: not well-formed, no MQTT_Publish or MQTT_Subscribe, or a row without
// Topic, Retained, QoS or Mnemonic. Other missing attributes read as empty, "N" (the truth values) or "raw" (the
// template type); the hidden Swap and Swap Word cells read "N" and the channel empty, whatever the file holds.
TopicRulesFileRead Load_MQTT_Set_Topic(const QString &path);

// Writes the entries with a topic of both lists with their cells exactly as they stand (Swap and Swap_Word for product type 4
// only) and the option; replaces the file atomically, or says why it could not.
SaveResult Save_MQTT_Set_Topic(const QString &path, const TopicRules &rules, int productType);

// The topics that the broker's rights offer: of the anonymous user and of every enabled user, the enabled rights
// that allow reading (publish) or writing (subscribe), in file order. The outcome tells a damaged broker file.
struct BrokerTopicLists {
    XmlRead outcome = XmlRead::Missing;
    TextWith fault; // for a damaged file: what is wrong with it
    QStringList publish;
    QStringList subscribe;
};
BrokerTopicLists Broker_Topic_Lists(const QString &brokerPath);

// The first fault of the entries with a topic and of every entry without one that holds anything (its fault is the
// topic), the publish rules first; row counts from 1.
struct TopicRuleFault {
    bool subscribe;
    int row;
    int textId;
    QString message; // "Error row ", the row number and the fault's text
};
// The highest position a rule can address is PositionCount - 1.
constexpr int PositionCount = 1440;
std::optional<TopicRuleFault> checkTopicRules(const TopicRules &rules);
