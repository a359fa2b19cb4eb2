/*
 * Opens the bridges window from the main window's button and drives it as a user would, then reads
 * the saved XML back with Load_MQTT_Bridges to see what was kept. Each test hands the fixture's
 * desktop its script first, because the click that opens the window returns only after the script
 * has closed it. The first test edits one bridge and its topics through to a successful save. The
 * second starts from a damaged file and makes the save fail.
 */
#include "services/TFMQTT_Bridges.h"

#include <QDialog>
#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app/TFTessaraneFirmWare.h"
#include "common/ListGrid.h"
#include "services/MqttBridgesFile.h"
#include "support/ProgramFixture.h"

namespace {

ListGrid &grid(QWidget &window, const char *name)
{
    auto *found = window.findChild<ListGrid *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

} // namespace

TEST(TFMQTT_Bridges, BridgesTheirTopicsAndCertificates)
{
    // The first argument is the product type, the second the project's name; its files then lie
    // under PROJECTS/P in the fixture's folder.
    ProgramFixture fixture(9, QStringLiteral("P"));
    const QString outside = fixture.dir.filePath(QStringLiteral("ca.pem"));
    fixture.dir.write(QStringLiteral("ca.pem"), "CA");
    fixture.desktop.answerModal(QStringLiteral("FMQTT_Bridges"), [&](QDialog &window) {
        ListGrid &bridges = grid(window, "ACG_Bridges");
        ListGrid &topics = grid(window, "ACG_BridgeTopics");
        // A new project has one empty bridge, and the Certificates folder exists.
        ASSERT_EQ(bridges.lastRow(), 1);
        EXPECT_EQ(bridges.dataColumnCount(), 15);
        EXPECT_TRUE(QDir(fixture.projectFile(QStringLiteral("Certificates"))).exists());
        // The grid counts columns from 1 and its model from 0, hence the column - 1 in both
        // lookups.
        for (int column = 1; column <= 6; ++column)
            EXPECT_EQ(topics.model()->headerData(column - 1, Qt::Horizontal).toString(),
                QStringList({"Enable", "Local Topic", "Remote Topic", "Direction", "QoS", "Mnemonic"})[column - 1]);
        EXPECT_TRUE(fixture.desktop.messages().isEmpty());
        // Insert, Copy and Paste Row have no action on a bridge's topics, and show it.
        for (const char *button : {"Btn_InsRow", "Btn_CopyRow", "Btn_PasteRow"})
            EXPECT_FALSE(window.findChild<QPushButton *>(QString::fromLatin1(button))->isEnabled()) << button;
        EXPECT_TRUE(window.findChild<QPushButton *>(QStringLiteral("Btn_DelRow"))->isEnabled());

        // The tenth text is the TLS cell: N here, turned to Y below, which is the Y in tenth place
        // of the saved row.
        bridges.setRowTexts(1, {"b.example", "8883", "MQTTV311", "Y", "60", "N", "conv", "", "", "N"});
        // While TLS is off the certificate cells keep their texts and a double click does nothing.
        bridges.setCellText(1, BridgeColumn::CACert, QStringLiteral("typed.pem"));
        EXPECT_EQ(bridges.cellText(1, BridgeColumn::CACert), QString());
        Q_EMIT bridges.cellDoubleClicked(1, BridgeColumn::CACert);
        bridges.setCellText(1, BridgeColumn::TLS, QStringLiteral("Y"));
        // The file dialog's answer has to be waiting before the double click, which copies the
        // file into Certificates and leaves only its name in the cell.
        fixture.desktop.answerOpenFile(outside);
        Q_EMIT bridges.cellDoubleClicked(1, BridgeColumn::CACert);
        EXPECT_EQ(bridges.cellText(1, BridgeColumn::CACert), QStringLiteral("ca.pem"));
        EXPECT_EQ(fixture.dir.read(QStringLiteral("PROJECTS/P/Certificates/ca.pem")), "CA");

        // Row 2 stays empty between the two topics. OK closes the rows up before it reports, so l3
        // moves from row 3 to row 2 and the message says Topic 2.
        topics.setRowTexts(1, {"Y", "l1", "r1", "IN", "QoS0"});
        topics.setRowTexts(3, {"Y", "l3", "r3", "", "QoS1"});
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        EXPECT_EQ(fixture.desktop.messages().last().text,
            QStringLiteral("Error Bridge 1, Topic 2!! Direction cannot be Empty"));
        // The row of the topic named is selected: the rows are closed up.
        EXPECT_EQ(topics.selectedRow(), 2);

        EXPECT_EQ(topics.cellText(2, BridgeTopicColumn::LocalTopic), QStringLiteral("l3"));

        // Delete Row removes the topic its row shows, whether or not the empty rows above were closed up.
        topics.setCellText(2, BridgeTopicColumn::Direction, QStringLiteral("OUT"));
        // Now row 1 has no topic, row 2 holds l3 and row 3 holds l4. Deleting row 3 takes l4 away
        // and closes the rest up, so l3 ends in row 1 and row 2 is empty.
        topics.setRowTexts(1, {"N"});
        topics.setRowTexts(3, {"Y", "l4", "r4", "IN", "QoS0"});
        topics.selectCell(3, BridgeTopicColumn::LocalTopic);
        fixture.desktop.answerMessage(MessageButton::Yes);
        clickButton(window, "Btn_DelRow");
        EXPECT_EQ(fixture.desktop.messages().last().textId, 1872);
        EXPECT_EQ(topics.cellText(1, BridgeTopicColumn::LocalTopic), QStringLiteral("l3"));
        EXPECT_EQ(topics.cellText(2, BridgeTopicColumn::LocalTopic), QString());
        topics.selectCell(2, BridgeTopicColumn::LocalTopic);
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_DelRow");
        EXPECT_EQ(fixture.desktop.messages().last().textId, 1873);
        // This button is disabled, so the click must change nothing; the single saved topic below
        // confirms it.
        clickButton(window, "Btn_InsRow");
        clickButton(window, "Btn_OK");
    });
    clickButton(fixture.mainWindow(), "Btn_MQTT_Set_Bridges");
    ASSERT_EQ(fixture.desktop.modalWindows().first(), QStringLiteral("FMQTT_Bridges"));

    const BridgesFileRead saved = Load_MQTT_Bridges(fixture.projectFile(QStringLiteral("MQTT_Bridges.xml")));
    ASSERT_EQ(saved.outcome, XmlRead::Loaded);
    ASSERT_EQ(saved.bridges.size(), 1);
    EXPECT_EQ(saved.bridges[0].cells,
        QStringList({"b.example", "8883", "MQTTV311", "Y", "60", "N", "conv", "", "", "Y", "N", "ca.pem", "", "", ""}));
    EXPECT_EQ(saved.bridges[0].Topics_List, QList<QStringList>({{"Y", "l3", "r3", "OUT", "QoS1", ""}}));
}

TEST(TFMQTT_Bridges, ADamagedFileIsToldAndAFailedSaveKeepsTheWindowOpen)
{
    ProgramFixture fixture(5, QStringLiteral("P"));
    fixture.dir.write(QStringLiteral("PROJECTS/P/MQTT_Bridges.xml"), "<MQTT_Bridges_Topics><MQTT_Bridges/>");
    fixture.desktop.answerModal(QStringLiteral("FMQTT_Bridges"), [&](QDialog &window) {
        EXPECT_EQ(fixture.desktop.messages().last().textId, 1874);
        const QString path = fixture.projectFile(QStringLiteral("MQTT_Bridges.xml"));
        QFile::remove(path);
        // A folder in the file's place makes the save fail; the file has to go first, or the
        // folder could not be created.
        QDir().mkpath(path);
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        EXPECT_EQ(fixture.desktop.messages().last().textId, 1876);
        EXPECT_TRUE(window.isVisible());
        clickButton(window, "Btn_Cancel");
    });
    // This answers the message about the damaged file, which comes before the script runs.
    fixture.desktop.answerMessage(MessageButton::Ok);
    clickButton(fixture.mainWindow(), "Btn_MQTT_Set_Bridges");
    EXPECT_EQ(fixture.desktop.modalWindows().size(), 1);
}
