/*
 * Exercises the broker window, where users are listed in one grid and the topic rights of the
 * selected user in another. The tests type into the edits, press the buttons, check the message
 * ids that come back, and after OK read the file back with Load_MQTT_Broker. The topics grid is
 * shared by all users, so much of the checking concerns whose rights it shows after a user is
 * selected, added or deleted, and that rights edited for one user are kept while another is shown.
 * Scripts and answers are queued before the click that needs them.
 */
#include "services/TFMQTT_Broker.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "app/TFTessaraneFirmWare.h"
#include "app/Windows.h"
#include "common/ListGrid.h"
#include "services/MqttBrokerFile.h"
#include "support/ProgramFixture.h"

namespace {

const QString BrokerFile = QStringLiteral("PROJECTS/P/MQTTBroker.xml");

ListGrid &grid(QWidget &window, const char *name)
{
    auto *found = window.findChild<ListGrid *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

void typeUser(QWidget &window, const char *name, const char *password)
{
    window.findChild<QLineEdit *>(QStringLiteral("EUserName"))->setText(QString::fromUtf8(name));
    window.findChild<QLineEdit *>(QStringLiteral("EPassword"))->setText(QString::fromUtf8(password));
}

// Clicks a button that must answer with one message, and gives that message's text id.
int messageOf(ProgramFixture &fixture, QWidget &window, const char *button, MessageButton answer = MessageButton::Ok)
{
    // Counting before and after catches a click that gives no message or two, which reading the
    // last message alone would miss.
    const qsizetype before = fixture.desktop.messages().size();
    fixture.desktop.answerMessage(answer);
    clickButton(window, button);
    EXPECT_EQ(fixture.desktop.messages().size(), before + 1) << button;
    // Without a new message the last one would be an older click's, so -1 is given, which matches
    // no expected id.
    return fixture.desktop.messages().size() > before ? fixture.desktop.messages().last().textId : -1;
}

} // namespace

TEST(TFMQTT_Broker, UsersAndTheirTopics)
{
    ProgramFixture fixture(5, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FMQTT_Broker"), [&](QDialog &window) {
        ListGrid &users = grid(window, "ACG_Users");
        ListGrid &topics = grid(window, "ACG_UserTopics");
        // A new project has the anonymous user alone, which can be neither changed nor deleted.
        ASSERT_EQ(users.lastRow(), 1);
        EXPECT_EQ(users.rowTexts(1), QStringList({"Y", "", "", "Anonymous Access"}));
        EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("LTopics_User"))->text(),
            QStringLiteral("User Name : Anonymous"));
        // The anonymous user has no rights yet, but the grid still has BrokerTopicRows rows, with
        // Y preset in the first cell.
        EXPECT_EQ(topics.lastRow(), BrokerTopicRows);
        EXPECT_EQ(topics.rowTexts(BrokerTopicRows), QStringList({"Y", "", "", ""}));
        EXPECT_EQ(messageOf(fixture, window, "Btn_User_Modify"), 1446);
        EXPECT_EQ(messageOf(fixture, window, "Btn_User_Delete"), 1447);
        // The edit is undone at once: the cell reads Y again.
        users.setCellText(1, 1, QStringLiteral("N"));
        EXPECT_EQ(users.cellText(1, 1), QStringLiteral("Y"));

        // A name of blanks alone counts as empty and is refused.
        typeUser(window, "  ", "p");
        EXPECT_EQ(messageOf(fixture, window, "Btn_User_Add"), 1443);
        // Blanks around the name are dropped, so row 2 holds ann. Pressing Add again finds that
        // name taken.
        typeUser(window, " ann ", "pw");
        clickButton(window, "Btn_User_Add");
        EXPECT_EQ(messageOf(fixture, window, "Btn_User_Add"), 1442);
        // Names differ by case: Ann is accepted beside ann and takes row 3.
        typeUser(window, "Ann", "pw2");
        clickButton(window, "Btn_User_Add");
        ASSERT_EQ(users.lastRow(), 3);
        EXPECT_EQ(users.rowTexts(2), QStringList({"Y", "ann", "pw", ""}));
        EXPECT_EQ(users.rowTexts(3), QStringList({"Y", "Ann", "pw2", ""}));

        // Selecting a user shows its name in the edits and its topics; rows with an empty topic are no rights.
        users.selectCell(2, 4);
        EXPECT_EQ(window.findChild<QLineEdit *>(QStringLiteral("EUserName"))->text(), QStringLiteral("ann"));
        // Row 2 is left empty, so closing up moves c$ from row 3 to row 2. The message gives the
        // new number, and the selection has to follow it.
        topics.setRowTexts(1, {"Y", "a", "Read"});
        topics.setRowTexts(3, {"Y", "c$", "Write"});
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        EXPECT_EQ(fixture.desktop.messages().last().textId, 1449);
        EXPECT_EQ(
            fixture.desktop.messages().last().text, QStringLiteral("User : ann - Row Number : 2 - Error in Topic"));
        EXPECT_EQ(topics.selectedRow(), 2);
        EXPECT_EQ(topics.cellText(2, BrokerTopic::Topic), QStringLiteral("c$"));

        // Delete Row removes the topic its row shows, after the rows above it were closed up or not.
        topics.setRowTexts(1, {"Y", "", ""});
        topics.setRowTexts(2, {"Y", "c", "Write"});
        topics.setRowTexts(3, {"N", "d", "Deny"});
        // Row 1 is emptied, c is in row 2 and d in row 3. No leaves d where it is; Yes removes d
        // and closes c up into row 1.
        topics.selectCell(3, BrokerTopic::Topic);
        EXPECT_EQ(messageOf(fixture, window, "Btn_DelRow", MessageButton::No), 1452);
        EXPECT_EQ(topics.cellText(3, BrokerTopic::Topic), QStringLiteral("d"));
        EXPECT_EQ(messageOf(fixture, window, "Btn_DelRow", MessageButton::Yes), 1452);
        EXPECT_EQ(topics.rowTexts(1), QStringList({"Y", "c", "Write", ""}));
        EXPECT_EQ(topics.rowTexts(2), QStringList({"Y", "", "", ""}));
        // Row 2 is empty now, so there is nothing to delete and another message comes.
        topics.selectCell(2, BrokerTopic::Topic);
        EXPECT_EQ(messageOf(fixture, window, "Btn_DelRow"), 1453);

        // Modify to its own name is accepted; to another user's name refused.
        typeUser(window, "ann", "new");
        clickButton(window, "Btn_User_Modify");
        EXPECT_EQ(users.cellText(2, 3), QStringLiteral("new"));
        typeUser(window, "Ann", "x");
        EXPECT_EQ(messageOf(fixture, window, "Btn_User_Modify"), 1444);

        // Selecting another user puts away the rights on show and brings up that user's own: Ann
        // starts empty, and c is back when ann is selected again.
        users.selectCell(3, 4);
        EXPECT_EQ(topics.rowTexts(1), QStringList({"Y", "", "", ""}));
        topics.setRowTexts(1, {"Y", "x", "Deny"});
        users.selectCell(2, 4);
        EXPECT_EQ(topics.cellText(1, BrokerTopic::Topic), QStringLiteral("c"));
        // The user that takes the deleted user's row shows its own topics.
        EXPECT_EQ(messageOf(fixture, window, "Btn_User_Delete", MessageButton::Yes), 1613);
        // Deleting ann moves Ann from row 3 to row 2. The row number stays the same while the user
        // behind it changes, so the topics must be loaded afresh.
        ASSERT_EQ(users.lastRow(), 2);
        EXPECT_EQ(users.cellText(2, 2), QStringLiteral("Ann"));
        EXPECT_EQ(topics.rowTexts(1), QStringList({"Y", "x", "Deny", ""}));
        users.setCellText(2, 4, QStringLiteral("note"));
        clickButton(window, "Btn_OK");
    });
    clickButton(fixture.mainWindow(), "Btn_Set_MQTT_Broker");
    ASSERT_EQ(fixture.desktop.modalWindows(), QStringList {QStringLiteral("FMQTT_Broker")});

    const BrokerFileRead saved = Load_MQTT_Broker(fixture.projectFile(QStringLiteral("MQTTBroker.xml")));
    ASSERT_EQ(saved.outcome, XmlRead::Loaded);
    ASSERT_EQ(saved.users.size(), 2);
    // The first user is the anonymous one; its empty topic rows are not written.
    EXPECT_TRUE(saved.users[0].TopicList.isEmpty());
    EXPECT_EQ(saved.users[1].fUserName, QStringLiteral("Ann"));
    EXPECT_EQ(saved.users[1].fPassword, QStringLiteral("pw2"));
    EXPECT_EQ(saved.users[1].fMnemonic, QStringLiteral("note"));
    EXPECT_EQ(saved.users[1].TopicList, QList<QStringList>({{"Y", "x", "Deny", ""}}));
}

TEST(TFMQTT_Broker, ModifyAndDeleteRightAfterAddActOnTheUserAdded)
{
    ProgramFixture fixture(27, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FMQTT_Broker"), [&](QDialog &window) {
        ListGrid &users = grid(window, "ACG_Users");
        ListGrid &topics = grid(window, "ACG_UserTopics");
        typeUser(window, "alice", "apw");
        clickButton(window, "Btn_User_Add");
        // Row 1 is the anonymous user, so alice is in row 2. Her row is selected first so that the
        // right goes to her.
        users.selectCell(2, 4);
        topics.setRowTexts(1, {"Y", "plant/#", "Read"});

        // The user added is chosen: its row marked and its (empty) rights shown.
        typeUser(window, "dave", "dpw");
        // Alice's rights are on show at this point, so Add has to keep them before it clears the
        // grid for dave; the saved file shows plant/# still with alice.
        clickButton(window, "Btn_User_Add");
        EXPECT_EQ(users.selectedRow(), 3);
        EXPECT_EQ(
            window.findChild<QLabel *>(QStringLiteral("LTopics_User"))->text(), QStringLiteral("User Name : dave"));
        EXPECT_EQ(topics.cellText(1, BrokerTopic::Topic), QString());
        // Delete asks first, naming the user; No keeps it.
        EXPECT_EQ(messageOf(fixture, window, "Btn_User_Delete", MessageButton::No), 1613);
        EXPECT_EQ(fixture.desktop.messages().last().text,
            QStringLiteral("Do you want to delete the user dave and its topic rights?"));
        EXPECT_EQ(users.lastRow(), 3);
        EXPECT_EQ(messageOf(fixture, window, "Btn_User_Delete", MessageButton::Yes), 1613);
        ASSERT_EQ(users.lastRow(), 2);

        // The user erin is never selected by hand. Modify must rename her and not alice, so the
        // file ends with the anonymous user, alice and erin2.
        typeUser(window, "erin", "epw");
        clickButton(window, "Btn_User_Add");
        typeUser(window, "erin2", "epw2");
        clickButton(window, "Btn_User_Modify");
        clickButton(window, "Btn_OK");
    });
    clickButton(fixture.mainWindow(), "Btn_Set_MQTT_Broker");
    ASSERT_EQ(fixture.desktop.modalWindows(), QStringList {QStringLiteral("FMQTT_Broker")});

    const BrokerFileRead saved = Load_MQTT_Broker(fixture.projectFile(QStringLiteral("MQTTBroker.xml")));
    ASSERT_EQ(saved.outcome, XmlRead::Loaded);
    ASSERT_EQ(saved.users.size(), 3);
    EXPECT_EQ(saved.users[1].fUserName, QStringLiteral("alice"));
    EXPECT_EQ(saved.users[1].fPassword, QStringLiteral("apw"));
    EXPECT_EQ(saved.users[1].TopicList, QList<QStringList>({{"Y", "plant/#", "Read", ""}}));
    EXPECT_EQ(saved.users[2].fUserName, QStringLiteral("erin2"));
    EXPECT_EQ(saved.users[2].fPassword, QStringLiteral("epw2"));
    EXPECT_TRUE(saved.users[2].TopicList.isEmpty());
}

TEST(TFMQTT_Broker, ADamagedOrUnwritableFileIsReported)
{
    ProgramFixture fixture(5, QStringLiteral("P"));
    // The elements are left open, so loading fails and the window starts with the one user of a
    // new project.
    fixture.dir.write(BrokerFile, "<MQTT_Users_Topics><MQTT_Users><MQTT_User>");
    fixture.desktop.answerModal(QStringLiteral("FMQTT_Broker"), [&](QDialog &window) {
        EXPECT_EQ(fixture.desktop.messages().last().textId, 1454);
        EXPECT_EQ(grid(window, "ACG_Users").lastRow(), 1);
        // A save that fails keeps the window open with its edits.
        QFile::remove(fixture.projectFile(QStringLiteral("MQTTBroker.xml")));
        // With a folder at the file's path the save cannot write there.
        QDir().mkpath(fixture.projectFile(QStringLiteral("MQTTBroker.xml")));
        grid(window, "ACG_UserTopics").setRowTexts(1, {"Y", "t", "Read"});
        EXPECT_EQ(messageOf(fixture, window, "Btn_OK"), 1456);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(grid(window, "ACG_UserTopics").cellText(1, BrokerTopic::Topic), QStringLiteral("t"));
        clickButton(window, "Btn_Cancel");
    });
    // Meant for the message about the damaged file, shown before the script starts.
    fixture.desktop.answerMessage(MessageButton::Ok);
    clickButton(fixture.mainWindow(), "Btn_Set_MQTT_Broker");
    EXPECT_EQ(fixture.desktop.modalWindows().size(), 1);
}
