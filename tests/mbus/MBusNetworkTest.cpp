/*
 * Checks two views of the data image that a network of nodes and variables takes up: usedBytes,
 * which gives its size, and addressMapLines, which lists each value's position and length. A
 * node's own values come first, then its enabled variables, each followed by a scale byte if it
 * has one; disabled nodes and variables take no room. The networks are built in memory by the two
 * helpers, without any file. The last test runs both functions on one network, where their totals
 * differ because they treat the six-byte option differently.
 */
#include "mbus/MBusNetwork.h"

#include <gtest/gtest.h>

namespace {

// Enabled from the start, because a disabled variable would not be counted. The type stays at its
// default unless a test sets it.
TVariabile var(const char *description, qint32 dimension)
{
    TVariabile v;
    v.Enable = true;
    v.Description = QString::fromLatin1(description);
    v.Dimension = dimension;
    return v;
}

// List type 1 is a node read by position and 0 one read by type, which decides how usedBytes
// treats the six-byte option.
TNodo enabledNode(std::vector<TVariabile> variables, quint8 listType = 0)
{
    TNodo n;
    n.Enable = true;
    n.MBus_Type = 1;
    n.Var_List_Type = listType;
    n.Var_List = std::move(variables);
    return n;
}

} // namespace

TEST(MBusNetwork, BytesUsedByTheDataImage)
{
    TVariabile sixByteByte = var("a", 0);
    sixByteByte.TP_Mod_Regs = true;
    // Copied after TP_Mod_Regs is set, so the two variables differ only in their type.
    TVariabile timePoint = sixByteByte;
    timePoint.Type_Of_Data = 20;
    TVariabile forced = var("f", 3);
    forced.ForceInteger32 = true;
    TVariabile floated = var("r", 3);
    floated.Conv_Float = true;
    TVariabile variableLength = var("l", 7);
    // The variable length counts as given, plus one scale byte: 9 + 1 = 10.
    variableLength.Length = 9;
    variableLength.Scale = true;
    TVariabile disabledVariable = var("d", 3);
    disabledVariable.Enable = false;
    TNodo disabledNode = enabledNode({var("x", 3)});
    disabledNode.Enable = false;
    // Node state 1, identification number 4, manufacturer data 10 and access number 1 add up to
    // 16.
    TNodo ownBytesOnly = enabledNode({});
    ownBytesOnly.Node_State = 1;
    ownBytesOnly.Ident_Num = 1;
    ownBytesOnly.Enable_MS = 1;
    ownBytesOnly.MSD_Length = 10;
    ownBytesOnly.Enable_AN = 1;

    struct Case {
        const char *what;
        MBusNetwork network;
        int bytes;
    };
    // The count never drops below 1 in these cases, even for an empty network or one with only a
    // disabled node. A dimension outside the list counts as 2 bytes.
    const Case cases[] = {
        {"empty network", {}, 1},
        {"six-byte option by position", {enabledNode({sixByteByte}, 1)}, 6},
        {"six-byte option by type, not a time point", {enabledNode({sixByteByte})}, 1},
        {"six-byte time point by type", {enabledNode({timePoint})}, 6},
        {"forced to 32 bits", {enabledNode({forced})}, 4},
        {"converted to float", {enabledNode({floated})}, 4},
        {"variable length with scale", {enabledNode({variableLength})}, 10},
        {"dimension outside the list", {enabledNode({var("o", 99)})}, 2},
        {"disabled variable", {enabledNode({disabledVariable, var("b", 1)})}, 2},
        {"disabled node", {disabledNode}, 1},
        {"a node's own bytes without variables", {ownBytesOnly}, 16},
    };
    for (const Case &c : cases)
        EXPECT_EQ(usedBytes(c.network), c.bytes) << c.what;
}

TEST(MBusNetwork, AddressMapFollowsTheDataBlocks)
{
    TVariabile flow = var("Flow", 1);
    flow.Scale = true;
    TVariabile timePoint = var("T", 0);
    timePoint.Type_Of_Data = 20;
    timePoint.TP_Mod_Regs = true;
    TVariabile sixByteByte = var("P", 0);
    sixByteByte.TP_Mod_Regs = true;
    TVariabile hidden = var("X", 2);
    hidden.Enable = false;
    TNodo meter = enabledNode({flow, timePoint, hidden, sixByteByte}, 1);
    meter.Description = QStringLiteral("Meter");
    // The map then shows the secondary address, 12345678, instead of the primary 9; the second
    // meter has no such setting and shows its primary address 3.
    meter.Node_ID_Type = 1;
    meter.Node_ID_Primary = 9;
    meter.Node_ID_Secondary = 12345678;
    meter.Node_State = 1;
    meter.Ident_Num = 1;
    meter.Enable_AN = 1;
    // The disabled node appears in neither result, and the addresses run on from 15 to 16 across
    // it.
    TNodo off = enabledNode({var("Z", 2)});
    off.Enable = false;
    TVariabile forced = var("V", 0);
    // Raises the one byte of dimension 0 to four.
    forced.ForceInteger32 = true;
    TNodo second = enabledNode({forced});
    second.Description = QStringLiteral("B");
    second.Node_ID_Primary = 3;
    second.Enable_MS = 1;
    second.MSD_Length = 2;
    const MBusNetwork network = {meter, off, second};

    const QStringList expected = {
        QStringLiteral("ID Node; Node Description; Variable Description; Position; Length;"),
        QStringLiteral("12345678; Meter; Node State; 0; 1;"),
        QStringLiteral("12345678; Meter; Identification Number; 1; 4;"),
        QStringLiteral("12345678; Meter; Access Number; 5; 1;"),
        QStringLiteral("12345678; Meter; Flow; 6; 2;"),
        QStringLiteral("12345678; Meter; Scale - Flow; 8; 1;"),
        QStringLiteral("12345678; Meter; T; 9; 6;"),
        // The map gives the six bytes to time points only, whatever the node's list kind.
        QStringLiteral("12345678; Meter; P; 15; 1;"),
        QStringLiteral("3; B; Manufacturer Specific Data; 16; 2;"),
        QStringLiteral("3; B; V; 18; 4;"),
    };
    // The map ends at 18 + 4 = 22, while the count is 27: it takes P as six bytes instead of one,
    // five more.
    EXPECT_EQ(addressMapLines(network), expected);
    // The count gives them to every variable with the option in a node read by position.
    EXPECT_EQ(usedBytes(network), 27);
}
