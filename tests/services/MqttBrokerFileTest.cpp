/*
 * Saves, loads and checks the users of the MQTT broker and their topic rights, using
 * MQTTBroker.xml in a temporary program folder. The rule that runs through the tests is that the
 * first user in the list is the anonymous one: its name and password are not written, and its
 * attributes are not taken over on loading. The save test compares the exact file text and loads
 * it again, the reading test covers missing, overfull and damaged files, and the last test runs
 * the checker on lists in memory.
 */
#include "services/MqttBrokerFile.h"

#include <gtest/gtest.h>

#include "common/ProgramState.h"
#include "support/TempProgramDir.h"

namespace {

TUser user(bool enable, const char *name, const QList<QStringList> &topics, const char *password = "pw")
{
    TUser made;
    made.fEnable = enable;
    made.fUserName = QString::fromUtf8(name);
    made.fPassword = QString::fromUtf8(password);
    made.TopicList = topics;
    return made;
}

// The topic goes in as it is, without XML escaping, so it must not hold characters such as an
// ampersand or a double quote.
QByteArray topicElement(const char *enable, const char *topic)
{
    return QByteArray("<MQTT_Topic Enable=\"") + enable + "\" Topic=\"" + topic
        + "\" AccessType=\"Read\" Mnemonic=\"\"/>";
}

} // namespace

TEST(MqttBrokerFile, WrittenWithTheAnonymousUserFirstAndReadBack)
{
    TempProgramDir dir;
    ProgramState state(4, dir.path());
    const QString path = dir.filePath(QStringLiteral("MQTTBroker.xml"));
    // A topic row is tick, topic, access type and mnemonic. The ampersand in b&c and the quote in
    // the password make the writer escape them, and bob has no topics, to show that his
    // MQTT_Topics element is still written.
    QList<TUser> users = {user(true, "", {{"Y", "a/#", "Read", "m"}, {"N", "b&c", "Deny", ""}}), user(false, "bob", {}),
        user(true, "eve", {{"Y", "x", "ReadWrite", "z"}}, "p\"w")};
    // Whatever the first user holds, it is written as the anonymous user.
    users[0].fUserName = QStringLiteral("ignored");
    ASSERT_TRUE(Save_MQTT_Broker(path, users, 4));
    EXPECT_EQ(dir.read(QStringLiteral("MQTTBroker.xml")),
        "<MQTT_Users_Topics>\n"
        "  <MQTT_Users>\n"
        "    <MQTT_User Enable=\"TRUE\" UserName=\"\" Password=\"\" Mnemonic=\"\">\n"
        "      <MQTT_Topics>\n"
        "        <MQTT_Topic Enable=\"TRUE\" Topic=\"a/#\" AccessType=\"Read\" Mnemonic=\"m\" />\n"
        "        <MQTT_Topic Enable=\"FALSE\" Topic=\"b&amp;c\" AccessType=\"Deny\" Mnemonic=\"\" />\n"
        "      </MQTT_Topics>\n"
        "    </MQTT_User>\n"
        "    <MQTT_User Enable=\"FALSE\" UserName=\"bob\" Password=\"pw\" Mnemonic=\"\">\n"
        "      <MQTT_Topics />\n"
        "    </MQTT_User>\n"
        "    <MQTT_User Enable=\"TRUE\" UserName=\"eve\" Password=\"p&quot;w\" Mnemonic=\"\">\n"
        "      <MQTT_Topics>\n"
        "        <MQTT_Topic Enable=\"TRUE\" Topic=\"x\" AccessType=\"ReadWrite\" Mnemonic=\"z\" />\n"
        "      </MQTT_Topics>\n"
        "    </MQTT_User>\n"
        "  </MQTT_Users>\n"
        "</MQTT_Users_Topics>\n"
        "<!--SW_VERSION = 1.001-->\n");

    const BrokerFileRead read = Load_MQTT_Broker(path);
    ASSERT_EQ(read.outcome, XmlRead::Loaded);
    ASSERT_EQ(read.users.size(), 3);
    EXPECT_EQ(read.users[0].fUserName, QString());
    EXPECT_EQ(read.users[0].TopicList, users[0].TopicList);
    EXPECT_FALSE(read.users[1].fEnable);
    EXPECT_EQ(read.users[1].fUserName, QStringLiteral("bob"));
    EXPECT_EQ(read.users[2].fPassword, QStringLiteral("p\"w"));
    EXPECT_EQ(read.users[2].TopicList, users[2].TopicList);

    // The same users saved with 5 in place of 4 end in 1.000 instead of 1.001, so the version
    // follows the argument and not the state, which was built with 4. The second save also
    // replaces the existing file.
    ASSERT_TRUE(Save_MQTT_Broker(path, users, 5));
    EXPECT_TRUE(dir.read(QStringLiteral("MQTTBroker.xml")).endsWith("<!--SW_VERSION = 1.000-->\n"));
}

TEST(MqttBrokerFile, Reading)
{
    TempProgramDir dir;
    ProgramState state(5, dir.path());
    const QString path = dir.filePath(QStringLiteral("MQTTBroker.xml"));
    EXPECT_EQ(Load_MQTT_Broker(path).outcome, XmlRead::Missing);
    // Even without a file there is one user, the anonymous one, so users[0] exists after a missing
    // file as it does after a damaged one.
    EXPECT_EQ(Load_MQTT_Broker(path).users.size(), 1);

    // Truth texts in any letter case; the first user's own attributes say nothing.
    dir.write(QStringLiteral("MQTTBroker.xml"),
        "<MQTT_Users_Topics><MQTT_Users>"
        "<MQTT_User Enable=\"FALSE\" UserName=\"x\"><MQTT_Topics>"
            + topicElement("true", "t")
            + "</MQTT_Topics></MQTT_User>"
              "<MQTT_User Enable=\"yes\" UserName=\"u\" Password=\"p\" Mnemonic=\"\"><MQTT_Topics>"
            + topicElement("True", "t") + "</MQTT_Topics></MQTT_User></MQTT_Users></MQTT_Users_Topics>");
    BrokerFileRead read = Load_MQTT_Broker(path);
    ASSERT_EQ(read.outcome, XmlRead::Loaded);
    ASSERT_EQ(read.users.size(), 2);
    // The file gives the first user Enable FALSE and the name x, and neither is taken over. It
    // also lacks Password and Mnemonic, which would be damage in a later user.
    EXPECT_TRUE(read.users[0].fEnable);
    EXPECT_EQ(read.users[0].fUserName, QString());
    EXPECT_EQ(read.users[0].TopicList, QList<QStringList>({{"Y", "t", "Read", ""}}));
    EXPECT_FALSE(read.users[1].fEnable);
    // value() returns an empty default when the index is out of range, so a lost topic fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(read.users[1].TopicList.value(0).value(0), QStringLiteral("Y"));

    // A user with more rights than the table holds keeps the first ones, and the reader names it.
    QByteArray many;
    // The topics are named 0, 1, 2 and so on, two more than fit. The last one kept must therefore
    // be named BrokerTopicRows - 1, which shows that the end of the list was cut and not its
    // start.
    for (int topic = 0; topic < BrokerTopicRows + 2; ++topic)
        many += topicElement("TRUE", QByteArray::number(topic).constData());
    dir.write(QStringLiteral("MQTTBroker.xml"),
        "<MQTT_Users_Topics><MQTT_Users><MQTT_User><MQTT_Topics/></MQTT_User>"
        "<MQTT_User Enable=\"TRUE\" UserName=\"big\" Password=\"p\" Mnemonic=\"\"><MQTT_Topics>"
            + many + "</MQTT_Topics></MQTT_User></MQTT_Users></MQTT_Users_Topics>");
    read = Load_MQTT_Broker(path);
    ASSERT_EQ(read.outcome, XmlRead::Loaded);
    EXPECT_EQ(read.users[1].TopicList.size(), BrokerTopicRows);
    EXPECT_EQ(read.users[1].TopicList.last().value(1), QString::number(BrokerTopicRows - 1));
    EXPECT_EQ(read.boundedUsers, QStringList {QStringLiteral("big")});

    // A damaged file gives the anonymous user alone, never part of what it holds.
    const char *const damaged[] = {
        "<MQTT_Users_Topics><MQTT_Users>",
        "<Other><MQTT_Users/></Other>",
        "<MQTT_Users_Topics/>",
        "<MQTT_Users_Topics><MQTT_Users><MQTT_User><MQTT_Topics><MQTT_Topic Enable=\"TRUE\" Topic=\"t\" "
        "Mnemonic=\"\"/></MQTT_Topics></MQTT_User></MQTT_Users></MQTT_Users_Topics>",
        "<MQTT_Users_Topics><MQTT_Users><MQTT_User><MQTT_Topics/></MQTT_User><MQTT_User Enable=\"TRUE\" "
        "UserName=\"u\" Password=\"p\"><MQTT_Topics/></MQTT_User></MQTT_Users></MQTT_Users_Topics>",
        "<MQTT_Users_Topics><MQTT_Users><MQTT_User><MQTT_Topics/></MQTT_User><MQTT_User Enable=\"TRUE\" "
        "UserName=\"u\" Password=\"p\" Mnemonic=\"\"/></MQTT_Users></MQTT_Users_Topics>",
    };
    // The last two texts each lack one thing in the second user: first the Mnemonic, then the
    // MQTT_Topics element. Their first user has no attributes at all, and that alone is not
    // damage.
    for (const char *content : damaged) {
        dir.write(QStringLiteral("MQTTBroker.xml"), content);
        read = Load_MQTT_Broker(path);
        EXPECT_EQ(read.outcome, XmlRead::Damaged) << content;
        ASSERT_EQ(read.users.size(), 1) << content;
        EXPECT_TRUE(read.users[0].TopicList.isEmpty()) << content;
    }
}

TEST(MqttBrokerFile, Checks)
{
    TempProgramDir dir;
    ProgramState state(5, dir.path());
    state.Lang_Strings.Load_Default_Strings(state.Settings.factoryCredential);
    // Holds two dollar signs and passes; the enabled topics below with one or three of them fail.
    const QStringList good = {"Y", "a/$VALUE$", "Read", ""};
    // user and topic are positions from 0, while the row number in the message starts at 1: topic
    // 2 is reported as Row Number : 3. The message gives the user by name, so the anonymous one
    // leaves two blanks after the colon.
    struct Case {
        QList<TUser> users;
        int user; // -1: passes
        int topic;
        const char *message;
    };
    // In the second case the mnemonic "note" alone makes a blank right count as filled, although
    // both the right and its user are disabled.
    const Case cases[] = {
        // A right without a topic that holds anything fails on its topic, even a disabled user's; one of blanks and
        // its tick alone is passed over.
        {{user(true, "", {good, {"Y", "", "Write", ""}})}, 0, 1, "User :  - Row Number : 2 - Error in Topic"},
        {{user(true, "", {}), user(false, "off", {{"N", " ", "", "note"}})}, 1, 0,
            "User : off - Row Number : 1 - Error in Topic"},
        {{user(true, "", {{"N", " \t", "", ""}, good})}, -1, 0, nullptr},
        // Disabled topics and disabled users are not checked.
        {{user(true, "", {{"N", "$x", "", ""}}), user(false, "off", {{"Y", "$", "", ""}})}, -1, 0, nullptr},
        {{user(true, "", {good, {"Y", "a$b", "Read", ""}})}, 0, 1, "User :  - Row Number : 2 - Error in Topic"},
        {{user(true, "", {good}), user(true, "ann", {good, good, {"Y", "$$$", "Deny", ""}})}, 1, 2,
            "User : ann - Row Number : 3 - Error in Topic"},
        {{user(true, "", {}), user(true, "ann", {{"Y", "t", " ", ""}})}, 1, 0,
            "User : ann - Row Number : 1 - Select an Access Type"},
        // The topic comes before the access type.
        {{user(true, "", {{"Y", "$", "", ""}})}, 0, 0, "User :  - Row Number : 1 - Error in Topic"},
    };
    for (const Case &c : cases) {
        const std::optional<BrokerFault> fault = Check_MQTT_Broker(c.users);
        // For a passing case the topic and the message are fillers and are not compared.
        if (c.user < 0) {
            EXPECT_FALSE(fault) << fault->message.toStdString();
            continue;
        }
        ASSERT_TRUE(fault) << c.message;
        EXPECT_EQ(fault->user, c.user) << c.message;
        EXPECT_EQ(fault->topic, c.topic) << c.message;
        EXPECT_EQ(fault->message, QString::fromUtf8(c.message));
    }
}
