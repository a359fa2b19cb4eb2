/*
 * Builds devices from descriptions held in memory, and in the last test from a file, and checks
 * the slots, subslots, parameters and times they offer. In deviceFrom the name comes first, then
 * Assign_GSDML hands over the decoded description, and ReadInfoFromGSDML finds the access point
 * and rebuilds the lists from it. Import rules then decide which modules a slot offers, which one
 * is preselected and which further slots appear. Slots hold their own copies of the subslots but
 * share modules and submodules with the device.
 */
#include "profinet/network/TPROFINET_Device.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/CommonChecks.h"
#include "profinet/SlaveGsdmlExport.h"
#include "profinet/gsdml/GsdmlFixture.h"
#include "profinet/gsdml/TGSDML.h"
#include "profinet/network/NetworkFixture.h"
#include "profinet/network/ProfinetNumberList.h"

namespace {

using gsdmltest::minimalGsdml;
using gsdmltest::replaced;
using networktest::Sections;
using networktest::timing;
using networktest::withTexts;

// Milliseconds as the update-time list writes them, with the system's decimal separator.
QStringList times(std::initializer_list<const char *> texts)
{
    // The list under test is text for the user, so on a system with a decimal comma "0.25" has to
    // become "0,25" before the comparison.
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromLatin1(text).replace(u'.', Get_Decimal_Separator()));
    return list;
}

std::unique_ptr<TPROFINET_Device> deviceFrom(const std::string &xml, const QString &nameId = QStringLiteral("T_DAP"))
{
    auto gsdml = std::make_unique<TGSDML>();
    // Decodes straight from the string's memory. EXPECT is used because ASSERT cannot leave a
    // function that returns a value.
    EXPECT_TRUE(gsdml->Decode_GSDML(QByteArrayView(xml.data(), qsizetype(xml.size()))));
    auto device = std::make_unique<TPROFINET_Device>();
    // Set before ReadInfoFromGSDML, which looks for the access point by it. An empty identifier
    // makes the search fall back on the translated name below.
    device->FDeviceNameID = nameId;
    device->FDeviceName = QStringLiteral("Head");
    device->Assign_GSDML(std::move(gsdml));
    device->ReadInfoFromGSDML();
    return device;
}

// Keeps the order of the list, which is the order in which slots were made and not that of their
// numbers.
std::vector<int> slotNumbers(const TPROFINET_Device &device)
{
    std::vector<int> numbers;
    for (const TPROFINET_Slot &slot : device.SlotList)
        numbers.push_back(slot.FSlotNum);
    return numbers;
}

} // namespace

TEST(ProfinetNumberList, TokensAndRanges)
{
    // A faulty token is dropped without spoiling the others: in "2..x 4 1..1" the first goes, and
    // 4 and 1 remain. Ranges include both ends, while a reversed or far too long one gives
    // nothing. The order of the text is kept.
    const struct {
        const char *text;
        std::vector<int> numbers;
    } cases[] = {
        {"1..3 5", {1, 2, 3, 5}},
        {"3..1", {}},
        {"x", {}},
        {"-2", {}},
        {"  7  ", {7}},
        {"1 .. 2", {1, 2}}, // blanks split it into 1, a token of no number, and 2
        {"2..x 4 1..1", {4, 1}},
        {"0..70000", {}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readNumberList(c.text), c.numbers) << c.text;
}

TEST(TPROFINET_Device, SlotsFromAccessPoints)
{
    // The access point's own slot comes first and is not repeated: with "1..3" and the access
    // point in 2 the list is 2, 1, 3. In the last case slots 0 and 1 exist, "7 1" adds 7 alone,
    // the unknown module adds no slot 9, and M1 adds 5.
    const struct {
        const char *name;
        std::string accessPoint; // replaces the fixture's PhysicalSlots attribute
        std::string content;
        std::vector<int> expected;
    } cases[] = {
        {"physical slots after the access point's", R"(PhysicalSlots="0..4")", "", {0, 1, 2, 3, 4}},
        {"access point in slot 2", R"(PhysicalSlots="1..3" FixedInSlots="2")", "", {2, 1, 3}},
        {"import rules add slots in reference order", R"(PhysicalSlots="0..1")",
            R"(<UseableModules><ModuleItemRef ModuleItemTarget="M2" AllowedInSlots="7 1"/>
               <ModuleItemRef ModuleItemTarget="Nothing" FixedInSlots="9"/>
               <ModuleItemRef ModuleItemTarget="M1" FixedInSlots="5"/></UseableModules>)",
            {0, 1, 7, 5}},
    };
    for (const auto &c : cases) {
        const auto device = deviceFrom(
            withTexts(replaced(minimalGsdml(Sections, c.content), R"(PhysicalSlots="0..4")", c.accessPoint)));
        EXPECT_EQ(slotNumbers(*device), c.expected) << c.name;
        ASSERT_FALSE(device->SlotList.empty());
        // The access point is itself the module of its slot, fixed there so that it cannot be
        // exchanged.
        EXPECT_TRUE(device->SlotList[0].FFixed) << c.name;
        EXPECT_EQ(device->SlotList[0].Selected_Module->FID, "DAP 1") << c.name;
    }
}

TEST(TPROFINET_Device, ImportRulesOnSlotsAndSubslots)
{
    // M1 is referenced twice, fixed in slot 1 and allowed in slot 3, so one module has to follow
    // different rules in different slots.
    const auto device = deviceFrom(withTexts(minimalGsdml(Sections,
        R"(<UseableModules>
             <ModuleItemRef ModuleItemTarget="M1" FixedInSlots="1"/>
             <ModuleItemRef ModuleItemTarget="M2" AllowedInSlots="2..3 6" UsedInSlots="3 8"/>
             <ModuleItemRef ModuleItemTarget="M1" AllowedInSlots="3"/>
           </UseableModules>)")));
    // Slot 6 appears because M2 is allowed there. Slot 8 is named only in UsedInSlots, which does
    // not add a slot.
    ASSERT_EQ(slotNumbers(*device), (std::vector<int> {0, 1, 2, 3, 4, 6}));
    const ModulePtr &m1 = device->ModulesList[0];
    const ModulePtr &m2 = device->ModulesList[1];

    const TPROFINET_Slot &fixed = device->SlotList[1];
    EXPECT_EQ(fixed.ModulesList, std::vector<ModulePtr> {m1});
    EXPECT_EQ(fixed.Selected_Module, m1);
    EXPECT_TRUE(fixed.ModNameList.isEmpty()); // an existing slot keeps its captions
    // A fixed module is selected in the rebuild, and its subslots are copied into the slot with
    // it.
    ASSERT_EQ(fixed.SubSlotList.size(), 1u);
    EXPECT_EQ(fixed.SubSlotList[0].Selected_SubModule->FName, "Vee");
    EXPECT_EQ(fixed.SubSlotList[0].Selected_SubModule->FDataLenIn, 2);

    EXPECT_EQ(device->SlotList[2].ModNameList, QStringList {"Two (O-2)"});
    EXPECT_EQ(device->SlotList[2].Selected_Module, nullptr);
    // The captions follow the order of the references, M2 before M1. UsedInSlots names slot 3 for
    // M2, so it is preselected there, while slot 2 offers the same module and stays empty.
    EXPECT_EQ(device->SlotList[3].ModNameList, (QStringList {"Two (O-2)", "One (O-1)"}));
    EXPECT_EQ(device->SlotList[3].Selected_Module, m2);
    EXPECT_EQ(device->SlotList[3].GetIndexModule("One (O-1)"), 1);
    // The whole caption must match, including the order number in brackets.
    EXPECT_EQ(device->SlotList[3].GetIndexModule("One"), -1);
    // Index 5 is slot 6, as the list has no slot 5.
    EXPECT_EQ(device->SlotList[5].ModulesList, std::vector<ModulePtr> {m2});

    // Module M2: physical subslots 1 and 2, the submodule allowed in 2 and in a new subslot 3.
    ASSERT_EQ(m2->SubslotsList.size(), 3u);
    EXPECT_EQ(m2->SubslotsList[0].FSubslotNum, 1);
    EXPECT_TRUE(m2->SubslotsList[0].SubmodulesList.empty());
    EXPECT_EQ(m2->SubslotsList[1].SubModNameList, QStringList {"Ess"});
    EXPECT_EQ(m2->SubslotsList[2].FSubslotNum, 3);
    // The submodule a subslot offers is the same object as in the device's list.
    EXPECT_EQ(m2->SubslotsList[2].SubmodulesList, std::vector<SubmodulePtr> {device->SubmoduleList[0]});
    EXPECT_EQ(m2->SubslotsList[2].Selected_SubModule, nullptr);
    // The preselected M2 has already given slot 3 its subslots.
    EXPECT_EQ(device->SlotList[3].SubSlotList.size(), 3u);
}

TEST(TPROFINET_Device, ParametersWithNamedValues)
{
    // No import rules are needed here: the submodule list is filled from the description even if
    // no slot uses it.
    const auto device = deviceFrom(withTexts(minimalGsdml(Sections)));
    ASSERT_EQ(device->SubmoduleList.size(), 1u);
    const TPROFINET_Submodule &submodule = *device->SubmoduleList[0];
    EXPECT_EQ(submodule.FDataLenOut, 4);
    ASSERT_EQ(submodule.ParametersList.size(), 1u);
    const TParametersGroup &group = submodule.ParametersList[0];
    EXPECT_EQ(group.FGroupName, "Record");
    EXPECT_EQ(group.FInd, 7);
    EXPECT_EQ(group.FLength, 2);
    EXPECT_EQ(group.FDataConst, "0x05,0x00");
    ASSERT_EQ(group.Parameters_List.size(), 1u);
    const TParam &param = group.Parameters_List[0];
    EXPECT_EQ(param.FName, "Mode");
    EXPECT_EQ(param.FByteOffset, 1);
    EXPECT_EQ(param.FBitOffset, 3);
    // The names are listed in the order of the description, without their values, so the two
    // lookups below translate between a name and its value.
    EXPECT_EQ(param.DiscreteSL, (QStringList {"off", "on"}));
    EXPECT_EQ(param.GetDiscreteByValue(1), "on");
    // A value without a name gives an empty text, and a name that is not found gives -1. Upper and
    // lower case count as different.
    EXPECT_EQ(param.GetDiscreteByValue(2), "");
    EXPECT_EQ(param.GetValueByDiscrete("on"), 1);
    EXPECT_EQ(param.GetValueByDiscrete("ON"), -1);
}

TEST(TPROFINET_Device, UpdateTimesAndChecks)
{
    const auto device = deviceFrom(withTexts(minimalGsdml(Sections, timing("8 16 32", "1 2") + R"(<!-- -->)")));
    // Each send clock is combined with each ratio, and the product is divided by 32 to get
    // milliseconds: 8 x 1 gives 0.25, 8 x 2 and 16 x 1 both give 0.5. Equal times stay in the
    // list, because the index stands for the pair and not for the time.
    EXPECT_EQ(device->UpdateTimeVal, times({"0.25", "0.5", "0.5", "1", "1", "2"}));

    // The interface and its port sit in the access point's slot after its virtual submodules.
    const TPROFINET_Slot &head = device->SlotList[0];
    ASSERT_EQ(head.SubSlotList.size(), 2u);
    EXPECT_EQ(head.SubSlotList[0].FSubslotNum, 32768);
    EXPECT_EQ(head.SubSlotList[1].Selected_SubModule->FName, "Port one");
    EXPECT_TRUE(head.SubSlotList[1].FFixed);

    // In the same units as the products, so 32 means 1 ms.
    device->FMinDevInterval = 32;
    EXPECT_FALSE(device->CheckUpdateTime(1)); // 8 x 2 = 16 is below 32, but is taken
    EXPECT_EQ(device->FSendClock, 8);
    EXPECT_EQ(device->FReductionRadio, 2);
    EXPECT_TRUE(device->CheckUpdateTime(4)); // 32 x 1
    EXPECT_EQ(device->FSendClock, 32);
    EXPECT_EQ(device->FReductionRadio, 1);
    // The six times have the indices 0 to 5. An index outside them fails without touching the pair
    // chosen before.
    EXPECT_FALSE(device->CheckUpdateTime(6));
    EXPECT_FALSE(device->CheckUpdateTime(-1));
    EXPECT_EQ(device->FSendClock, 32);

    // The factor is the answer index plus 3, so 0 means three update times and 252 means 255.
    const struct {
        int updateTime;
        int answerIndex;
        bool passes;
        double ms;
    } answers[] = {
        {5, 0, true, 6}, // 2 ms x 3
        {5, 252, true, 510}, // 2 ms x 255
        {5, -1, false, 0}, {9, 0, false, 0}, // no such update time
    };
    for (const auto &a : answers) {
        // CheckAnswerTime computes with the device's chosen update time, so this has to be set
        // before the call. Index 5 is the 2 ms entry.
        device->FUpdateTime = a.updateTime;
        double ms = 0;
        EXPECT_EQ(device->CheckAnswerTime(a.answerIndex, ms), a.passes) << a.updateTime << " " << a.answerIndex;
        // Where an index does not exist, the time passed in is left as it was, here 0.
        EXPECT_DOUBLE_EQ(ms, a.ms);
    }

    // 8 ms: factor 240 gives 1920 ms, factor 241 is too long.
    const auto slow = deviceFrom(withTexts(minimalGsdml(Sections, timing("32", "8"))));
    double ms = 0;
    EXPECT_TRUE(slow->CheckAnswerTime(237, ms));
    EXPECT_DOUBLE_EQ(ms, 1920);
    // The limit lies between 1920 and 1928 ms. A time that is too long is still handed back,
    // unlike that of an index that does not exist.
    EXPECT_FALSE(slow->CheckAnswerTime(238, ms));
    EXPECT_DOUBLE_EQ(ms, 1928);
}

TEST(TPROFINET_Device, TimingEdges)
{
    // Without an interface to give timing, one update time of 2 ms is offered.
    const auto plain = deviceFrom(withTexts(minimalGsdml(Sections)));
    EXPECT_EQ(plain->UpdateTimeVal, times({"2"}));

    // No number in the ratios: nothing to offer and nothing to compute with.
    const auto empty = deviceFrom(withTexts(minimalGsdml(Sections, timing("32", "x"))));
    EXPECT_TRUE(empty->UpdateTimeVal.isEmpty());
    EXPECT_FALSE(empty->CheckUpdateTime(0));
    // Starts at a value that no computation gives, to show that the call leaves it alone.
    double ms = -1;
    EXPECT_FALSE(empty->CheckAnswerTime(0, ms));
    EXPECT_EQ(ms, -1);

    // No access point has this identifier, so the device ends up with no slots and no times,
    // although the name "Head" would match.
    const auto missing = deviceFrom(withTexts(minimalGsdml(Sections)), QStringLiteral("T_Other"));
    EXPECT_TRUE(missing->SlotList.empty());
    EXPECT_TRUE(missing->UpdateTimeVal.isEmpty());

    // Found by the translated name when no identifier is given, and the category must match.
    auto byName = deviceFrom(withTexts(minimalGsdml(Sections)), QString());
    // With the identifier empty, "Head" is compared with the translated names and finds the access
    // point with its slots 0..4.
    EXPECT_EQ(byName->SlotList.size(), 5u);
    byName->FDeviceCategoryRef = QStringLiteral("Tails");
    // Reading again starts from empty lists: the five slots of the first reading must be gone once
    // the category no longer fits.
    byName->ReadInfoFromGSDML();
    EXPECT_TRUE(byName->SlotList.empty());
}

TEST(TPROFINET_Device, WorkingCopyOutlivesTheDevice)
{
    auto device = deviceFrom(withTexts(minimalGsdml(
        Sections, R"(<UseableModules><ModuleItemRef ModuleItemTarget="M1" FixedInSlots="1"/></UseableModules>)")));
    // Copying the list copies slots and subslots by value, so edits can be made on the copy and
    // thrown away. The modules and submodules behind the pointers are shared.
    std::vector<TPROFINET_Slot> copy = device->SlotList;
    copy[1].SubSlotList[0].FMnemonic = QStringLiteral("changed");
    EXPECT_EQ(device->SlotList[1].SubSlotList[0].FMnemonic, "");
    EXPECT_EQ(copy[1].Selected_Module, device->SlotList[1].Selected_Module);
    // Destroys the device along with the description it owns. The names read below must still be
    // there, so the copy has to keep its modules and submodules alive by itself.
    device.reset();
    EXPECT_EQ(copy[1].Selected_Module->FName, "One");
    EXPECT_EQ(copy[1].SubSlotList[0].Selected_SubModule->FName, "Vee");
}

// Takes the description that the program itself generates through the same reader as any other,
// from a file as in real use.
TEST(TPROFINET_Device, BuiltFromTheConvertersOwnDescription)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString name = QStringLiteral("GSDML-own.xml");
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(slaveGsdml(23, SlaveParams {}));
    // Closing writes out what is still buffered; before that the decoder could read an incomplete
    // file.
    file.close();

    auto gsdml = std::make_unique<TGSDML>();
    // The folder path has no separator at its end, so one is added to let the name follow it.
    ASSERT_TRUE(gsdml->Decode_GSDML(folder.path() + QDir::separator(), name));
    TPROFINET_Device device;
    device.FDeviceNameID = QStringLiteral("IDT_NAME_DAP1");
    device.FDeviceName = QStringLiteral("MQTTBrokerDevice");
    device.Assign_GSDML(std::move(gsdml));
    // Already filled in by Assign_GSDML, before the slots are read.
    EXPECT_EQ(device.FNameOfStation, "SERIAL");
    device.ReadInfoFromGSDML();

    // 64 / 32 = 2 ms, the minimum that the update times at the end are checked against.
    EXPECT_EQ(device.FMinDevInterval, 64);
    EXPECT_EQ(slotNumbers(device), (std::vector<int> {0, 1, 2, 3, 4}));
    const TPROFINET_Slot &head = device.SlotList[0];
    EXPECT_EQ(head.Selected_Module->FName, "MQTTBrokerDevice");
    std::vector<int> subslots;
    QStringList captions;
    for (const TPROFINET_Subslot &subslot : head.SubSlotList) {
        subslots.push_back(subslot.FSubslotNum);
        captions.append(subslot.FSubSlotName);
    }
    // The virtual submodule in subslot 1 comes first, then the interface at 32768 and its ports
    // from 32769 upwards. The virtual one has no caption.
    EXPECT_EQ(subslots, (std::vector<int> {1, 32768, 32769, 32770}));
    EXPECT_EQ(captions, (QStringList {"", "Interface", "Port 1", "Port 2"}));

    const TPROFINET_Slot &module = device.SlotList[1];
    ASSERT_NE(module.Selected_Module, nullptr);
    // The caption joins the name and the order number, the same form in which a slot lists its
    // offers.
    EXPECT_EQ(module.Selected_Module->caption(), "Module (12345-0040-M)");
    ASSERT_EQ(module.SubSlotList.size(), 1u);
    const TPROFINET_Submodule &data = *module.SubSlotList[0].Selected_SubModule;
    EXPECT_EQ(data.FDataLenIn, 1438);
    EXPECT_EQ(data.FDataLenOut, 1438);
    ASSERT_EQ(module.SubSlotList[0].ParametersList.size(), 1u);
    // Read from the subslot in the slot, which shows that the parameters were copied along with
    // the fixed submodule.
    const TParam &reaction = module.SubSlotList[0].ParametersList[0].Parameters_List.at(0);
    EXPECT_EQ(reaction.FName, "Reaction to CPU STOP");
    EXPECT_EQ(reaction.DiscreteSL, (QStringList {"Output substitute value", "Keep last value", "Continue operation"}));

    // Ten times, each double the one before, so the index in the list is the power of two.
    EXPECT_EQ(device.UpdateTimeVal, times({"1", "2", "4", "8", "16", "32", "64", "128", "256", "512"}));
    EXPECT_FALSE(device.CheckUpdateTime(0)); // 1 ms is below the 2 ms minimum
    // 2 ms is exactly the minimum, and a time equal to it passes.
    EXPECT_TRUE(device.CheckUpdateTime(1));
}
