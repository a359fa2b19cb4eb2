/*
 * Runs the read methods for value, diagnosis, process alarm, unit diagnosis and log book lists on
 * small XML fragments and compares the model they fill. Control goes through readElement, which
 * takes an empty list object, one of its read methods and the fragment, and gives back whether the
 * read succeeded. The tests check that result first and the list sizes next, with ASSERT macros
 * where later lines index into a list, so a short list ends the test before an element that is not
 * there is touched. Malformed fragments are covered too, including what a list still holds after a
 * failed read.
 */
#include "profinet/gsdml/GsdmlValueLists.h"

#include <memory>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "profinet/gsdml/GsdmlFixture.h"
#include "profinet/gsdml/TGSDML.h"

using gsdmltest::readElement;

namespace {

TEST(GsdmlValueLists, ValueItemsWithAndWithoutAssignments)
{
    TValueList list;
    ASSERT_TRUE(readElement(list, &TValueList::Read_ValueList, R"(
        <ValueList>
          <ValueItem ID="V_Bare"/>
          <ValueItem ID="V_Mode">
            <Help TextId="T_Help"/>
            <Assignments>
              <Assign Content="0" TextId="T_Off"/>
              <!-- between -->
              <Assign Content="1" TextId="T_On"/>
            </Assignments>
          </ValueItem>
        </ValueList>)"));
    ASSERT_EQ(list.ValueItemList.size(), 2u);
    // A ValueItem without Assignments is still added to the list; it just has nothing assigned.
    EXPECT_TRUE(list.ValueItemList[0].AssignmentsList.empty());
    const TValueItem &mode = list.ValueItemList[1];
    EXPECT_EQ(mode.Help, "T_Help");
    // Exactly two entries also shows that the XML comment between the Assign elements neither ends
    // the list nor counts as an entry.
    ASSERT_EQ(mode.AssignmentsList.size(), 2u);
    EXPECT_EQ(mode.AssignmentsList[0].TextId, "T_Off");
    // Content stays text as written in the attribute, so it is compared with a string and not with
    // a number.
    EXPECT_EQ(mode.AssignmentsList[1].Content, "1");
}

TEST(GsdmlValueLists, ChannelDiagnosisInThreeListsAndNestedItems)
{
    // The three item kinds are mixed under one parent but land in three separate lists, so their
    // order relative to each other is not kept. The profile item comes first in the XML, yet the
    // plain item is also at index 0 of its own list.
    TChannelDiagList list;
    ASSERT_TRUE(readElement(list, &TChannelDiagList::Read_ChannelDiagList, R"(
        <ChannelDiagList>
          <ProfileChannelDiagItem API="0x3A00" ErrorType="0x9000"><Name TextId="T_P"/></ProfileChannelDiagItem>
          <ChannelDiagItem ErrorType="16" MaintenanceAlarmState="D"><Name TextId="T_C"/><Help TextId="T_H"/>
            <ExtChannelDiagList>
              <ExtChannelDiagItem ErrorType="1"><Name TextId="T_E1"/></ExtChannelDiagItem>
              <ExtChannelDiagItem ErrorType="2"><Name TextId="T_E2"/>
                <ExtChannelAddValue><DataItem Id="260" DataType="Unsigned8"/><DataItem Id="1"/><DataItem Id="2"/></ExtChannelAddValue>
              </ExtChannelDiagItem>
            </ExtChannelDiagList>
          </ChannelDiagItem>
          <SystemDefinedChannelDiagItem ErrorType="0x8000">
            <ExtChannelDiagList>
              <ExtChannelDiagItem ErrorType="3"><Name TextId="T_E3"/></ExtChannelDiagItem>
              <ProfileExtChannelDiagItem API="5" ErrorType="4"/>
            </ExtChannelDiagList>
          </SystemDefinedChannelDiagItem>
        </ChannelDiagList>)"));
    ASSERT_EQ(list.ChannelDiagItemList.size(), 1u);
    ASSERT_EQ(list.ProfileChannelDiagItemList.size(), 1u);
    ASSERT_EQ(list.SystemDefinedChannelDiagItemList.size(), 1u);
    EXPECT_EQ(list.ProfileChannelDiagItemList[0].API, 0x3A00u);
    const TChannelDiagItem &item = list.ChannelDiagItemList[0];
    EXPECT_EQ(item.Help, "T_H");
    ASSERT_EQ(item.ExtChannelDiagList.size(), 2u);
    const auto &added = item.ExtChannelDiagList[1].ExtChannelAddValueList;
    ASSERT_EQ(added.size(), 3u);
    // Id is expected to hold just the low byte of the attribute: 260 is 0x104, and 260 - 256
    // leaves 4.
    EXPECT_EQ(added[0].Id, 4);
    const auto &systemExt = list.SystemDefinedChannelDiagItemList[0].ExtChannelDiagList;
    // Below a system-defined item both kinds of extended entry share one list in document order,
    // so the caller has to ask each element which kind it is. std::get throws when the kind is not
    // the expected one, which fails the test.
    ASSERT_EQ(systemExt.size(), 2u);
    EXPECT_EQ(std::get<TExtChannelDiagItem>(systemExt[0]).ErrorType, 3);
    // The profile kind is held through a unique_ptr while the plain kind sits in the variant by
    // value, so it is bound by reference here; a copy would not compile.
    const auto &profileExt = std::get<std::unique_ptr<TProfileExtChannelDiagItem>>(systemExt[1]);
    EXPECT_EQ(profileExt->API, 5u);
    EXPECT_EQ(profileExt->ErrorType, 4);
}

// A diagnosis text without its required Name fails its owner and the list, keeping the items before it.
TEST(GsdmlValueLists, MissingNamesFailTheirOwners)
{
    TChannelDiagList diagnoses;
    EXPECT_FALSE(readElement(diagnoses, &TChannelDiagList::Read_ChannelDiagList, R"(
        <ChannelDiagList>
          <ChannelDiagItem ErrorType="1"><Name TextId="T1"/></ChannelDiagItem>
          <ChannelDiagItem ErrorType="2"><Help TextId="T2"/></ChannelDiagItem>
          <ChannelDiagItem ErrorType="3"><Name TextId="T3"/></ChannelDiagItem>
        </ChannelDiagList>)"));
    // The second item has a Help but no Name, so reading stops there. Item 1 stays, item 2 is not
    // added, and the valid item 3 is not reached, which leaves a size of 1.
    ASSERT_EQ(diagnoses.ChannelDiagItemList.size(), 1u);
    EXPECT_EQ(diagnoses.ChannelDiagItemList[0].ErrorType, 1);

    // The Name is missing one level down, in the extended item. The system-defined item around it
    // may go without a Name, so the nested entry is what makes the read fail.
    const char *alarmList = R"(
      <ChannelProcessAlarmList>
        <SystemDefinedChannelProcessAlarmItem Reason="1">
          <ExtChannelProcessAlarmList>
            <ExtChannelProcessAlarmItem Reason="2"/>
          </ExtChannelProcessAlarmList>
        </SystemDefinedChannelProcessAlarmItem>
      </ChannelProcessAlarmList>)";
    TChannelProcessAlarmList alarms;
    EXPECT_FALSE(readElement(alarms, &TChannelProcessAlarmList::Read_ChannelProcessAlarmList, alarmList));
    // The failure climbs from the nested entry to its owner, and the owner is not added even
    // though its own attributes are fine.
    EXPECT_TRUE(alarms.SystemDefinedChannelProcessAlarmItem.empty());
    TGSDML gsdml;
    // Inside a whole description the same fragment is well-formed XML with unusable content, hence
    // NotUsable and not Damaged.
    EXPECT_EQ(gsdml.Decode_GSDML(QByteArray::fromStdString(gsdmltest::minimalGsdml(alarmList))).outcome,
        GsdmlOutcome::NotUsable);

    TLogBookEntryList logBook;
    // The same rule for the log book: an ErrorCode2Value with a Help but no Name fails the whole
    // list.
    EXPECT_FALSE(readElement(logBook, &TLogBookEntryList::Read_LogBookEntryList, R"(
        <LogBookEntryList><LogBookEntryItem Status="1"><ErrorCode2Value><Help TextId="H"/></ErrorCode2Value></LogBookEntryItem></LogBookEntryList>)"));
}

TEST(GsdmlValueLists, ProcessAlarmsOfBothKindsInOneList)
{
    TChannelProcessAlarmList list;
    ASSERT_TRUE(readElement(list, &TChannelProcessAlarmList::Read_ChannelProcessAlarmList, R"(
        <ChannelProcessAlarmList>
          <ChannelProcessAlarmItem Reason="1"><Name TextId="T1"/>
            <ExtChannelProcessAlarmList>
              <ExtChannelProcessAlarmItem Reason="11"><Name TextId="T11"/>
                <ProcessAlarmReasonAddValue><DataItem Id="1" DataType="Unsigned16"/></ProcessAlarmReasonAddValue>
              </ExtChannelProcessAlarmItem>
            </ExtChannelProcessAlarmList>
          </ChannelProcessAlarmItem>
          <SystemDefinedChannelProcessAlarmItem Reason="2">
            <ExtChannelProcessAlarmList>
              <ExtChannelProcessAlarmItem Reason="21"><Name TextId="T21"/></ExtChannelProcessAlarmItem>
              <ProfileExtChannelProcessAlarmItem Reason="22" API="0x3A00"/>
            </ExtChannelProcessAlarmList>
          </SystemDefinedChannelProcessAlarmItem>
          <ProfileChannelProcessAlarmItem Reason="3" API="7"><Name TextId="T3"/></ProfileChannelProcessAlarmItem>
        </ChannelProcessAlarmList>)"));
    ASSERT_EQ(list.ChannelProcessAlarmItem.size(), 1u);
    // Below a plain item the extended entries can be indexed directly, while those of a
    // system-defined item need std::get as shown further down.
    EXPECT_EQ(list.ChannelProcessAlarmItem[0].ExtChannelProcessAlarmList[0].ProcessAlarmReasonAddValueList[0].DataType,
        "Unsigned16");
    ASSERT_EQ(list.SystemDefinedChannelProcessAlarmItem.size(), 1u);
    const auto &ext = list.SystemDefinedChannelProcessAlarmItem[0].ExtChannelProcessAlarmList;
    // Two entries of different kinds, kept in document order: Reason 21 is the plain one, and the
    // entry with API 0x3A00 is the profile one.
    ASSERT_EQ(ext.size(), 2u);
    EXPECT_EQ(std::get<TExtChannelProcessAlarmItem>(ext[0]).Reason, 21);
    EXPECT_EQ(std::get<std::unique_ptr<TProfileExtChannelProcessAlarmItem>>(ext[1])->API, 0x3A00u);
    ASSERT_EQ(list.ProfileChannelProcessAlarmItem.size(), 1u);
    EXPECT_EQ(list.ProfileChannelProcessAlarmItem[0].API, 7u);
}

TEST(GsdmlValueLists, UnitDiagnosisTypesAndLogBook)
{
    TUnitDiagTypeList types;
    ASSERT_TRUE(readElement(types, &TUnitDiagTypeList::Read_UnitDiagTypeList, R"(
        <UnitDiagTypeList>
          <UnitDiagTypeItem UserStructureIdentifier="0x1000">
            <Ref ValueItemTarget="V1" ByteOffset="0x10" BitOffset="2" BitLength="3" DataType="Bit"/>
          </UnitDiagTypeItem>
          <ProfileUnitDiagTypeItem UserStructureIdentifier="1" API="9"><Name TextId="T_N"/></ProfileUnitDiagTypeItem>
        </UnitDiagTypeList>)"));
    // Plain and profile types share one list here, and both are stored by value, so neither
    // std::get goes through a pointer. The first item has no Name, which this kind allows.
    ASSERT_EQ(types.UnitDiagTypeList.size(), 2u);
    const TUnitDiagTypeItem &plain = std::get<TUnitDiagTypeItem>(types.UnitDiagTypeList[0]);
    EXPECT_EQ(plain.Name, "");
    // 0x10 is read as hexadecimal, giving 16. Using at() turns a missing reference into an
    // exception instead of undefined behaviour.
    EXPECT_EQ(plain.ValueItemReferenceList.at(0).ByteOffset, 16u);
    EXPECT_EQ(std::get<TProfileUnitDiagTypeItem>(types.UnitDiagTypeList[1]).API, 9u);

    TLogBookEntryList logBook;
    ASSERT_TRUE(readElement(logBook, &TLogBookEntryList::Read_LogBookEntryList, R"(
        <LogBookEntryList>
          <LogBookEntryItem/>
          <LogBookEntryItem Status="0x80000001">
            <ErrorCode2Value><Name TextId="T_V"/></ErrorCode2Value>
            <ErrorCode2List><ErrorCode2Item ErrorCode2="257"><Name TextId="T_1"/><Help TextId="T_H"/></ErrorCode2Item></ErrorCode2List>
          </LogBookEntryItem>
        </LogBookEntryList>)"));
    ASSERT_EQ(logBook.LogBookEntryList.size(), 2u);
    // An entry with no attributes or children is accepted, and its ErrorCode2Value stays unset.
    // Code that dereferences this member has to test it first.
    EXPECT_FALSE(logBook.LogBookEntryList[0].ErrorCode2Value);
    const TLogBookEntryItem &entry = logBook.LogBookEntryList[1];
    // 0x80000001 is 2147483649, above the largest signed 32-bit value, so the top bit must survive
    // the conversion.
    EXPECT_EQ(entry.Status, 0x80000001u);
    EXPECT_EQ(entry.ErrorCode2Value->Name, "T_V");
    // As with the data item Id above, only the low byte is expected: 257 is 0x101, which leaves 1.
    EXPECT_EQ(entry.ErrorCode2List.at(0).ErrorCode2, 1);
    EXPECT_EQ(entry.ErrorCode2List.at(0).Help, "T_H");
}

} // namespace
