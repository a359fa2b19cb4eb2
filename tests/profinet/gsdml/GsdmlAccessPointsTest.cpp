/*
 * Checks how access points, modules and their lists are read from GSDML XML, and how items are
 * then looked up. Most tests hand a small fragment and a reader method to readElement and inspect
 * the filled object, which shows defaults, fallbacks and which omissions make a read fail. Tests
 * that depend on translated texts or on the verdict for a whole description decode a complete
 * document through TGSDML instead.
 */
#include "profinet/gsdml/GsdmlAccessPoints.h"

#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "profinet/gsdml/GsdmlFixture.h"
#include "profinet/gsdml/TGSDML.h"

using gsdmltest::minimalGsdml;
using gsdmltest::readElement;

namespace {

// The smallest block that reads successfully: Name and InfoText must both be there, as
// ModuleDefaultsAndRequiredModuleInfo shows.
constexpr const char *ModuleInfo = R"(<ModuleInfo><Name TextId="T_N"/><InfoText TextId="T_I"/></ModuleInfo>)";

// Adds the ModuleInfo and an empty IOConfigData, so a test names only the attributes and children
// it is about.
std::string accessPoint(const std::string &attributes, const std::string &children)
{
    return "<DeviceAccessPointItem " + attributes + ">" + ModuleInfo + "<IOConfigData/>" + children
        + "</DeviceAccessPointItem>";
}

std::string module(const std::string &attributes, const std::string &children)
{
    return "<ModuleItem " + attributes + ">" + ModuleInfo + children + "</ModuleItem>";
}

// Two virtual submodules, the second without its IOData.
constexpr const char *SecondSubmoduleBroken = R"(<VirtualSubmoduleList>
    <VirtualSubmoduleItem ID="S1" SubmoduleIdentNumber="0x10"><IOData/></VirtualSubmoduleItem>
    <VirtualSubmoduleItem ID="S2" SubmoduleIdentNumber="0x11"/>
  </VirtualSubmoduleList>)";

// A missing attribute and an unreadable one are different cases, and the two items here keep them
// apart.
TEST(GsdmlAccessPoints, AccessPointDefaultsFallbacksAndNarrowFields)
{
    TDeviceAccessPointItem empty;
    ASSERT_TRUE(readElement(empty, &TDeviceAccessPointItem::Read_DeviceAccessPointItem, accessPoint("", "").c_str()));
    // Without the attribute an access point gets 0, whereas a module without it gets 1.
    EXPECT_EQ(empty.ModuleIdentNumber, 0u);
    EXPECT_EQ(empty.FixedInSlots, "0");
    EXPECT_FALSE(empty.AssetManagement);
    EXPECT_FALSE(empty.VirtualSubmoduleList);

    TDeviceAccessPointItem item;
    ASSERT_TRUE(readElement(item, &TDeviceAccessPointItem::Read_DeviceAccessPointItem,
        accessPoint(R"(ID="DAP" ModuleIdentNumber="none" NumberOfImplicitAR="300" MinDeviceInterval="0x20"
                       FixedInSlots="0" PhysicalSlots=" 0..4 " SharedDeviceSupported=" True " IOXS_Required="1")",
            "<AssetManagement/>")
            .c_str()));
    // The attribute is present but "none" is no number, so the fallback is 1 and not the 0 of a
    // missing one.
    EXPECT_EQ(item.ModuleIdentNumber, 1u);
    // The field keeps only the low eight bits: 300 - 256 = 44. The value is neither clamped nor
    // rejected.
    EXPECT_EQ(item.NumberOfImplicitAR, 44);
    EXPECT_EQ(item.MinDeviceInterval, 32);
    // Slot ranges stay as raw text, with their outer blanks.
    EXPECT_EQ(item.PhysicalSlots, " 0..4 ");
    // Booleans accept surrounding blanks and a capital letter, but the digit 1 in IOXS_Required
    // does not count as true.
    EXPECT_TRUE(item.SharedDeviceSupported);
    EXPECT_FALSE(item.IOXS_Required);
    EXPECT_TRUE(item.AssetManagement);
}

// An access point forgives its optional sections; a module does not.
TEST(GsdmlAccessPoints, AccessPointsAndModulesDifferInStrictness)
{
    struct Case {
        const char *what;
        const char *children;
    };
    const Case cases[] = {
        {"a virtual submodule without IOData", SecondSubmoduleBroken},
        {"a system-defined list without interface", R"(<SystemDefinedSubmoduleList/>)"},
    };
    // The same children go into both kinds of element, so only the reader can account for the
    // different result.
    for (const Case &c : cases) {
        TDeviceAccessPointItem item;
        EXPECT_TRUE(
            readElement(item, &TDeviceAccessPointItem::Read_DeviceAccessPointItem, accessPoint("", c.children).c_str()))
            << c.what;
        TModuleItem moduleItem;
        EXPECT_FALSE(readElement(moduleItem, &TModuleItem::Read_ModuleItem, module("", c.children).c_str())) << c.what;
    }

    TDeviceAccessPointItem item;
    ASSERT_TRUE(readElement(
        item, &TDeviceAccessPointItem::Read_DeviceAccessPointItem, accessPoint("", SecondSubmoduleBroken).c_str()));
    // The access point keeps the list but without S2, whose IOData is missing; S1 before it
    // survives.
    ASSERT_EQ(item.VirtualSubmoduleList->VirtualSubmoduleItelList.size(), 1u);
    EXPECT_EQ(item.VirtualSubmoduleList->VirtualSubmoduleItelList[0].ID, "S1");

    TGSDML gsdml;
    const std::string modules = "<ModuleList>" + module(R"(ID="M1")", SecondSubmoduleBroken) + "</ModuleList>";
    // The strictness reaches the top: one module that cannot be read makes the whole description
    // unusable, not just that module.
    EXPECT_EQ(gsdml.Decode_GSDML(QByteArray::fromStdString(minimalGsdml(modules))).outcome, GsdmlOutcome::NotUsable);
}

TEST(GsdmlAccessPoints, ModuleDefaultsAndRequiredModuleInfo)
{
    TModuleItem withoutNumber;
    ASSERT_TRUE(readElement(withoutNumber, &TModuleItem::Read_ModuleItem, module(R"(ID="M")", "").c_str()));
    EXPECT_EQ(withoutNumber.ModuleIdentNumber, 1u);

    TModuleItem hex;
    ASSERT_TRUE(
        readElement(hex, &TModuleItem::Read_ModuleItem, module(R"(ModuleIdentNumber="0xFFFFFFFF")", "").c_str()));
    // The number uses the full unsigned 32-bit range; a signed field would turn this value into
    // -1.
    EXPECT_EQ(hex.ModuleIdentNumber, 4294967295u);

    // In turn: no ModuleInfo at all, one without InfoText, and one without Name. Each is enough to
    // fail the module.
    const char *broken[] = {
        R"(<ModuleItem ID="M"/>)",
        R"(<ModuleItem ID="M"><ModuleInfo><Name TextId="T"/></ModuleInfo></ModuleItem>)",
        R"(<ModuleItem ID="M"><ModuleInfo><InfoText TextId="T"/></ModuleInfo></ModuleItem>)",
    };
    for (const char *xml : broken) {
        TModuleItem item;
        EXPECT_FALSE(readElement(item, &TModuleItem::Read_ModuleItem, xml)) << xml;
    }
}

TEST(GsdmlAccessPoints, ModuleInfoTexts)
{
    TModuleInfo info;
    ASSERT_TRUE(readElement(info, &TModuleInfo::Read_ModuleInfo, R"(
        <ModuleInfo CategoryRef="C1" SubCategory1Ref="C2">
          <Name TextId="T_Name"/><InfoText TextId="T_Info"/>
          <VendorName Value="Maker"/><OrderNumber Value="A-1"/><HardwareRelease Value="1"/><SoftwareRelease Value="V2"/>
          <Family MainFamily="I/O" ProductFamily="P"/>
        </ModuleInfo>)"));
    EXPECT_EQ(info.CategoryRef, "C1");
    // Name and InfoText hold the text ids, still to be translated, while OrderNumber and
    // SoftwareRelease hold the Value attribute itself.
    EXPECT_EQ(info.Name, "T_Name");
    EXPECT_EQ(info.InfoText, "T_Info");
    EXPECT_EQ(info.OrderNumber, "A-1");
    EXPECT_EQ(info.SoftwareRelease, "V2");
    ASSERT_TRUE(info.Family);
    EXPECT_EQ(info.Family->ProductFamily, "P");
}

TEST(GsdmlAccessPoints, ListsOfTheAccessPoint)
{
    TDeviceAccessPointItem item;
    // One access point carries all the lists at once. Numbers are written both in hexadecimal and
    // in decimal, and some entries are odd on purpose: a comment and a foreign element between
    // slots, a group named by a child element, and a maximum that is no number.
    ASSERT_TRUE(readElement(item, &TDeviceAccessPointItem::Read_DeviceAccessPointItem,
        accessPoint("", R"(
        <SubslotList><SubslotItem SubslotNumber="0x8000" TextId="T_If"/><SubslotItem SubslotNumber="32769" TextId="T_P1"/></SubslotList>
        <ARVendorBlock><Request API="0x3A00" APStructureIdentifier="7"/><Request API="1" APStructureIdentifier="0x10"/></ARVendorBlock>
        <UseableModules><ModuleItemRef ModuleItemTarget="M1" AllowedInSlots="1..4" FixedInSlots="1"/></UseableModules>
        <SlotList><SlotItem SlotNumber="1" TextId="T_S1"/><!-- between --><Other/><SlotItem SlotNumber="2" TextId="T_S2"/></SlotList>
        <SlotGroups><SlotGroup SlotList="1..2" Name="G" InfoText="GI"/><SlotGroup SlotList="3"><Name TextId="T_G"/></SlotGroup></SlotGroups>
        <FieldbusIntegrationSlots MaxSupported="many" Range="1..8"/>
        <UseableSubmodules><SubmoduleItemRef SubmoduleItemTarget="S1" AllowedInSubslots=" 1..3 5 " FixedInSubslots="1"/></UseableSubmodules>)")
            .c_str()));
    // The lookup goes by numeric value, so the notation in the file does not matter: 0x8000 is
    // 32768, and the decimal 32769 is the next subslot.
    EXPECT_EQ(item.Get_SubslotName(0x8000), "T_If");
    EXPECT_EQ(item.Get_SubslotName(32769), "T_P1");
    // A subslot that is not listed gives an empty name, not an error.
    EXPECT_EQ(item.Get_SubslotName(5), "");
    const auto &requests = item.ARVendorBlock->RequestList;
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].API, 0x3A00u);
    EXPECT_EQ(requests[0].APStructureIdentifier, 7);
    EXPECT_EQ(requests[1].APStructureIdentifier, 16);
    EXPECT_EQ(item.UseableModules->ModuleItemRefList[0].AllowedInSlots, "1..4");
    const auto &slotItems = item.SlotList->SlotItemList;
    // The comment and the Other element between the two slots are passed over without ending the
    // list.
    ASSERT_EQ(slotItems.size(), 2u);
    EXPECT_EQ(slotItems[1].TextId, "T_S2");
    const auto &groups = item.SlotGroups->SlotGroupList;
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].Name, "G");
    EXPECT_EQ(groups[0].InfoText, "GI");
    // A group's name is taken from the Name attribute only; the child element with a TextId does
    // not fill it.
    EXPECT_EQ(groups[1].Name, "");
    // "many" is not a number, so the fallback 1 applies.
    EXPECT_EQ(item.FieldbusIntegrationSlots->MaxSupported, 1);
    EXPECT_EQ(item.UseableSubmodules->SubmoduleItemRefList[0].AllowedInSubslots, " 1..3 5 ");
}

TEST(GsdmlAccessPoints, SubmoduleListHoldsBothKindsInOrder)
{
    TSubmoduleList list;
    ASSERT_TRUE(readElement(list, &TSubmoduleList::Read_SubModuleList, R"(
        <SubmoduleList>
          <SubmoduleItem ID="SM1" RequiredSchemaVersion="V2.35"><IOData/></SubmoduleItem>
          <!-- a port follows -->
          <PortSubmoduleItem ID="P1" SubslotNumber="0x8001" TextId="T_Port"/>
        </SubmoduleList>)"));
    ASSERT_EQ(list.SubmoduleList.size(), 2u);
    // std::get throws if the variant holds the other type, so these lines check the kind of each
    // entry as well as its place.
    EXPECT_EQ(std::get<TSubmoduleItem>(list.SubmoduleList[0]).RequiredSchemaVersion, "V2.35");
    EXPECT_EQ(std::get<TPortSubmoduleItem>(list.SubmoduleList[1]).SubslotNumber, 0x8001);
    // The result points at the entry inside the list, not at a copy, and the search covers ports
    // as well as submodules. Ids are compared with letter case.
    EXPECT_EQ(list.Get_SubmoduleItem("P1"), &list.SubmoduleList[1]);
    EXPECT_EQ(list.Get_SubmoduleItem("p1"), nullptr);
}

TEST(GsdmlAccessPoints, Searches)
{
    // A and B share a name and differ only in category, so a search must use the category to tell
    // them apart.
    const std::string accessPoints = R"(
        <DeviceAccessPointItem ID="A"><ModuleInfo CategoryRef="C_Other"><Name TextId="T_Same"/><InfoText TextId="T_I"/></ModuleInfo><IOConfigData/></DeviceAccessPointItem>
        <DeviceAccessPointItem ID="B"><ModuleInfo CategoryRef="C_Head"><Name TextId="T_Same"/><InfoText TextId="T_I"/></ModuleInfo><IOConfigData/></DeviceAccessPointItem>)";
    // T_Same gets the same text as the fixture's own T_DAP, which makes three access points that
    // all read "Head".
    const std::string texts = R"(<Text TextId="T_Same" Value="Head"/><Text TextId="C_Other" Value="Others"/>)";
    // Added before the closing tag, A and B follow the fixture's access point: index 0 is its own,
    // 1 is A and 2 is B.
    std::string text
        = gsdmltest::replaced(minimalGsdml(), "</DeviceAccessPointList>", accessPoints + "</DeviceAccessPointList>");
    text = gsdmltest::replaced(text, "<PrimaryLanguage>", "<PrimaryLanguage>" + texts);
    TGSDML gsdml;
    ASSERT_TRUE(gsdml.Decode_GSDML(QByteArray::fromStdString(text)));
    const TDeviceAccessPointList &list = *gsdml.ProfileBody.ApplicationProcess.DeviceAccessPointList;
    ASSERT_EQ(list.DevAccPointItemList.size(), 3u);

    // By name alone the first one whose translated name matches; "T_DAP" and "T_Same" both read "Head".
    EXPECT_EQ(list.Get_DeviceAccessPointItem("Head", "", gsdml), &list.DevAccPointItemList[0]);
    EXPECT_EQ(list.Get_DeviceAccessPointItem("Head", "Others", gsdml), &list.DevAccPointItemList[1]);
    // Entries 0 and 2 both fit Head in Heads; the first in list order wins.
    EXPECT_EQ(list.Get_DeviceAccessPointItem("Head", "Heads", gsdml), &list.DevAccPointItemList[0]);
    // Name and category are compared as translated text, so the raw ids C_Head and T_Same find
    // nothing here.
    EXPECT_EQ(list.Get_DeviceAccessPointItem("Head", "C_Head", gsdml), nullptr);
    EXPECT_EQ(list.Get_DeviceAccessPointItem("T_Same", "", gsdml), nullptr);
    // This variant compares the name by its text id, but the category still by its translated
    // text: Heads selects B, while an empty category takes the first match, A.
    EXPECT_EQ(list.Get_DeviceAccessPointItemByID("T_Same", "", gsdml), &list.DevAccPointItemList[1]);
    EXPECT_EQ(list.Get_DeviceAccessPointItemByID("T_Same", "Heads", gsdml), &list.DevAccPointItemList[2]);
    EXPECT_EQ(list.Get_Index_DevAccPointItem("B"), 2);
    // Letter case counts for ids, and -1 stands for not found, since 0 is a valid index.
    EXPECT_EQ(list.Get_Index_DevAccPointItem("b"), -1);
}

TEST(GsdmlAccessPoints, ModuleSearch)
{
    TModuleList list;
    // Two modules share the id "M 2", to show which one a search returns.
    ASSERT_TRUE(readElement(list, &TModuleList::Read_ModuleList,
        ("<ModuleList>" + module(R"(ID="1")", "") + module(R"(ID="M 2")", "")
            + module(R"(ID="M 2" FieldbusType="3")", "") + "</ModuleList>")
            .c_str()));
    // The first of the duplicates is returned, and the blank belongs to the id: "M2" does not
    // match "M 2".
    EXPECT_EQ(list.Get_ModuleItem("M 2"), &list.ModuleItemList[1]);
    EXPECT_EQ(list.Get_ModuleItem("1"), &list.ModuleItemList[0]);
    EXPECT_EQ(list.Get_ModuleItem("M2"), nullptr);
}

} // namespace
