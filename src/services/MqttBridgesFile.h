#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "common/ListEntries.h"
#include "common/SaveResult.h"
#include "common/XmlFile.h"

// MQTT_Bridges.xml: the bridges of the converter's broker to remote brokers, each with the topics it exchanges.

// A bridge as the bridges window's grid holds it: the texts of its data columns from column 1 on, check boxes as
// "Y" or "N".
namespace BridgeColumn {
enum Column {
    Address = 1, // the key cell
    Port,
    Version,
    CleanSession,
    KeepAlive,
    Retain,
    RemoteIDClient,
    User,
    Password,
    TLS,
    Insecure,
    CACert, // bare file names in the project's Certificates folder
    ClientCert,
    PrivateKey,
    Mnemonic,
    ColumnCount = Mnemonic
};
}

constexpr int BridgeTopicRows = 512;
namespace BridgeTopicColumn {
enum Column {
    Enable = 1,
    LocalTopic, // the key cell
    RemoteTopic,
    Direction,
    QoS,
    Mnemonic,
    ColumnCount = Mnemonic
};
}

constexpr ListShape BridgeShape {BridgeColumn::Address,
    {BridgeColumn::CleanSession, BridgeColumn::Retain, BridgeColumn::TLS, BridgeColumn::Insecure}};
constexpr ListShape BridgeTopicShape {BridgeTopicColumn::LocalTopic, {BridgeTopicColumn::Enable}};

struct TBridge {
    QStringList cells = QStringList(BridgeColumn::ColumnCount);
    QList<QStringList> Topics_List; // BridgeTopicColumn rows, those without a local topic that hold anything included

    QString cell(int column) const { return cells.value(column - 1); }
    bool operator==(const TBridge &other) const { return cells == other.cells && Topics_List == other.Topics_List; }
};

struct BridgesFileRead {
    XmlRead outcome = XmlRead::Missing;
    TextWith fault; // for a damaged file: what is wrong with it
    // The bridges, at least one (an empty bridge without topics unless the file was Loaded whole and held any).
    QList<TBridge> bridges;
    // The numbers (from 1) of the bridges that had more than BridgeTopicRows topics; those beyond are left out.
    QList<int> boundedBridges;
};

// Reads the file whole or not at all. Damaged: not well-formed, no MQTT_Bridges_Topics or MQTT_Bridges, or a bridge
// without MQTT_Topics or an element without one of its attributes. Truth texts are true when, trimmed and in upper
// case, they read "TRUE".
BridgesFileRead Load_MQTT_Bridges(const QString &path);

// Writes the bridges with an address, with their topics that have a local topic; replaces the file atomically, or says why
// it could not.
SaveResult Save_MQTT_Bridges(const QString &path, const QList<TBridge> &bridges, int productType);

// The first fault of the bridges with an address and their enabled topics with a local topic, and of every bridge or
// topic without its key that holds anything (its fault is that key); bridges and topics count from 1.
struct BridgeFault {
    int bridge;
    int topic; // 0 for a fault of the bridge itself
    int textId;
    QString message;
};
std::optional<BridgeFault> Check_MQTT_Bridges(const QList<TBridge> &bridges);
