/*
 * Checks the rules that entries of the BACnet master's read and write lists must meet, and the
 * text numbers reported when they do not. The fixture tests start from rows that pass, change some
 * cells by column number and run checkBACnetMasterLists, which reports the first fault it meets.
 * The tests after them call the single checks directly, where the result of one feeds the next:
 * the object type's code goes into the property check, and both codes go into the data type check.
 * A ProgramState has to exist before the lists are checked, and the default strings must be loaded
 * before messages are compared.
 */
#include "bacnet_modbus/BACnetMasterChecks.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "bacnet_modbus/BACnetMasterAccessFile.h"
#include "common/ProgramState.h"
#include "support/TempProgramDir.h"

namespace {

// Takes the place of a text number when there is no fault, so a table can hold passing and failing
// cases in one int column.
constexpr int kPasses = 0;
constexpr int InRead = BACnetReadList;
constexpr int InWrite = BACnetWriteList;

using Edit = std::pair<int, const char *>;  // column, text
using Edits = std::vector<Edit>;

// Entries that pass every check.
QStringList goodRead()
{
    // The destination route is off and its three cells are empty, so a test that switches the
    // route on has to fill them as well.
    return {"Y", "192.168.0.10", "Analog Input", "1", "Present Value (85)", "4", "N", "", "", "", "1000", "3",
            "0", "0", "N", "None", "N", "", "r1"};
}

QStringList goodWrite()
{
    // Analog Output, Present Value and Real belong together. Changing the object type alone can
    // turn the data type into the fault: Positive Integer Value with Real gives 4358. OnTimer is
    // N, so the poll time goes unchecked until an edit sets the flag to Y.
    return {"Y", "192.168.0.10", "Analog Output", "Real", "1", "Present Value (85)", "8", "4", "N", "", "", "",
            "Y", "N", "N", "1000", "3", "0", "0", "N", "None", "N", "", "w1"};
}

// Takes the row by value, so the caller's row stays as it was. Columns count from 1 and cells from
// 0: Device, column 2, lands at index 1. A column must come from the namespace of the row's own
// list, since the same name can have another number there: Property is 5 in the read list and 6 in
// the write list.
QStringList edited(QStringList row, const Edits &edits)
{
    for (const auto &[column, text] : edits)
        row[column - 1] = QString::fromUtf8(text);
    return row;
}

// Shows the edits of a failing case in the test output, for example 11="100000001" for a read
// entry's poll time.
std::string describe(const Edits &edits)
{
    std::string text;
    for (const auto &[column, value] : edits)
        text += std::to_string(column) + "=\"" + value + "\" ";
    return text;
}

class BACnetMasterChecksTest : public ::testing::Test
{
protected:
    // Runs after both members are built. The expected messages further down are the default texts,
    // so they must be loaded before a check puts a message together.
    BACnetMasterChecksTest() { st.Lang_Strings.Load_Default_Strings(st.Settings.factoryCredential); }

    // The fault of one list whose entry 1 is the row; the other list is left empty.
    std::optional<BACnetMasterFault> check(int list, const QStringList &row, int appBACnetType = 0)
    {
        // Entry 1 is the only one filled, so a fault that is found must come from the row under
        // test.
        BACnetMasterLists lists = freshBACnetMasterLists();
        (list == InRead ? lists.read : lists.write)[0] = row;
        return checkBACnetMasterLists(lists, appBACnetType);
    }

    // Reduces the result to its text number, or kPasses when there is no fault, which lets the
    // tables compare plain numbers.
    int textOf(int list, const QStringList &row, int appBACnetType = 0)
    {
        const std::optional<BACnetMasterFault> found = check(list, row, appBACnetType);
        return found ? found->textId : kPasses;
    }

    // Declared before st because st is built from its path. Members are built in order of
    // declaration and destroyed in reverse, so the directory also outlives the state.
    TempProgramDir dir;
    ProgramState st{205, dir.path()};
};

// One set of edits on the good row of the chosen list. The BACnet type decides the form of the
// device cell: with 0 it is a full IPv4 address, with 1 a station number, where 254 passes and 255
// fails.
struct Case {
    int list;
    int appBACnetType;
    Edits edits;
    int textId;
};

// Many cases come in pairs around a limit. A numeric property passes from 512 to 65535, gives 1379
// from 65536 to 4184303, and 4342 in the read list outside these ranges. The destination length
// decides how the address is read: 1 takes one number up to 255, 6 takes an IPv4 address with a
// port, and M3 takes three numbers separated by commas. Blanks around a cell and the case of
// letters do not matter.
TEST_F(BACnetMasterChecksTest, EachCellAgainstItsRange)
{
    using namespace BACnetRead;
    namespace W = BACnetWrite;
    // Each case gives list, BACnet type, edits and expected text. Take the instance 4294967296: it
    // replaces cell 4 of the good read row, is one more than 32 bits can hold, and gives 4341,
    // while 4294967295 passes. Faults in the write list have their own numbers, so the same kind
    // of mistake gives 4350 there. Both namespaces use the same column names, which is why the
    // write columns carry the prefix W.
    const std::vector<Case> cases = {
        {InRead, 0, {}, kPasses},
        {InWrite, 0, {}, kPasses},
        {InRead, 0, {{Device, "192.168.0.256"}}, 4338},
        {InWrite, 0, {{W::Device, "10.0.0"}}, 4347},
        {InRead, 1, {{Device, " 254 "}}, kPasses},
        {InRead, 1, {{Device, "255"}}, 4339},
        {InWrite, 1, {{W::Device, "192.168.0.10"}}, 4348},
        // Object types: names of the read list only, proprietary numbers 128 to 1023.
        {InRead, 0, {{ObjectType, "accumulator"}}, kPasses},
        {InWrite, 0, {{W::ObjectType, "Accumulator"}}, 4349},
        {InRead, 0, {{ObjectType, "128"}}, kPasses},
        {InRead, 0, {{ObjectType, "1023"}}, kPasses},
        {InRead, 0, {{ObjectType, "127"}}, 4340},
        {InRead, 0, {{ObjectType, "1024"}}, 4340},
        {InRead, 0, {{Instance, "4294967295"}}, kPasses},
        {InRead, 0, {{Instance, "4294967296"}}, 4341},
        {InRead, 0, {{Instance, "-1"}}, 4341},
        {InRead, 0, {{Instance, ""}}, 4341},
        {InWrite, 0, {{W::Instance, "99999999999999999999"}}, 4350},
        // Properties.
        {InRead, 0, {{Property, "512"}}, kPasses},
        {InRead, 0, {{Property, "65535"}}, kPasses},
        // The converter's table holds 16 bits of a property.
        {InRead, 0, {{Property, "65536"}}, 1379},
        {InRead, 0, {{Property, "4184303"}}, 1379},
        {InRead, 0, {{Property, "511"}}, 4342},
        {InRead, 0, {{Property, "4184304"}}, 4342},
        {InRead, 0, {{ObjectType, "Accumulator"}, {Property, "Scale (187)"}}, kPasses},
        {InRead, 0, {{Property, "Scale (187)"}}, 4342},
        {InRead, 0, {{ObjectType, "Binary Input"}, {Property, "Units (117)"}}, 4342},
        {InWrite, 0, {{W::Property, "Mode (160)"}}, 4351},
        {InWrite, 0, {{W::Property, "600"}}, kPasses},
        {InWrite, 0, {{W::ObjectType, "Life Safety Zone"}}, 4403},
        {InWrite, 0, {{W::ObjectType, "Life Safety Point"}, {W::Property, "600"}}, 4403},
        {InWrite, 0, {{W::ObjectType, "Life Safety Zone"}, {W::Property, "Mode (160)"}}, 4402},
        {InWrite, 0, {{W::ObjectType, "Life Safety Zone"}, {W::Property, "Mode (160)"}, {W::DataType, "Enumerated"}},
         kPasses},
        // Data types of a Present Value write.
        {InWrite, 0, {{W::ObjectType, "Positive Integer Value"}}, 4358},
        {InWrite, 0, {{W::ObjectType, "Positive Integer Value"}, {W::DataType, "Unsigned Int"}}, kPasses},
        {InWrite, 0, {{W::ObjectType, "500"}, {W::DataType, "Boolean"}}, kPasses},
        {InWrite, 0, {{W::DataType, "Real "}, {W::Property, "700"}}, kPasses},
        {InWrite, 0, {{W::Priority, "16"}}, kPasses},
        {InWrite, 0, {{W::Priority, "17"}}, 4353},
        {InRead, 0, {{NumByte, "255"}}, kPasses},
        {InRead, 0, {{NumByte, "256"}}, 4343},
        {InWrite, 0, {{W::ObjectType, "BitString Value"}, {W::DataType, "Bit String"}, {W::NumByte, "121"}}, 4354},
        {InWrite, 0, {{W::ObjectType, "BitString Value"}, {W::DataType, "Bit String"}, {W::NumByte, "120"}}, kPasses},
        {InWrite, 0, {{W::NumByte, "200"}}, kPasses},
        {InWrite, 0, {{W::NumByte, "256"}}, 4354},
        {InRead, 0, {{PollTime, "100000000"}}, kPasses},
        {InRead, 0, {{PollTime, "100000001"}}, 4344},
        {InWrite, 0, {{W::OnTimer, "y"}, {W::PollTime, ""}}, 4355},
        {InWrite, 0, {{W::OnTimer, "N"}, {W::PollTime, ""}}, kPasses},
        {InRead, 0, {{MaxError, "65535"}}, kPasses},
        {InRead, 0, {{MaxError, "65536"}}, 4345},
        {InWrite, 0, {{W::MaxError, "-1"}}, 4356},
        // An entry is checked unless its Enable says "N", as the converter's table takes every other.
        {InRead, 0, {{Enable, "N"}, {ObjectType, "x"}, {Instance, "x"}}, kPasses},
        {InWrite, 0, {{W::Enable, " n "}, {W::ObjectType, "x"}}, kPasses},
        {InWrite, 0, {{W::Enable, "y"}, {W::ObjectType, "x"}}, 4349},
        {InRead, 0, {{Enable, ""}, {ObjectType, "x"}}, 4340},
        // Destination routes.
        {InRead, 0, {{EnableDestination, " y "}, {DestinationNetwork, "0"}}, 4370},
        {InWrite, 0, {{W::EnableDestination, "Y"}, {W::DestinationNetwork, "65536"}}, 4375},
        {InRead, 0, {{EnableDestination, "Y"}, {DestinationNetwork, "1"}, {DestinationLength, "3"}}, 4371},
        {InWrite, 0, {{W::EnableDestination, "Y"}, {W::DestinationNetwork, "1"}, {W::DestinationLength, "0"}}, 4376},
        {InRead, 0,
         {{EnableDestination, "Y"}, {DestinationNetwork, "1"}, {DestinationLength, "1"}, {DestinationAddress, "255"}},
         kPasses},
        {InRead, 0,
         {{EnableDestination, "Y"}, {DestinationNetwork, "1"}, {DestinationLength, "1"}, {DestinationAddress, "256"}},
         4372},
        {InWrite, 0,
         {{W::EnableDestination, "Y"}, {W::DestinationNetwork, "9"}, {W::DestinationLength, "2"},
          {W::DestinationAddress, "0"}},
         4378},
        {InRead, 0,
         {{EnableDestination, "Y"}, {DestinationNetwork, "65535"}, {DestinationLength, "6"},
          {DestinationAddress, " 192.168.0.15:47808 "}},
         kPasses},
        {InRead, 0,
         {{EnableDestination, "Y"}, {DestinationNetwork, "1"}, {DestinationLength, "6"},
          {DestinationAddress, "192.168.0.15"}},
         4374},
        {InRead, 0,
         {{EnableDestination, "Y"}, {DestinationNetwork, "1"}, {DestinationLength, " m3 "},
          {DestinationAddress, " 1 , 2 ,255 "}},
         kPasses},
        {InRead, 0,
         {{EnableDestination, "Y"}, {DestinationNetwork, "1"}, {DestinationLength, "M9"}, {DestinationAddress, "1"}},
         4386},
        {InWrite, 0, {{W::EnableDestination, "Y"}, {W::DestinationNetwork, "1"}, {W::DestinationLength, ""}}, 4387},
        {InWrite, 0,
         {{W::EnableDestination, "Y"}, {W::DestinationNetwork, "1"}, {W::DestinationLength, "M2"},
          {W::DestinationAddress, "1"}},
         4389},
        // A route that is not enabled is not checked.
        {InRead, 0, {{EnableDestination, "N"}, {DestinationNetwork, "0"}}, kPasses},
    };
    for (const Case &c : cases) {
        // Every case starts from a new good row, so edits do not add up from one case to the next.
        const QStringList row = edited(c.list == InRead ? goodRead() : goodWrite(), c.edits);
        // EXPECT lets the loop go on after a mismatch, and the streamed text tells which list and
        // edits were at fault.
        EXPECT_EQ(textOf(c.list, row, c.appBACnetType), c.textId)
            << (c.list == InRead ? "read " : "write ") << describe(c.edits);
    }
}

// A row with every checked cell wrong shows the faults one after the other as they are mended in order.
TEST_F(BACnetMasterChecksTest, FaultsOfARowComeInOrder)
{
    // One stage of a repair: the text expected while the cell is still wrong, and the edit that
    // cures it and so uncovers the next fault.
    struct Step {
        int textId;  // shown before the mend
        Edit mend;
    };
    // Takes the row by value and mends it step by step. A check that moves to another place in the
    // order makes the step's text differ, so the steps record the order as well as the texts.
    const auto run = [this](int list, QStringList row, const std::vector<Step> &steps) {
        for (const Step &step : steps) {
            EXPECT_EQ(textOf(list, row), step.textId);
            row[step.mend.first - 1] = QString::fromUtf8(step.mend.second);
        }
        // With the last step done nothing may be left over, which shows that the steps cover all
        // the faults put into the row.
        EXPECT_EQ(textOf(list, row), kPasses);
    };
    {
        using namespace BACnetRead;
        // The length and address steps have no edit of their own in the broken row. Once the
        // network is 5, the empty length of the good row gives 4386. Length 1 then asks for a
        // one-byte address, and the empty address gives 4372 until it becomes 7.
        run(InRead,
            edited(goodRead(), {{Device, "x"}, {ObjectType, "x"}, {Instance, "x"}, {Property, "x"}, {NumByte, "x"},
                                {EnableDestination, "Y"}, {DestinationNetwork, "x"}, {PollTime, "x"},
                                {MaxError, "x"}}),
            {{4338, {Device, "1.2.3.4"}},
             {4340, {ObjectType, "Binary Input"}},
             {4341, {Instance, "0"}},
             {4342, {Property, "Polarity (84)"}},
             {4343, {NumByte, "0"}},
             {4370, {DestinationNetwork, "5"}},
             {4386, {DestinationLength, "1"}},
             {4372, {DestinationAddress, "7"}},
             {4344, {PollTime, "0"}},
             {4345, {MaxError, "0"}}});
    }
    {
        using namespace BACnetWrite;
        // The data type is checked after the property although its column comes earlier, because
        // the type expected depends on object type and property. Binary Value with Present Value
        // calls for Enumerated, so x gives 4358 until then. OnTimer is set to Y because the poll
        // time would not be checked without it.
        run(InWrite,
            edited(goodWrite(), {{Device, "x"}, {ObjectType, "x"}, {DataType, "x"}, {Instance, "x"}, {Property, "x"},
                                 {Priority, "x"}, {NumByte, "x"}, {EnableDestination, "Y"}, {DestinationNetwork, "x"},
                                 {OnTimer, "Y"}, {PollTime, "x"}, {MaxError, "x"}}),
            {{4347, {Device, "1.2.3.4"}},
             {4349, {ObjectType, "Binary Value"}},
             {4350, {Instance, "0"}},
             {4351, {Property, "Present Value (85)"}},
             {4358, {DataType, "Enumerated"}},
             {4353, {Priority, "0"}},
             {4354, {NumByte, "1"}},
             {4375, {DestinationNetwork, "5"}},
             {4387, {DestinationLength, "M1"}},
             {4389, {DestinationAddress, "0"}},
             {4355, {PollTime, "0"}},
             {4356, {MaxError, "0"}}});
    }
}

TEST_F(BACnetMasterChecksTest, MessageNamesTheListAndRowAndCompletesTheText)
{
    BACnetMasterLists lists = freshBACnetMasterLists();
    lists.read[0] = goodRead();
    lists.read[1] = goodRead();
    lists.write[0] = goodWrite();
    // Positive Integer Value needs Unsigned Int, but the good row still says Real. This is the
    // only fault in the two lists, and the message ends with the type that was expected.
    lists.write[1] = edited(goodWrite(), {{BACnetWrite::ObjectType, "Positive Integer Value"}});
    std::optional<BACnetMasterFault> found = checkBACnetMasterLists(lists, 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->list, InWrite);
    // Rows are counted from 1 in the result and in the message, so index 1 is row 2.
    EXPECT_EQ(found->row, 2);
    EXPECT_EQ(found->message, QStringLiteral("Error in Write, row 2!! Data Type is not correct. Aspected Data Type is "
                                             "Unsigned Int"));

    // The read list is checked first.
    lists.read[1] = edited(goodRead(), {{BACnetRead::MaxError, "65536"}});
    found = checkBACnetMasterLists(lists, 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->message, QStringLiteral("Error in Read, row 2!! Max Err must be between 0 and 655535"));

    // The read entry has to be good again, or its fault would be reported in place of the one in
    // the write list.
    lists.read[1] = goodRead();
    // 121 is one more than a bit string may have, though well below the 255 that other object
    // types allow. The message is completed with the limit for this object type, 120.
    lists.write[1] = edited(goodWrite(), {{BACnetWrite::ObjectType, "BitString Value"},
                                          {BACnetWrite::DataType, "Bit String"},
                                          {BACnetWrite::NumByte, "121"}});
    found = checkBACnetMasterLists(lists, 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->message, QStringLiteral("Error in Write, row 2!! NByte must be between 0 and 120"));
}

// An entry without a device that holds anything fails on its device, disabled or not; one of blanks and ticks alone
// is passed over, and the entries after it are checked.
TEST_F(BACnetMasterChecksTest, AnEntryWithoutDeviceFailsOrIsPassedOver)
{
    BACnetMasterLists lists = freshBACnetMasterLists();
    lists.read[0] = goodRead();
    lists.read[1] = goodRead();
    // Blanks and a tab count as no device. The other cells are still filled, so the entry fails at
    // row 3 even though it is disabled.
    lists.read[2] = edited(goodRead(), {{BACnetRead::Enable, "N"}, {BACnetRead::Device, " \t"}});
    // This wrong object type stays hidden as long as entry 3 fails. It is there to show, in the
    // second half, that the search goes on past an entry that is passed over.
    lists.read[3] = edited(goodRead(), {{BACnetRead::ObjectType, "x"}});
    std::optional<BACnetMasterFault> found = checkBACnetMasterLists(lists, 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->row, 3);
    EXPECT_EQ(found->textId, 4338);

    // Built from a fresh row, the entry now holds nothing but its tick and blanks. The fault found
    // is the one in entry 4, and its row number still counts the entry that was passed over.
    lists.read[2] = edited(freshBACnetMasterLists().read[0], {{BACnetRead::Enable, "N"}, {BACnetRead::Device, " \t"}});
    found = checkBACnetMasterLists(lists, 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->row, 4);
    EXPECT_EQ(found->textId, 4340);
}

TEST(BACnetMasterChecks, NByteIsNotCheckedForTypes18And19)
{
    TempProgramDir dir;
    // Built without the fixture, whose state is of type 205. The check is not handed the state, so
    // this object must stay alive until the call is done.
    ProgramState st{18, dir.path()};
    BACnetMasterLists lists = freshBACnetMasterLists();
    // 200 is over the limit of 120 for a bit string, which gives 4354 under type 205. Here the
    // same kind of row has to pass.
    lists.write[0] = edited(goodWrite(), {{BACnetWrite::ObjectType, "BitString Value"},
                                           {BACnetWrite::DataType, "Bit String"}, {BACnetWrite::NumByte, "200"}});
    EXPECT_FALSE(checkBACnetMasterLists(lists, 0));
}

TEST(BACnetMasterChecks, ObjectTypeCodes)
{
    // The names that only the read list accepts. For the write list Check_Object_Type must answer
    // -1 for them, and the same code as for the read list for the others.
    const QStringList readOnly = {"Accumulator", "Multi-State Input", "Analog Input", "Binary Input"};
    const std::vector<std::pair<QString, int>> codes = {
        {"Accumulator", 1}, {"Multi-State Input", 2}, {"Multi-State Output", 3}, {"Analog Input", 4},
        {"Analog Output", 5}, {"Binary Input", 6}, {"Binary Output", 7}, {"Integer Value", 8},
        {"Large Analog Value", 9}, {"Positive Integer Value", 10}, {"Multi-State Value", 11}, {"Analog Value", 12},
        {"Binary Value", 13}, {"Life Safety Point", 14}, {"Life Safety Zone", 15}, {"BitString Value", 16},
    };
    for (const auto &[name, code] : codes) {
        // Lower case and a blank on either side must not matter: " accumulator " still gives 1.
        EXPECT_EQ(Check_Object_Type(QStringLiteral(" ") + name.toLower() + QStringLiteral(" "), InRead), code)
            << name.toStdString();
        EXPECT_EQ(Check_Object_Type(name, InWrite), readOnly.contains(name) ? -1 : code) << name.toStdString();
    }
    // The start of a name is not enough, the whole name has to match.
    EXPECT_EQ(Check_Object_Type(QStringLiteral("Analog"), InRead), -1);
    // A proprietary number is its own code. As these start at 128, they cannot be mistaken for the
    // codes 1 to 16 of the named types.
    EXPECT_EQ(Check_Object_Type(QStringLiteral("500"), InWrite), 500);
    EXPECT_EQ(Check_Num_Byte_Max(QStringLiteral(" bitstring value")), 120);
    EXPECT_EQ(Check_Num_Byte_Max(QStringLiteral("500")), 255);
}

TEST(BACnetMasterChecks, PropertyCodesAndTheHintOverThem)
{
    // The code is 100 for Present Value, 200 for a proprietary number and -1 for a property the
    // object type does not have. For the other properties in the table it equals the number shown
    // as hint.
    struct PropertyCase {
        const char *objectType;
        const char *property;
        int readCode;
        const char *hint;
    };
    // For Present Value the hint depends on the object type: 4 for Analog Input, 1 for Binary
    // Input, 8 for Large Analog Value and none for Analog Value. PreScale gives 5 for an
    // Accumulator, but -1 and no hint for an Analog Input. The last case shows that an unknown
    // object type does not stop Status Flags from being recognised.
    const std::vector<PropertyCase> cases = {
        {"Analog Input", "Present Value (85)", 100, "4"},
        {"Accumulator", "Present Value (85)", 100, "4"},
        {"Positive Integer Value", "Present Value (85)", 100, "4"},
        {"Binary Input", "Present Value (85)", 100, "1"},
        {"Large Analog Value", "Present Value (85)", 100, "8"},
        {"Analog Value", "Present Value (85)", 100, ""},
        {"500", "Present Value (85)", 100, ""},
        {"Binary Input", "Status Flags (111)", 1, "1"},
        {"Analog Input", "Object Identifier (75)", 4, "4"},
        {"Analog Input", "Units (117)", 4, "4"},
        {"Multi-State Value", "Units (117)", -1, ""},
        {"Accumulator", "PreScale (185)", 5, "5"},
        {"Analog Input", "PreScale (185)", -1, ""},
        {"Binary Value", "Polarity (84)", 1, "1"},
        {"Analog Value", "Polarity (84)", -1, ""},
        {"Analog Input", "Event State (36)", 4, "4"},
        {"Analog Input", "Object Type (79)", 2, "2"},
        {"Multi-State Input", "Number of States (74)", 4, "4"},
        {"Analog Input", "Number of States (74)", -1, ""},
        {"Life Safety Zone", "Mode (160)", 1, "1"},
        {"Analog Input", "1000", 200, ""},
        {"x", "Status Flags (111)", 1, "1"},
    };
    for (const PropertyCase &c : cases) {
        const QString objectType = QString::fromUtf8(c.objectType);
        const QString property = QString::fromUtf8(c.property);
        // The object type goes in as the code from Check_Object_Type, which is -1 for the unknown
        // type x.
        EXPECT_EQ(Check_Property(property, InRead, Check_Object_Type(objectType, InRead)), c.readCode)
            << c.objectType << " / " << c.property;
        QStringList row = goodRead();
        row[BACnetRead::ObjectType - 1] = objectType;
        row[BACnetRead::Property - 1] = property;
        EXPECT_EQ(Str_Hint_Read(row, BACnetRead::Property), QString::fromUtf8(c.hint))
            << c.objectType << " / " << c.property;
        // The hint belongs to the property column. Asked for the object type column of the same
        // row, the function gives an empty text.
        EXPECT_EQ(Str_Hint_Read(row, BACnetRead::ObjectType), QString());
    }
    // A blank object type takes the hint away, unlike an unknown one such as x, which keeps it.
    QStringList noObject = goodRead();
    noObject[BACnetRead::ObjectType - 1] = QStringLiteral(" ");
    EXPECT_EQ(Str_Hint_Read(noObject, BACnetRead::Property), QString());

    // The write list takes Present Value or a proprietary number, Mode only for life safety objects.
    EXPECT_EQ(Check_Property(QStringLiteral("present value (85)"), InWrite, 5), 100);
    EXPECT_EQ(Check_Property(QStringLiteral("Status Flags (111)"), InWrite, 5), -1);
    // In the write list Mode gives 160, the number Check_Data_Type is called with below, whereas
    // the read list gives 1 for it. Codes 14 and 15 are the life safety objects, 5 is Analog
    // Output.
    EXPECT_EQ(Check_Property(QStringLiteral("Mode (160)"), InWrite, 14), 160);
    EXPECT_EQ(Check_Property(QStringLiteral("Present Value (85)"), InWrite, 15), -1);
    EXPECT_EQ(Check_Property(QStringLiteral("512"), InWrite, 5), 200);
}

TEST(BACnetMasterChecks, DataTypesOfAPresentValueWrite)
{
    // Keyed by the codes of Check_Object_Type, so 3 is Multi-State Output and 16 is BitString
    // Value. The 100 passed along with them is the code Check_Property gives for Present Value.
    const std::vector<std::pair<int, const char *>> expected = {
        {3, "Unsigned Int"}, {10, "Unsigned Int"}, {11, "Unsigned Int"}, {5, "Real"}, {12, "Real"},
        {7, "Enumerated"}, {13, "Enumerated"}, {8, "Signed Int"}, {9, "Double"}, {16, "Bit String"},
    };
    for (const auto &[code, name] : expected) {
        EXPECT_EQ(Aspected_Data_Type_Value(code, 100), QString::fromUtf8(name)) << code;
        EXPECT_EQ(Check_Data_Type(QString::fromUtf8(name).toUpper(), code, 100), 0) << code;
        // None of the listed object types expects Boolean, so it serves as the wrong type for all
        // of them.
        EXPECT_EQ(Check_Data_Type(QStringLiteral("Boolean"), code, 100), -1) << code;
    }
    // An empty text means there is no type to suggest, here for a life safety object with Present
    // Value and next for a proprietary property.
    EXPECT_EQ(Aspected_Data_Type_Value(14, 100), QString());
    EXPECT_EQ(Aspected_Data_Type_Value(5, 200), QString());
    // With a proprietary property, or a proprietary object type as in the line after, no type is
    // prescribed and Date passes.
    EXPECT_EQ(Check_Data_Type(QStringLiteral("Date"), 5, 200), 0);
    EXPECT_EQ(Check_Data_Type(QStringLiteral("Date"), 128, 100), 0);
    // Mode of a life safety object takes Enumerated and refuses Real.
    EXPECT_EQ(Check_Data_Type(QStringLiteral("Real"), 14, 160), -1);
    EXPECT_EQ(Check_Data_Type(QStringLiteral(" enumerated "), 14, 160), 0);
}

TEST(BACnetMasterChecks, DestinationAddressBytes)
{
    // An address in the M form, the number of bytes it must have, and the text expected for the
    // read list, with no value when the address is good.
    struct DestCase {
        const char *values;
        int numByte;
        std::optional<int> readText;
    };
    // Too few bytes or none give 4388, and too many give 4384. A part that is not a number from 0
    // to 255 gives 4382, which includes the empty part between two commas in 1,,3.
    const std::vector<DestCase> cases = {
        {"1,2,3", 3, std::nullopt},
        {" 0 , 255 ,7 ", 3, std::nullopt},
        {"1,2", 3, 4388},
        {"", 3, 4388},
        {"  ", 1, 4388},
        {"1,2,3,4", 3, 4384},
        {"1,256,3", 3, 4382},
        {"1,,3", 3, 4382},
        {"1,2,x", 3, 4382},
        {"1,2,3,999", 3, 4382},  // a byte out of range is told before one too many
        {"5", 1, std::nullopt},
        {"1,2,3,4,5,6,7,8", 8, std::nullopt},
    };
    for (const DestCase &c : cases) {
        EXPECT_EQ(Check_Dest_Add(c.values, c.numByte, true), c.readText) << c.values;
        // Each write text directly follows its read text: 4382 becomes 4383, 4384 becomes 4385 and
        // 4388 becomes 4389. A good address has no text in either list.
        const std::optional<int> writeText = c.readText ? std::optional<int>(*c.readText + 1) : std::nullopt;
        EXPECT_EQ(Check_Dest_Add(c.values, c.numByte, false), writeText) << c.values;
    }
}

} // namespace
