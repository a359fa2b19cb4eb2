/*
 * Checks how received wireless meters are shown and edited. One hand-made meter feeds both the
 * table and the tree, and the tests then change single fields such as Cripted or RSSI. The table
 * tests put meters in by row and read them back; the tree test fills a widget, changes its checks
 * and copies them back into the same meter. The placement of the key dialog is tested as plain
 * rectangle arithmetic, without a window.
 */
#include "mbus/WirelessScanView.h"
#include "mbus/WirelessMeterTable.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include "mbus/ScanResultsTree.h"
#include "support/ProgramFixture.h"

namespace {

// Meter ELS 87654321 (E 5, L 12, S 19: 0x1593), version 0x33, device 3, heard through the radio KAM 12345678
// (K 11, A 1, M 13: 0x2C2D), version 27, device 22.
TSlave_wMBus handMadeMeter()
{
    TSlave_wMBus meter;
    meter.Message_Type = 0x44;
    meter.LLA_Manufacturer = 0x2C2D;
    meter.LLA_Manu_str = QStringLiteral("KAM");
    meter.LLA_Address = 0x12345678;
    meter.LLA_Version = 27;
    meter.LLA_DeviceType = 22;
    meter.ALA_Manufacturer = 0x1593;
    meter.ALA_Manu_str = QStringLiteral("ELS");
    // Above the signed 32-bit maximum of 2147483647, so the cast stores a negative number; the
    // views must still show the hex digits 87654321.
    meter.ALA_Address = qint32(0x87654321);
    meter.ALA_Version = 0x33;
    meter.ALA_DeviceType = 3;
    meter.RSSI = -82;
    meter.DateTime = QDateTime(QDate(2026, 12, 17), QTime(9, 30, 5));
    meter.Cripted = true;
    return meter;
}

TVariable_MBus record(const char *type, bool real = true)
{
    TVariable_MBus variable;
    variable.Desc_Type_Data = QString::fromLatin1(type);
    variable.Real_Wireless_Var = real;
    return variable;
}

} // namespace

TEST(WirelessMeterTable, ARowShowsTheMetersLinkAndApplicationIdentityAndItsSignal)
{
    WirelessMeterTable table;
    table.takeMeter(0, handMadeMeter());
    table.takeMeter(1, handMadeMeter());
    ASSERT_EQ(table.rowCount(), 2);
    // Row index 1 is numbered 2 in the first column. Version and device type show as decimal, then
    // two hex digits: 27 is 1B, 3 is 03.
    const QStringList expected = {"2", "17/12/2026 09:30:05", "0x44", "KAM (2C2D)", "12345678", "27 (1B)", "22 (16)",
        "ELS (1593)", "87654321", "51 (33)", "3 (03)", "-82", ""};
    for (int column = 0; column < WirelessMeterTable::ColumnCount; ++column)
        EXPECT_EQ(table.data(table.index(1, column)).toString(), expected[column]) << column;

    // The padlock marks the encrypted meter; a readable one has none and a colour of its own.
    const QModelIndex cripted = table.index(1, WirelessMeterTable::CriptedColumn);
    EXPECT_FALSE(table.data(cripted, Qt::DecorationRole).isNull());
    TSlave_wMBus readable = handMadeMeter();
    readable.Cripted = false;
    table.takeMeter(1, readable);
    EXPECT_TRUE(table.data(cripted, Qt::DecorationRole).isNull());
    EXPECT_NE(table.data(table.index(0, 3), Qt::BackgroundRole), table.data(table.index(1, 3), Qt::BackgroundRole));
}

TEST(WirelessMeterTable, ALaterTelegramKeepsTheUsersChoiceAndAStrayIndexIsLeftOut)
{
    WirelessMeterTable table;
    table.takeMeter(0, handMadeMeter());
    table.meter(0).Enable = false;
    TSlave_wMBus later = handMadeMeter();
    later.RSSI = -60;
    table.takeMeter(0, later);
    EXPECT_EQ(table.meters()[0]->RSSI, -60);
    EXPECT_FALSE(table.meters()[0]->Enable);
    // With one row, index 1 would append; index 2 would leave a gap, so nothing is added.
    table.takeMeter(2, handMadeMeter());
    EXPECT_EQ(table.rowCount(), 1);
}

TEST(WirelessResultsTree, AMetersRecordsShowWithoutFillersAndTheirChecksGoBackIntoTheMeter)
{
    ProgramFixture program(400);
    QTreeWidget tree;
    TSlave_wMBus meter = handMadeMeter();
    fillWirelessTree(tree, meter);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("CRIPTED!!"));
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 0);

    meter.Cripted = false;
    meter.List_Var = {record("Volume m3"), record("Idle filler", false), record("Power W")};
    fillWirelessTree(tree, meter);
    QTreeWidgetItem *top = tree.topLevelItem(0);
    // The tree gives the manufacturer code in decimal: 5 * 1024 + 12 * 32 + 19 = 5523, which the
    // table shows as hex 1593.
    EXPECT_EQ(top->text(0), QStringLiteral("Address = 87654321 - Manufacturer = ELS(5523) - Version = 51 - Type = 3"));
    // The filler gets no item, so child 1 stands for List_Var[2]: positions in the tree and in the
    // list differ.
    ASSERT_EQ(top->childCount(), 2);
    EXPECT_TRUE(top->child(1)->text(0).contains(QStringLiteral("Power W")));
    EXPECT_EQ(top->child(1)->childCount(), 12);

    top->setCheckState(0, Qt::Unchecked);
    top->child(1)->setCheckState(0, Qt::Unchecked);
    // The copy has to skip fillers as the fill did. Matching by plain index would clear
    // List_Var[1] and leave Power W enabled.
    copyWirelessTreeChecks(tree, meter);
    EXPECT_FALSE(meter.Enable);
    EXPECT_TRUE(meter.List_Var[0].Enable);
    EXPECT_TRUE(meter.List_Var[1].Enable) << "the filler is no record of the tree";
    EXPECT_FALSE(meter.List_Var[2].Enable);
}

TEST(WirelessScanView, TheKeyDialogOpensAtTheMouseAsFarInsideTheWindowAsItFits)
{
    // The right edge is 100 + 700 = 800. QRect::right() gives 799, so a limit built on it would
    // put the second case at 318 instead of 319.
    const QRect window(100, 50, 700, 571);
    const QSize dialog(481, 80);
    struct Case {
        QPoint mouse;
        QPoint at;
    } cases[] = {
        {{200, 100}, {200, 100}},
        {{700, 600}, {319, 541}}, // pushed left and up: 100 + 700 - 481, 50 + 571 - 80
        {{20, 10}, {100, 50}},
    };
    for (const Case &entry : cases)
        EXPECT_EQ(keptInside(window, dialog, entry.mouse), entry.at) << entry.mouse.x() << "," << entry.mouse.y();
}
