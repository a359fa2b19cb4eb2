/*
 * Tests the functions behind the window that edits a device's modules, without opening the window.
 * They turn slots and parameter groups into grid rows, lead from a grid row back to the slot,
 * subslot or parameter it shows, and store what is chosen or typed there. The device comes from a
 * small GSDML text decoded for each test that needs it. Editing is meant to happen on a copy of
 * the slot list, which applyWorkingCopy puts back into the device at the end.
 */
#include "profinet/ProfinetModulesEdit.h"

#include <gtest/gtest.h>

#include "profinet/gsdml/GsdmlFixture.h"
#include "profinet/gsdml/TGSDML.h"
#include "profinet/network/NetworkFixture.h"

namespace {

// Slot 0: the access point (interface 32768, port 32769); slot 1: M1 fixed (subslot 1, "Vee"); slot 2: M2 chosen
// (subslots 1, 2 and 3, submodule S1 allowed in 2 and 3).
std::unique_ptr<TPROFINET_Device> device()
{
    const std::string xml = networktest::withTexts(
        gsdmltest::minimalGsdml(networktest::Sections, networktest::timing("32", "2") + R"(<UseableModules>
             <ModuleItemRef ModuleItemTarget="M1" FixedInSlots="1"/>
             <ModuleItemRef ModuleItemTarget="M2" AllowedInSlots="2" UsedInSlots="2"/>
           </UseableModules>)"));
    auto gsdml = std::make_unique<TGSDML>();
    EXPECT_TRUE(gsdml->Decode_GSDML(QByteArrayView(xml.data(), qsizetype(xml.size()))));
    auto built = std::make_unique<TPROFINET_Device>();
    built->FDeviceNameID = QStringLiteral("T_DAP");
    // Hands the decoded description over to the device; gsdml is empty from here on.
    built->Assign_GSDML(std::move(gsdml));
    built->ReadInfoFromGSDML();
    return built;
}

// Fills the numbered list and the plain list of texts in the same order. Without values it makes a
// parameter that takes free text.
TParam named(std::initializer_list<std::pair<int, const char *>> values, const char *value = "")
{
    TParam param;
    for (const auto &[number, text] : values) {
        param.DiscreteList.push_back({number, QString::fromLatin1(text)});
        param.DiscreteSL.append(QString::fromLatin1(text));
    }
    param.FValue = QString::fromLatin1(value);
    return param;
}

} // namespace

TEST(ProfinetModulesEdit, SubslotCellText)
{
    // The number is whatever stands before the first blank, and a text without a blank is taken
    // whole.
    const struct {
        const char *text;
        const char *number;
    } cases[] = {
        {"1 - Vee", "1"}, {"32768 - ", "32768"}, {"7", "7"}, {"", ""}, {" 3 - x", ""}, // the first blank comes first
    };
    for (const auto &c : cases)
        EXPECT_EQ(DeleteDescFromSubSlotIndex(QString::fromLatin1(c.text)), QString::fromLatin1(c.number)) << c.text;
}

TEST(ProfinetModulesEdit, RowsFindTheirSlotAndSubslot)
{
    auto built = device();
    std::vector<TPROFINET_Slot> &slotList = built->SlotList;
    ASSERT_EQ(slotList.size(), 5u); // slots 0 to 4
    // Looks for the slot number and returns the position in the list, or -1 when no slot has that
    // number.
    EXPECT_EQ(GetSlotIndex(slotList, 2), 2);
    EXPECT_EQ(GetSlotIndex(slotList, 9), -1);
    const TPROFINET_Module *m2 = slotList[2].Selected_Module.get();
    ASSERT_NE(m2, nullptr);
    // Subslot 3 is the third of the module, so its position is 2.
    EXPECT_EQ(GetSubslotIndex(3, m2), 2);
    EXPECT_EQ(GetSubslotIndex(4, m2), -1);
    EXPECT_EQ(GetSubslotIndex(1, nullptr), -1);

    const struct {
        const char *slot;
        const char *subslot;
        int slotIndex; // -1: none
        int subslotIndex; // -1: none
    } cases[] = {
        {"2", "3 - ", 2, 2},
        {"2", "1 - ", 2, 0},
        {"0", "32769 - ", 0, 1},
        {"2", "4 - ", 2, -1}, // no such subslot in the module
        {"3", "", 3, -1}, // a slot without module
        {"9", "1 - ", -1, -1},
        {"x", "1 - ", -1, -1},
    };
    for (const auto &c : cases) {
        // For the cells "2" and "3 - ", the slot is found by its number 2, the second cell is cut
        // to 3, and subslot 3 is at position 2. A slot text that is no number finds neither slot
        // nor subslot.
        const SlotGridTarget target
            = slotGridTarget(slotList, QString::fromLatin1(c.slot), QString::fromLatin1(c.subslot));
        // Compares addresses: the target must point into the list passed in, since edits made
        // through it have to reach that list.
        EXPECT_EQ(target.slot, c.slotIndex < 0 ? nullptr : &slotList[std::size_t(c.slotIndex)]) << c.slot;
        const TPROFINET_Subslot *expected = c.subslotIndex < 0
            ? nullptr
            : &slotList[std::size_t(c.slotIndex)].SubSlotList[std::size_t(c.subslotIndex)];
        EXPECT_EQ(target.subslot, expected) << c.slot << " " << c.subslot;
    }

    // A slot whose own subslots are fewer than its module's: the missing one is none, not read past the list.
    slotList[2].SubSlotList.resize(1);
    EXPECT_EQ(slotGridTarget(slotList, QStringLiteral("2"), QStringLiteral("3 - ")).subslot, nullptr);
}

TEST(ProfinetModulesEdit, ChoosingAgainStartsFresh)
{
    auto built = device();
    TPROFINET_Slot &slot = built->SlotList[2];
    ASSERT_EQ(slot.SubSlotList.size(), 3u);
    // Refers into the slot's subslot list and is good only while that list stays as it is. After
    // chooseModule has replaced the list, the subslot must be fetched again from the slot.
    TPROFINET_Subslot &second = slot.SubSlotList[1];
    chooseSubmodule(second, QStringLiteral("Ess"));
    ASSERT_EQ(second.ParametersList.size(), 1u);
    editParam(second.ParametersList[0].Parameters_List[0], ParamGrid::Value, QStringLiteral("on"));
    EXPECT_EQ(editSubslotCell(second, SlotGrid::AddressIn, QStringLiteral("12")), QStringLiteral("12"));
    editSubslotCell(second, SlotGrid::MapOnlyData, QStringLiteral("Y"));
    editSubslotCell(second, SlotGrid::Mnemonic, QStringLiteral("Valve"));

    // Another choice of the same submodule: the values it had are gone.
    chooseSubmodule(second, QString());
    EXPECT_EQ(second.Selected_SubModule, nullptr);
    EXPECT_TRUE(second.ParametersList.empty());
    chooseSubmodule(second, QStringLiteral("Ess"));
    EXPECT_EQ(second.ParametersList.at(0).Parameters_List.at(0).FValue, QString());
    // A name that no allowed submodule has works like an empty choice.
    chooseSubmodule(second, QStringLiteral("Unknown"));
    EXPECT_EQ(second.Selected_SubModule, nullptr);

    // No module: one row with the slot number; the module again: a row per subslot, all fresh.
    chooseSubmodule(slot.SubSlotList[1], QStringLiteral("Ess"));
    // Leaves a tick behind, so that the rows after the next choice of module can show that it is
    // gone.
    editSubslotCell(slot.SubSlotList[1], SlotGrid::MapOnlyData, QStringLiteral("Y"));
    chooseModule(slot, QString());
    EXPECT_EQ(slot.Selected_Module, nullptr);
    EXPECT_TRUE(slot.SubSlotList.empty());
    std::vector<SlotGridRow> rows = slotGridRows({slot});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].texts, (QStringList {"2", "", "", "", "", "", "", "", "", "", "N", "N", "", "", ""}));
    chooseModule(slot, QStringLiteral("Two (O-2)"));
    rows = slotGridRows({slot});
    ASSERT_EQ(rows.size(), 3u);
    // Both tick columns are back to N, although MapOnlyData was set to Y before the module was
    // taken out.
    EXPECT_EQ(
        rows[1].texts, (QStringList {"2", "2 - ", "Two (O-2)", "Two", "", "", "", "", "", "", "N", "N", "", "", ""}));
    EXPECT_EQ(slot.SubSlotList[1].Selected_SubModule, nullptr);
    // The module goes by its full caption "Two (O-2)". The bare "Two" matches none and empties the
    // slot.
    chooseModule(slot, QStringLiteral("Two"));
    EXPECT_TRUE(slot.SubSlotList.empty());
}

TEST(ProfinetModulesEdit, SubslotCellsStoreWhatTheyShow)
{
    // The function returns the text the cell is to show after the edit. Numbers are brought to
    // plain form, so " 7" becomes 7, and what is no number becomes 0; a negative number is kept.
    const struct {
        int column;
        const char *typed;
        const char *shown;
    } cases[] = {
        {SlotGrid::AddressIn, "12", "12"},
        {SlotGrid::QuantityIn, " 7", "7"},
        {SlotGrid::AddressOut, "abc", "0"},
        {SlotGrid::QuantityOut, "-3", "-3"},
        {SlotGrid::Mnemonic, "Tag 1", "Tag 1"},
    };
    TPROFINET_Subslot subslot;
    // All cases write to the same subslot, so the checks after the loop also show that no column
    // overwrote the field of another.
    for (const auto &c : cases)
        EXPECT_EQ(editSubslotCell(subslot, c.column, QString::fromLatin1(c.typed)), QString::fromLatin1(c.shown));
    EXPECT_EQ(subslot.FStartAddIn, 12);
    EXPECT_EQ(subslot.FQuantityIn, 7);
    EXPECT_EQ(subslot.FStartAddOut, 0);
    EXPECT_EQ(subslot.FQuantityOut, -3);
    EXPECT_EQ(subslot.FMnemonic, QStringLiteral("Tag 1"));
    editSubslotCell(subslot, SlotGrid::DifferentWord, QStringLiteral("Y"));
    EXPECT_TRUE(subslot.FWord_Pos);
    editSubslotCell(subslot, SlotGrid::DifferentWord, QStringLiteral("N"));
    EXPECT_FALSE(subslot.FWord_Pos);
}

TEST(ProfinetModulesEdit, ParameterRowsAreCountedThroughTheGroups)
{
    std::vector<TParametersGroup> groups(3);
    groups[0].FGroupName = QStringLiteral("A");
    groups[0].Parameters_List = {named({}, "5"), named({{0, "off"}, {1, "on"}}, "1")};
    groups[1].FGroupName = QStringLiteral("Empty");
    groups[2].FGroupName = QStringLiteral("C");
    groups[2].Parameters_List = {named({{1, "on"}})};

    const std::vector<ParamGridRow> rows = paramGridRows(groups);
    // Each group has a row of its own, even an empty one: 3 group rows and 2 + 0 + 1 parameters
    // make 6.
    ASSERT_EQ(rows.size(), 6u);
    const bool isGroup[] = {true, false, false, true, true, false};
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].isGroup, isGroup[i]) << i;
    EXPECT_EQ(rows[2].texts.value(ParamGrid::Value), QStringLiteral("on"));
    EXPECT_EQ(rows[2].values, (QStringList {"off", "on"}));
    EXPECT_TRUE(rows[1].values.isEmpty());

    // Grid rows count from 1 here, while the vector above starts at 0. Row 1 is group A, 2 and 3
    // are its parameters, 4 is the empty group, 5 is group C and 6 its parameter. Group rows and
    // rows outside the grid give no parameter.
    const struct {
        int row;
        const TParam *param;
    } found[] = {
        {0, nullptr},
        {1, nullptr},
        {2, &groups[0].Parameters_List[0]},
        {3, &groups[0].Parameters_List[1]},
        {4, nullptr},
        {5, nullptr},
        {6, &groups[2].Parameters_List[0]},
        {7, nullptr},
    };
    for (const auto &f : found)
        EXPECT_EQ(paramAt(groups, f.row), f.param) << f.row;
}

TEST(ProfinetModulesEdit, NamedValues)
{
    // An empty or unreadable value counts as 0, so it shows the text numbered 0 if there is one. A
    // number that is not in the list, such as 5, shows nothing.
    const struct {
        TParam param;
        const char *shown;
    } shown[] = {
        {named({}, "abc"), "abc"},
        {named({{0, "off"}, {1, "on"}}, ""), "off"},
        {named({{0, "off"}, {1, "on"}}, "1"), "on"},
        {named({{0, "off"}, {1, "on"}}, "x"), "off"},
        {named({{0, "off"}, {1, "on"}}, "5"), ""},
        {named({{1, "on"}}, ""), ""},
    };
    for (const auto &s : shown)
        EXPECT_EQ(paramValueText(s.param), QString::fromLatin1(s.shown)) << s.param.FValue.toStdString();

    TParam choice = named({{0, "off"}, {4, "high"}});
    editParam(choice, ParamGrid::Value, QStringLiteral("high"));
    // Stores the number that belongs to the text, 4, and not its position in the list, which is 1.
    EXPECT_EQ(choice.FValue, QStringLiteral("4"));
    editParam(choice, ParamGrid::Value, QStringLiteral("none of them"));
    // A text outside the list is stored as -1.
    EXPECT_EQ(choice.FValue, QStringLiteral("-1"));
    editParam(choice, ParamGrid::Mnemonic, QStringLiteral("Tag"));
    EXPECT_EQ(choice.FMnemonic, QStringLiteral("Tag"));
    TParam plain = named({});
    editParam(plain, ParamGrid::Value, QStringLiteral("0x10"));
    // Without named values the text is kept as typed and not converted.
    EXPECT_EQ(plain.FValue, QStringLiteral("0x10"));
}

TEST(ProfinetModulesEdit, TheWorkingCopyGoesBackWholeOrNotAtAll)
{
    auto built = device();
    std::vector<TPROFINET_Slot> copy = built->SlotList;
    chooseModule(copy[2], QString());
    chooseSubmodule(copy[1].SubSlotList[0], QString());
    editSubslotCell(copy[0].SubSlotList[0], SlotGrid::Mnemonic, QStringLiteral("IF"));
    EXPECT_NE(built->SlotList[2].Selected_Module, nullptr) << "the copy is the window's own";

    // One slot fewer than the device has: such a copy is refused as a whole, so the module in slot
    // 2 stays.
    std::vector<TPROFINET_Slot> shorter(copy.begin(), copy.end() - 1);
    applyWorkingCopy(*built, shorter);
    EXPECT_NE(built->SlotList[2].Selected_Module, nullptr);
    TPROFINET_Device empty;
    applyWorkingCopy(empty, {});
    EXPECT_TRUE(empty.SlotList.empty());

    // Now the number of slots agrees, and the edits to slots 0, 1 and 2 arrive together.
    applyWorkingCopy(*built, copy);
    EXPECT_EQ(built->SlotList[2].Selected_Module, nullptr);
    EXPECT_TRUE(built->SlotList[2].SubSlotList.empty());
    EXPECT_EQ(built->SlotList[1].SubSlotList.at(0).Selected_SubModule, nullptr);
    EXPECT_EQ(built->SlotList[0].SubSlotList.at(0).FMnemonic, QStringLiteral("IF"));
    // The device has taken its own copy, so later edits to the working copy do not reach it.
    copy[0].SubSlotList[0].FMnemonic = QStringLiteral("later");
    EXPECT_EQ(built->SlotList[0].SubSlotList.at(0).FMnemonic, QStringLiteral("IF"));
}
