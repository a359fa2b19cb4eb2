/*
 * Pins down the rules behind the M-Bus editor: the fault numbers given for a node page, a variable
 * page and a new node's address, and the fields that a copied node loses. Page fields hold text,
 * so the tables mix numbers at or just past a limit with strings that are no numbers. A page
 * without fault gives an empty list or 0, depending on the function. The address checks share one
 * small network in which a number may be taken as one kind of address and free as the other.
 */
#include "mbus/MBusEditorRules.h"

#include <gtest/gtest.h>

namespace {

// A node addressed by its primary address 5 and one addressed by its secondary address 7.
MBusNetwork twoNodes()
{
    TNodo primary;
    primary.Node_ID_Primary = 5;
    primary.Node_ID_Secondary = 7;
    TNodo secondary;
    // Both nodes hold the same two numbers and differ only in this type. A check that ignored it
    // would wrongly report 7 as a used primary address or 5 as a used secondary one.
    secondary.Node_ID_Type = 1;
    secondary.Node_ID_Primary = 5;
    secondary.Node_ID_Secondary = 7;
    return {primary, secondary};
}

// The secondary field gets a valid number because it is looked at even when not chosen; text such
// as "x" there would add fault 3847.
NodePage primaryPage(const char *address)
{
    NodePage page;
    page.primary = QString::fromLatin1(address);
    page.secondary = QStringLiteral("1");
    return page;
}

NodePage secondaryPage(const char *address)
{
    NodePage page;
    page.secondaryChosen = true;
    page.primary = QStringLiteral("1");
    page.secondary = QString::fromLatin1(address);
    return page;
}

} // namespace

TEST(MBusEditorRules, NodePageFaults)
{
    // The page is taken by value, so the helper changes a copy. The switch is set along with the
    // code because the code is checked only when the reset is on.
    const auto withReset = [](NodePage page, const char *code) {
        page.resetApp = true;
        page.resetCode = QString::fromLatin1(code);
        return page;
    };
    const auto withMsd = [](NodePage page, const char *length, const char *offset) {
        page.manufacturerData = true;
        page.msdLength = QString::fromLatin1(length);
        page.msdOffset = QString::fromLatin1(offset);
        return page;
    };
    // These two pages show how far the field not chosen is checked: "x" is a fault because it is
    // no number, but 999 passes although it is beyond the primary range.
    NodePage otherFieldNoNumber = primaryPage("3");
    otherFieldNoNumber.secondary = QStringLiteral("x");
    NodePage otherFieldOutOfRange = secondaryPage("3");
    otherFieldOutOfRange.primary = QStringLiteral("999");
    NodePage resetOff = primaryPage("3");
    resetOff.resetCode = QStringLiteral("abc");

    struct Case {
        const char *what;
        NodePage page;
        // Index in the network of the node being edited, or -1 for none. That node's own address
        // does not count as used: primary 5 passes with index 0 but gives 3909 with index 1.
        int modified;
        QList<int> faults;
    };
    // Faults are collected, not cut off at the first, so a used address with reset code 256 gives
    // 3909 and then 3918. For manufacturer data, length and offset may add up to 241: 1 + 240
    // passes, 200 + 42 = 242 gives 3917. Offset 241 with length 1 also adds up to 242, yet only
    // the offset's own fault 3916 is expected.
    const Case cases[] = {
        {"primary 255", primaryPage("255"), -1, {}},
        {"primary 256", primaryPage("256"), -1, {3846}},
        {"primary no number", primaryPage("a"), -1, {3846}},
        {"secondary 99999999", secondaryPage("99999999"), -1, {}},
        {"secondary 100000000", secondaryPage("100000000"), -1, {3847}},
        {"primary used", primaryPage("5"), -1, {3909}},
        {"primary used by the node modified", primaryPage("5"), 0, {}},
        {"primary used, another node modified", primaryPage("5"), 1, {3909}},
        {"a used primary number as secondary address", secondaryPage("5"), -1, {}},
        {"a used secondary number as primary address", primaryPage("7"), -1, {}},
        {"secondary used", secondaryPage("7"), -1, {3909}},
        {"the other field no number", otherFieldNoNumber, -1, {3847}},
        {"the other field out of its range", otherFieldOutOfRange, -1, {}},
        {"used address and a bad reset code", withReset(primaryPage("5"), "256"), -1, {3909, 3918}},
        {"reset code 255", withReset(primaryPage("3"), "255"), -1, {}},
        {"blank reset code", withReset(primaryPage("3"), "  "), -1, {}},
        {"reset code unchecked when off", resetOff, -1, {}},
        {"manufacturer length 0", withMsd(primaryPage("3"), "0", "0"), -1, {3915}},
        {"manufacturer offset 241", withMsd(primaryPage("3"), "1", "241"), -1, {3916}},
        {"manufacturer 200 + 42", withMsd(primaryPage("3"), "200", "42"), -1, {3917}},
        {"manufacturer 1 + 240", withMsd(primaryPage("3"), "1", "240"), -1, {}},
        {"manufacturer fields unchecked when off", primaryPage("3"), -1, {}},
    };
    const MBusNetwork network = twoNodes();
    for (const Case &c : cases)
        EXPECT_EQ(nodePageFaults(c.page, network, c.modified), c.faults) << c.what;
}

TEST(MBusEditorRules, VariablePageFault)
{
    struct Case {
        const char *storage;
        const char *tariff;
        bool variableLength;
        const char *length;
        const char *position;
        int fault;
    };
    // The first row sits at the upper limits: storage 4294967295 (2^32 - 1), tariff 1048575 (2^20
    // - 1), length 191 and position 100. Length 192 is a fault only with variable length on. Each
    // faulty row breaks a single rule, so the table does not settle which fault wins when several
    // apply.
    const Case cases[] = {
        {"4294967295", "1048575", true, "191", "100", 0},
        {"4294967296", "0", false, "0", "1", 3842},
        {"-1", "0", false, "0", "1", 3842},
        {"x", "0", false, "0", "1", 3842},
        {"0", "1048576", false, "0", "1", 3843},
        {"0", "0", true, "192", "1", 3844},
        {"0", "0", false, "192", "1", 0},
        {"0", "0", false, "0", "0", 3845},
        {"0", "0", false, "0", "101", 3845},
    };
    for (const Case &c : cases) {
        // The values are matched to the members by position, and most are strings, so swapping two
        // string members of VariablePage would still compile but feed the wrong fields.
        const VariablePage page {QString::fromLatin1(c.storage), QString::fromLatin1(c.tariff), c.variableLength,
            QString::fromLatin1(c.length), QString::fromLatin1(c.position)};
        EXPECT_EQ(variablePageFault(page), c.fault)
            << c.storage << ' ' << c.tariff << ' ' << c.length << ' ' << c.position;
    }
}

// The first argument chooses the secondary address. The faults here have other numbers than on the
// node page: a used address gives 3848, not 3909.
TEST(MBusEditorRules, NewNodeAddressFault)
{
    const MBusNetwork network = twoNodes();
    EXPECT_EQ(newNodeAddressFault(false, QStringLiteral("256"), QStringLiteral("1"), network), 3708);
    EXPECT_EQ(newNodeAddressFault(true, QStringLiteral("1"), QStringLiteral("100000000"), network), 3709);
    EXPECT_EQ(newNodeAddressFault(false, QStringLiteral("5"), QStringLiteral("1"), network), 3848);
    // 5 is taken only as a primary address, so it is free as a secondary one.
    EXPECT_EQ(newNodeAddressFault(true, QStringLiteral("1"), QStringLiteral("5"), network), 0);
    EXPECT_EQ(newNodeAddressFault(true, QStringLiteral("1"), QStringLiteral("7"), network), 3848);
}

TEST(MBusEditorRules, CopiesDropWhatThePasteDoesNotTake)
{
    // The fields expected to be cleared start with values other than the cleared ones, so a copy
    // that merely kept them would fail.
    TVariabile variable;
    variable.Description = QStringLiteral("v");
    variable.Storage_Number = 9;
    variable.Post_Operation = 3;
    variable.Conv_Float = true;
    TNodo node;
    node.Enable = true;
    node.Description = QStringLiteral("n");
    node.Node_ID_Primary = 4;
    node.Cut_After = 9;
    node.Enable_MS = 1;
    node.MSD_Length = 5;
    node.MSD_Offset = 6;
    node.Enable_AN = 1;
    node.Reset_App_Code = QStringLiteral("7");
    node.Var_List = {variable};

    const TNodo copy = copiedNode(node);
    EXPECT_EQ(copy.Description, QStringLiteral("n"));
    EXPECT_EQ(copy.Node_ID_Primary, 4);
    EXPECT_EQ(copy.Cut_After, 9);
    // Not set on the source node above, so the 1 comes from the default or from copiedNode.
    EXPECT_EQ(copy.MBus_Type, 1);
    EXPECT_EQ(copy.Enable_MS, 0);
    EXPECT_EQ(copy.MSD_Length, 0);
    EXPECT_EQ(copy.MSD_Offset, 0);
    EXPECT_EQ(copy.Enable_AN, 0);
    EXPECT_EQ(copy.Reset_App_Code, QString());
    // Stops the test on a wrong size, because the checks below index the first element.
    ASSERT_EQ(copy.Var_List.size(), 1u);
    // Variables travel with their node and are stripped as well: storage number 9 stays, while the
    // post operation and the float conversion are reset.
    EXPECT_EQ(copy.Var_List[0].Storage_Number, 9u);
    EXPECT_EQ(copy.Var_List[0].Post_Operation, 0);
    EXPECT_FALSE(copy.Var_List[0].Conv_Float);
}
