#include "bacnet_modbus/ModbusMasterWindow.h"

#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/Windows.h"
#include "bacnet_modbus/TFModbus_TCP_Master_Set_Access.h"
#include "bacnet_modbus/TFSetAccess.h"
#include "common/ListGrid.h"
#include "support/ProgramFixture.h"

namespace {

// What the tests need to know of each window.
struct Window {
    int type;
    const char *name;
    const char *file;
    ModbusMaster master;
    ModbusMasterWindow *(*of)(ProgramFixture &);
};

const Window Tcp {103, "FModbus_TCP_Master_Set_Access", "PROJECTS/P/ModbusTCPM_SetAccess.xml", ModbusMaster::Tcp,
    [](ProgramFixture &f) -> ModbusMasterWindow * { return f.program().windows().FModbus_TCP_Master_Set_Access; }};
const Window Serial {4, "FSetAccess", "PROJECTS/P/ModbusM_SetAccess.xml", ModbusMaster::Serial,
    [](ProgramFixture &f) -> ModbusMasterWindow * { return f.program().windows().FSetAccess; }};

ListGrid &grid(QWidget &window, const char *name)
{
    auto *found = window.findChild<ListGrid *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

QString title(ListGrid &list, int column)
{
    return list.model()->headerData(column - 1, Qt::Horizontal).toString();
}

// A read entry that passes, of the window's columns.
QStringList goodRead(ModbusMaster master, const char *slave = "1")
{
    QStringList cells = {"Y", "192.168.1.125", "502", QString::fromLatin1(slave), "Holding Register", "0", "10", "1000",
        "3", "0", "", "N", "N", "", "r"};
    if (master == ModbusMaster::Serial)
        cells.remove(1, 2);
    return cells;
}

QStringList goodWrite(ModbusMaster master)
{
    QStringList cells
        = {"Y", "10.0.0.2", "502", "2", "Coil Status", "0", "8", "0", "N", "N", "3", "0", "0", "N", "N", "w"};
    if (master == ModbusMaster::Serial)
        cells.remove(1, 2);
    return cells;
}

void showPage(QWidget &window, int index)
{
    window.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(index);
}

// Both windows open with fresh lists in their own columns and save empty sections under their own root.
TEST(ModbusMasterWindow, NewProjectShowsFreshListsAndOkWritesEmptySections)
{
    const struct {
        Window window;
        int width, readColumns, writeColumns;
        const char *swapWord, *copy, *firstHint, *saved;
    } cases[] = {
        {Tcp, 1150, 15, 16, "Swap Word", "Copy Row", "",
            "<PROFINET_Master_to_Modbus_TCP_Master>\n  <Modbus_Read />\n  <Modbus_Write />\n"
            "</PROFINET_Master_to_Modbus_TCP_Master>\n<!--SW_VERSION = 1.001-->\n"},
        {Serial, 1040, 13, 14, "SwapWord", "Copy Row", "Enable or Disable the Modbus Rule",
            "<EtherNetIP_to_Modbus>\n  <Modbus_Read />\n  <Modbus_Write />\n</EtherNetIP_to_Modbus>\n"
            "<!--SW_VERSION = 1.001-->\n"},
    };
    for (const auto &c : cases) {
        ProgramFixture fixture(c.window.type, QStringLiteral("P"));
        fixture.desktop.answerModal(QString::fromLatin1(c.window.name), [&](QDialog &window) {
            EXPECT_EQ(window.width(), c.width);
            EXPECT_EQ(window.height(), 337);
            EXPECT_TRUE(window.findChildren<QTableWidget *>().isEmpty());
            EXPECT_EQ(window.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->currentWidget()->objectName(),
                QStringLiteral("TS_Modbus_Read"));
            EXPECT_EQ(window.findChild<QPushButton *>(QStringLiteral("Btn_CopyRow"))->text(), QLatin1String(c.copy));
            ListGrid &read = grid(window, "ACG_Modbus_Read");
            ListGrid &write = grid(window, "ACG_Modbus_Write");
            ASSERT_EQ(read.dataColumnCount(), c.readColumns);
            ASSERT_EQ(write.dataColumnCount(), c.writeColumns);
            ASSERT_EQ(read.lastRow(), 512);
            ASSERT_EQ(write.lastRow(), 512);
            const int topic = modbusColumn(c.window.master, ModbusRead::Topic);
            for (int column = 1; column <= c.readColumns; ++column)
                EXPECT_EQ(read.isDataColumnHidden(column), column == topic) << column;
            EXPECT_EQ(title(read, modbusColumn(c.window.master, ModbusRead::SwapWord)), QLatin1String(c.swapWord));
            EXPECT_EQ(title(write, modbusColumn(c.window.master, ModbusWrite::SwapWord)), QLatin1String(c.swapWord));
            EXPECT_EQ(
                read.model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), QLatin1String(c.firstHint));
            for (int row = 1; row <= 512; ++row) {
                EXPECT_EQ(read.cellText(row, 1), QStringLiteral("Y"));
                EXPECT_FALSE(read.rowInUse(row) || write.rowInUse(row)) << row;
            }
            clickButton(window, "Btn_OK");
        });
        EXPECT_EQ(c.window.of(fixture)->showModal(), QDialog::Accepted);
        EXPECT_TRUE(fixture.desktop.messages().isEmpty());
        EXPECT_EQ(QString::fromUtf8(fixture.dir.read(QLatin1String(c.window.file))), QString::fromUtf8(c.saved));
    }
}

// A fault is shown with its row and keeps the window open and the file untouched; the mended lists are saved and
// shown again at the next showing.
TEST(ModbusMasterWindow, FaultIsShownWithItsRowAndKeepsTheWindowOpen)
{
    for (const Window &w : {Tcp, Serial}) {
        ProgramFixture fixture(w.type, QStringLiteral("P"));
        fixture.desktop.answerModal(QString::fromLatin1(w.name), [&](QDialog &window) {
            ListGrid &read = grid(window, "ACG_Modbus_Read");
            read.setRowTexts(1, goodRead(w.master));
            read.setRowTexts(2, goodRead(w.master, "248"));
            grid(window, "ACG_Modbus_Write").setRowTexts(1, goodWrite(w.master));
            fixture.desktop.answerMessage(MessageButton::Ok);
            clickButton(window, "Btn_OK");
            EXPECT_TRUE(window.isVisible());
            EXPECT_FALSE(fixture.dir.exists(QLatin1String(w.file)));
            ASSERT_EQ(fixture.desktop.messages().size(), 1);
            EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Error);
            EXPECT_EQ(fixture.desktop.messages()[0].textId, w.master == ModbusMaster::Tcp ? 2341 : 4269);
            EXPECT_EQ(fixture.desktop.messages()[0].text,
                QStringLiteral("Error row 2!! [Modbus Read] Slave ID must be between 1 and 247"));

            read.setCellText(2, modbusColumn(w.master, ModbusRead::SlaveId), QStringLiteral("247"));
            clickButton(window, "Btn_OK");
            EXPECT_FALSE(window.isVisible());
        });
        EXPECT_EQ(w.of(fixture)->showModal(), QDialog::Accepted);

        fixture.desktop.answerModal(QString::fromLatin1(w.name), [&](QDialog &window) {
            ListGrid &read = grid(window, "ACG_Modbus_Read");
            EXPECT_EQ(read.rowTexts(1), goodRead(w.master));
            EXPECT_EQ(read.rowTexts(2), goodRead(w.master, "247"));
            EXPECT_FALSE(read.rowInUse(3));
            EXPECT_EQ(grid(window, "ACG_Modbus_Write").rowTexts(1), goodWrite(w.master));
        });
        EXPECT_EQ(w.of(fixture)->showModal(), QDialog::Rejected);
    }
}

// A paste needs a copy from the same list since the window was shown; delete asks first.
TEST(ModbusMasterWindow, RowCommandsActOnTheActiveList)
{
    ProgramFixture fixture(Serial.type, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FSetAccess"), [&](QDialog &window) {
        ListGrid &read = grid(window, "ACG_Modbus_Read");
        ListGrid &write = grid(window, "ACG_Modbus_Write");
        read.setRowTexts(1, goodRead(ModbusMaster::Serial));
        read.selectCell(1, 2);
        clickButton(window, "Btn_CopyRow");

        showPage(window, 1);
        write.selectCell(1, 2);
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_PasteRow");
        ASSERT_EQ(fixture.desktop.messages().size(), 1);
        EXPECT_EQ(fixture.desktop.messages()[0].textId, 1302);
        EXPECT_FALSE(write.rowInUse(1));

        showPage(window, 0);
        read.selectCell(3, 2);
        clickButton(window, "Btn_PasteRow");
        EXPECT_EQ(read.rowTexts(3), goodRead(ModbusMaster::Serial));

        read.selectCell(1, 2);
        fixture.desktop.answerMessage(MessageButton::Yes);
        clickButton(window, "Btn_DelRow");
        ASSERT_EQ(fixture.desktop.messages().size(), 2);
        EXPECT_EQ(fixture.desktop.messages()[1].textId, 4288);
        EXPECT_EQ(fixture.desktop.messages()[1].text, QStringLiteral("Are you sure to delete the Row number 1"));
        EXPECT_FALSE(read.rowInUse(1));
        EXPECT_TRUE(read.rowInUse(2));

        read.selectCell(1, 2);
        clickButton(window, "Btn_InsRow");
        EXPECT_EQ(read.rowTexts(1).join(QString()), QStringLiteral("Y"));
        EXPECT_TRUE(read.rowInUse(3));
    });
    EXPECT_EQ(Serial.of(fixture)->showModal(), QDialog::Rejected);

    // A new showing forgets the copy.
    fixture.desktop.answerModal(QStringLiteral("FSetAccess"), [&](QDialog &window) {
        grid(window, "ACG_Modbus_Read").selectCell(1, 2);
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_PasteRow");
    });
    Serial.of(fixture)->showModal();
    ASSERT_EQ(fixture.desktop.messages().size(), 3);
    EXPECT_EQ(fixture.desktop.messages()[2].textId, 1302);
}

// Enter moves to the next cell of both serial lists, but only of the TCP write list.
TEST(ModbusMasterWindow, EnterFollowsTheOptionInTheWindowsLists)
{
    for (const Window &w : {Tcp, Serial}) {
        ProgramFixture fixture(w.type, QStringLiteral("P"));
        state().Enable_Jump_Field_Tables = true;
        fixture.desktop.answerModal(QString::fromLatin1(w.name), [&](QDialog &window) {
            for (const char *name : {"ACG_Modbus_Read", "ACG_Modbus_Write"}) {
                ListGrid &list = grid(window, name);
                showPage(window, name == std::string_view("ACG_Modbus_Read") ? 0 : 1);
                list.selectCell(1, 2);
                QTest::keyClick(&list, Qt::Key_Return);
                const bool moves = w.master == ModbusMaster::Serial || name == std::string_view("ACG_Modbus_Write");
                EXPECT_EQ(list.selectedColumn(), moves ? 3 : 2) << w.name << ' ' << name;
            }
        });
        w.of(fixture)->showModal();
    }
}

// A file that cannot be read whole opens as fresh lists with a word to the user; a failed save is reported and
// the window stays open.
TEST(ModbusMasterWindow, UnreadableFileAndFailedSave)
{
    const struct {
        QByteArray file;
        int textId;
    } cases[] = {
        {"<r><Modbus_Read>", 2404},
        {"<r><Modbus_Read/></r>", 2405},
        {"<r><Modbus_Read><row IP_Address=\"1.2.3.4\"/></Modbus_Read><Modbus_Write/></r>", 2406},
    };
    for (const auto &c : cases) {
        ProgramFixture fixture(Tcp.type, QStringLiteral("P"));
        fixture.dir.write(QLatin1String(Tcp.file), c.file);
        fixture.desktop.answerModal(QString::fromLatin1(Tcp.name),
            [](QDialog &window) { EXPECT_FALSE(grid(window, "ACG_Modbus_Read").rowInUse(1)); });
        fixture.desktop.answerMessage(MessageButton::Ok);
        Tcp.of(fixture)->showModal();
        ASSERT_EQ(fixture.desktop.messages().size(), 1);
        EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Warning);
        EXPECT_EQ(fixture.desktop.messages()[0].textId, c.textId);
        EXPECT_TRUE(fixture.desktop.messages()[0].text.contains(QStringLiteral("ModbusTCPM_SetAccess.xml")));
    }

    ProgramFixture fixture(Serial.type, QStringLiteral("P"));
    ASSERT_TRUE(QDir().mkpath(fixture.dir.filePath(QLatin1String(Serial.file))));
    fixture.desktop.answerModal(QStringLiteral("FSetAccess"), [&](QDialog &window) {
        grid(window, "ACG_Modbus_Read").setRowTexts(1, goodRead(ModbusMaster::Serial));
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        EXPECT_TRUE(window.isVisible());
        ASSERT_EQ(fixture.desktop.messages().size(), 1);
        EXPECT_EQ(fixture.desktop.messages()[0].textId, 4298);
        EXPECT_EQ(grid(window, "ACG_Modbus_Read").rowTexts(1), goodRead(ModbusMaster::Serial));
    });
    EXPECT_EQ(Serial.of(fixture)->showModal(), QDialog::Rejected);
}

} // namespace
