/*
 * Saves, loads and checks MQTT bridges, using XML files in a temporary program folder. Two helpers
 * build bridges from lists of cell texts. One test saves them, compares the file byte for byte and
 * loads it again, the next feeds hand-written XML to the loader, and the last runs the checker on
 * lists in memory. The folder is created before the ProgramState that takes its path, and
 * destruction runs the other way round.
 */
#include "services/MqttBridgesFile.h"

#include <gtest/gtest.h>

#include "common/ProgramState.h"
#include "support/TempProgramDir.h"

namespace {

// Address, Port, Version, CleanSession, KeepAlive, Retain, RemoteIDClient, User, Password, TLS, Insecure, CACert,
// ClientCert, PrivateKey, Mnemonic
TBridge bridge(const QStringList &cells, const QList<QStringList> &topics = {})
{
    TBridge made;
    made.cells = cells;
    made.Topics_List = topics;
    return made;
}

// Makes a bridge that passes Check_MQTT_Bridges as it stands, so a case can change one cell and
// know that the fault comes from there. The TLS tick and the three certificate names are
// parameters because they are judged together.
TBridge goodBridge(const char *tls = "N", const char *ca = "", const char *client = "", const char *key = "")
{
    return bridge({"b.example", "1883", "MQTTV311", "Y", "60", "N", "id", "u", "p", tls, "N", ca, client, key, ""});
}

} // namespace

TEST(MqttBridgesFile, WrittenInTheFilesOrderAndReadBack)
{
    TempProgramDir dir;
    ProgramState state(7, dir.path());
    const QString path = dir.filePath(QStringLiteral("MQTT_Bridges.xml"));
    const QList<TBridge> bridges = {
        bridge({"b.example", "8883", "MQTTV50", "Y", "60", "N", "id", "u", "p", "Y", "Y", "ca.pem", "", "", "m"},
            {QStringList({"Y", "l/", "r/", "BOTH", "QoS2", "t"}), QStringList({"N", "x", "", "", "", ""})}),
        // Not in use: not written.
        bridge({"", "bad", "", "", "", "", "", "", "", "", "", "", "", "", ""}),
    };
    ASSERT_TRUE(Save_MQTT_Bridges(path, bridges, 7));
    // The whole text is compared, so attribute order, indentation and the closing version comment
    // all count. The order differs from that of the cells: Unsecure, the eleventh cell, is written
    // straight after Retain, the sixth. Ticks Y and N become TRUE and FALSE, and empty cells stay
    // as empty attributes.
    EXPECT_EQ(dir.read(QStringLiteral("MQTT_Bridges.xml")),
        "<MQTT_Bridges_Topics>\n"
        "  <MQTT_Bridges>\n"
        "    <MQTT_Bridge Address=\"b.example\" Port=\"8883\" Version=\"MQTTV50\" CleanSession=\"TRUE\""
        " KeepAlive=\"60\" Retain=\"FALSE\" Unsecure=\"TRUE\" RemoteIDClient=\"id\" User=\"u\" Password=\"p\""
        " EnTLS=\"TRUE\" CACert=\"ca.pem\" ClientCert=\"\" PrivateKey=\"\" Mnemonic=\"m\">\n"
        "      <MQTT_Topics>\n"
        "        <MQTT_Topic Enable=\"TRUE\" LocalTopic=\"l/\" RemoteTopic=\"r/\" Direction=\"BOTH\" QoS=\"QoS2\""
        " Mnemonic=\"t\" />\n"
        "        <MQTT_Topic Enable=\"FALSE\" LocalTopic=\"x\" RemoteTopic=\"\" Direction=\"\" QoS=\"\""
        " Mnemonic=\"\" />\n"
        "      </MQTT_Topics>\n"
        "    </MQTT_Bridge>\n"
        "  </MQTT_Bridges>\n"
        "</MQTT_Bridges_Topics>\n"
        "<!--SW_VERSION = 1.001-->\n");

    const BridgesFileRead read = Load_MQTT_Bridges(path);
    ASSERT_EQ(read.outcome, XmlRead::Loaded);
    // Two bridges were saved and one comes back. The assertion also ends the test before
    // bridges[0] is read from an empty list.
    ASSERT_EQ(read.bridges.size(), 1);
    EXPECT_EQ(read.bridges[0].cells, bridges[0].cells);
    EXPECT_EQ(read.bridges[0].Topics_List, bridges[0].Topics_List);
}

TEST(MqttBridgesFile, Reading)
{
    TempProgramDir dir;
    ProgramState state(5, dir.path());
    const QString path = dir.filePath(QStringLiteral("MQTT_Bridges.xml"));
    // A file that is not there is told apart from a damaged one, but it also yields one bridge,
    // here without topics.
    BridgesFileRead read = Load_MQTT_Bridges(path);
    EXPECT_EQ(read.outcome, XmlRead::Missing);
    ASSERT_EQ(read.bridges.size(), 1);
    EXPECT_TRUE(read.bridges[0].Topics_List.isEmpty());

    // The truth texts vary on purpose: " true " in lower case with blanks around it must read as
    // Y, while "yes" and "False" must both read as N.
    const QByteArray attributes = "Address=\"a\" Port=\"1\" Version=\"MQTTV31\" CleanSession=\" true \" KeepAlive=\"1\""
                                  " Retain=\"yes\" Unsecure=\"False\" RemoteIDClient=\"c\" User=\"\" Password=\"\""
                                  " EnTLS=\"TRUE\" CACert=\"\" ClientCert=\"\" PrivateKey=\"\" Mnemonic=\"\"";
    const QByteArray topic = "<MQTT_Topic Enable=\"TRUE\" LocalTopic=\"l\" RemoteTopic=\"r\" Direction=\"IN\""
                             " QoS=\"QoS0\" Mnemonic=\"\"/>";
    QByteArray many;
    // One topic more than the table holds, so that the loader has to cut the list.
    for (int count = 0; count < BridgeTopicRows + 1; ++count)
        many += topic;
    dir.write(QStringLiteral("MQTT_Bridges.xml"),
        "<MQTT_Bridges_Topics><MQTT_Bridges><MQTT_Bridge " + attributes + "><MQTT_Topics/></MQTT_Bridge><MQTT_Bridge "
            + attributes + "><MQTT_Topics>" + many
            + "</MQTT_Topics></MQTT_Bridge></MQTT_Bridges>"
              "</MQTT_Bridges_Topics>");
    read = Load_MQTT_Bridges(path);
    ASSERT_EQ(read.outcome, XmlRead::Loaded);
    ASSERT_EQ(read.bridges.size(), 2);
    EXPECT_EQ(read.bridges[0].cell(BridgeColumn::CleanSession), QStringLiteral("Y"));
    EXPECT_EQ(read.bridges[0].cell(BridgeColumn::Retain), QStringLiteral("N"));
    EXPECT_EQ(read.bridges[0].cell(BridgeColumn::Insecure), QStringLiteral("N"));
    EXPECT_EQ(read.bridges[1].Topics_List.size(), BridgeTopicRows);
    // Bridges are numbered from 1 here: the overfull one is bridges[1] and is reported as 2.
    // Cutting its topics leaves the outcome at Loaded, so this list is what tells a caller that
    // topics were dropped.
    EXPECT_EQ(read.boundedBridges, QList<int> {2});

    // In order: XML that ends too early, a root without MQTT_Bridges, a bridge without
    // MQTT_Topics, a bridge with an Address alone, and a topic with Enable alone. An absent
    // attribute is damage, whereas an empty one, such as User above, is accepted.
    const QByteArray damaged[] = {
        "<MQTT_Bridges_Topics><MQTT_Bridges>",
        "<MQTT_Bridges_Topics/>",
        "<MQTT_Bridges_Topics><MQTT_Bridges><MQTT_Bridge " + attributes + "/></MQTT_Bridges></MQTT_Bridges_Topics>",
        "<MQTT_Bridges_Topics><MQTT_Bridges><MQTT_Bridge Address=\"a\"><MQTT_Topics/></MQTT_Bridge></MQTT_Bridges>"
        "</MQTT_Bridges_Topics>",
        "<MQTT_Bridges_Topics><MQTT_Bridges><MQTT_Bridge " + attributes
            + "><MQTT_Topics><MQTT_Topic Enable=\"TRUE\"/></MQTT_Topics></MQTT_Bridge></MQTT_Bridges>"
              "</MQTT_Bridges_Topics>",
    };
    for (const QByteArray &content : damaged) {
        dir.write(QStringLiteral("MQTT_Bridges.xml"), content);
        read = Load_MQTT_Bridges(path);
        EXPECT_EQ(read.outcome, XmlRead::Damaged) << content.constData();
        // One damaged spot discards the whole file. The last three texts hold the address a, yet
        // the bridge that comes back has none, so nothing read before the damage is kept.
        ASSERT_EQ(read.bridges.size(), 1);
        EXPECT_EQ(read.bridges[0].cell(BridgeColumn::Address), QString());
    }
}

TEST(MqttBridgesFile, Checks)
{
    TempProgramDir dir;
    ProgramState state(5, dir.path());
    state.Lang_Strings.Load_Default_Strings(state.Settings.factoryCredential);
    // Columns count from 1 and the cell list from 0, hence the subtraction: Port is column 2 and
    // changes cells[1].
    const auto with = [](int column, const char *text) {
        TBridge made = goodBridge();
        made.cells[column - 1] = QString::fromUtf8(text);
        return made;
    };
    const auto withTopics = [](const QList<QStringList> &topics) {
        TBridge made = goodBridge();
        made.Topics_List = topics;
        return made;
    };
    // A bridge without an address is passed over while it holds nothing but ticks and empty topics; one that holds
    // anything else fails on its address.
    const TBridge unused = bridge(
        {" ", "", "", "Y", "", "N", "", "", "", "Y", "", "", "", "", ""}, {QStringList({"Y", " ", "", "", "", ""})});
    // The port and KeepAlive are bad as well, yet the expected fault is the empty address, so the
    // address is judged before them.
    const TBridge notWritten = bridge(
        {"", "99999", "", "", "x", "", "", "", "p", "Y", "", "", "", "k", ""}, {QStringList({"Y", "", "", "", "", ""})});
    struct Case {
        QList<TBridge> bridges;
        const char *message; // null: passes
    };
    // Limits are tried from both sides: port 65535 and KeepAlive 1000000000 pass, 65536 and
    // 1000000001 fail. A bridge that is passed over still takes a number, so the fault after
    // unused is reported for bridge 2. Content in a topic, even one ticked N, makes a bridge
    // without an address count as used. Likewise, a topic ticked N is skipped when its fields are
    // empty, but the one that holds a remote topic, a direction and a QoS still fails on its blank
    // local topic.
    const Case cases[] = {
        {{unused, goodBridge(), with(BridgeColumn::Port, "65535"), with(BridgeColumn::KeepAlive, "1000000000"),
             with(BridgeColumn::Password, "")},
            nullptr},
        {{notWritten}, "Error Bridge 1!! Address cannot be Empty"},
        {{bridge(TBridge().cells, {QStringList({"N", "", "r", "", "", ""})})},
            "Error Bridge 1!! Address cannot be Empty"},
        {{unused, with(BridgeColumn::Address, " ")}, "Error Bridge 2!! Address cannot be Empty"},
        {{with(BridgeColumn::Port, "65536")},
            "Error Bridge 1!! Port must be between 0 and 65535, default port are 1883 and 8883 (TLS)"},
        {{with(BridgeColumn::Port, "")},
            "Error Bridge 1!! Port must be between 0 and 65535, default port are 1883 and 8883 (TLS)"},
        {{with(BridgeColumn::Version, " ")}, "Error Bridge 1!! Version cannot be Empty"},
        {{with(BridgeColumn::KeepAlive, "1000000001")},
            "Error Bridge 1!! KeepAlive must be between 0 and 1000000000 Seconds, default port are 1883 and 8883 "
            "(TLS)"},
        {{with(BridgeColumn::RemoteIDClient, "")}, "Error Bridge 1!! Remote ID Client cannot be Empty"},
        {{with(BridgeColumn::User, " ")}, "Error Bridge 1!! Password cannot be set if User is Empty"},
        // With TLS: all three certificates, none, or the CA alone.
        {{goodBridge("Y"), goodBridge("Y", "ca"), goodBridge("Y", "ca", "c", "k"), goodBridge("N", "", "c", "")},
            nullptr},
        {{goodBridge("Y", "", "c", "k")},
            "Error Bridge 1!! Error in CA Certificate, Client Certificate and Private Key. The allowed combinations "
            "are, "
            "either all, or none, or only CA certificate present"},
        {{goodBridge("Y", " ", "", "k")},
            "Error Bridge 1!! Error in CA Certificate, Client Certificate and Private Key. The allowed combinations "
            "are, "
            "either all, or none, or only CA certificate present"},
        // Disabled topics count in the numbering but are not checked.
        {{withTopics({QStringList({"N", "", "", "", "", ""}), QStringList({"Y", "l", "r", "", "QoS0", ""})})},
            "Error Bridge 1, Topic 2!! Direction cannot be Empty"},
        {{withTopics({QStringList({"N", " ", "r", "IN", "QoS0", ""})})},
            "Error Bridge 1, Topic 1!! Local Topic cannot be Empty"},
        {{withTopics({QStringList({"Y", "l", "", "IN", "QoS0", ""})})},
            "Error Bridge 1, Topic 1!! Remote Topic cannot be Empty"},
        {{withTopics({QStringList({"Y", "l", "r", "IN", "", ""})})}, "Error Bridge 1, Topic 1!! QoS cannot be Empty"},
    };
    for (const Case &c : cases) {
        const std::optional<BridgeFault> fault = Check_MQTT_Bridges(c.bridges);
        if (!c.message) {
            // The message is streamed only when the expectation fails, which is when fault holds a
            // value, so an empty optional is not dereferenced here.
            EXPECT_FALSE(fault) << fault->message.toStdString();
            continue;
        }
        ASSERT_TRUE(fault) << c.message;
        EXPECT_EQ(fault->message, QString::fromUtf8(c.message));
    }
}
