// The MQTT windows' files from a fuzzed project: the first byte chooses the product type, the rest holds
// MQTTBroker.xml, MQTT_Set_Topic.xml, MQTT_Bridges.xml and ParGen.xml, cut at lines "--8<--" (an empty part is a
// file that is not there). Each file is read as its window reads it and checked as its window checks it on OK; what
// was read whole is written back and must read again as it was. Then the two converter files are written from the
// same files: each is either refused, leaving no file, or is JSON.
#include "FuzzSupport.h"

#include <algorithm>

#include <QDir>

#include "common/OutputError.h"
#include "common/PendingFiles.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "services/MqttBridgesFile.h"
#include "services/MqttBrokerFile.h"
#include "services/MqttBrokerJson.h"
#include "services/MqttClientJson.h"
#include "services/MqttTopicRulesFile.h"

namespace {

// The anonymous user's own texts are never written, and a window only ever holds it empty; the rights without a topic
// are not written either.
bool readsAsWritten(const QList<TUser> &again, const QList<TUser> &users)
{
    const auto same = [](const TUser &a, const TUser &b) {
        return a.fEnable == b.fEnable && a.fUserName == b.fUserName && a.fPassword == b.fPassword
            && a.fMnemonic == b.fMnemonic && a.TopicList == b.TopicList;
    };
    QList<TUser> written = users;
    written[0] = TUser {true, {}, {}, {}, users[0].TopicList};
    for (TUser &user : written)
        user.TopicList = savedEntries(user.TopicList, BrokerTopic::Topic);
    return std::equal(again.begin(), again.end(), written.begin(), written.end(), same);
}

// The rules with a topic, as reading them again gives them: the swap cells "N" and the channel empty whatever was
// written.
QList<QStringList> asWritten(const QList<QStringList> &rows, std::initializer_list<int> swapColumns, int channel)
{
    QList<QStringList> written = savedEntries(rows, PublishColumn::Topic);
    for (QStringList &row : written) {
        for (int column : swapColumns)
            row[column - 1] = QStringLiteral("N");
        if (channel > 0)
            row[channel - 1] = QString();
    }
    return written;
}

void roundTrip(const ProgramState &state)
{
    const BrokerFileRead broker = Load_MQTT_Broker(state.File_MQTTBroker);
    Check_MQTT_Broker(broker.users);
    static const QString copy = fuzz::programFile(QStringLiteral("copy.xml"));
    if (broker.outcome == XmlRead::Loaded) {
        if (!Save_MQTT_Broker(copy, broker.users, state.Product_Type))
            fuzz::fuzzFault("MQTTBroker.xml could not be written");
        if (!readsAsWritten(Load_MQTT_Broker(copy).users, broker.users))
            fuzz::fuzzFault("MQTTBroker.xml did not read back as written", fuzz::readFile(copy));
    }

    const TopicRulesFileRead rules = Load_MQTT_Set_Topic(state.File_MQTT_Set_Topic);
    checkTopicRules(rules.rules);
    Broker_Topic_Lists(state.File_MQTTBroker);
    if (rules.outcome == XmlRead::Loaded) {
        if (!Save_MQTT_Set_Topic(copy, rules.rules, state.Product_Type))
            fuzz::fuzzFault("MQTT_Set_Topic.xml could not be written");
        const TopicRulesFileRead again = Load_MQTT_Set_Topic(copy);
        if (again.rules.publish
                != asWritten(
                    rules.rules.publish, {PublishColumn::Swap, PublishColumn::SwapWord}, PublishColumn::Channel)
            || again.rules.subscribe
                != asWritten(rules.rules.subscribe, {SubscribeColumn::Swap, SubscribeColumn::SwapWord}, 0)
            || again.rules.allowCrLf != rules.rules.allowCrLf)
            fuzz::fuzzFault("MQTT_Set_Topic.xml did not read back as written", fuzz::readFile(copy));
    }

    const BridgesFileRead bridges = Load_MQTT_Bridges(state.File_MQTT_Bridges);
    Check_MQTT_Bridges(bridges.bridges);
    if (bridges.outcome == XmlRead::Loaded) {
        if (!Save_MQTT_Bridges(copy, bridges.bridges, state.Product_Type))
            fuzz::fuzzFault("MQTT_Bridges.xml could not be written");
        QList<TBridge> inUse;
        for (TBridge bridge : bridges.bridges) {
            bridge.Topics_List = savedEntries(bridge.Topics_List, BridgeTopicColumn::LocalTopic);
            if (hasKey(bridge.cells, BridgeColumn::Address))
                inUse.append(bridge);
        }
        // A file without a bridge in use reads as one empty bridge.
        if (inUse.isEmpty())
            inUse.append(TBridge());
        if (Load_MQTT_Bridges(copy).bridges != inUse)
            fuzz::fuzzFault("MQTT_Bridges.xml did not read back as written", fuzz::readFile(copy));
    }
}

// A writer that returned has written its file, as JSON.
void checkConverterFile(const QDir &bin, const char *name)
{
    const QString path = bin.filePath(QString::fromLatin1(name));
    if (!QFile::exists(path))
        fuzz::fuzzFault("a converter file was not written", QString::fromLatin1(name));
    else if (!fuzz::isJson(fuzz::readFile(path)))
        fuzz::fuzzFault("a converter file is not JSON", QString::fromLatin1(name));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    fuzz::acceptErrorMessages();
    ProgramState &state = fuzz::programState(fuzz::productTypeOf(data[0]));
    const QList<QByteArrayView> parts = fuzz::splitParts(fuzz::bytesOf(data + 1, size - 1), 4);
    fuzz::placeFile(state.File_MQTTBroker, parts[0]);
    fuzz::placeFile(state.File_MQTT_Set_Topic, parts[1]);
    fuzz::placeFile(state.File_MQTT_Bridges, parts[2]);
    fuzz::placeFile(state.File_ParGen, parts[3]);
    roundTrip(state);

    const QDir bin(QDir(state.Project_Dir).filePath(QStringLiteral("bin")));
    QFile::remove(bin.filePath(QStringLiteral("mqttBroker.json")));
    QFile::remove(bin.filePath(QStringLiteral("mqttClientConverter.json")));
    try {
        const ProjectFiles files;
        PendingFiles output;
        Write_MQTT_Broker_Json(files, output);
        Write_MQTT_Client_Json(files, output);
        output.save();
        checkConverterFile(bin, "mqttBroker.json");
        checkConverterFile(bin, "mqttClientConverter.json");
    } catch (const OutputError &error) {
        if (error.textId <= 0 || error.message.isEmpty())
            fuzz::fuzzFault("an output fault without its message");
    }
    return 0;
}
