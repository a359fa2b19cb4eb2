// The MQTT rules window and the MQTT converter files.
//
// Rules: two full lists (1024 publish rules of 18 columns, 1024 subscribe rules of 16) put into the rules window's
// grids, read back, checked and saved as MQTT_Set_Topic.xml; beside a bare QTableWidget pair given one new item per
// cell, read back the same way, and the same file built and saved with pugixml alone.
//
// Converter files: mqttBroker.json and mqttClientConverter.json written from full project files (100 users of 512
// topic rights, 20 bridges of 512 topics, the full rules above); beside the floor of the same work: parsing those
// files with pugixml and writing the same bytes.
//
// Reading: the full rules file parsed by the reading rule, beside pugixml alone on the same bytes.
//
// Run with --benchmark_filter=Mqtt; the program's main (StartupBench.cpp) makes the QApplication.

#include <QFile>
#include <QList>
#include <QStringList>
#include <QTableWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "BenchFiles.h"
#include "common/ListGrid.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "services/MqttBridgesFile.h"
#include "services/MqttBrokerFile.h"
#include "services/MqttBrokerJson.h"
#include "services/MqttClientJson.h"
#include "services/MqttTopicRulesFile.h"
#include "services/TFMQTT_Set_Topic.h"
#include "services/TFTopicTemplate.h"
#include "support/SavedOutput.h"

namespace {

const char *const PublishNames[]
    = {"Topic", "Retained", "QoS", "DataType", "Dimension", "Position", "IPAddress", "FormatHex", "InputTemplate",
        "Template", "OnChange", "OnCMD", "OnTimer", "Time", nullptr, nullptr, nullptr, "Mnemonic"};
const char *const SubscribeNames[] = {"Topic", "Retained", "QoS", "DataType", "Dimension", "Position", "IPAddress",
    "Port", "EthType", "InputTemplate", "FormatHex", "TemplateType", "Template", nullptr, nullptr, "Mnemonic"};

// Every rule valid, so that the check runs through both lists.
TopicRules fullRules()
{
    TopicRules rules;
    for (int row = 1; row <= TopicRuleRows; ++row) {
        const QString number = QString::number(row);
        const QString position = QString::number(row % 1440);
        rules.publish.append({"plant/line" + number + "/value", "Y", "1", "Float", "4", position, "", "N", "",
            "{\"v\":$VALUE$,\"t\":\"$TIME$\"}", "Y", "N", "Y", "1000", "", "N", "N", "Publish " + number});
        rules.subscribe.append({"plant/line" + number + "/set", "", "2", "Int", "2", position, "", "", "", "", "N",
            "json", "$VALUE$", "N", "N", "Subscribe " + number});
    }
    return rules;
}

void appendBare(pugi::xml_node root, const char *name, const char *const *attributes, const QList<QStringList> &rows)
{
    pugi::xml_node section = root.append_child(name);
    for (const QStringList &row : rows) {
        pugi::xml_node element = section.append_child("row");
        for (int column = 0; column < row.size(); ++column) {
            if (attributes[column])
                element.append_attribute(attributes[column]) = row[column].toUtf8().constData();
        }
    }
}

void BM_MqttRulesBareFillAndSave(benchmark::State &state)
{
    const TopicRules rules = fullRules();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("MQTT_Set_Topic.xml"));
    QTableWidget publish(TopicRuleRows, PublishColumn::ColumnCount);
    QTableWidget subscribe(TopicRuleRows, SubscribeColumn::ColumnCount);
    for (auto _ : state) {
        fillBareTable(publish, rules.publish);
        fillBareTable(subscribe, rules.subscribe);
        pugi::xml_document document;
        pugi::xml_node root = document.append_child("MQTT_Set_Topic");
        document.append_child(pugi::node_comment).set_value("SW_VERSION = 1.000");
        appendBare(root, "MQTT_Publish", PublishNames, readBareTable(publish));
        appendBare(root, "MQTT_Subscribe", SubscribeNames, readBareTable(subscribe));
        root.append_child("MQTT_Options").append_child("Option_Allow_CR_LF").text().set("N");
        if (!document.save_file(
                QFile::encodeName(path).constData(), "  ", pugi::format_indent | pugi::format_no_declaration)) {
            state.SkipWithError("the file was not saved");
            break;
        }
    }
}
BENCHMARK(BM_MqttRulesBareFillAndSave)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

// Through the rules window: its grids filled, the rules taken back from them, checked and saved.
void BM_MqttRulesWindowFillCheckAndSave(benchmark::State &state)
{
    const TopicRules rules = fullRules();
    QTemporaryDir folder;
    ProgramState programState(5, folder.path());
    const QString path = folder.filePath(QStringLiteral("MQTT_Set_Topic.xml"));
    TFTopicTemplate editor(nullptr);
    TFMQTT_Set_Topic window(nullptr, editor);
    window.ensureBuilt();
    auto *publish = window.findChild<ListGrid *>(QStringLiteral("ACG_Pub"));
    auto *subscribe = window.findChild<ListGrid *>(QStringLiteral("ACG_Sub"));
    for (auto _ : state) {
        publish->setRowTexts(rules.publish);
        subscribe->setRowTexts(rules.subscribe);
        const TopicRules edited = window.rules();
        if (checkTopicRules(edited) || !Save_MQTT_Set_Topic(path, edited, 5)) {
            state.SkipWithError("the rules did not pass or were not saved");
            break;
        }
        // Each showing starts from empty grids, as the window's does.
        state.PauseTiming();
        publish->setRowTexts(QList<QStringList>());
        subscribe->setRowTexts(QList<QStringList>());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MqttRulesWindowFillCheckAndSave)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

constexpr int ProductType = 5;

// The full project files: 100 users of 512 topic rights, 20 bridges of 512 topics, the full rules.
bool makeProject(const QString &programDir)
{
    const OpenProject project(ProductType, programDir);
    QList<TUser> users = {TUser()};
    for (int user = 1; user <= 100; ++user) {
        TUser made;
        made.fUserName = QStringLiteral("user%1").arg(user);
        made.fPassword = QStringLiteral("password%1").arg(user);
        for (int topic = 1; topic <= BrokerTopicRows; ++topic)
            made.TopicList.append({"Y", QStringLiteral("plant/%1/%2/#").arg(user).arg(topic), "ReadWrite", ""});
        users.append(made);
    }
    QList<TBridge> bridges;
    for (int number = 1; number <= 20; ++number) {
        TBridge bridge;
        bridge.cells = {QStringLiteral("remote%1.example").arg(number), "8883", "MQTTV311", "Y", "60", "N",
            QStringLiteral("conv%1").arg(number), "u", "p", "N", "N", "", "", "", ""};
        for (int topic = 1; topic <= BridgeTopicRows; ++topic)
            bridge.Topics_List.append({"Y", QStringLiteral("local/%1/").arg(topic),
                QStringLiteral("remote/%1/").arg(topic), "BOTH", "QoS1", "t"});
        bridges.append(bridge);
    }
    return project.makeFolders() && Save_MQTT_Broker(project.state.File_MQTTBroker, users, 5)
        && Save_MQTT_Bridges(project.state.File_MQTT_Bridges, bridges, 5)
        && Save_MQTT_Set_Topic(project.state.File_MQTT_Set_Topic, fullRules(), 5);
}
const bool kProjectMaker = registerMaker("mqtt-project", makeProject);

void writeJson()
{
    saveWritten(ProjectFiles(), Write_MQTT_Broker_Json, Write_MQTT_Client_Json);
}

const QString BrokerFile = QStringLiteral("mqttBroker.json");
const QString ClientFile = QStringLiteral("mqttClientConverter.json");

const bool kJsonMaker = registerMaker("mqtt-json", [](const QString &programDir) {
    const OpenProject project(ProductType, programDir);
    writeJson();
    return QFile::exists(project.binFile(BrokerFile)) && QFile::exists(project.binFile(ClientFile));
});

void BM_MqttJsonWrite(benchmark::State &state)
{
    const MadeFolder made("mqtt-project");
    const OpenProject project(ProductType, made.path());
    for (auto _ : state)
        writeJson();
    state.counters["bytes"]
        = double(QFile(project.binFile(BrokerFile)).size() + QFile(project.binFile(ClientFile)).size());
}
BENCHMARK(BM_MqttJsonWrite)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The bytes to write are those the writers wrote in a child: none of their work is done in this process.
void BM_MqttJsonFloor(benchmark::State &state)
{
    const MadeFolder made("mqtt-project");
    makeInChild("mqtt-json", made.path());
    const OpenProject project(ProductType, made.path());
    const QByteArray broker = contentOf(project.binFile(BrokerFile));
    const QByteArray client = contentOf(project.binFile(ClientFile));
    const QString inputs[]
        = {project.state.File_MQTTBroker, project.state.File_MQTT_Bridges, project.state.File_MQTT_Set_Topic};
    for (auto _ : state) {
        for (const QString &input : inputs) {
            const QByteArray bytes = contentOf(input);
            pugi::xml_document document;
            document.load_buffer(bytes.constData(), size_t(bytes.size()));
        }
        for (const auto &[name, content] : {std::pair {&BrokerFile, &broker}, {&ClientFile, &client}}) {
            QFile out(project.binFile(*name));
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(*content) != content->size())
                state.SkipWithError("cannot write");
        }
    }
}
BENCHMARK(BM_MqttJsonFloor)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

// The full topic rules file parsed by the reading rule, beside pugixml alone on the same bytes
// (bench/xml_rule_ratio.sh).
template<bool (*Parse)(QByteArrayView)> void BM_MqttRulesParse(benchmark::State &state)
{
    const MadeFolder made("mqtt-project");
    const OpenProject project(ProductType, made.path());
    parseEachIteration(state, project.state.File_MQTT_Set_Topic, Parse);
}
BENCHMARK_TEMPLATE(BM_MqttRulesParse, parseByTheRule)->Iterations(ParseIterations)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_MqttRulesParse, parseBare)->Iterations(ParseIterations)->Unit(benchmark::kMillisecond);

} // namespace
