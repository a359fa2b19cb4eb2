#include "bacnet_modbus/ModbusMasterChecks.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "bacnet_modbus/ModbusMasterAccessFile.h"
#include "common/ProgramState.h"
#include "support/TempProgramDir.h"

namespace {

constexpr int kPasses = 0;
constexpr ModbusMaster Tcp = ModbusMaster::Tcp;
constexpr ModbusMaster Serial = ModbusMaster::Serial;

using Edit = std::pair<int, const char *>; // field, text
using Edits = std::vector<Edit>;

// An entry of the master's columns from texts by field; the fields the master lacks are left out.
QStringList entryOf(ModbusMaster master, const QStringList &byField)
{
    QStringList cells;
    for (int field = 1; field <= byField.size(); ++field) {
        if (modbusColumn(master, field) > 0)
            cells.append(byField[field - 1]);
    }
    return cells;
}

// Entries that pass every check: a holding-register read and a coil write.
QStringList goodRead()
{
    return {"Y", "192.168.1.125", "502", "1", "Holding Register", "0", "10", "1000", "3", "0", "", "N", "N", "", "r"};
}

QStringList goodWrite()
{
    return {"Y", "192.168.1.125", "502", "1", "Coil Status", "0", "8", "0", "N", "N", "3", "0", "0", "N", "N", "w"};
}

std::string describe(const Edits &edits)
{
    std::string text;
    for (const auto &[field, value] : edits)
        text += std::to_string(field) + "=\"" + value + "\" ";
    return text;
}

class ModbusMasterChecksTest : public ::testing::Test {
protected:
    ModbusMasterChecksTest() { st.Lang_Strings.Load_Default_Strings(st.Settings.factoryCredential); }

    // The fault when entry 1 of one list is the good entry with the edits; the other list is left empty.
    std::optional<ModbusMasterFault> check(
        ModbusMaster master, int list, const Edits &edits, const ModbusCheckView &view = {})
    {
        QStringList byField = list == ModbusReadList ? goodRead() : goodWrite();
        for (const auto &[field, text] : edits)
            byField[field - 1] = QString::fromUtf8(text);
        ModbusMasterLists lists = freshModbusMasterLists(master);
        (list == ModbusReadList ? lists.read : lists.write)[0] = entryOf(master, byField);
        return checkModbusMasterLists(master, lists, view);
    }

    TempProgramDir dir;
    ProgramState st {103, dir.path()};
};

struct Case {
    int list;
    Edits edits;
    int tcpText; // the fault's text in the TCP window
    int serialText; // in the serial window; -1 where the serial master has no such cell
};

// Each rule in the order the checks run, with its limits; the serial window has no address or port cells.
TEST_F(ModbusMasterChecksTest, EachCellAgainstItsRuleInBothWindows)
{
    using namespace ModbusRead;
    namespace W = ModbusWrite;
    constexpr int R = ModbusReadList;
    constexpr int Wr = ModbusWriteList;
    const Case cases[] = {
        {R, {}, kPasses, kPasses},
        // The address as typed: four parts of digits 0..255, nothing around them.
        {R, {{IpAddress, "192.168.1"}}, 2339, -1},
        {R, {{IpAddress, "192.168.1.1.5"}}, 2339, -1},
        {R, {{IpAddress, "192.168.1.256"}}, 2339, -1},
        {R, {{IpAddress, " 192.168.1.1"}}, 2339, -1},
        {R, {{IpAddress, "192.168.1.1 "}}, 2339, -1},
        {R, {{IpAddress, "192. 168.1.1"}}, 2339, -1},
        {R, {{IpAddress, "192.+168.1.1"}}, 2339, -1},
        {R, {{IpAddress, "192..1.1"}}, 2339, -1},
        {R, {{IpAddress, "0.0.0.0"}}, kPasses, kPasses},
        {R, {{IpAddress, "255.255.255.255"}}, kPasses, kPasses},
        {R, {{Port, "65536"}}, 2340, -1},
        {R, {{Port, ""}}, 2340, -1},
        {R, {{Port, "0"}}, kPasses, kPasses},
        {R, {{SlaveId, "0"}}, 2341, 4269},
        {R, {{SlaveId, "248"}}, 2341, 4269},
        {R, {{SlaveId, "247"}}, kPasses, kPasses},
        {R, {{SlaveId, " 5"}}, kPasses, kPasses}, // a number may have blanks before it
        {R, {{SlaveId, "5 "}}, 2341, 4269}, // but not after it
        {R, {{Type, ""}}, 2342, 4270},
        {R, {{Address, "65536"}}, 2343, 4271},
        {R, {{Address, "-1"}}, 2343, 4271},
        {R, {{NPoint, "0"}}, 2344, 4272},
        {R, {{NPoint, "126"}}, 2344, 4272},
        {R, {{NPoint, "125"}}, kPasses, kPasses},
        {R, {{Type, "Coil Status"}, {NPoint, "2000"}, {StartBit, "0"}}, kPasses, kPasses},
        {R, {{Type, "input status"}, {NPoint, "2001"}, {StartBit, "0"}}, 2344, 4272},
        {R, {{PollTime, "0"}}, 2399, 4273},
        {R, {{PollTime, "100000001"}}, 2399, 4273},
        {R, {{MaxError, "100000001"}}, 2346, 4274},
        {R, {{MaxError, "0"}}, kPasses, kPasses},
        {R, {{Position, "1500"}}, 2347, 4275},
        {R, {{Position, ""}}, 2347, 4275},
        // A status needs its start bit before its bytes are counted.
        {R, {{Type, "Coil Status"}, {NPoint, "2000"}, {Position, "1249"}}, 2348, 4276},
        {R, {{Type, "Coil Status"}, {NPoint, "2000"}, {Position, "1249"}, {StartBit, "7"}}, kPasses, kPasses},
        {R, {{Type, "Coil Status"}, {NPoint, "2000"}, {Position, "1250"}, {StartBit, "7"}}, 2349, 4277},
        {R, {{NPoint, "125"}, {Position, "1250"}}, kPasses, kPasses},
        {R, {{NPoint, "125"}, {Position, "1251"}}, 2349, 4277},
        // An entry is checked when the request table takes it: the TCP master's Enable "Y" in any letter case and
        // with blanks around it, the serial master's exactly "Y".
        {R, {{Enable, "N"}, {SlaveId, "0"}}, kPasses, kPasses},
        {R, {{Enable, " Y "}, {SlaveId, "0"}}, 2341, kPasses},
        {R, {{Enable, "y"}, {SlaveId, "0"}}, 2341, kPasses},
        {R, {{Enable, "Y"}, {SlaveId, "0"}}, 2341, 4269},

        {Wr, {}, kPasses, kPasses},
        {Wr, {{W::IpAddress, "10.0.0"}}, 2350, -1},
        {Wr, {{W::Port, "-1"}}, 2351, -1},
        {Wr, {{W::SlaveId, "0"}}, 2352, 4279},
        {Wr, {{W::Type, ""}}, 2353, 4280},
        {Wr, {{W::Address, "x"}}, 2354, 4281},
        {Wr, {{W::NPoint, "1968"}}, kPasses, kPasses},
        {Wr, {{W::NPoint, "1969"}}, 2355, 4282},
        {Wr, {{W::Type, "Holding Register"}, {W::NPoint, "123"}}, kPasses, kPasses},
        {Wr, {{W::Type, "Holding Register"}, {W::NPoint, "124"}}, 2355, 4282},
        {Wr, {{W::PollTime, "0"}}, kPasses, kPasses},
        {Wr, {{W::PollTime, "-1"}}, 2356, 4283},
        {Wr, {{W::MaxError, ""}}, 2357, 4284},
        {Wr, {{W::Position, "1500"}}, 2358, 4285},
        {Wr, {{W::StartBit, ""}}, 2359, 4286},
        {Wr, {{W::Type, "Holding Register"}, {W::StartBit, ""}}, kPasses, kPasses},
        {Wr, {{W::Position, "1499"}, {W::NPoint, "8"}, {W::StartBit, "0"}}, kPasses, kPasses},
        {Wr, {{W::Position, "1499"}, {W::NPoint, "9"}, {W::StartBit, "0"}}, 2360, 4287},
    };
    for (const Case &c : cases) {
        for (const ModbusMaster master : {Tcp, Serial}) {
            const int expected = master == Tcp ? c.tcpText : c.serialText;
            if (expected < 0)
                continue;
            const std::optional<ModbusMasterFault> fault = check(master, c.list, c.edits);
            EXPECT_EQ(fault ? fault->textId : kPasses, expected)
                << (master == Tcp ? "TCP " : "serial ") << c.list << ' ' << describe(c.edits);
        }
    }
}

TEST_F(ModbusMasterChecksTest, MessageNamesTheRowAndTheLimit)
{
    ModbusMasterLists lists = freshModbusMasterLists(Serial);
    lists.read[0] = entryOf(Serial, goodRead());
    lists.read[1] = entryOf(Serial, goodRead());
    lists.read[1][modbusColumn(Serial, ModbusRead::NPoint) - 1] = QStringLiteral("126");
    const std::optional<ModbusMasterFault> fault = checkModbusMasterLists(Serial, lists);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->list, ModbusReadList);
    EXPECT_EQ(fault->row, 2);
    EXPECT_EQ(fault->message, QStringLiteral("Error row 2!! [Modbus Read] NPoint must be between 1 and 125"));

    const std::optional<ModbusMasterFault> position = check(Tcp, ModbusWriteList, {{ModbusWrite::Position, "1500"}});
    ASSERT_TRUE(position);
    EXPECT_EQ(position->list, ModbusWriteList);
    EXPECT_EQ(position->message, QStringLiteral("Error row 1!! [Modbus Write] Position must be between 0 and 1499"));

    // A number the request table cannot hold is named by its entry, though the file leaves out the empty entry above.
    lists = freshModbusMasterLists(Tcp);
    lists.read[1] = entryOf(Tcp, goodRead());
    lists.read[1][ModbusRead::Type - 1] = QStringLiteral("Coil Status");
    lists.read[1][ModbusRead::NPoint - 1] = QStringLiteral("8");
    lists.read[1][ModbusRead::StartBit - 1] = QStringLiteral("70000");
    const std::optional<ModbusMasterFault> bit = checkModbusMasterLists(Tcp, lists);
    ASSERT_TRUE(bit);
    EXPECT_EQ(bit->row, 2);
    EXPECT_TRUE(bit->message.startsWith(QStringLiteral("Error row 2!! ["))) << bit->message.toStdString();
}

// The read list is checked before the write list. An entry without its key that holds anything fails on the key,
// disabled or not; one of blanks and ticks alone is passed over and the entries below it are checked.
TEST_F(ModbusMasterChecksTest, AnEntryWithoutKeyFailsOrIsPassedOver)
{
    ModbusMasterLists lists = freshModbusMasterLists(Tcp);
    QStringList badRead = entryOf(Tcp, goodRead());
    badRead[ModbusRead::SlaveId - 1] = QStringLiteral("0");
    QStringList badWrite = entryOf(Tcp, goodWrite());
    badWrite[ModbusWrite::SlaveId - 1] = QStringLiteral("0");
    lists.write[0] = badWrite;
    lists.read[1] = badRead;
    lists.read[0] = entryOf(Tcp, goodRead());
    lists.read[0][ModbusRead::Enable - 1] = QStringLiteral("N");
    lists.read[0][ModbusRead::IpAddress - 1] = QStringLiteral("  ");
    std::optional<ModbusMasterFault> fault = checkModbusMasterLists(Tcp, lists);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->list, ModbusReadList);
    EXPECT_EQ(fault->row, 1);
    EXPECT_EQ(fault->textId, 2339);

    lists.read[0] = QStringList {"N", "  ", "", "", "", "", "", "", "", "", "", "Y"};
    fault = checkModbusMasterLists(Tcp, lists);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->row, 2);
    EXPECT_EQ(fault->textId, 2341);

    lists.read[1] = entryOf(Tcp, goodRead());
    fault = checkModbusMasterLists(Tcp, lists);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->list, ModbusWriteList);
    EXPECT_EQ(fault->textId, 2352);
}

TEST_F(ModbusMasterChecksTest, WorkingModeAndShownTopicColumn)
{
    const ModbusCheckView working {1, false};
    EXPECT_EQ(check(Tcp, ModbusReadList, {{ModbusRead::PollTime, "0"}}, working)->textId, 2345);
    EXPECT_EQ(check(Serial, ModbusReadList, {{ModbusRead::PollTime, "0"}}, working)->textId, 4289);

    const ModbusCheckView topicShown {0, true};
    EXPECT_EQ(check(Tcp, ModbusReadList, {{ModbusRead::Topic, " "}}, topicShown)->textId, 2398);
    EXPECT_EQ(check(Serial, ModbusReadList, {{ModbusRead::Topic, ""}}, topicShown)->textId, 4278);
    EXPECT_FALSE(check(Serial, ModbusReadList, {{ModbusRead::Topic, "t"}}, topicShown));
}

} // namespace
