/*
 * Runs the topic rules window, which keeps publish and subscribe rules in two grids on two pages,
 * from opening through checking to the saved file. The first test prepares the broker's file
 * beforehand, since the window offers the broker's topics in its lists. It then works through
 * copying, inserting, pasting and deleting rows, the nested template editor, and the check on OK,
 * which stops at one fault at a time. Finally Load_MQTT_Set_Topic reads back what was saved. The
 * second test covers a damaged file and a save that fails.
 */
#include "services/TFMQTT_Set_Topic.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "app/TFTessaraneFirmWare.h"
#include "common/ListGrid.h"
#include "services/MqttTopicRulesFile.h"
#include "support/ProgramFixture.h"

namespace {

ListGrid &grid(QWidget &window, const char *name)
{
    auto *found = window.findChild<ListGrid *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// One text for each of the sixteen subscribe columns; the thirteenth is the template that the
// editor opens below.
QStringList subscribeRule(const char *topic)
{
    return {QString::fromUtf8(topic), "", "1", "Int", "2", "5", "", "", "", "", "N", "raw", "$VALUE$", "N", "N", "m"};
}

} // namespace

TEST(TFMQTT_Set_Topic, RulesAreEditedCheckedAndSaved)
{
    ProgramFixture fixture(4, QStringLiteral("P"));
    // One topic has ReadWrite access and one Write, to show that the lists differ: "both" is
    // offered on either page, "in" only for subscribe rules.
    fixture.dir.write(QStringLiteral("PROJECTS/P/MQTTBroker.xml"),
        "<MQTT_Users_Topics><MQTT_Users><MQTT_User><MQTT_Topics>"
        "<MQTT_Topic Enable=\"TRUE\" Topic=\"both\" AccessType=\"ReadWrite\" Mnemonic=\"\"/>"
        "<MQTT_Topic Enable=\"TRUE\" Topic=\"in\" AccessType=\"Write\" Mnemonic=\"\"/>"
        "</MQTT_Topics></MQTT_User></MQTT_Users></MQTT_Users_Topics>");
    fixture.desktop.answerModal(QStringLiteral("FMQTT_Set_Topic"), [&](QDialog &window) {
        ListGrid &publish = grid(window, "ACG_Pub");
        ListGrid &subscribe = grid(window, "ACG_Sub");
        auto *pages = window.findChild<QTabWidget *>(QStringLiteral("PageControl"));
        EXPECT_EQ(pages->currentIndex(), 0);
        EXPECT_EQ(publish.lastRow(), TopicRuleRows);
        EXPECT_EQ(publish.dataColumnCount(), 18);
        EXPECT_EQ(subscribe.dataColumnCount(), 16);
        // These columns are hidden, not removed: they still count among the eighteen, so column
        // numbers do not shift.
        for (int column : {7, 8, 9, 15, 16, 17})
            EXPECT_TRUE(publish.isDataColumnHidden(column)) << column;
        EXPECT_FALSE(publish.isDataColumnHidden(2));
        EXPECT_TRUE(subscribe.isDataColumnHidden(2));
        // The model counts from 0, so index 9 is column 10, where the publish rule below has its
        // $VALUE$.
        EXPECT_EQ(publish.model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("Template"));
        // The broker's rights are offered in the topic columns.
        const auto itemsOf
            = [](const ListGrid &table) { return static_cast<const ListGridModel *>(table.model())->column(0).items; };
        EXPECT_EQ(itemsOf(publish), QStringList({"both"}));
        EXPECT_EQ(itemsOf(subscribe), QStringList({"both", "in"}));

        // On the subscribe page the row commands act on the subscribe rules.
        pages->setCurrentIndex(1);
        // Rows are a, b. Row b is copied, an empty row is inserted at 1 (empty, a, b), and the
        // paste fills it (b, a, b). Deleting row 3 later leaves b, a, the order found in the file.
        subscribe.setRowTexts({subscribeRule("a"), subscribeRule("b")});
        subscribe.selectCell(2, 1);
        clickButton(window, "Btn_CopyRow");
        subscribe.selectCell(1, 1);
        clickButton(window, "Btn_InsRow");
        EXPECT_EQ(subscribe.cellText(2, 1), QStringLiteral("a"));
        EXPECT_EQ(subscribe.rowTexts(1), QStringList(16));
        clickButton(window, "Btn_PasteRow");
        EXPECT_EQ(subscribe.rowTexts(1), subscribeRule("b"));
        // The publish grid must stay empty, as the commands act on the page that is showing.
        EXPECT_EQ(publish.rowTexts(1), QStringList(18));
        // A row copied from the subscribe rules is not pasted into the publish rules.
        pages->setCurrentIndex(0);
        publish.selectCell(1, 1);
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_PasteRow");
        EXPECT_EQ(fixture.desktop.messages().last().textId, 1302);
        pages->setCurrentIndex(1);
        subscribe.selectCell(3, 1);
        fixture.desktop.answerMessage(MessageButton::Yes);
        clickButton(window, "Btn_DelRow");
        EXPECT_EQ(fixture.desktop.messages().last().text, QStringLiteral("Are you sure to delete the Row number 3"));
        EXPECT_EQ(subscribe.cellText(3, 1), QString());

        // A double click on a template opens the editor with the subscribe keywords of the model.
        fixture.desktop.answerModal(QStringLiteral("FTopicTemplate"), [](QDialog &editor) {
            EXPECT_EQ(editor.windowTitle(), QStringLiteral("Set Template"));
            ListGrid &keywords = grid(editor, "ASG_Keywords");
            // Product type 4 has a single keyword for subscribe rules; publish rules have three.
            EXPECT_EQ(keywords.lastRow(), 1);
            EXPECT_EQ(keywords.cellText(1, 1), QStringLiteral("$VALUE$"));
            auto *text = editor.findChild<QPlainTextEdit *>(QStringLiteral("RE_TopicTemplate"));
            EXPECT_EQ(text->toPlainText(), QStringLiteral("$VALUE$"));
            text->setPlainText(QStringLiteral("{\"v\":$VALUE$"));
            clickButton(editor, "Btn_OK");
        });
        // The signal stands in for the mouse. It returns after the editor's script has pressed OK,
        // so the cell can be read on the next line.
        Q_EMIT subscribe.cellDoubleClicked(2, SubscribeColumn::Template);
        EXPECT_EQ(subscribe.cellText(2, SubscribeColumn::Template), QStringLiteral("{\"v\":$VALUE$"));
        // No script is waiting here: a double click on a column without templates must open
        // nothing.
        Q_EMIT subscribe.cellDoubleClicked(2, SubscribeColumn::Mnemonic);

        // The check shows the first fault and selects its row; the publish rules come first.
        subscribe.setCellText(2, SubscribeColumn::Template, QStringLiteral("$"));
        // A rule whose QoS was never chosen is refused, naming its row.
        publish.setRowTexts(1, {"p", "Y", "", "Float", "8", "1439", "", "", "", "$VALUE$", "N", "N", "Y", "0"});
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        EXPECT_EQ(fixture.desktop.messages().last().text,
            QStringLiteral("Error row 1!! [MQTT Publish] QoS must be 0, 1 or 2"));
        // With QoS set, the next OK gets further and stops at Time; once that is 100, the publish
        // rules pass and the lone $ in subscribe row 2 is found.
        publish.setCellText(1, PublishColumn::QoS, QStringLiteral("0"));
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        EXPECT_EQ(fixture.desktop.messages().last().textId, 1589);
        EXPECT_EQ(pages->currentIndex(), 0);
        publish.setCellText(1, PublishColumn::Time, QStringLiteral("100"));
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        EXPECT_EQ(fixture.desktop.messages().last().text,
            QStringLiteral("Error row 2!! [MQTT Subscribe] Template not Correct, Check the Keywords"));
        // The check switches to the page with the fault, so the selected row is in view.
        EXPECT_EQ(pages->currentIndex(), 1);
        EXPECT_EQ(subscribe.selectedRow(), 2);
        // An empty template is accepted.
        subscribe.setCellText(2, SubscribeColumn::Template, QString());
        window.findChild<QCheckBox *>(QStringLiteral("CB_Allow_CR_LF"))->setChecked(true);
        clickButton(window, "Btn_OK");
    });
    clickButton(fixture.mainWindow(), "Btn_MQTT_Set_Topic");
    ASSERT_EQ(fixture.desktop.modalWindows().first(), QStringLiteral("FMQTT_Set_Topic"));

    const TopicRulesFileRead saved = Load_MQTT_Set_Topic(fixture.projectFile(QStringLiteral("MQTT_Set_Topic.xml")));
    ASSERT_EQ(saved.outcome, XmlRead::Loaded);
    // The empty rows of the grid are not written.
    ASSERT_EQ(saved.rules.publish.size(), 1);
    // Columns count from 1, list positions from 0.
    EXPECT_EQ(saved.rules.publish[0].value(PublishColumn::Time - 1), QStringLiteral("100"));
    ASSERT_EQ(saved.rules.subscribe.size(), 2);
    EXPECT_EQ(saved.rules.subscribe[0].value(0), QStringLiteral("b"));
    EXPECT_EQ(saved.rules.subscribe[1].value(0), QStringLiteral("a"));
    EXPECT_TRUE(saved.rules.allowCrLf);
    // Type 4 keeps the swap cells.
    EXPECT_TRUE(
        fixture.dir.read(QStringLiteral("PROJECTS/P/MQTT_Set_Topic.xml")).contains("Swap=\"N\" Swap_Word=\"N\""));
}

TEST(TFMQTT_Set_Topic, ADamagedFileIsToldAndAFailedSaveKeepsTheWindowOpen)
{
    ProgramFixture fixture(5, QStringLiteral("P"));
    // Both elements are left open, so the rules cannot be loaded and the grid starts empty.
    fixture.dir.write(QStringLiteral("PROJECTS/P/MQTT_Set_Topic.xml"), "<MQTT_Set_Topic><MQTT_Publish>");
    fixture.desktop.answerModal(QStringLiteral("FMQTT_Set_Topic"), [&](QDialog &window) {
        EXPECT_EQ(fixture.desktop.messages().last().textId, 1607);
        EXPECT_EQ(grid(window, "ACG_Pub").cellText(1, 1), QString());
        const QString path = fixture.projectFile(QStringLiteral("MQTT_Set_Topic.xml"));
        QFile::remove(path);
        // The folder takes the file's name, so the save cannot write there.
        QDir().mkpath(path);
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        EXPECT_EQ(fixture.desktop.messages().last().textId, 1609);
        EXPECT_TRUE(window.isVisible());
        clickButton(window, "Btn_Cancel");
    });
    // One answer for the message at opening; the script queues its own for the failed save.
    fixture.desktop.answerMessage(MessageButton::Ok);
    clickButton(fixture.mainWindow(), "Btn_MQTT_Set_Topic");
    EXPECT_EQ(fixture.desktop.modalWindows().size(), 1);
}
