/*
 * Drives the MQTT topic rules through saving, loading and checking. Rules are lists of text cells:
 * one test saves them, compares the XML byte for byte and loads it back, while another feeds
 * hand-written XML to the reader to show which gaps get defaults and which make the file damaged.
 * The remaining tests derive topic lists from a broker file's access rights and run a table of
 * rules against the expected messages. Each test makes its own folder first and then a
 * ProgramState, which needs the folder's path.
 */
#include "services/MqttTopicRulesFile.h"

#include <gtest/gtest.h>

#include "common/ProgramState.h"
#include "support/TempProgramDir.h"

namespace {

// The cells stand in column order, so a cell's place decides which attribute it becomes. "ch" in
// the fifteenth place is the channel, the two "N" after it are the swap cells, and "m" is the
// mnemonic.
const QStringList PublishRow = QStringList({"plant/t", "Y", "1", "Float", "4", "0", "10.0.0.1", "N", "in", "$VALUE$", "Y",
    "N", "Y", "500", "ch", "N", "N", "m"});
// Entered since the file was read: the hidden swap cells are empty.
const QStringList SubscribeRow
    = QStringList({"cmd", "", "2", "Int", "2", "1439", "", "", "", "", "N", "json", "t", "", "", "s"});

// The values fill the publish rules, the subscribe rules and the CR/LF option in that order. Three
// publish entries go in, but two rows are expected in the file.
TopicRules someRules()
{
    // An entry of a blank topic alone is left out; the rules after it are saved.
    return {{PublishRow, QStringList({" "}), PublishRow}, {SubscribeRow}, true};
}

} // namespace

TEST(MqttTopicRulesFile, WrittenWithTheAttributesInOrder)
{
    TempProgramDir dir;
    ProgramState state(5, dir.path());
    const QString path = dir.filePath(QStringLiteral("MQTT_Set_Topic.xml"));
    // The last argument selects the file's form: 5 leaves out the swap attributes and ends with
    // version 1.000, while 4, used further down, writes them and ends with 1.001.
    ASSERT_TRUE(Save_MQTT_Set_Topic(path, someRules(), 5));
    // The whole file is compared, so indentation, attribute order and the closing version comment
    // all count. The two kinds of row differ in order: FormatHex comes before InputTemplate in a
    // publish row and after it in a subscribe row.
    EXPECT_EQ(dir.read(QStringLiteral("MQTT_Set_Topic.xml")),
        "<MQTT_Set_Topic>\n"
        "  <MQTT_Publish>\n"
        "    <row Topic=\"plant/t\" Retained=\"Y\" QoS=\"1\" DataType=\"Float\" Dimension=\"4\" Position=\"0\""
        " IPAddress=\"10.0.0.1\" FormatHex=\"N\" InputTemplate=\"in\" Template=\"$VALUE$\" OnChange=\"Y\""
        " OnCMD=\"N\" OnTimer=\"Y\" Time=\"500\" Mnemonic=\"m\" />\n"
        "    <row Topic=\"plant/t\" Retained=\"Y\" QoS=\"1\" DataType=\"Float\" Dimension=\"4\" Position=\"0\""
        " IPAddress=\"10.0.0.1\" FormatHex=\"N\" InputTemplate=\"in\" Template=\"$VALUE$\" OnChange=\"Y\""
        " OnCMD=\"N\" OnTimer=\"Y\" Time=\"500\" Mnemonic=\"m\" />\n"
        "  </MQTT_Publish>\n"
        "  <MQTT_Subscribe>\n"
        "    <row Topic=\"cmd\" Retained=\"\" QoS=\"2\" DataType=\"Int\" Dimension=\"2\" Position=\"1439\""
        " IPAddress=\"\" Port=\"\" EthType=\"\" InputTemplate=\"\" FormatHex=\"N\" TemplateType=\"json\""
        " Template=\"t\" Mnemonic=\"s\" />\n"
        "  </MQTT_Subscribe>\n"
        "  <MQTT_Options>\n"
        "    <Option_Allow_CR_LF>Y</Option_Allow_CR_LF>\n"
        "  </MQTT_Options>\n"
        "</MQTT_Set_Topic>\n"
        "<!--SW_VERSION = 1.000-->\n");

    // The channel is never kept; the swap cells read "N" whatever the file holds.
    TopicRulesFileRead read = Load_MQTT_Set_Topic(path);
    // An assertion rather than an expectation, since comparing rows makes no sense once loading
    // has failed.
    ASSERT_EQ(read.outcome, XmlRead::Loaded);
    QStringList publish = PublishRow;
    // The column constants count from 1 and the list from 0, hence the - 1.
    publish[PublishColumn::Channel - 1] = QString();
    EXPECT_EQ(read.rules.publish, QList<QStringList>({publish, publish}));
    QStringList subscribe = SubscribeRow;
    // Only the subscribe copy needs this change: the publish row was entered with "N" in both swap
    // cells already.
    subscribe[SubscribeColumn::Swap - 1] = subscribe[SubscribeColumn::SwapWord - 1] = QStringLiteral("N");
    EXPECT_EQ(read.rules.subscribe, QList<QStringList> {subscribe});
    EXPECT_TRUE(read.rules.allowCrLf);

    // Type 4 keeps the swap cells as they stand.
    ASSERT_TRUE(Save_MQTT_Set_Topic(path, someRules(), 4));
    // The second save replaced the file. Only the row endings are looked at, where Swap and
    // Swap_Word now stand between the other attributes and Mnemonic; the empty subscribe cells are
    // written as empty attributes, not as "N".
    const QByteArray typeFour = dir.read(QStringLiteral("MQTT_Set_Topic.xml"));
    EXPECT_TRUE(typeFour.contains(" Time=\"500\" Swap=\"N\" Swap_Word=\"N\" Mnemonic=\"m\" />"));
    EXPECT_TRUE(typeFour.contains(" Template=\"t\" Swap=\"\" Swap_Word=\"\" Mnemonic=\"s\" />"));
    EXPECT_TRUE(typeFour.endsWith("<!--SW_VERSION = 1.001-->\n"));
}

TEST(MqttTopicRulesFile, Reading)
{
    TempProgramDir dir;
    ProgramState state(5, dir.path());
    const QString path = dir.filePath(QStringLiteral("MQTT_Set_Topic.xml"));
    // Nothing has been written yet, and an absent file must be told apart from a damaged one.
    EXPECT_EQ(Load_MQTT_Set_Topic(path).outcome, XmlRead::Missing);

    // These four attributes are enough for a row of either kind. The damaged files below show that
    // a publish row without Mnemonic or a subscribe row without Retained is refused.
    const QByteArray shortRow = "<row Topic=\"a\" Retained=\"N\" QoS=\"0\" Mnemonic=\"\"/>";
    // The root element is deliberately called Any: its name does not matter to the reader.
    dir.write(QStringLiteral("MQTT_Set_Topic.xml"),
        "<Any><MQTT_Publish>" + shortRow + "</MQTT_Publish><MQTT_Subscribe>" + shortRow
            + "</MQTT_Subscribe>"
              "<MQTT_Options><Option_Allow_CR_LF>y</Option_Allow_CR_LF>"
              "</MQTT_Options></Any>");
    TopicRulesFileRead read = Load_MQTT_Set_Topic(path);
    ASSERT_EQ(read.outcome, XmlRead::Loaded);
    // Absent attributes are filled in by column: the flags (hex format, the three triggers and
    // both swaps) become "N", and the others stay empty.
    EXPECT_EQ(read.rules.publish,
        QList<QStringList> {QStringList({"a", "N", "0", "", "", "", "", "N", "", "", "N", "N", "N", "", "", "N", "N", ""})});
    // A subscribe row gets "raw" as its template type, besides "N" for hex format and the swaps.
    EXPECT_EQ(read.rules.subscribe,
        QList<QStringList> {QStringList({"a", "N", "0", "", "", "", "", "", "", "", "N", "raw", "", "N", "N", ""})});
    // The option counts as set only for a capital "Y"; the file holds "y".
    EXPECT_FALSE(read.rules.allowCrLf);

    QByteArray many;
    // Three rows more than the table holds, so the reader must keep TopicRuleRows of them and
    // report 3 as dropped.
    for (int row = 0; row < TopicRuleRows + 3; ++row)
        many += shortRow;
    dir.write(QStringLiteral("MQTT_Set_Topic.xml"),
        "<MQTT_Set_Topic><MQTT_Publish>" + many + "</MQTT_Publish><MQTT_Subscribe/></MQTT_Set_Topic>");
    read = Load_MQTT_Set_Topic(path);
    EXPECT_EQ(read.rules.publish.size(), TopicRuleRows);
    EXPECT_EQ(read.droppedPublish, 3);
    EXPECT_EQ(read.droppedSubscribe, 0);

    // In order: XML that breaks off, a file without the MQTT_Subscribe element, a publish row
    // without Mnemonic, and a subscribe row without Retained.
    const char *const damaged[] = {
        "<MQTT_Set_Topic><MQTT_Publish>",
        "<MQTT_Set_Topic><MQTT_Publish/></MQTT_Set_Topic>",
        "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"a\" Retained=\"N\" QoS=\"0\"/></MQTT_Publish>"
        "<MQTT_Subscribe/></MQTT_Set_Topic>",
        "<MQTT_Set_Topic><MQTT_Publish/><MQTT_Subscribe><row Topic=\"a\" QoS=\"0\" Mnemonic=\"\"/>"
        "</MQTT_Subscribe></MQTT_Set_Topic>",
    };
    // A damaged file must give no rules at all, so that a caller never works with part of a file.
    for (const char *content : damaged) {
        dir.write(QStringLiteral("MQTT_Set_Topic.xml"), content);
        read = Load_MQTT_Set_Topic(path);
        EXPECT_EQ(read.outcome, XmlRead::Damaged) << content;
        EXPECT_TRUE(read.rules.publish.isEmpty()) << content;
        EXPECT_TRUE(read.rules.subscribe.isEmpty()) << content;
    }
}

TEST(MqttTopicRulesFile, TopicsOfferedFromTheBrokerRights)
{
    TempProgramDir dir;
    ProgramState state(5, dir.path());
    const QString path = dir.filePath(QStringLiteral("MQTTBroker.xml"));
    // Builds one topic entry; its own Enable is separate from the Enable of the user around it.
    const auto topic = [](const char *enable, const char *name, const char *access) {
        return QByteArray("<MQTT_Topic Enable=\"") + enable + "\" Topic=\"" + name + "\" AccessType=\"" + access
            + "\" Mnemonic=\"\"/>";
    };
    dir.write(QStringLiteral("MQTTBroker.xml"),
        "<MQTT_Users_Topics><MQTT_Users>"
        "<MQTT_User Enable=\"FALSE\"><MQTT_Topics>"
            + topic("TRUE", "r", "Read") + topic("TRUE", "w", "write") + topic("FALSE", "off", "Read")
            + "</MQTT_Topics></MQTT_User>"
              "<MQTT_User Enable=\"true\"><MQTT_Topics>"
            + topic("TRUE", "rw", "ReadWrite") + topic("TRUE", "no", "Deny") + topic("TRUE", "r", "READ")
            + "</MQTT_Topics></MQTT_User>"
              "<MQTT_User Enable=\"FALSE\"><MQTT_Topics>"
            + topic("TRUE", "gone", "ReadWrite") + "</MQTT_Topics></MQTT_User></MQTT_Users></MQTT_Users_Topics>");
    const BrokerTopicLists lists = Broker_Topic_Lists(path);
    // Read rights lead to publish topics. The first user counts although its Enable is FALSE,
    // whereas the last one, also FALSE, does not. Case is ignored in the access type, file order
    // is kept, and "r" appears twice because duplicates are not removed.
    EXPECT_EQ(lists.publish, QStringList({"r", "rw", "r"}));
    // Write rights lead to subscribe topics, so "rw" is in both lists. "Deny" gives neither, and
    // "off" is left out by its own Enable.
    EXPECT_EQ(lists.subscribe, QStringList({"w", "rw"}));

    dir.write(QStringLiteral("MQTTBroker.xml"), "<MQTT_Users_Topics>");
    EXPECT_EQ(Broker_Topic_Lists(path).outcome, XmlRead::Damaged);
    EXPECT_TRUE(Broker_Topic_Lists(path).publish.isEmpty());
}

TEST(MqttTopicRulesFile, Checks)
{
    TempProgramDir dir;
    ProgramState state(5, dir.path());
    // The expected messages are spelled out in the table, so the default texts are loaded before
    // the first check.
    state.Lang_Strings.Load_Default_Strings(state.Settings.factoryCredential);
    // Topic, Retained, QoS, DataType, Dimension, Position, ..., Template (10), ..., OnTimer (13), Time (14)
    const auto publish = [](const char *type, const char *dimension, const char *position = "0",
                             const char *templateText = "$VALUE$", const char *onTimer = "N", const char *time = "") {
        return QStringList({"t", "N", "0", type, dimension, position, "", "", "", templateText, "N", "N", onTimer, time});
    };
    // ..., TemplateType (12), Template (13)
    const auto subscribe = [](const char *templateType, const char *position = "0", const char *templateText = "") {
        return QStringList({"t", "", "0", "Int", "4", position, "", "", "", "", "", templateType, templateText});
    };
    const QStringList good = publish("Int", "2");
    // The row is taken by value, so "good" stays unchanged and can be used again in other cases.
    const auto withQoS = [](QStringList row, const char *level) {
        row[2] = QString::fromLatin1(level);
        return row;
    };
    const auto withTopic = [](QStringList row, const char *topic) {
        row[0] = QString::fromLatin1(topic);
        return row;
    };
    struct Case {
        QList<QStringList> publish;
        QList<QStringList> subscribe;
        const char *message; // null: passes
    };
    // Row numbers in the messages count from 1 and include entries passed over: with a good rule,
    // a blank one and a faulty one, the fault is in row 3. An "N" alone does not make an entry
    // count as filled. Types are compared without regard to case or outer spaces (" float "
    // passes), but the template type must be exactly "raw" or "json". Time is looked at only when
    // OnTimer is "Y" or "y", so "0" passes beside "N".
    const Case cases[] = {
        {{good, publish(" float ", "8"), publish("Base64", "1"), QStringList({""})}, {subscribe("raw")}, nullptr},
        // An entry without a topic that holds anything fails on it; a blank one is passed over and the rules after
        // it are checked.
        {{good, withTopic(good, " ")}, {}, "Error row 2!! [MQTT Publish] Topic cannot be empty"},
        {{}, {withTopic(subscribe("raw"), "")}, "Error row 1!! [MQTT Subscribe] Topic cannot be empty"},
        {{good, QStringList({" ", "N"}), publish("", "")}, {}, "Error row 3!! [MQTT Publish] Data Type must be selected"},
        {{publish("Int", "3")}, {}, "Error row 1!! [MQTT Publish] Dimension must be equal to 1 or 2 or 4 or 8"},
        {{publish("Int", "x")}, {}, "Error row 1!! [MQTT Publish] Dimension must be equal to 1 or 2 or 4 or 8"},
        {{good, publish("Float", "2")}, {}, "Error row 2!! [MQTT Publish] Dimension must be equal to 4 or 8"},
        {{publish("String", "0")}, {}, "Error row 1!! [MQTT Publish] Dimension must be major of 0"},
        {{publish(" ", "4")}, {}, "Error row 1!! [MQTT Publish] Data Type must be selected"},
        {{publish("Int", "4", "1439")}, {}, nullptr},
        {{publish("Int", "4", "1440")}, {}, "Error row 1!! [MQTT Publish] Position must be beetween 0 and 1439"},
        {{publish("Int", "4", "0", " $A ")}, {},
            "Error row 1!! [MQTT Publish] Template not Correct, Check the Keywords"},
        {{publish("Int", "4", "0", "", "Y", "999999999"), publish("Int", "4", "0", "", "N", "0")}, {}, nullptr},
        {{publish("Int", "4", "0", "", "y", "1000000000")}, {},
            "Error row 1!! [MQTT Publish] Time(ms) must be between 1 and 1000000000"},
        {{}, {subscribe("")}, "Error row 1!! [MQTT Subscribe] Template Type not Correct"},
        {{}, {subscribe("json"), subscribe("Raw")}, "Error row 2!! [MQTT Subscribe] Template Type not Correct"},
        {{}, {subscribe("raw", "-1")}, "Error row 1!! [MQTT Subscribe] Position must be beetween 0 and 1439"},
        {{}, {subscribe("raw", "0", "$")}, "Error row 1!! [MQTT Subscribe] Template not Correct, Check the Keywords"},
        // A new row's QoS is empty: only a level of 0, 1 or 2 passes.
        {{withQoS(good, "2"), withQoS(good, " 1 ")}, {withQoS(subscribe("raw"), "0")}, nullptr},
        {{withQoS(good, "")}, {}, "Error row 1!! [MQTT Publish] QoS must be 0, 1 or 2"},
        {{good, withQoS(good, "3")}, {}, "Error row 2!! [MQTT Publish] QoS must be 0, 1 or 2"},
        {{}, {withQoS(subscribe("raw"), "")}, "Error row 1!! [MQTT Subscribe] QoS must be 0, 1 or 2"},
        {{}, {subscribe("raw"), withQoS(subscribe("raw"), "QoS1")},
            "Error row 2!! [MQTT Subscribe] QoS must be 0, 1 or 2"},
        // The publish rules are checked first.
        {{publish("Int", "3")}, {subscribe("")},
            "Error row 1!! [MQTT Publish] Dimension must be equal to 1 or 2 or 4 or 8"},
    };
    for (const Case &c : cases) {
        const std::optional<TopicRuleFault> fault = checkTopicRules({c.publish, c.subscribe, false});
        // The passing cases leave here, because the lines below would read a fault and a message
        // that do not exist.
        if (!c.message) {
            EXPECT_FALSE(fault) << fault->message.toStdString();
            continue;
        }
        ASSERT_TRUE(fault) << c.message;
        EXPECT_EQ(fault->message, QString::fromUtf8(c.message));
    }
}
