#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/Windows.h"
#include "bacnet_modbus/TFBACnetAccess.h"
#include "bacnet_modbus/TFBACnetSlaveSetAccess.h"
#include "bacnet_modbus/TFModbus_TCP_Master_Set_Access.h"
#include "bacnet_modbus/TFSetAccess.h"
#include "common/ListGrid.h"
#include "common/OutputBuffers.h"
#include "output/OutputDriver.h"
#include "common/ProgramState.h"
#include "profinet/TFPROFINET_Master_Access.h"
#include "services/TFHTTPREST_Client_Header_Params.h"
#include "services/TFHTTPREST_Server.h"
#include "services/TFMQTT_Bridges.h"
#include "services/TFMQTT_Broker.h"
#include "services/TFMQTT_Set_Topic.h"
#include "support/ProgramFixture.h"
#include "support/Wait.h"

namespace {

ListGrid &grid(QWidget &window, const char *name)
{
    auto *found = window.findChild<ListGrid *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

QStringList withKey(QStringList cells, int keyColumn, const QString &key)
{
    cells[keyColumn - 1] = key;
    return cells;
}

// A list of a window: where its grid stands, an entry that passes by its key, and what OK tells of an entry 2 that
// holds something without a key.
struct ListWindow {
    const char *label;
    int type;
    const char *name;
    AppWindow *(*of)(const Windows &);
    const char *grid;
    int page; // of the window's pages; -1 for a window of one list
    int keyColumn;
    int enableColumn; // 0 for a list without one
    QStringList entry; // passes with any of the keys below
    QString keys[2];
    int refusal;
    const char *message;
    bool inserts = true; // Insert Row makes an empty entry
    void (*setUp)(ProgramFixture &) = nullptr;
    void (*select)(QWidget &) = nullptr; // shows the list in the window
    // What the list holds after OK, when the window does not show its file again.
    QStringList (*savedKeys)(const Windows &) = nullptr;
};

void selectPage(QWidget &window, int page)
{
    if (page < 0)
        return;
    for (const char *name : {"PageControl1", "PageControl"}) {
        if (auto *pages = window.findChild<QTabWidget *>(QString::fromLatin1(name)))
            pages->setCurrentIndex(page);
    }
}

const ListWindow Lists[] = {
    {"Modbus TCP read", 103, "FModbus_TCP_Master_Set_Access",
        [](const Windows &w) -> AppWindow * { return w.FModbus_TCP_Master_Set_Access; }, "ACG_Modbus_Read", 0, 2, 1,
        {"Y", "", "502", "1", "Holding Register", "0", "10", "1000", "3", "0", "", "N", "N", "", "r"},
        {"192.168.1.10", "192.168.1.11"}, 2339,
        "Error row 2!! [Modbus Read] Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
    {"Modbus serial write", 4, "FSetAccess", [](const Windows &w) -> AppWindow * { return w.FSetAccess; },
        "ACG_Modbus_Write", 1, 2, 1, {"Y", "", "Coil Status", "0", "8", "0", "N", "N", "3", "0", "0", "N", "N", "w"},
        {"2", "3"}, 4279, "Error row 2!! [Modbus Write] Slave ID must be between 1 and 247"},
    {"BACnet master read", 205, "FBACnetAccess", [](const Windows &w) -> AppWindow * { return w.FBACnetAccess; }, "ACG1",
        0, 2, 1,
        {"Y", "", "Analog Input", "1", "Present Value (85)", "4", "N", "", "", "", "1000", "3", "0", "0", "N", "", "",
            "", "m"},
        {"10.0.0.1", "10.0.0.2"}, 4338, "Error in Read, row 2!! IP Address is not correct", true,
        [](ProgramFixture &f) {
            f.dir.write(QStringLiteral("PROJECTS/P/ParGen.xml"),
                "<Par_Gen><Select_Product_Code>QXH205-IP-B2</Select_Product_Code></Par_Gen>");
        }},
    {"BACnet slave write", 9, "FBACnetSlaveSetAccess",
        [](const Windows &w) -> AppWindow * { return w.FBACnetSlaveSetAccess; }, "ACG_BACnet_in_Write", 1, 1, 0,
        {"", "62", "0", "", "4", "N", "N", "m"}, {"Analog Out", "Analog Value"}, 2698,
        "Error row 2!! [BACnet in Write] Data Type must be selected"},
    {"PROFINET master", 205, "FPROFINET_Master_Access",
        [](const Windows &w) -> AppWindow * { return w.FPROFINET_Master_Access; }, "ACG", -1, 2, 1,
        {"Y", "", "0", "10", "0", "10", "100", "dev", "10", "10", "m"}, {"192.168.1.20", "192.168.1.21"}, 1938,
        "Error row 2!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
    {"HTTP REST server", 103, "FHTTPREST_Server", [](const Windows &w) -> AppWindow * { return w.FHTTPREST_Server; },
        "ACG_HTTP_REST", -1, 2, 1, {"Y", "", "GET", "t", "m"}, {"/a", "/b"}, 2525,
        "Error row 2!! Endpoints cannot be empty"},
    {"MQTT publish", 0, "FMQTT_Set_Topic", [](const Windows &w) -> AppWindow * { return w.FMQTT_Set_Topic; }, "ACG_Pub",
        0, 1, 0, {"", "N", "1", "Int", "2", "5", "", "", "", "$VALUE$", "N", "N", "N", "", "", "", "", "m"},
        {"t/1", "t/2"}, 1699, "Error row 2!! [MQTT Publish] Topic cannot be empty"},
    {"MQTT subscribe", 0, "FMQTT_Set_Topic", [](const Windows &w) -> AppWindow * { return w.FMQTT_Set_Topic; }, "ACG_Sub",
        1, 1, 0, {"", "", "1", "Int", "2", "5", "", "", "", "", "N", "raw", "$VALUE$", "N", "N", "m"},
        {"s/1", "s/2"}, 1698, "Error row 2!! [MQTT Subscribe] Topic cannot be empty"},
    {"MQTT broker rights", 0, "FMQTT_Broker", [](const Windows &w) -> AppWindow * { return w.FMQTT_Broker; },
        "ACG_UserTopics", -1, 2, 1, {"Y", "", "Read", "m"}, {"a/1", "a/2"}, 1449,
        "User :  - Row Number : 2 - Error in Topic"},
    {"MQTT bridge topics", 0, "FMQTT_Bridges", [](const Windows &w) -> AppWindow * { return w.FMQTT_Bridges; },
        "ACG_BridgeTopics", -1, 2, 1, {"Y", "", "r/1", "IN", "QoS0", "m"}, {"l/1", "l/2"}, 1868,
        "Error Bridge 1, Topic 2!! Local Topic cannot be Empty", false, nullptr, [](QWidget &window) {
            grid(window, "ACG_Bridges")
                .setRowTexts(1, {"10.0.0.9", "1883", "MQTTV311", "N", "60", "N", "id", "", "", "N", "N", "", "", "",
                                    "b"});
        }},
    {"HTTP REST headers", 205, "FHTTPREST_Client_Header_Params",
        [](const Windows &w) -> AppWindow * { return w.FHTTPREST_Client_Header_Params; }, "ACG", -1, 2, 1,
        {"Y", "", "v", "m"}, {"Accept", "Host"}, 3099, "Error in Row 2! The Key cannot be Empty", false, nullptr,
        nullptr, [](const Windows &w) {
            QStringList keys;
            for (const THeaderParam &entry : w.FHTTPREST_Client_Header_Params->entries())
                keys.append(entry.FKey);
            return keys;
        }},
};

// Opens the list's window, lets the test act on the list, and gives back what the window returned.
int withList(ProgramFixture &fixture, const ListWindow &list, const std::function<void(QDialog &, ListGrid &)> &act)
{
    fixture.desktop.answerModal(QString::fromLatin1(list.name), [&](QDialog &window) {
        selectPage(window, list.page);
        if (list.select)
            list.select(window);
        act(window, grid(window, list.grid));
    });
    return list.of(fixture.program().windows())->showModal();
}

// The keys of the list as OK left it.
QStringList savedKeys(ProgramFixture &fixture, const ListWindow &list)
{
    if (list.savedKeys)
        return list.savedKeys(fixture.program().windows());
    QStringList keys;
    withList(fixture, list, [&](QDialog &, ListGrid &entries) {
        for (int row = 1; row <= 3; ++row)
            keys.append(entries.cellText(row, list.keyColumn));
    });
    while (!keys.isEmpty() && keys.last().isEmpty())
        keys.removeLast();
    return keys;
}

} // namespace

// A list ends at its first entry without a key, so no list file holds one. OK refuses an entry without a key that
// holds anything, naming it as the list's check names an empty key, and changes nothing; an entry that holds nothing
// (an inserted one, or one whose key and other cells are blanks and ticks) is left out, and the entries below it are
// kept.
TEST(ListWindows, AnEntryWithoutKeyIsRefusedOrLeftOutButNeverLosesTheEntriesBelow)
{
    enum class Shape { HoldsDataWithoutKey, Inserted, BlanksAndTicks };
    for (const ListWindow &list : Lists) {
        for (const Shape shape : {Shape::HoldsDataWithoutKey, Shape::Inserted, Shape::BlanksAndTicks}) {
            if (shape == Shape::Inserted && !list.inserts)
                continue;
            SCOPED_TRACE(::testing::Message() << list.label << " shape " << int(shape));
            ProgramFixture fixture(list.type, QStringLiteral("P"));
            if (list.setUp)
                list.setUp(fixture);
            const QStringList first = withKey(list.entry, list.keyColumn, list.keys[0]);
            const QStringList second = withKey(list.entry, list.keyColumn, list.keys[1]);
            const bool refused = shape == Shape::HoldsDataWithoutKey;
            const int result = withList(fixture, list, [&](QDialog &window, ListGrid &entries) {
                entries.setRowTexts(1, first);
                switch (shape) {
                case Shape::HoldsDataWithoutKey: {
                    // A disabled entry too: its key was blanked, the rest is kept.
                    QStringList keyless = withKey(list.entry, list.keyColumn, QStringLiteral("  "));
                    if (list.enableColumn)
                        keyless[list.enableColumn - 1] = QStringLiteral("N");
                    entries.setRowTexts(2, keyless);
                    entries.setRowTexts(3, second);
                    break;
                }
                case Shape::Inserted:
                    entries.setRowTexts(2, second);
                    entries.selectCell(2, list.keyColumn);
                    clickButton(window, "Btn_InsRow");
                    break;
                case Shape::BlanksAndTicks: {
                    QStringList blank(entries.dataColumnCount());
                    blank[list.keyColumn - 1] = QStringLiteral(" \t ");
                    if (list.enableColumn)
                        blank[list.enableColumn - 1] = QStringLiteral("N");
                    entries.setRowTexts(2, blank);
                    entries.setRowTexts(3, second);
                    break;
                }
                }
                const QList<QStringList> before = entries.rowTexts();
                if (refused)
                    fixture.desktop.answerMessage(MessageButton::Ok);
                clickButton(window, "Btn_OK");
                EXPECT_EQ(window.isVisible(), refused);
                if (!refused)
                    return;
                EXPECT_EQ(entries.rowTexts(), before);
                clickButton(window, "Btn_Cancel");
            });
            EXPECT_EQ(result, refused ? QDialog::Rejected : QDialog::Accepted);
            if (refused) {
                EXPECT_EQ(fixture.desktop.messages().size(), 1);
                if (fixture.desktop.messages().size() != 1)
                    continue;
                EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Error);
                EXPECT_EQ(fixture.desktop.messages()[0].textId, list.refusal);
                EXPECT_EQ(fixture.desktop.messages()[0].text, QString::fromUtf8(list.message));
                continue;
            }
            EXPECT_TRUE(fixture.desktop.messages().isEmpty());
            EXPECT_EQ(savedKeys(fixture, list), QStringList({list.keys[0], list.keys[1]}));
        }
    }
}

// A refusal shows where it points: whichever list was in front and whichever entry was chosen, the list it names
// comes to the front with that entry's key cell chosen.
TEST(ListWindows, ARefusalShowsTheListAndTheEntryItNames)
{
    for (const ListWindow &list : Lists) {
        SCOPED_TRACE(list.label);
        ProgramFixture fixture(list.type, QStringLiteral("P"));
        if (list.setUp)
            list.setUp(fixture);
        withList(fixture, list, [&](QDialog &window, ListGrid &entries) {
            entries.setRowTexts(1, withKey(list.entry, list.keyColumn, list.keys[0]));
            entries.setRowTexts(2, withKey(list.entry, list.keyColumn, QString()));
            entries.setRowTexts(3, withKey(list.entry, list.keyColumn, list.keys[1]));
            entries.selectCell(3, list.keyColumn == 1 ? 2 : 1);
            // The window's other list in front.
            if (list.page >= 0)
                selectPage(window, 1 - list.page);
            ASSERT_EQ(entries.isVisible(), list.page < 0);
            fixture.desktop.answerMessage(MessageButton::Ok);
            clickButton(window, "Btn_OK");
            ASSERT_TRUE(window.isVisible());
            EXPECT_TRUE(entries.isVisible());
            EXPECT_EQ(entries.selectedRow(), 2);
            EXPECT_EQ(entries.selectedColumn(), list.keyColumn);
            EXPECT_EQ(window.focusWidget(), &entries);
            clickButton(window, "Btn_Cancel");
        });
        ASSERT_EQ(fixture.desktop.messages().size(), 1);
        EXPECT_EQ(fixture.desktop.messages()[0].textId, list.refusal);
    }
}

// Create Bin builds the serial master's requests of slaves 4, 6 and 8 from a file whose read list holds a disabled
// row without a slave between them; it builds the same table after an OK without edits (refused: that row holds
// data) and after the user deletes that row and confirms.
TEST(ListWindows, TheModbusTableIsTheSameBeforeAndAfterTheWindowsOk)
{
    ProgramFixture fixture(4, QStringLiteral("P"));
    const auto row = [](const char *enable, const char *slave) {
        return QByteArray("<row Enable=\"") + enable + "\" Slave_ID=\"" + slave
            + "\" Type=\"Input Register\" Address=\"5\" NPoint=\"2\" PollTime=\"250\" MaxError=\"1\" Position=\"20\""
              " Bit=\"0\" Swap=\"N\" SwapWord=\"N\" Index_Topic=\"\" Mnemonic=\"m\"/>";
    };
    fixture.dir.write(QStringLiteral("PROJECTS/P/ModbusM_SetAccess.xml"),
        "<EtherNetIP_to_Modbus><Modbus_Read>" + row("Y", "4") + row("N", "") + row("Y", "6")
            + "</Modbus_Read><Modbus_Write>"
              "<row Enable=\"Y\" Slave_ID=\"8\" Type=\"Holding Register\" Address=\"1\" NPoint=\"1\" PollTime=\"0\""
              " OnChange=\"N\" OnCMD=\"N\" MaxError=\"0\" Position=\"0\" Bit=\"0\" Swap=\"N\" SwapWord=\"N\""
              " Mnemonic=\"w\"/></Modbus_Write></EtherNetIP_to_Modbus><!--SW_VERSION = 1.001-->");
    const auto createBin = [&fixture] {
        OutputBuffers buffers;
        EXPECT_TRUE(Create_Bin(buffers));
        return fixture.dir.read(QStringLiteral("PROJECTS/P/bin/bank2.bin"));
    };
    const QByteArray built = createBin();
    // The slave of each 32-byte entry stands at its byte 8.
    ASSERT_EQ(built.size(), 32768);
    EXPECT_EQ(QByteArray() + built[8] + built[40] + built[72] + built[104], QByteArray::fromHex("04060800"));

    TFSetAccess &window = *fixture.program().windows().FSetAccess;
    fixture.desktop.answerModal(QStringLiteral("FSetAccess"), [&](QDialog &shown) {
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(shown, "Btn_OK");
        EXPECT_TRUE(shown.isVisible());
        clickButton(shown, "Btn_Cancel");
    });
    EXPECT_EQ(window.showModal(), QDialog::Rejected);
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].text,
        QStringLiteral("Error row 2!! [Modbus Read] Slave ID must be between 1 and 247"));
    EXPECT_EQ(createBin(), built);

    fixture.desktop.answerModal(QStringLiteral("FSetAccess"), [&](QDialog &shown) {
        grid(shown, "ACG_Modbus_Read").selectCell(2, 2);
        fixture.desktop.answerMessage(MessageButton::Yes);
        clickButton(shown, "Btn_DelRow");
        clickButton(shown, "Btn_OK");
    });
    EXPECT_EQ(window.showModal(), QDialog::Accepted);
    EXPECT_EQ(createBin(), built);
}

namespace {

// A list of a window with the row commands Insert Row and Delete Row, most with Copy Row and Paste Row too.
struct RowCommandList {
    const char *label;
    int type;
    const char *name;
    AppWindow *(*of)(const Windows &);
    const char *grid;
    int page; // brought to the front once the window is open; -1 for the window's first page or only list
    int textColumn; // a column of text, whose text makes an entry in use
    bool copies; // the window offers Copy Row and Paste Row
    bool enableOnInsert; // Insert Row puts "Y" into column 1
    // The row framed and marked once the window is open: the first where the window opens in its grid, none where it
    // opens in a field.
    int shownRow;
    const char *deleteQuestion; // what Delete Row asks about the shown row
    // What Delete Row, Insert Row, Copy Row and Paste Row tell, in this order, while no row is chosen.
    QList<int> toldWithoutRow = {};
    void (*setUp)(ProgramFixture &) = nullptr;
};

const char *const AskRow1 = "Are you sure to delete the Row number 1";

const RowCommandList RowCommandLists[] = {
    {"Set Modbus TCP Master Access, read", 103, "FModbus_TCP_Master_Set_Access",
        [](const Windows &w) -> AppWindow * { return w.FModbus_TCP_Master_Set_Access; }, "ACG_Modbus_Read", -1, 2,
        true, true, 1, AskRow1},
    // The focus follows to the page brought to the front: that grid stands on its first entry.
    {"Set Modbus TCP Master Access, write", 103, "FModbus_TCP_Master_Set_Access",
        [](const Windows &w) -> AppWindow * { return w.FModbus_TCP_Master_Set_Access; }, "ACG_Modbus_Write", 1, 2,
        true, true, 1, AskRow1},
    {"Modbus serial master, read", 4, "FSetAccess", [](const Windows &w) -> AppWindow * { return w.FSetAccess; },
        "ACG_Modbus_Read", -1, 2, true, true, 1, AskRow1},
    {"BACnet master, write", 205, "FBACnetAccess", [](const Windows &w) -> AppWindow * { return w.FBACnetAccess; },
        "ACG2", 1, 2, false, true, 1, AskRow1, {},
        [](ProgramFixture &f) {
            f.dir.write(QStringLiteral("PROJECTS/P/ParGen.xml"),
                "<Par_Gen><Select_Product_Code>QXH205-IP-B2</Select_Product_Code></Par_Gen>");
        }},
    {"BACnet slave, read", 9, "FBACnetSlaveSetAccess",
        [](const Windows &w) -> AppWindow * { return w.FBACnetSlaveSetAccess; }, "ACG_BACnet_in_Read", -1, 2, true,
        false, 1, AskRow1},
    {"PROFINET master", 205, "FPROFINET_Master_Access",
        [](const Windows &w) -> AppWindow * { return w.FPROFINET_Master_Access; }, "ACG", -1, 2, true, true, 1,
        AskRow1},
    {"HTTP REST server", 103, "FHTTPREST_Server", [](const Windows &w) -> AppWindow * { return w.FHTTPREST_Server; },
        "ACG_HTTP_REST", -1, 2, true, true, 1, "Are you sure to delete the Row number 1?"},
    {"MQTT subscribe", 0, "FMQTT_Set_Topic", [](const Windows &w) -> AppWindow * { return w.FMQTT_Set_Topic; },
        "ACG_Sub", 1, 1, true, false, 1, AskRow1},
    // The window opens in the user's name: no topic row is framed or marked. Delete Row is the window's own.
    {"MQTT broker rights", 0, "FMQTT_Broker", [](const Windows &w) -> AppWindow * { return w.FMQTT_Broker; },
        "ACG_UserTopics", -1, 2, true, true, 0, nullptr, {1453, 1309, 1309, 1309}},
};

QStringList entryWith(const ListGrid &entries, int column, const QString &text)
{
    QStringList cells(entries.dataColumnCount());
    cells[column - 1] = text;
    return cells;
}

} // namespace

// Right after a list window opens, Insert Row, Delete Row, Copy Row and Paste Row act on the one row its grid shows
// chosen, framed and marked alike, and that row stays chosen after each of them: Insert Row then Delete Row deletes
// the row just inserted, and a row copied and pasted into a row just inserted comes back there. A window that opens
// with no row of the grid chosen has every command ask for one.
TEST(ListWindows, TheRowCommandsActOnTheRowShownChosenFromTheStart)
{
    for (const RowCommandList &list : RowCommandLists) {
        SCOPED_TRACE(list.label);
        ProgramFixture fixture(list.type, QStringLiteral("P"));
        if (list.setUp)
            list.setUp(fixture);
        fixture.desktop.answerModal(QString::fromLatin1(list.name), [&](QDialog &window) {
            QApplication::setActiveWindow(&window);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window, EventWaitLimitMs));
            selectPage(window, list.page);
            ListGrid &entries = grid(window, list.grid);
            ASSERT_NE(entries.columnKind(list.textColumn), ListGrid::ColumnKind::CheckBox);
            const QStringList a = entryWith(entries, list.textColumn, QStringLiteral("a"));
            const QStringList b = entryWith(entries, list.textColumn, QStringLiteral("b"));
            QStringList inserted(entries.dataColumnCount());
            if (list.enableOnInsert)
                inserted[0] = QStringLiteral("Y");
            const QStringList none(entries.dataColumnCount());
            entries.setRowTexts({a, b});

            const auto shownChosen = [&](const char *after) {
                EXPECT_EQ(entries.selectedRow(), list.shownRow) << after;
                EXPECT_EQ(entries.selectionModel()->isSelected(entries.currentIndex()), list.shownRow > 0) << after;
            };
            const auto rows = [&entries] { return entries.rowTexts().mid(0, 3); };
            shownChosen("opening");
            if (list.shownRow == 0) {
                for (qsizetype told = 0; told < list.toldWithoutRow.size(); ++told)
                    fixture.desktop.answerMessage(MessageButton::Ok);
                for (const char *command : {"Btn_DelRow", "Btn_InsRow", "Btn_CopyRow", "Btn_PasteRow"})
                    clickButton(window, command);
                QList<int> told;
                for (const MessageRequest &message : fixture.desktop.messages())
                    told.append(message.textId);
                EXPECT_EQ(told, list.toldWithoutRow);
                EXPECT_EQ(rows(), (QList<QStringList> {a, b, none}));
                // Where a command gives the grid the focus, the cell it then stands on is shown chosen.
                EXPECT_EQ(entries.selectionModel()->isSelected(entries.currentIndex()), entries.selectedRow() > 0);
                clickButton(window, "Btn_Cancel");
                return;
            }

            clickButton(window, "Btn_InsRow");
            EXPECT_EQ(rows(), (QList<QStringList> {inserted, a, b}));
            shownChosen("Insert Row");
            fixture.desktop.answerMessage(MessageButton::Yes);
            clickButton(window, "Btn_DelRow");
            ASSERT_EQ(fixture.desktop.messages().size(), 1);
            EXPECT_EQ(fixture.desktop.messages()[0].text, QString::fromLatin1(list.deleteQuestion));
            EXPECT_EQ(rows(), (QList<QStringList> {a, b, none})) << "the row inserted is the row deleted";
            shownChosen("Delete Row");
            if (list.copies) {
                clickButton(window, "Btn_CopyRow");
                EXPECT_EQ(state().Copied_Row, a);
                clickButton(window, "Btn_InsRow");
                // The row inserted holds nothing but its tick: the paste asks nothing.
                clickButton(window, "Btn_PasteRow");
                EXPECT_EQ(rows(), (QList<QStringList> {a, a, b}));
                shownChosen("Copy Row, Insert Row and Paste Row");
            }
            EXPECT_EQ(fixture.desktop.messages().size(), 1);
            clickButton(window, "Btn_Cancel");
        });
        EXPECT_EQ(list.of(fixture.program().windows())->showModal(), QDialog::Rejected);
    }
}
