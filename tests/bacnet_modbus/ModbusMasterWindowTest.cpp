#include "bacnet_modbus/ModbusMasterWindow.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/Windows.h"
#include "bacnet_modbus/ModbusMasterAccessFile.h"
#include "bacnet_modbus/ModbusTable.h"
#include "bacnet_modbus/TFModbus_TCP_Master_Set_Access.h"
#include "bacnet_modbus/TFSetAccess.h"
#include "common/ListGrid.h"
#include "common/OutputError.h"
#include "common/ProjectFiles.h"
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

// The cells as the grid holds them: the hidden columns the window keeps for the file follow, empty in a row the
// user typed.
QStringList inGrid(const ListGrid &list, QStringList cells)
{
    cells.resize(list.dataColumnCount());
    return cells;
}

// A read entry the window saved, as the next showing reads it back: with the topic index it stored, -1 by the TCP
// master and none by the serial master.
QStringList readBack(const ListGrid &list, ModbusMaster master, QStringList cells)
{
    cells = inGrid(list, cells);
    cells[modbusColumn(master, ModbusRead::StoredTopic) - 1]
        = master == ModbusMaster::Tcp ? QStringLiteral("=-1") : QStringLiteral("=");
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
        {Tcp, 1150, 16, 16, "Swap Word", "Copy Row", "",
            "<PROFINET_Master_to_Modbus_TCP_Master>\n  <Modbus_Read />\n  <Modbus_Write />\n"
            "</PROFINET_Master_to_Modbus_TCP_Master>\n<!--SW_VERSION = 1.001-->\n"},
        {Serial, 1040, 18, 19, "SwapWord", "Copy Row", "Enable or Disable the Modbus Rule",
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
            // The Topic column and those the window keeps for the file are hidden.
            const int topic = modbusColumn(c.window.master, ModbusRead::Topic);
            const int firstKept = modbusColumn(c.window.master, ModbusRead::StoredTopic);
            for (int column = 1; column <= c.readColumns; ++column)
                EXPECT_EQ(read.isDataColumnHidden(column), column == topic || column >= firstKept) << column;
            for (int column = 1; column <= c.writeColumns; ++column)
                EXPECT_EQ(
                    write.isDataColumnHidden(column), column > modbusColumn(c.window.master, ModbusWrite::Mnemonic))
                    << column;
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
            EXPECT_EQ(read.rowTexts(1), readBack(read, w.master, goodRead(w.master)));
            EXPECT_EQ(read.rowTexts(2), readBack(read, w.master, goodRead(w.master, "247")));
            EXPECT_FALSE(read.rowInUse(3));
            ListGrid &write = grid(window, "ACG_Modbus_Write");
            EXPECT_EQ(write.rowTexts(1), inGrid(write, goodWrite(w.master)));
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
        EXPECT_EQ(read.rowTexts(3), inGrid(read, goodRead(ModbusMaster::Serial)));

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

// The TCP master's address and port cells take, while typed, only what they can hold.
TEST(ModbusMasterWindow, AddressAndPortCellsTakeOnlyWhatTheyCanHold)
{
    ProgramFixture fixture(Tcp.type, QStringLiteral("P"));
    fixture.desktop.answerModal(QString::fromLatin1(Tcp.name), [&](QDialog &window) {
        const struct {
            const char *list;
            int field;
            const char *typed;
            const char *stays;
        } cases[] = {
            {"ACG_Modbus_Read", ModbusRead::IpAddress, "192.168.x1.300", "192.168.1.30"},
            {"ACG_Modbus_Read", ModbusRead::Port, "5o02", "502"},
            {"ACG_Modbus_Write", ModbusWrite::Port, "65536", "6553"},
            {"ACG_Modbus_Write", ModbusWrite::IpAddress, "10.0.0.1.2", "10.0.0.12"},
        };
        for (const auto &c : cases) {
            ListGrid &list = grid(window, c.list);
            showPage(window, std::string_view(c.list) == "ACG_Modbus_Read" ? 0 : 1);
            const QModelIndex cell = list.model()->index(0, modbusColumn(ModbusMaster::Tcp, c.field) - 1);
            list.edit(cell);
            auto *editor = qobject_cast<QLineEdit *>(list.indexWidget(cell));
            ASSERT_NE(editor, nullptr) << c.list << ' ' << c.field;
            QTest::keyClicks(editor, QString::fromLatin1(c.typed));
            EXPECT_EQ(editor->text(), QString::fromLatin1(c.stays)) << c.list << ' ' << c.field;
            QTest::keyClick(editor, Qt::Key_Escape);
        }
    });
    Tcp.of(fixture)->showModal();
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
        ListGrid &read = grid(window, "ACG_Modbus_Read");
        EXPECT_EQ(read.rowTexts(1), inGrid(read, goodRead(ModbusMaster::Serial)));
    });
    EXPECT_EQ(Serial.of(fixture)->showModal(), QDialog::Rejected);
}

// The request table that Create Bin builds from the window's file, packed.
QByteArray builtTable(ModbusMaster master)
{
    auto table = std::make_unique<Modbus_Table>();
    Clear_Modbus_Table(*table);
    if (master == ModbusMaster::Tcp)
        Fill_Modbus_Table_TCP(*table, ProjectFiles());
    else
        Fill_Modbus_Table_RTU(*table, ProjectFiles());
    std::vector<quint8> image(Modbus_Table::Size);
    Pack_Modbus_Table(*table, 0, image);
    return QByteArray(reinterpret_cast<const char *>(image.data()), qsizetype(image.size()));
}

// Bytes of an entry of a packed table, in hexadecimal.
QByteArray entryBytes(const QByteArray &table, int entry, int offset, int count)
{
    return table.mid(entry * Modbus_Table::EntrySize + offset, count).toHex();
}

// Opens the window, lets the test act on it, and clicks OK, which must save.
void okAfter(ProgramFixture &fixture, const Window &w, const std::function<void(QDialog &)> &act)
{
    fixture.desktop.answerModal(QString::fromLatin1(w.name), [&](QDialog &window) {
        act(window);
        clickButton(window, "Btn_OK");
    });
    EXPECT_EQ(w.of(fixture)->showModal(), QDialog::Accepted);
}

// A serial read row of a slave with the attributes that follow its Mnemonic.
QByteArray serialRow(const char *slave, const char *more)
{
    return QByteArray("<row Enable=\"Y\" Slave_ID=\"") + slave
        + "\" Type=\"Input Register\" Address=\"5\" NPoint=\"2\" PollTime=\"250\" MaxError=\"1\" Position=\"20\""
          " Bit=\"0\" Swap=\"N\" SwapWord=\"N\" Index_Topic=\"\" Mnemonic=\"m\" "
        + more + "/>";
}

// The serial window keeps each row's conversion and topic index, which only the request table reads, as the file
// had them; the rows it makes have none; the row commands carry them with their rows.
TEST(ModbusMasterWindow, SerialRowsKeepWhatOnlyTheTableReads)
{
    ProgramFixture fixture(Serial.type, QStringLiteral("P"));
    fixture.dir.write(QLatin1String(Serial.file),
        "<EtherNetIP_to_Modbus><Modbus_Read>"
            + serialRow("17", "Float_Conv=\"Y\" Operation=\"X 256\" Endian=\"LITTLE\" Signed=\"Y\"")
            + serialRow("18", "Float_Conv=\"Y\" Operation=\"X 256\" Signed=\"Y\"")
            + serialRow("19", "Float_Conv=\"Y\" Endian=\"\"").replace("Index_Topic=\"\"", "Index_Topic=\"3\"")
            + "</Modbus_Read><Modbus_Write>"
              "<row Enable=\"Y\" Slave_ID=\"9\" Type=\"Holding Register\" Address=\"300\" NPoint=\"4\" PollTime=\"0\""
              " OnChange=\"N\" OnCMD=\"N\" MaxError=\"0\" Position=\"8\" Bit=\"0\" Swap=\"N\" SwapWord=\"N\""
              " Mnemonic=\"w\" Index_Topic=\"5\" Float_Conv=\"N\" Signed=\"Y\"/>"
              "</Modbus_Write></EtherNetIP_to_Modbus>");
    const QByteArray before = builtTable(ModbusMaster::Serial);
    // Conversion byte and operation code: float, little-endian and signed with "X 256" (code 10); the same
    // without a byte order keeps only the sign; a byte order that is empty still makes a float.
    EXPECT_EQ(entryBytes(before, 0, 28, 2), QByteArray("070a"));
    EXPECT_EQ(entryBytes(before, 1, 28, 2), QByteArray("040a"));
    EXPECT_EQ(entryBytes(before, 2, 28, 2), QByteArray("0200"));
    EXPECT_EQ(entryBytes(before, 2, 20, 2), QByteArray("0300"));
    EXPECT_EQ(entryBytes(before, 3, 20, 2), QByteArray("0500")); // the write row: topic 5, signed only
    EXPECT_EQ(entryBytes(before, 3, 28, 2), QByteArray("0400"));

    okAfter(fixture, Serial, [](QDialog &) {});
    EXPECT_EQ(builtTable(ModbusMaster::Serial), before);

    // A new row between the first two, a copy of the first after the third, the third deleted.
    okAfter(fixture, Serial, [&](QDialog &window) {
        ListGrid &read = grid(window, "ACG_Modbus_Read");
        read.selectCell(2, 2);
        clickButton(window, "Btn_InsRow");
        read.setRowTexts(2, goodRead(ModbusMaster::Serial, "20"));
        read.selectCell(1, 2);
        clickButton(window, "Btn_CopyRow");
        read.selectCell(5, 2);
        clickButton(window, "Btn_PasteRow");
        read.selectCell(4, 2);
        fixture.desktop.answerMessage(MessageButton::Yes);
        clickButton(window, "Btn_DelRow");
    });
    const QByteArray after = builtTable(ModbusMaster::Serial);
    const char *slavesAndConversions[][2] = {{"11", "070a"}, {"14", "0000"}, {"12", "040a"}, {"11", "070a"}};
    for (int entry = 0; entry < 4; ++entry) {
        EXPECT_EQ(entryBytes(after, entry, 8, 1), QByteArray(slavesAndConversions[entry][0])) << entry;
        EXPECT_EQ(entryBytes(after, entry, 28, 2), QByteArray(slavesAndConversions[entry][1])) << entry;
    }
    EXPECT_EQ(entryBytes(after, 4, 20, 2), QByteArray("0500"));
    EXPECT_EQ(entryBytes(after, 4, 28, 2), QByteArray("0400"));
}

// A row without an attribute that the request table reads with a default reads the same default in the window,
// which neither warns nor changes the table; a row the table takes and refuses is refused by the window too.
TEST(ModbusMasterWindow, RowsWithoutDefaultedAttributesReadAsTheTableReadsThem)
{
    {
        ProgramFixture fixture(Tcp.type, QStringLiteral("P"));
        fixture.dir.write(QLatin1String(Tcp.file),
            "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>"
            "<row IP_Address=\"192.168.1.125\" Slave_ID=\"1\" Type=\"Holding Register\" Address=\"100\""
            " NPoint=\"10\" PollTime=\"1000\" MaxError=\"3\"/>"
            "</Modbus_Read><Modbus_Write>"
            "<row Enable=\"Y\" IP_Address=\"10.0.0.2\" Slave_ID=\"2\" Type=\"Coil Status\" Address=\"7\""
            " NPoint=\"1\"/>"
            "</Modbus_Write></PROFINET_Master_to_Modbus_TCP_Master>");
        const QByteArray before = builtTable(ModbusMaster::Tcp);
        EXPECT_EQ(entryBytes(before, 0, 14, 2), QByteArray("f601")); // port 502
        EXPECT_EQ(entryBytes(before, 0, 20, 2), QByteArray("0000")); // topic index 0
        EXPECT_EQ(entryBytes(before, 1, 14, 2), QByteArray("f601"));
        okAfter(fixture, Tcp, [](QDialog &window) {
            ListGrid &read = grid(window, "ACG_Modbus_Read");
            EXPECT_EQ(read.cellText(1, ModbusRead::Enable), QStringLiteral("Y"));
            EXPECT_EQ(read.cellText(1, ModbusRead::Port), QStringLiteral("502"));
            EXPECT_EQ(read.cellText(1, ModbusRead::Position), QStringLiteral("0"));
            EXPECT_EQ(read.cellText(1, ModbusRead::StartBit), QStringLiteral("0"));
        });
        EXPECT_TRUE(fixture.desktop.messages().isEmpty());
        EXPECT_EQ(builtTable(ModbusMaster::Tcp), before);
    }

    // The serial table skips a row without Enable, and reads nothing of a row it skips.
    ProgramFixture fixture(Serial.type, QStringLiteral("P"));
    fixture.dir.write(QLatin1String(Serial.file),
        "<EtherNetIP_to_Modbus><Modbus_Read>" + serialRow("17", "").replace("Enable=\"Y\" ", "")
            + "<row Enable=\"N\" Slave_ID=\"18\"/>" + serialRow("19", "")
            + "</Modbus_Read><Modbus_Write/></EtherNetIP_to_Modbus>");
    const QByteArray before = builtTable(ModbusMaster::Serial);
    EXPECT_EQ(entryBytes(before, 0, 8, 1), QByteArray("13"));
    EXPECT_EQ(entryBytes(before, 1, 0, 32), QByteArray(64, '0'));
    okAfter(fixture, Serial, [](QDialog &window) {
        EXPECT_EQ(grid(window, "ACG_Modbus_Read").cellText(1, ModbusRead::Enable), QStringLiteral("N"));
    });
    EXPECT_TRUE(fixture.desktop.messages().isEmpty());
    EXPECT_EQ(builtTable(ModbusMaster::Serial), before);

    // Enabled, the row without a Type stops the table and the window alike.
    fixture.dir.write(QLatin1String(Serial.file),
        "<EtherNetIP_to_Modbus><Modbus_Read><row Enable=\"Y\" Slave_ID=\"18\" Address=\"0\" NPoint=\"1\""
        " PollTime=\"1\" MaxError=\"0\"/></Modbus_Read><Modbus_Write/></EtherNetIP_to_Modbus>");
    EXPECT_THROW(builtTable(ModbusMaster::Serial), OutputError);
    fixture.desktop.answerModal(QStringLiteral("FSetAccess"), [](QDialog &) {});
    fixture.desktop.answerMessage(MessageButton::Ok);
    Serial.of(fixture)->showModal();
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Warning);
    EXPECT_TRUE(fixture.desktop.messages()[0].text.contains(QStringLiteral("Type")));
}

// The entries of the master's columns from cells by field, as the grid holds them.
QStringList byField(ModbusMaster master, int columnCount, const QStringList &cells)
{
    QStringList row(columnCount);
    for (int field = 1; field <= cells.size(); ++field) {
        const int column = modbusColumn(master, field);
        if (column > 0 && column <= columnCount)
            row[column - 1] = cells[field - 1];
    }
    return row;
}

// What Create Bin makes of the lists as the window saves them: nothing when it stops, with the fault.
std::optional<QByteArray> builtFrom(const Window &w, const ModbusMasterLists &lists, OutputError *fault = nullptr)
{
    EXPECT_TRUE(writeModbusMasterAccess(w.master, lists, state().*(w.master == ModbusMaster::Tcp
                                                                      ? &ProgramState::File_ModbusTCPM_SetAccess
                                                                      : &ProgramState::File_ModbusM_SetAccess),
        {}, w.type));
    try {
        return builtTable(w.master);
    } catch (const OutputError &error) {
        if (fault)
            *fault = error;
        return std::nullopt;
    }
}

// A row's Enable is read alike by its tick, by the check of OK and by Create Bin: the TCP master takes "Y" in any
// letter case with blanks around it, the serial master exactly "Y". A row the window shows ticked is checked and
// built, one it shows unticked is neither.
TEST(ModbusMasterWindow, EnableIsReadAlikeByTheTickTheCheckAndTheTable)
{
    const struct {
        const char *enable;
        bool tcp, serial;
    } cases[] = {{"Y", true, true}, {" y ", true, false}, {"y", true, false}, {" Y", true, false},
        {"N", false, false}, {"", false, false}, {"x", false, false}};
    for (const Window &w : {Tcp, Serial}) {
        ProgramFixture fixture(w.type, QStringLiteral("P"));
        fixture.desktop.answerModal(QString::fromLatin1(w.name), [&](QDialog &window) {
            ListGrid &read = grid(window, "ACG_Modbus_Read");
            for (const auto &c : cases) {
                const bool enabled = w.master == ModbusMaster::Tcp ? c.tcp : c.serial;
                // A slave that the check refuses and that the table cannot hold.
                QStringList row = inGrid(read, goodRead(w.master, "300"));
                row[ModbusRead::Enable - 1] = QString::fromLatin1(c.enable);
                read.setRowTexts(1, row);
                const QVariant tick
                    = read.model()->data(read.model()->index(0, ModbusRead::Enable - 1), Qt::CheckStateRole);
                EXPECT_EQ(tick.toInt() == Qt::Checked, enabled) << w.name << " \"" << c.enable << '"';
                const int slaveText = w.master == ModbusMaster::Tcp ? 2341 : 4269;
                EXPECT_EQ(checkShows(fixture.desktop, enabled ? slaveText : 0,
                              [&] { return w.of(fixture)->Controllo_dati(); }),
                    enabled ? slaveText : 0)
                    << w.name << " \"" << c.enable << '"';

                ModbusMasterLists lists = freshModbusMasterLists(w.master);
                lists.read[0] = row;
                EXPECT_EQ(builtFrom(w, lists).has_value(), !enabled) << w.name << " \"" << c.enable << '"';
            }
        });
        w.of(fixture)->showModal();
    }
}

// Every number of a row goes into its field of the request table as it stands: the largest that a field holds is
// built byte for byte, the next one stops Create Bin with a message that names the row and the attribute, and the
// window's OK refuses it too, by the check of its cell or, where none checks it, by naming the list and the column.
TEST(ModbusMasterWindow, EveryNumberFitsItsTableFieldOrIsRefused)
{
    using namespace ModbusRead;
    namespace W = ModbusWrite;
    enum Masters { Both, TcpOnly, SerialOnly };
    struct Texts {
        int tcp, serial;
    };
    struct Case {
        Masters masters;
        int list;
        int field;
        const char *largest;
        const char *next;
        int offset; // in the entry
        QByteArray bytes; // the largest, as the entry holds it, in hexadecimal
        Texts largestText; // what OK says of the largest: 0 nothing
        Texts nextText; // and of the next
        std::vector<std::pair<int, const char *>> more = {}; // the row's other cells, by field
    };
    const std::vector<Case> cases = {
        {TcpOnly, 0, IpAddress, "255.255.255.255", "256.255.255.255", 16, "ffffffff", {0, 0}, {2339, 0}},
        {TcpOnly, 0, Port, "65535", "65536", 14, "ffff", {0, 0}, {2340, 0}},
        {Both, 0, SlaveId, "255", "256", 8, "ff", {2341, 4269}, {2341, 4269}},
        {Both, 0, Address, "65535", "65536", 10, "ffff", {0, 0}, {2343, 4271}},
        // The byte count of a request: two bytes a register, a bit a status.
        {Both, 0, NPoint, "127", "128", 30, "fe", {2344, 4272}, {2344, 4272}},
        {Both, 0, NPoint, "2040", "2041", 30, "ff", {2344, 4272}, {2344, 4272},
            {{Type, "Coil Status"}, {StartBit, "0"}}},
        {Both, 0, PollTime, "4294967295", "4294967296", 4, "ffffffff", {2399, 4273}, {2399, 4273}},
        {Both, 0, MaxError, "4294967295", "4294967296", 24, "ffffffff", {2346, 4274}, {2346, 4274}},
        {Both, 0, Position, "65535", "65536", 0, "ffff", {2347, 4275}, {2347, 4275}},
        {Both, 0, StartBit, "65535", "65536", 2, "ffff", {0, 0}, {1379, 1379}},
        // The topic index as the file holds it; -1, no topic, is 0xFFFF.
        {Both, 0, StoredTopic, "=65535", "=65536", 20, "ffff", {0, 0}, {1379, 1379}},
        {Both, 0, StoredTopic, "=-1", "=-2", 20, "ffff", {0, 0}, {1379, 1379}},
        {Both, 1, W::StartBit, "65535", "65536", 2, "ffff", {2360, 4287}, {2360, 4287}},
        // The serial master sends no byte count with a write.
        {SerialOnly, 1, W::NPoint, "65535", "65536", 12, "ffff", {0, 4282}, {0, 4282}},
        {SerialOnly, 1, W::TopicIndex, "=65535", "=65536", 20, "ffff", {0, 0}, {0, 1379}},
    };
    for (const Window &w : {Tcp, Serial}) {
        const bool tcp = w.master == ModbusMaster::Tcp;
        ProgramFixture fixture(w.type, QStringLiteral("P"));
        const auto listsOf = [&](const Case &c, const char *value) {
            ModbusMasterLists lists = freshModbusMasterLists(w.master);
            AccessRows &list = c.list == 0 ? lists.read : lists.write;
            const int columns = int(list[0].size());
            QStringList cells = c.list == 0
                ? QStringList {"Y", "192.168.1.125", "502", "1", "Holding Register", "0", "10", "1000", "3", "0", "",
                    "N", "N", "", "r", ""}
                : QStringList {
                    "Y", "10.0.0.2", "502", "2", "Coil Status", "0", "8", "0", "N", "N", "3", "0", "0", "N", "N", "w"};
            cells.resize(ModbusWrite::FieldCount);
            list[0] = byField(w.master, columns, cells);
            for (const auto &[field, text] : c.more)
                cells[field - 1] = QString::fromLatin1(text);
            cells[c.field - 1] = QString::fromLatin1(value);
            list[1] = byField(w.master, columns, cells);
            return lists;
        };
        std::vector<const Case *> own;
        for (const Case &c : cases) {
            if (c.masters == Both || (c.masters == TcpOnly) == tcp)
                own.push_back(&c);
        }

        for (const Case *c : own) {
            const std::string name = std::string(w.name) + ' ' + std::to_string(c->field) + ' ' + c->next;
            const std::optional<QByteArray> largest = builtFrom(w, listsOf(*c, c->largest));
            ASSERT_TRUE(largest) << name;
            EXPECT_EQ(entryBytes(*largest, 1, c->offset, int(c->bytes.size() / 2)), c->bytes) << name;
            OutputError fault;
            EXPECT_FALSE(builtFrom(w, listsOf(*c, c->next), &fault)) << name;
            EXPECT_EQ(fault.textId, 1377) << name;
            const QString section = QLatin1String(c->list == 0 ? "row 2 of Modbus_Read " : "row 2 of Modbus_Write ");
            EXPECT_TRUE(fault.message.contains(section)) << name << ' ' << fault.message.toStdString();
        }

        QStringList told; // what OK said of each next value
        fixture.desktop.answerModal(QString::fromLatin1(w.name), [&](QDialog &window) {
            for (const Case *c : own) {
                const std::string name = std::string(w.name) + ' ' + std::to_string(c->field) + ' ' + c->next;
                showPage(window, c->list);
                const auto show = [&](const char *value) {
                    const ModbusMasterLists lists = listsOf(*c, value);
                    grid(window, "ACG_Modbus_Read").setRowTexts(lists.read);
                    grid(window, "ACG_Modbus_Write").setRowTexts(lists.write);
                };
                const int largestText = tcp ? c->largestText.tcp : c->largestText.serial;
                show(c->largest);
                EXPECT_EQ(checkShows(fixture.desktop, largestText, [&] { return w.of(fixture)->Controllo_dati(); }),
                    largestText)
                    << name;

                show(c->next);
                const MessageRequest message = okRefusal(fixture.desktop, window);
                EXPECT_EQ(message.textId, tcp ? c->nextText.tcp : c->nextText.serial) << name;
                EXPECT_TRUE(message.text.startsWith(QStringLiteral("Error row 2!!"))) << name;
                told.append(message.text);
            }
        });
        w.of(fixture)->showModal();

        // The list and the column as the window shows them; a column it does not show by the file's attribute.
        const int bit = tcp ? 9 : 7;
        ASSERT_EQ(told.size(), qsizetype(own.size()));
        EXPECT_EQ(told[bit],
            QStringLiteral("Error row 2!! [Modbus Read] Start Bit holds \"65536\", which the converter's table "
                           "cannot take: it must be between 0 and 65535"));
        EXPECT_EQ(told[bit + 2],
            QStringLiteral("Error row 2!! [Modbus Read] Index_Topic holds \"-2\", which the converter's table "
                           "cannot take: it must be between -1 and 65535"));
    }
}

} // namespace
