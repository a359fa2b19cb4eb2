#pragma once

#include <string_view>

#include <QString>
#include <QStringView>

class PendingFiles;
class ProjectFiles;

// The converter's broker file mqttBroker.json: its listener with the users and their topic rights (MQTTBroker.xml),
// the client persistence (ParGen.xml) and the bridges to other brokers (MQTT_Bridges.xml). Only what the broker
// uses is written: enabled users with enabled topics (the anonymous user's enabled topics always), and bridges with
// enabled topics.

// The broker's settings from the general parameters; the programmable unit (type 300) keeps them under the keys
// MQTT_Broker2_ in place of MQTT_Broker_. Missing keys keep the values below.
struct TMQTT_ParGen {
    QString Port = QStringLiteral("1883");
    QString BindInterface;
    QString CertFile; // the certificate texts the converter file carries
    QString KeyFile;
    QString CAFile;
    QString PersistentClient = QStringLiteral("10000");
};
TMQTT_ParGen Read_MQTT_ParGen(const ProjectFiles &files);

// "QoS0", "QoS1", "QoS2" in any letter case give "0", "1", "2"; any other text "0".
std::string_view Conv_QoS(std::string_view utf8);
// "eth0" or "eth1" in any letter case, in lower case; any other text the empty text.
QString Conv_Bind_Interface(QStringView text);

// Hands mqttBroker.json of the open project's bin folder over to the run's output; missing project files stand for no
// users, no bridges and the settings' defaults. A broker or bridges file that cannot be read in full, or a port,
// persistence or keep-alive that holds no whole number of 32 bits, ends the run (OutputError naming the file, the
// section, the row and the attribute or key), and so does a damaged ParGen.xml.
void Write_MQTT_Broker_Json(const ProjectFiles &files, PendingFiles &output);
