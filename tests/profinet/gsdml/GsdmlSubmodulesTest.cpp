// The content of submodules: the submodule base, IO data, record data and F-parameters, interfaceItem and ports.
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "profinet/gsdml/GsdmlAccessPoints.h"
#include "profinet/gsdml/GsdmlFixture.h"
#include "profinet/gsdml/GsdmlInterfacePort.h"

using gsdmltest::readElement;

namespace {

TEST(GsdmlSubmodules, SubmoduleBaseNeedsIODataAndStopsAtTheFirstFailingChild)
{
    // An empty IOData element is enough to succeed. The absent FixedInSubslots falls back to "1",
    // and optional children that are absent stay null.
    TVirtualSubmoduleItem plain;
    ASSERT_TRUE(readElement(plain, &TVirtualSubmoduleItem::Read_VirtualSubmoduleItem,
        R"(<VirtualSubmoduleItem ID="S" SubmoduleIdentNumber="0x0001" API="0x3A00"><IOData/></VirtualSubmoduleItem>)"));
    EXPECT_EQ(plain.FixedInSubslots, "1");
    EXPECT_EQ(plain.API, 0x3A00u);
    EXPECT_FALSE(plain.RecordDataList);
    EXPECT_FALSE(plain.ModuleInfo);
    EXPECT_FALSE(plain.PROFIenergy);

    TVirtualSubmoduleItem withoutIOData;
    EXPECT_FALSE(readElement(withoutIOData, &TVirtualSubmoduleItem::Read_VirtualSubmoduleItem,
        R"(<VirtualSubmoduleItem ID="S" FixedInSubslots="2"><RecordDataList/></VirtualSubmoduleItem>)"));
    // The element says "2", yet the default is still in place: without IO data the read fails
    // before this attribute is taken over.
    EXPECT_EQ(withoutIOData.FixedInSubslots, "1");

    // A channel without Data fails the IO data; nothing after it is read.
    TVirtualSubmoduleItem brokenChannel;
    EXPECT_FALSE(readElement(brokenChannel, &TVirtualSubmoduleItem::Read_VirtualSubmoduleItem, R"(
        <VirtualSubmoduleItem ID="S">
          <IOData><Input><DataItem DataType="Unsigned8"/><Channel Number="1"/></Input></IOData>
          <RecordDataList/><ModuleInfo><Name TextId="N"/><InfoText TextId="I"/></ModuleInfo>
        </VirtualSubmoduleItem>)"));
    // Both elements stand in the XML, so their null pointers show that reading stopped at the IO
    // data.
    EXPECT_FALSE(brokenChannel.RecordDataList);
    EXPECT_FALSE(brokenChannel.ModuleInfo);

    // A failing optional child counts: here the module info without its texts, before the graphics.
    TVirtualSubmoduleItem brokenInfo;
    EXPECT_FALSE(readElement(brokenInfo, &TVirtualSubmoduleItem::Read_VirtualSubmoduleItem, R"(
        <VirtualSubmoduleItem ID="S"><IOData/><ModuleInfo/><Graphics/></VirtualSubmoduleItem>)"));
    // The module info object exists although its own read failed. A non-null child is therefore no
    // sign that the child was read completely; the return value has to be checked for that.
    EXPECT_TRUE(brokenInfo.ModuleInfo);
    EXPECT_FALSE(brokenInfo.Graphics);
}

TEST(GsdmlSubmodules, DataItemLengths)
{
    // A null length stands for an item without the Length attribute.
    struct Case {
        const char *dataType;
        const char *length;
        int bytes;
    };
    // A length above 0 is taken as given. When it is 0 or absent, the length follows from the data
    // type's name, which must match exactly: a lower-case first letter or a leading blank makes
    // the type unknown. An unknown type, and a type without a fixed size such as VisibleString,
    // counts 0 bytes.
    const Case cases[] = {
        {"Unsigned8", "3", 3},
        {"Unsigned8", nullptr, 1},
        {"Unsigned8", "0", 1},
        {"unsigned8", nullptr, 0},
        {" Unsigned8", nullptr, 0},
        {"Unipolar2.16", nullptr, 2},
        {"OctetString2+Unsigned8", nullptr, 3},
        {"TimeDifference without date indication", nullptr, 4},
        {"F_MessageTrailer5Byte", nullptr, 5},
        {"TimeOfDay with date indication", nullptr, 6},
        {"Date", nullptr, 7},
        {"TimeStampDifferenceShort", nullptr, 8},
        {"TimeStamp", nullptr, 6},
        {"TimeStampDifference", nullptr, 6},
        {"VisibleString", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const Case &c : cases) {
        TDataItem item;
        item.DataType = c.dataType;
        // Items without a length skip the XML and have just their type set, so they also show the
        // length an item has before anything was read.
        if (c.length) {
            pugi::xml_document document;
            // The document ends with this block, before the length is asked for, so the result
            // rests on what the item itself holds.
            pugi::xml_node element = document.append_child("DataItem");
            element.append_attribute("DataType") = c.dataType;
            element.append_attribute("Length") = c.length;
            ASSERT_TRUE(item.Read_DataItem(element));
        }
        EXPECT_EQ(item.GetLenData(), c.bytes) << '"' << c.dataType << "\" " << (c.length ? c.length : "");
    }
}

TEST(GsdmlSubmodules, InputAndOutputLengths)
{
    TIOData data;
    ASSERT_TRUE(readElement(data, &TIOData::Read_IOData, R"(
        <IOData F_IO_StructureDescVersion="258">
          <Input Consistency="All items consistency">
            <DataItem DataType="Unsigned16" TextId="A"/>
            <DataItem DataType="Float32+Status8" TextId="B" UseAsBits="true"><BitDataItem BitOffset="3" TextId="Bit"/></DataItem>
            <Channel Number="0"><Data BitOffset="0" BitLength="8"/><Quality BitOffset="8" Format="Q"/></Channel>
            <DataItem DataType="Date" TextId="C"/>
          </Input>
        </IOData>)"));
    // 258 is 0x102 and the field keeps the low byte, which is 2.
    EXPECT_EQ(data.F_IO_StructureDescVersion, 2);
    // The data items add up to 2 bytes for Unsigned16, 5 for Float32 with its status byte and 7
    // for Date. The channel describes bits within that data and adds nothing.
    EXPECT_EQ(data.Get_Input(), 14);
    // A missing output direction counts as 0 bytes, and asking for its length does not create it.
    EXPECT_EQ(data.Get_Output(), 0);
    EXPECT_FALSE(data.Output);
    ASSERT_EQ(data.Input->ChannelList.size(), 1u);
    EXPECT_EQ(data.Input->ChannelList[0].Data.BitLength, 8);
    EXPECT_EQ(data.Input->ChannelList[0].Quality->Format, "Q");
    // Channels and data items go to separate lists, so index 1 is the second data item whatever
    // stands between them.
    EXPECT_EQ(data.Input->DataItemList[1].BitDataItemList[0].BitOffset, 3);
}

TEST(GsdmlSubmodules, EnergySavingAndMeasurements)
{
    TPROFIenergy energy;
    // The modes hold decimals that cannot be read, and the measurements hold one item with an
    // unreadable number. Neither makes the read of the whole element fail.
    ASSERT_TRUE(readElement(energy, &TPROFIenergy::Read_PROFIenergy, R"(
        <PROFIenergy ProfileVersion="V1.2" DynamicTimeAndEnergyValues="true">
          <EnergySavingModeList>
            <EnergySavingModeItem ID="1" TimeToPause="100" PowerConsumption="12.5" EnergyConsumptionToDestination="0,5"
                                  EnergyConsumptionToOperation="x"/>
          </EnergySavingModeList>
          <MeasurementList>
            <MeasurementItem Number="0x10"><MeasurementValue ID="1" AccuracyDomain="2" AccuracyClass="300"/></MeasurementItem>
            <MeasurementItem><MeasurementValue ID="2"/></MeasurementItem>
            <MeasurementItem Number="ten"><MeasurementValue ID="3"/></MeasurementItem>
            <MeasurementItem Number="4"/>
          </MeasurementList>
        </PROFIenergy>)"));
    EXPECT_TRUE(energy.DynamicTimeAndEnergyValues);
    const TEnergySavingModeItem &mode = energy.EnergySavingModeList->EnergySavingModeItemList.at(0);
    EXPECT_EQ(mode.PowerConsumption, 12.5f);
    // "0,5" is unreadable because the decimal separator is the point. The field then holds 0 and
    // not the part before the comma.
    EXPECT_EQ(mode.EnergyConsumptionToDestination, 0.0f);
    EXPECT_EQ(mode.EnergyConsumptionToOperation, 0.0f);
    // The item whose number is no number ends the list; those before it stay.
    const auto &items = energy.MeasurementList->MeasurementItemList;
    // Four items are given. The third fails on "ten", and the fourth is not reached although its
    // number is readable.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Number, 16);
    // The class is kept in 8 bits, so 300 becomes 44.
    EXPECT_EQ(items[0].MeasurementValueList[0].AccuracyClass, 44);
    // An absent number is accepted and leaves 0. Only a number that is present and unreadable ends
    // the list.
    EXPECT_EQ(items[1].Number, 0);
    EXPECT_EQ(items[1].MeasurementValueList[0].ID, 2);
}

TEST(GsdmlSubmodules, RecordDataAndItsReferences)
{
    TRecordDataList list;
    // References, constants and an element the reader passes over are mixed on purpose: they are
    // sorted into their own lists, keeping the order within each.
    ASSERT_TRUE(readElement(list, &TRecordDataList::Read_RecordDataList, R"(
        <RecordDataList>
          <ParameterRecordDataItem Index="0x7B" Length="4" TransferSequence="2" ChangeableWithBump="TRUE">
            <Name TextId="T_Rec"/>
            <Ref ID="R1" ByteOffset="0" DataType="Unsigned8" DefaultValue="3" AllowedValues="0..7" ValueItemTarget="V1"/>
            <Const ByteOffset="1" Data="0x01,0x02"/>
            <MenuList/>
            <Ref ByteOffset="0x2" BitOffset="1" DataType="Bit" Changeable="false" Visible="no"/>
          </ParameterRecordDataItem>
        </RecordDataList>)"));
    ASSERT_EQ(list.ParameterRecordDataItemList.size(), 1u);
    const TParameterRecordDataItem &record = list.ParameterRecordDataItemList[0];
    // 0x7B is 7 * 16 + 11 = 123.
    EXPECT_EQ(record.Index_, 123);
    EXPECT_EQ(record.Len, 4);
    EXPECT_TRUE(record.ChangeableWithBump);
    EXPECT_EQ(record.Name, "T_Rec");
    ASSERT_EQ(record.RecordDataConstList.size(), 1u);
    ASSERT_EQ(record.RecordDataReferenceList.size(), 2u);
    const TRecordDataReference &first = record.RecordDataReferenceList[0];
    EXPECT_EQ(first.AllowedValues, "0..7");
    // Both truth values are absent from the first reference and default to true.
    EXPECT_TRUE(first.Changeable);
    EXPECT_TRUE(first.Visible);
    const TRecordDataReference &second = record.RecordDataReferenceList[1];
    EXPECT_EQ(second.ByteOffset, 2u);
    // The second reference gives "false" and "no". Any text other than "true" counts as false, so
    // both switch their default off.
    EXPECT_FALSE(second.Changeable);
    EXPECT_FALSE(second.Visible);
    // The constant fills bytes 1 and 2 of the 4. The default value 3 of the reference at byte 0 is
    // not part of the constant data, so that byte stays 0.
    EXPECT_EQ(record.GetConstData(), "0x00,0x01,0x02,0x00");
    EXPECT_FALSE(list.F_ParameterRecordDataItem);
}

// Shared by both halves of the test below. The order of the children matters there: F_Block_ID
// stands after F_CRC_Length and before F_Par_Version, and an ordinary record follows the
// F-parameter record. F_CRC_Seed is left out to show an absent optional parameter.
constexpr const char *FParameterRecord = R"(
    <RecordDataList>
      <F_ParameterRecordDataItem F_ParamDescCRC="0xBEEF" Index="0x64">
        <F_Check_iPar DefaultValue="NoCheck"/>
        <F_SIL DefaultValue="SIL3"/>
        <F_CRC_Length DefaultValue="3-Byte-CRC"/>
        <F_Block_ID DefaultValue="1"/>
        <F_Par_Version DefaultValue="1"/>
        <F_Source_Add DefaultValue="0x10000"/>
        <F_Dest_Add DefaultValue="5"/>
        <F_WD_Time DefaultValue="150"/>
        <F_Par_CRC DefaultValue="0x1234"/>
        <F_iPar_CRC DefaultValue="0xFFFFFFFF"/>
      </F_ParameterRecordDataItem>
      <ParameterRecordDataItem Index="1" Length="2"/>
    </RecordDataList>)";

TEST(GsdmlSubmodules, FParameterRecord)
{
    TRecordDataList list;
    ASSERT_TRUE(readElement(list, &TRecordDataList::Read_RecordDataList, FParameterRecord));
    const TF_ParameterRecordDataItem &f = *list.F_ParameterRecordDataItem;
    EXPECT_EQ(f.F_ParamDescCRC, 0xBEEF);
    EXPECT_EQ(f.Index, 100);
    EXPECT_EQ(f.F_SIL.DefaultValue, "SIL3");
    // The address is kept in 16 bits, of which 0x10000 leaves none set.
    EXPECT_EQ(f.F_Source_Add.DefaultValue, 0);
    EXPECT_EQ(f.F_Par_CRC.DefaultValue, 0x1234);
    ASSERT_TRUE(f.F_iPar_CRC);
    // The hexadecimal text is first read as the bit pattern of -1. Stored in an unsigned 32-bit
    // field, it is 4294967295 again.
    EXPECT_EQ(f.F_iPar_CRC->DefaultValue, 4294967295u);
    EXPECT_FALSE(f.F_CRC_Seed);
    // Each parameter's own defaults of its two truth values.
    EXPECT_FALSE(f.F_Check_iPar.Changeable);
    // No parameter in the text states Changeable or Visible, so these checks see the defaults,
    // which differ from one parameter to the next.
    EXPECT_FALSE(f.F_Check_iPar.Visible);
    EXPECT_TRUE(f.F_SIL.Changeable);
    EXPECT_FALSE(f.F_Block_ID.Changeable);
    EXPECT_TRUE(f.F_Block_ID.Visible);
    EXPECT_TRUE(f.F_WD_Time.Changeable);

    // Without F_Block_ID the F-parameter record fails where it stands, unseen: the list still reads.
    TRecordDataList without;
    // Works on a copy, so the shared text stays complete.
    const std::string text = gsdmltest::replaced(FParameterRecord, R"(<F_Block_ID DefaultValue="1"/>)", "");
    ASSERT_TRUE(readElement(without, &TRecordDataList::Read_RecordDataList, text.c_str()));
    const TF_ParameterRecordDataItem &partial = *without.F_ParameterRecordDataItem;
    // This parameter stands before the missing one and was read. Those after it keep 0, although
    // the text gives 1 for the version and 150 for the watchdog time.
    EXPECT_EQ(partial.F_CRC_Length.DefaultValue, "3-Byte-CRC");
    EXPECT_EQ(partial.F_Par_Version.DefaultValue, 0);
    EXPECT_EQ(partial.F_WD_Time.DefaultValue, 0);
    EXPECT_FALSE(partial.F_iPar_CRC);
    // The list goes on to the ordinary record after the failed one. A caller cannot tell from the
    // list's return value that the F-parameters are incomplete.
    EXPECT_EQ(without.ParameterRecordDataItemList.size(), 1u);
}

TEST(GsdmlSubmodules, InterfaceWithTimingAndRedundancy)
{
    TSystemDefinedSubmoduleList list;
    ASSERT_TRUE(readElement(list, &TSystemDefinedSubmoduleList::Read_SystemDefinedSubmoduleList, R"(
        <SystemDefinedSubmoduleList>
          <InterfaceSubmoduleItem ID="IF" SubslotNumber="32768" TextId="T_IF" SupportedRT_Classes="RT_CLASS_1;RT_CLASS_3"
                                  ParameterizationDisallowed="true" SubmoduleIdentNumber="0x8000">
            <General><DCP_FlashOnceSignalUnit TextId="T_Flash"/></General>
            <RecordDataList><ParameterRecordDataItem Index="0x10" Length="1"/></RecordDataList>
            <ApplicationRelations NumberOfAR="2">
              <TimingProperties SendClock="8 16  32" ReductionRatio="1 2 4 8 16"/>
            </ApplicationRelations>
            <MediaRedundancy SupportedRole="Client" MaxMRP_Instances="258"><Interconnection MaxMRP_InterconnInstances="1"/></MediaRedundancy>
          </InterfaceSubmoduleItem>
          <PortSubmoduleItem ID="P1" SubslotNumber="0x8001" TextId="T_P1" MaxPortTxDelay="160">
            <MAUTypeList><MAUTypeItem Value="16"/><MAUTypeItem Value="0x1E" AdjustSupported="true"/></MAUTypeList>
          </PortSubmoduleItem>
          <PortSubmoduleItem ID="P2" SubslotNumber="0x8002" TextId="T_P2"/>
        </SystemDefinedSubmoduleList>)"));
    const TInterfaceSubmoduleItem &interfaceItem = list.InterfaceSubmoduleItem;
    // The XML gives the decimal 32768, which equals 0x8000 and needs the full range of an unsigned
    // 16-bit field.
    EXPECT_EQ(interfaceItem.SubslotNumber, 0x8000);
    EXPECT_TRUE(interfaceItem.ParameterizationDisallowed);
    EXPECT_EQ(interfaceItem.General->DCP_FlashOnceSignalUnit, "T_Flash");
    EXPECT_EQ(interfaceItem.RecordDataList->ParameterRecordDataItemList.size(), 1u);
    // The clock list is kept as the text it was, double blank included; reading it does not split
    // it into numbers.
    EXPECT_EQ(interfaceItem.ApplicationRelationsIntSubItem->TimingProperties->SendClock, "8 16  32");
    // 258 is cut to its low byte, 2.
    EXPECT_EQ(interfaceItem.MediaRedundancy->MaxMRP_Instances, 2);
    EXPECT_FALSE(interfaceItem.TimeSynchronisation);
    ASSERT_EQ(list.PortSubmoduleItemList.size(), 2u);
    const TPortSubmoduleItem &port = list.PortSubmoduleItemList[0];
    EXPECT_EQ(port.SubslotNumber, 0x8001);
    EXPECT_EQ(port.MaxPortTxDelay, 160);
    // The hexadecimal 0x1E is 30, while the first entry is written in decimal. Both notations may
    // stand in the same list.
    EXPECT_EQ(port.MAUTypeList.MAUTypeItemList.at(1).Value, 30);
    // A port without MAU types or records still has both, empty.
    EXPECT_TRUE(list.PortSubmoduleItemList[1].MAUTypeList.MAUTypeItemList.empty());
    EXPECT_TRUE(list.PortSubmoduleItemList[1].RecordDataList.ParameterRecordDataItemList.empty());

    // The interface is required: a list with nothing but a port fails.
    TSystemDefinedSubmoduleList withoutInterface;
    EXPECT_FALSE(readElement(withoutInterface, &TSystemDefinedSubmoduleList::Read_SystemDefinedSubmoduleList,
        R"(<SystemDefinedSubmoduleList><PortSubmoduleItem ID="P1"/></SystemDefinedSubmoduleList>)"));

    // A failing record list fails the interfaceItem, and what follows it stays unread.
    TInterfaceSubmoduleItem brokenRecords;
    // The length -1 fails the record, the record fails its list and the list fails the interface.
    // This differs from an F-parameter record, whose failure the list does not pass on.
    EXPECT_FALSE(readElement(brokenRecords, &TInterfaceSubmoduleItem::Read_InterfaceSubmoduleItem, R"(
        <InterfaceSubmoduleItem ID="IF"><RecordDataList><ParameterRecordDataItem Length="-1"/></RecordDataList>
          <MediaRedundancy/></InterfaceSubmoduleItem>)"));
    EXPECT_FALSE(brokenRecords.MediaRedundancy);
}

// A delay that is present but unreadable fails the whole port, where most other numbers would fall
// back to a default.
TEST(GsdmlSubmodules, PortDelaysAreReadStrictly)
{
    // Besides the return value, a case states the transmit delay expected afterwards and whether
    // the MAU types were reached.
    struct Case {
        const char *xml;
        bool read;
        std::uint16_t tx;
        bool mauTypesRead;
    };
    // The first two cases fail on the transmit and on the receive delay. The third has neither and
    // succeeds, leaving the transmit delay at 0. The last gives 0x20, which is 32.
    const Case cases[] = {
        {R"(<PortSubmoduleItem SubslotNumber="2" MaxPortTxDelay="ten"><MAUTypeList><MAUTypeItem Value="16"/></MAUTypeList></PortSubmoduleItem>)",
            false, 0, false},
        {R"(<PortSubmoduleItem SubslotNumber="2" MaxPortRxDelay="1.5"/>)", false, 0, false},
        {R"(<PortSubmoduleItem SubslotNumber="2"><MAUTypeList><MAUTypeItem Value="16"/></MAUTypeList></PortSubmoduleItem>)",
            true, 0, true},
        {R"(<PortSubmoduleItem SubslotNumber="2" MaxPortTxDelay="0x20"><MAUTypeList><MAUTypeItem Value="16"/></MAUTypeList></PortSubmoduleItem>)",
            true, 32, true},
    };
    for (const Case &c : cases) {
        TPortSubmoduleItem port;
        EXPECT_EQ(readElement(port, &TPortSubmoduleItem::Read_PortSubmoduleItem, c.xml), c.read) << c.xml;
        EXPECT_EQ(port.MaxPortTxDelay, c.tx) << c.xml;
        // A failed port has no MAU types, even where the XML lists one, because its children are
        // read after the delays.
        EXPECT_EQ(port.MAUTypeList.MAUTypeItemList.size(), c.mauTypesRead ? 1u : 0u) << c.xml;
        // The subslot number also stays 0 on failure, although the XML gives 2. The delays are
        // thus checked before the remaining attributes are taken over.
        EXPECT_EQ(port.SubslotNumber, c.read ? 2 : 0) << c.xml;
    }
}

TEST(GsdmlSubmodules, AccessPointApplicationRelationsAndRedundancyDefaults)
{
    TApplicationRelations relations;
    // TimingProperties is present but empty, so the object is created and its texts hold their
    // defaults.
    ASSERT_TRUE(readElement(relations, &TApplicationRelations::Read_ApplicationRelations,
        R"(<ApplicationRelations AR_BlockVersion="0x0101"><TimingProperties/></ApplicationRelations>)"));
    // 0x0101 is 256 + 1 = 257.
    EXPECT_EQ(relations.AR_BlockVersion, 257);
    EXPECT_EQ(relations.TimingProperties->SendClock, "32");
    EXPECT_EQ(relations.TimingProperties->ReductionRatio, "1 2 4 8 16 32 64 128 256 512");

    TApplicationRelations withoutTiming;
    ASSERT_TRUE(
        readElement(withoutTiming, &TApplicationRelations::Read_ApplicationRelations, R"(<ApplicationRelations/>)"));
    // Without the element there is no object and hence no default clock. Code that needs the
    // timing has to test the pointer first.
    EXPECT_FALSE(withoutTiming.TimingProperties);

    TSystemRedundancy redundancy;
    ASSERT_TRUE(
        readElement(redundancy, &TSystemRedundancy::Read_SystemRedundancy, R"(<SystemRedundancy MinRDHT="none"/>)"));
    EXPECT_EQ(redundancy.MaxSwitchOverTime, 1);
    EXPECT_EQ(redundancy.NumberOfAR_Sets, 1);
    // "none" is unreadable as a number and falls back to 1, the same value the absent numbers
    // around it take. Unlike the port delays, it does not fail the read.
    EXPECT_EQ(redundancy.MinRDHT, 1);
    EXPECT_EQ(redundancy.S2MaxInputOnBackupDelay, 1);
    EXPECT_EQ(redundancy.R2MaxInputOnBackupDelay, 1);
    EXPECT_FALSE(redundancy.PrimaryAR_OnBothNAPsSupported);
}

} // namespace
