#include "bacnet_modbus/TFBACnetSlaveSetAccess.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "app/Windows.h"
#include "bacnet_modbus/BACnetSlaveFile.h"
#include "common/ListGrid.h"
#include "support/ProgramFixture.h"

namespace {

const QString ParGenFile = QStringLiteral("PROJECTS/P/ParGen.xml");
const QString SlaveFile = QStringLiteral("PROJECTS/P/BACnet_Slave.xml");

TFBACnetSlaveSetAccess &windowOf(ProgramFixture &fixture)
{
    return *fixture.program().windows().FBACnetSlaveSetAccess;
}

ListGrid &grid(QWidget &window, const char *name)
{
    auto *found = window.findChild<ListGrid *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

void showPage(QWidget &window, int page)
{
    window.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(page);
}

QStringList analogInput(const char *position, const char *mnemonic = "t")
{
    return {"Analog Input", "62", position, "", "4", "N", "N", mnemonic};
}

void writeLongNames(ProgramFixture &fixture, const char *flag)
{
    fixture.dir.write(
        ParGenFile, QByteArray("<Par_Gen><BACnet_Desc_Chars_Limit>") + flag + "</BACnet_Desc_Chars_Limit></Par_Gen>");
}

} // namespace

TEST(TFBACnetSlaveSetAccess, NewProjectShowsEmptyListsAndOkWritesEmptySections)
{
    ProgramFixture fixture(9, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FBACnetSlaveSetAccess"), [](QDialog &window) {
        EXPECT_EQ(window.size(), QSize(850, 337));
        EXPECT_TRUE(window.findChildren<QTableWidget *>().isEmpty());
        EXPECT_EQ(window.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->currentWidget()->objectName(),
            QStringLiteral("TS_BACnet_in_Read"));
        for (const char *name : {"ACG_BACnet_in_Read", "ACG_BACnet_in_Write"}) {
            ListGrid &list = grid(window, name);
            EXPECT_EQ(list.lastRow(), 2000);
            EXPECT_EQ(list.dataColumnCount(), 8);
            EXPECT_EQ(list.storedCellCount(), 0);
            EXPECT_EQ(list.model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Swap Word"));
            EXPECT_EQ(list.columnKind(6), ListGrid::ColumnKind::CheckBox);
        }
        clickButton(window, "Btn_OK");
    });
    EXPECT_EQ(windowOf(fixture).showModal(), QDialog::Accepted);
    EXPECT_TRUE(fixture.desktop.messages().isEmpty());
    EXPECT_EQ(fixture.dir.read(SlaveFile),
        QByteArray("<BACnet_to_Modbus>\n  <BACnet_in_Read />\n  <BACnet_in_Write />\n"
                   "</BACnet_to_Modbus>\n<!--SW_VERSION = 1.000-->\n"));
}

// A fault keeps the window open and the file untouched; the mended lists are saved and shown again.
TEST(TFBACnetSlaveSetAccess, FaultIsShownAndTheMendedListsAreSaved)
{
    ProgramFixture fixture(9, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FBACnetSlaveSetAccess"), [&](QDialog &window) {
        ListGrid &read = grid(window, "ACG_BACnet_in_Read");
        read.setRowTexts(1, analogInput("0"));
        read.setRowTexts(2, analogInput("1498"));
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(fixture.dir.exists(SlaveFile));
        ASSERT_EQ(fixture.desktop.messages().size(), 1);
        EXPECT_EQ(fixture.desktop.messages()[0].kind, MessageKind::Error);
        EXPECT_EQ(fixture.desktop.messages()[0].text,
            QStringLiteral("Error row 2!! [BACnet in Read] Too many bytes to save starting from the Position "
                           "indicate"));
        read.setCellText(2, BACnetSlave::Position, QStringLiteral("1496"));
        clickButton(window, "Btn_OK");
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(windowOf(fixture).showModal(), QDialog::Accepted);

    fixture.desktop.answerModal(QStringLiteral("FBACnetSlaveSetAccess"), [](QDialog &window) {
        ListGrid &read = grid(window, "ACG_BACnet_in_Read");
        EXPECT_EQ(read.rowTexts(1), analogInput("0"));
        EXPECT_EQ(read.rowTexts(2), analogInput("1496"));
        EXPECT_FALSE(read.rowInUse(3));
    });
    EXPECT_EQ(windowOf(fixture).showModal(), QDialog::Rejected);
}

// With long names each list holds 1000 entries; rows beyond them are named and not kept.
TEST(TFBACnetSlaveSetAccess, LongNamesHalveTheListsAndExtraRowsAreReported)
{
    ProgramFixture fixture(9, QStringLiteral("P"));
    writeLongNames(fixture, "1");
    ASSERT_TRUE(writeBACnetSlave({AccessRows(1200, analogInput("0")), {}}, fixture.dir.filePath(SlaveFile)));
    fixture.desktop.answerModal(QStringLiteral("FBACnetSlaveSetAccess"), [](QDialog &window) {
        ListGrid &read = grid(window, "ACG_BACnet_in_Read");
        EXPECT_EQ(read.lastRow(), 1000);
        EXPECT_EQ(grid(window, "ACG_BACnet_in_Write").lastRow(), 1000);
        EXPECT_EQ(read.rowTexts(1000), analogInput("0"));
    });
    fixture.desktop.answerMessage(MessageButton::Ok);
    windowOf(fixture).showModal();
    ASSERT_EQ(fixture.desktop.messages().size(), 1);
    EXPECT_EQ(fixture.desktop.messages()[0].textId, 2664);
    EXPECT_EQ(fixture.desktop.messages()[0].text,
        QDir::toNativeSeparators(fixture.dir.filePath(SlaveFile))
            + QStringLiteral(" holds more rows than the 1000 of a list: 200 read and 0 write rows are not "
                             "shown, and OK does not keep them."));

    writeLongNames(fixture, "0");
    fixture.desktop.answerModal(QStringLiteral("FBACnetSlaveSetAccess"), [](QDialog &window) {
        EXPECT_EQ(grid(window, "ACG_BACnet_in_Read").lastRow(), 2000);
        EXPECT_EQ(grid(window, "ACG_BACnet_in_Read").rowTexts(1200), analogInput("0"));
    });
    windowOf(fixture).showModal();
    EXPECT_EQ(fixture.desktop.messages().size(), 1);
}

// A double click on a unit opens the picker with the cell's code; OK there puts the picker's code into the cell.
TEST(TFBACnetSlaveSetAccess, DoubleClickOnAUnitOpensThePicker)
{
    ProgramFixture fixture(9, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FBACnetSlaveSetAccess"), [&](QDialog &window) {
        showPage(window, 1);
        ListGrid &write = grid(window, "ACG_BACnet_in_Write");
        write.setCellText(1, BACnetSlave::EngUnit, QStringLiteral("62"));
        fixture.desktop.answerModal(QStringLiteral("FBACnet_Eng_Unit"), [](QDialog &picker) {
            auto *code = picker.findChild<QLineEdit *>(QStringLiteral("E_Selected_EU"));
            EXPECT_EQ(code->text(), QStringLiteral("62"));
            code->setText(QStringLiteral("95"));
            clickButton(picker, "Btn_OK");
        });
        Q_EMIT write.cellDoubleClicked(1, BACnetSlave::EngUnit);
        EXPECT_EQ(write.cellText(1, BACnetSlave::EngUnit), QStringLiteral("95"));

        fixture.desktop.answerModal(
            QStringLiteral("FBACnet_Eng_Unit"), [](QDialog &picker) { clickButton(picker, "Btn_Cancel"); });
        Q_EMIT write.cellDoubleClicked(1, BACnetSlave::EngUnit);
        Q_EMIT write.cellDoubleClicked(1, BACnetSlave::Mnemonic); // no picker for another column
        EXPECT_EQ(write.cellText(1, BACnetSlave::EngUnit), QStringLiteral("95"));
    });
    windowOf(fixture).showModal();
    EXPECT_EQ(fixture.desktop.modalWindows().count(QStringLiteral("FBACnet_Eng_Unit")), 2);
}

// A new Data Type of a write entry sets its Length; the read list has no such default.
TEST(TFBACnetSlaveSetAccess, WriteTypeChoiceSetsTheLength)
{
    ProgramFixture fixture(9, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FBACnetSlaveSetAccess"), [](QDialog &window) {
        ListGrid &read = grid(window, "ACG_BACnet_in_Read");
        ListGrid &write = grid(window, "ACG_BACnet_in_Write");
        write.setCellText(3, BACnetSlave::DataType, QStringLiteral("Large Analog Value"));
        EXPECT_EQ(write.cellText(3, BACnetSlave::Length), QStringLiteral("8"));
        write.setCellText(3, BACnetSlave::DataType, QStringLiteral("Binary Out"));
        EXPECT_EQ(write.cellText(3, BACnetSlave::Length), QStringLiteral("1"));
        read.setCellText(3, BACnetSlave::Length, QStringLiteral("2"));
        read.setCellText(3, BACnetSlave::DataType, QStringLiteral("Large Analog Value"));
        EXPECT_EQ(read.cellText(3, BACnetSlave::Length), QStringLiteral("2"));
    });
    windowOf(fixture).showModal();
}

// A row copied on one page is pasted only on that page.
TEST(TFBACnetSlaveSetAccess, PasteNeedsACopyOnTheSamePage)
{
    ProgramFixture fixture(9, QStringLiteral("P"));
    fixture.desktop.answerModal(QStringLiteral("FBACnetSlaveSetAccess"), [&](QDialog &window) {
        ListGrid &read = grid(window, "ACG_BACnet_in_Read");
        ListGrid &write = grid(window, "ACG_BACnet_in_Write");
        read.setRowTexts(1, analogInput("7"));
        read.selectCell(1, 1);
        clickButton(window, "Btn_CopyRow");
        showPage(window, 1);
        write.selectCell(2, 1);
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_PasteRow");
        ASSERT_EQ(fixture.desktop.messages().size(), 1);
        EXPECT_EQ(fixture.desktop.messages()[0].textId, 1302);
        EXPECT_FALSE(write.rowInUse(2));

        showPage(window, 0);
        read.selectCell(4, 1);
        clickButton(window, "Btn_PasteRow");
        EXPECT_EQ(read.rowTexts(4), analogInput("7"));
    });
    windowOf(fixture).showModal();
}

// A file that cannot be read gives empty lists and says so; a save that fails is told and keeps the window open.
TEST(TFBACnetSlaveSetAccess, DamagedFileAndFailedSaveAreReported)
{
    ProgramFixture fixture(9, QStringLiteral("P"));
    fixture.dir.write(SlaveFile, "<BACnet_to_Modbus><BACnet_in_Read>");
    fixture.desktop.answerModal(QStringLiteral("FBACnetSlaveSetAccess"), [&](QDialog &window) {
        ASSERT_EQ(fixture.desktop.messages().size(), 1);
        EXPECT_EQ(fixture.desktop.messages()[0].textId, 2663);
        EXPECT_EQ(grid(window, "ACG_BACnet_in_Read").storedCellCount(), 0);

        // The file's place is taken by a folder, which no save can replace.
        QFile::remove(fixture.dir.filePath(SlaveFile));
        QDir().mkpath(fixture.dir.filePath(SlaveFile));
        fixture.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        ASSERT_EQ(fixture.desktop.messages().size(), 2);
        EXPECT_EQ(fixture.desktop.messages()[1].textId, 2665);
        EXPECT_TRUE(window.isVisible());
    });
    fixture.desktop.answerMessage(MessageButton::Ok);
    EXPECT_EQ(windowOf(fixture).showModal(), QDialog::Rejected);
}
