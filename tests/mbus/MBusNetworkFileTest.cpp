/*
 * Checks how readMBusNetwork and writeMBusNetwork carry a network between memory and XML. One test
 * writes a network with its fields filled, compares the start and end of the file byte for byte
 * and reads it back for equality. The others pass small XML strings through a temporary file and
 * look at the defaults, the handling of odd values and the outcome: Loaded, Lacking, Damaged or
 * Missing. A read that does not load has a fault, for lacking attributes and damaged files alike,
 * and returns no nodes at all.
 */
#include "mbus/MBusNetworkFile.h"

#include <gtest/gtest.h>

#include "support/TempProgramDir.h"

namespace {

using Outcome = MBusNetworkRead::Outcome;

// A file of one node holding the given attributes and, when given, one variable.
QByteArray oneNode(const char *nodeAttributes, const char *variable = "")
{
    // Descrizione is always supplied because a node without it makes the whole read Lacking;
    // nodeAttributes should therefore not repeat it.
    return QByteArray("<M-Bus_Network><Nodo Descrizione=\"n\" ") + nodeAttributes + ">" + variable
        + "</Nodo></M-Bus_Network>";
}

// The temporary folder object ends with this call, so the result has to carry everything the tests
// look at.
MBusNetworkRead readBytes(const QByteArray &bytes)
{
    TempProgramDir dir;
    dir.write(QStringLiteral("M_Bus.xml"), bytes);
    return readMBusNetwork(dir.filePath(QStringLiteral("M_Bus.xml")));
}

TNodo node(const char *nodeAttributes)
{
    const MBusNetworkRead read = readBytes(oneNode(nodeAttributes));
    EXPECT_EQ(read.outcome, Outcome::Loaded) << nodeAttributes;
    // EXPECT does not stop the test, so after a failed read the network may be empty; a default
    // node avoids calling front() on it.
    return read.network.empty() ? TNodo() : read.network.front();
}

TVariabile variable(const char *variableElement)
{
    const MBusNetworkRead read = readBytes(oneNode("", variableElement));
    EXPECT_EQ(read.outcome, Outcome::Loaded) << variableElement;
    // Both levels are checked, since a node may load without a variable.
    return read.network.empty() || read.network.front().Var_List.empty() ? TVariabile()
                                                                         : read.network.front().Var_List.front();
}

} // namespace

TEST(MBusNetworkFile, WritesEveryFieldInItsOrderAndReadsItBack)
{
    TNodo n;
    // No attribute in the file carries this field, and a node read back has 1. It must be set to 1
    // here, and on the disabled node below, for the final comparison to hold.
    n.MBus_Type = 1;
    n.Enable = true;
    // Covers the characters that need escaping in an attribute: the less-than sign, the ampersand
    // and the quotes become entities, while the greater-than sign is written as it is.
    n.Description = QStringLiteral("Heat <1> & \"2\"");
    n.Node_ID_Primary = 5;
    n.Node_ID_Secondary = 12345678;
    n.Send_SNK = 1;
    n.Reset_App = 1;
    n.Node_State = 1;
    n.Ident_Num = 1;
    n.BCDtoINT_IN = 1;
    n.Swap_Ident = 1;
    n.Node_ID_Type = 1;
    n.Var_List_Type = 1;
    n.Cut_After = 249;
    n.Enable_MS = 1;
    n.MSD_Length = 10;
    n.MSD_Offset = 231;
    n.Enable_AN = 1;
    n.Reset_App_Code = QStringLiteral("80");
    TVariabile v;
    v.Enable = true;
    // The euro sign checks the encoding: UTF-8 turns it into the three bytes e2 82 ac expected
    // below.
    v.Description = QStringLiteral("Energy €");
    v.Type_Of_Data = 21;
    v.Function_Field = 3;
    v.Dimension = 7;
    v.Unita = 10;
    v.Scale = true;
    // The largest unsigned 32-bit value, which would not survive a detour through a signed 32-bit
    // number. The tariff below is the largest 20-bit value, 2^20 - 1.
    v.Storage_Number = 4294967295u;
    v.Tariff = 1048575;
    v.VIFE = 151;
    v.BCDtoINT = true;
    v.SWAP = 1;
    v.Length = 191;
    v.VIF_ASCII = QStringLiteral("kWh");
    v.TP_Mod_Regs = true;
    v.Position = 100;
    v.ForceInteger32 = true;
    v.Post_Operation = 12;
    v.Conv_Float = true;
    // The second variable keeps its defaults, so what the writer puts out for an untouched
    // variable must be readable too.
    n.Var_List = {v, TVariabile()};
    TNodo disabled;
    disabled.MBus_Type = 1;
    const MBusNetwork network = {n, disabled};

    TempProgramDir dir;
    const QString path = dir.filePath(QStringLiteral("M_Bus.xml"));
    ASSERT_TRUE(writeMBusNetwork(network, path));
    const QByteArray bytes = dir.read(QStringLiteral("M_Bus.xml"));
    // The attribute order is part of the check and differs from the order of assignment above:
    // VIF_ASCII comes before Length, and Position comes last. Only the first node's attributes and
    // its first variable are compared here; the rest is covered by reading the file back.
    EXPECT_TRUE(bytes.startsWith(
        "<M-Bus_Network><Nodo Enable_Node=\"1\" ID_Primary=\"5\" ID_Secondary=\"12345678\" Descrizione=\"Heat &lt;1> "
        "&amp; &quot;2&quot;\" Send_SND_NKE=\"1\" Reset_App=\"1\" Node_State=\"1\" Ident_Num=\"1\" BCDtoINT_IN=\"1\" "
        "Swap_IN=\"1\" Node_ID_Type=\"1\" Var_List_Type=\"1\" Cut_After=\"249\" "
        "Enable_Manufacturer_Specific_Data=\"1\" "
        "MSD_Length=\"10\" MSD_Offset=\"231\" Enable_Access_Number=\"1\" Reset_App_Code=\"80\">"
        "<Variabile Enable=\"1\" Desc=\"Energy \xe2\x82\xac\" Type=\"21\" Fun_Field=\"3\" Dim=\"7\" Unit=\"10\" "
        "Scale=\"1\" StoNumber=\"4294967295\" Tariff=\"1048575\" VIFE=\"151\" BCDtoINT=\"1\" SWAP=\"1\" "
        "VIF_ASCII=\"kWh\" Length=\"191\" TP_Mod_Regs=\"1\" ForceInteger32=\"1\" Post_Operation=\"12\" "
        "Conv_Float=\"1\" Position=\"100\"/>"))
        << bytes.constData();
    EXPECT_TRUE(bytes.endsWith("</M-Bus_Network><!--SW_VERSION = 1.000-->")) << bytes.constData();

    const MBusNetworkRead read = readMBusNetwork(path);
    EXPECT_EQ(read.outcome, Outcome::Loaded);
    // Compares the whole network, including the default variable and the disabled node, so the
    // writer must not leave out disabled entries.
    EXPECT_EQ(read.network, network);
}

TEST(MBusNetworkFile, NodeDefaultsAndTheOlderAddress)
{
    struct Case {
        const char *attributes;
        bool enabled;
        int primary;
        int secondary;
    };
    // Only "0" disables a node; a missing, unreadable or other value leaves it enabled. A readable
    // ID overrides both newer attributes: it becomes the secondary address with Node_ID_Type 1 and
    // the primary one otherwise, and the other address falls back to 1. With ID "x" the newer
    // attributes count again, giving 3 and 4.
    const Case cases[] = {
        {"", true, 1, 1},
        {"Enable_Node=\"0\"", false, 1, 1},
        {"Enable_Node=\"2\"", true, 1, 1},
        {"Enable_Node=\"x\"", true, 1, 1},
        {"ID_Primary=\"7\" ID_Secondary=\"8\"", true, 7, 8},
        {"ID=\"7\" Node_ID_Type=\"1\" ID_Primary=\"3\" ID_Secondary=\"4\"", true, 1, 7},
        {"ID=\"7\" ID_Primary=\"3\" ID_Secondary=\"4\"", true, 7, 1},
        {"ID=\"x\" ID_Primary=\"3\" ID_Secondary=\"4\"", true, 3, 4},
    };
    for (const Case &c : cases) {
        const TNodo n = node(c.attributes);
        EXPECT_EQ(n.Enable, c.enabled) << c.attributes;
        EXPECT_EQ(n.Node_ID_Primary, c.primary) << c.attributes;
        EXPECT_EQ(n.Node_ID_Secondary, c.secondary) << c.attributes;
    }

    // The attribute Scanned has no check of its own, but node() expects a file that has it to
    // load.
    const TNodo plain = node("Scanned=\"yes\"");
    EXPECT_EQ(plain.MBus_Type, 1);
    EXPECT_EQ(plain.Cut_After, 0); // one frame in the editor
    EXPECT_EQ(plain.Reset_App_Code, QString());
    // 300 - 256 = 44, so an oversized length is neither clamped nor replaced by the default.
    EXPECT_EQ(node("MSD_Length=\"300\"").MSD_Length, 44); // a byte keeps its low byte
}

TEST(MBusNetworkFile, VariableDefaults)
{
    const TVariabile plain = variable("<Variabile Desc=\"v\" Type=\"1\" Fun_Field=\"2\" Dim=\"3\"/>");
    // The default is the opposite of a node's: a variable without Enable is off, and the value "Y"
    // does not switch it on either.
    EXPECT_FALSE(plain.Enable);
    EXPECT_EQ(plain.Position, 1);
    EXPECT_EQ(plain.Storage_Number, 0u);
    EXPECT_EQ(plain.Type_Of_Data, 1);
    EXPECT_EQ(plain.Function_Field, 2);
    EXPECT_EQ(plain.Dimension, 3);

    EXPECT_TRUE(variable("<Variabile Desc=\"v\" Type=\"1\" Fun_Field=\"2\" Dim=\"3\" Enable=\"1\"/>").Enable);
    EXPECT_FALSE(variable("<Variabile Desc=\"v\" Type=\"1\" Fun_Field=\"2\" Dim=\"3\" Enable=\"Y\"/>").Enable);
    EXPECT_EQ(variable("<Variabile Desc=\"v\" Type=\"1\" Fun_Field=\"2\" Dim=\"3\" StoNumber=\"4294967295\"/>")
                  .Storage_Number,
        4294967295u);
    // 4294967296 is one more than 32 bits hold; the result is 0, the same as without the
    // attribute, and the file still loads.
    EXPECT_EQ(variable("<Variabile Desc=\"v\" Type=\"1\" Fun_Field=\"2\" Dim=\"3\" StoNumber=\"4294967296\"/>")
                  .Storage_Number,
        0u);
}

TEST(MBusNetworkFile, AFileWithoutARequiredAttributeLoadsNothing)
{
    struct Case {
        QByteArray file;
        Outcome outcome;
        const char *lacked;
    };
    const char *good = "<Variabile Desc=\"v\" Type=\"1\" Fun_Field=\"2\" Dim=\"3\"/>";
    // An unreadable number counts as lacking just like a missing one, as Type "a" shows. A file
    // cut off inside a tag is Damaged instead. The last case shows that the names of the root and
    // node elements are not checked and that comments between elements are passed over.
    const Case cases[] = {
        {"<M-Bus_Network><Nodo/></M-Bus_Network>", Outcome::Lacking, "Descrizione"},
        {oneNode("", "<Variabile Type=\"1\" Fun_Field=\"2\" Dim=\"3\"/>"), Outcome::Lacking, "Desc"},
        {oneNode("", "<Variabile Desc=\"v\" Type=\"1\" Fun_Field=\"2\"/>"), Outcome::Lacking, "Dim"},
        {oneNode("", "<Variabile Desc=\"v\" Type=\"a\" Fun_Field=\"2\" Dim=\"3\"/>"), Outcome::Lacking, "Type"},
        // The fault of a later node drops the nodes read before it.
        {QByteArray("<M-Bus_Network><Nodo Descrizione=\"a\">") + good + "</Nodo><Nodo ID=\"2\"/></M-Bus_Network>",
            Outcome::Lacking, "Descrizione"},
        {"<M-Bus_Network><Nodo", Outcome::Damaged, ""},
        {"<!-- c --><Root><!-- c --><X Descrizione=\"a\"><!-- c --></X></Root>", Outcome::Loaded, ""},
    };
    for (const Case &c : cases) {
        const MBusNetworkRead read = readBytes(c.file);
        EXPECT_EQ(read.outcome, c.outcome) << c.file.constData();
        if (c.outcome == Outcome::Lacking) {
            // The fault names the one attribute that was not found or not readable.
            EXPECT_EQ(read.fault.values, QStringList {QString::fromLatin1(c.lacked)}) << c.file.constData();
        }
        EXPECT_EQ(bool(read.fault), c.outcome != Outcome::Loaded) << c.file.constData();
        // The one loading case holds a single node. In the case with a good first node the size
        // must still be 0, so a caller never gets part of a network.
        EXPECT_EQ(read.network.size(), c.outcome == Outcome::Loaded ? 1u : 0u) << c.file.constData();
    }

    TempProgramDir dir;
    // Nothing was written to this folder, so the path leads to no file, which is told apart from a
    // damaged one.
    EXPECT_EQ(readMBusNetwork(dir.filePath(QStringLiteral("none.xml"))).outcome, Outcome::Missing);
}
