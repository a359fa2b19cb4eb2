/*
 * Saves scanned meters as the XML network configuration and as the end-of-scan list, and compares
 * the files written. Wired meters come from a real frame put through the record decoder, wireless
 * ones are mostly filled in by hand. Each test writes into a temporary folder of its own. The
 * tests fix the byte layout, the register numbering, how a node is added to an existing file, and
 * the outcome when nothing can be saved.
 */
#include "mbus/MBusScanWriter.h"

#include <QFile>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "common/ProgramState.h"
#include "common/XmlParse.h"
#include "mbus/MBusRecordDecoder.h"
#include "support/MBusTestFrames.h"
#include "support/TempProgramDir.h"

namespace {

// Meter 5, identification 12345678, ABB, with a 32-bit volume, a maximum power of tariff 1, a minimum volume in
// BCD, a five-character model version and a plain-text unit.
MBusSlaveList scannedMeter()
{
    // One record to a line. In 92 10 the second byte carries tariff 1. Texts are sent last
    // character first, so 41 42 after 7C 02 is the unit BA.
    const MBusBytes block = {0x04, 0x13, 0x44, 0x33, 0x22, 0x11, //
        0x92, 0x10, 0x2B, 0x10, 0x00, //
        0x2C, 0x14, 0x78, 0x56, 0x34, 0x12, //
        0x0D, 0xFD, 0x0C, 0x05, 0x41, 0x42, 0x43, 0x44, 0x45, //
        0x01, 0x7C, 0x02, 0x41, 0x42, 0x07};
    MBusSlaveList slaves;
    MBusRecordDecoder decoder(u'.');
    bool last = true;
    // The frame goes through the decoder, so the writer gets a list with the fields a real scan
    // fills in.
    decoder.Add_Slave_RSP_UD(slaves, -1, mbusLongFrame(5, {0x78, 0x56, 0x34, 0x12}, 0x0442, 7, block), last);
    return slaves;
}

// A record as the end-of-scan file lists it, its texts in the order of the file.
struct ScanVariable {
    const char *value, *type, *dataField, *function, *dif, *vif, *data;
};

QByteArray scanVariableXml(const ScanVariable &v)
{
    // The texts are put in by one call of arg, which fills all places in a single pass: a percent
    // sign inside a value could not be taken for a place. Storage, tariff and unit are fixed at 0
    // and the extension fields are empty, so this suits only records without extensions.
    return QStringLiteral("    <Variable Value=\"%1\" Type=\"%2\" UST=\"(U0S0T0)\">\n"
                          "      <Storage_Number>0</Storage_Number>\n"
                          "      <Tariff>0</Tariff>\n"
                          "      <Unit>0</Unit>\n"
                          "      <Data_Field>%3</Data_Field>\n"
                          "      <Function_Field>%4</Function_Field>\n"
                          "      <Type>%2</Type>\n"
                          "      <Value>%1</Value>\n"
                          "      <DIF>%5</DIF>\n"
                          "      <VIF>%6</VIF>\n"
                          "      <DIFE></DIFE>\n"
                          "      <VIFE></VIFE>\n"
                          "      <DATA>%7</DATA>\n"
                          "    </Variable>\n")
        .arg(v.value, v.type, v.dataField, v.function, v.dif, v.vif, v.data)
        .toUtf8();
}

// Options for a new file of meters addressed by identification, with the remaining fields at their
// defaults. The limit of 3 frames set here appears as 2 in the node that is expected below.
TSaveConfXML secondaryScan(const QString &file)
{
    TSaveConfXML in;
    in.Node_ID_Type = 1;
    in.SND_NKE = 1;
    in.Cut_After = 3;
    in.File_Name = file;
    return in;
}

// ModReg grows by the registers a variable takes: 2 for 32 bits, 1 for 16 bits, 3 for five
// characters. This gives 1, 3, 4, 6 and 9. The disabled power takes its register here too, which
// differs from the numbered variants. The maximum is written as Fun_Field 2 and the minimum as 1,
// and only the BCD volume has BCDtoINT set.
const char *const kScannedNode
    = "  <Nodo Enable_Node=\"1\" ID_Primary=\"5\" ID_Secondary=\"12345678\" Node_ID_Type=\"1\" Descrizione=\"ABB\" "
      "Send_SND_NKE=\"1\" Reset_App=\"0\" Cut_After=\"2\">\n"
      "    <Variabile Enable=\"1\" Position=\"1\" Desc=\"Volume m3 (U0S0T0)\" Type=\"2\" VIF_ASCII=\"\" "
      "Fun_Field=\"0\" Length=\"0\" ModReg=\"1\" Dim=\"2\" Unit=\"0\" StoNumber=\"0\" Tariff=\"0\" VIFE=\"0\" "
      "ModScale=\"0\" BCDtoINT=\"0\" SWAP=\"0\" />\n"
      "    <Variabile Enable=\"0\" Position=\"2\" Desc=\"Power W (U0S0T1)\" Type=\"6\" VIF_ASCII=\"\" Fun_Field=\"2\" "
      "Length=\"0\" ModReg=\"3\" Dim=\"1\" Unit=\"0\" StoNumber=\"0\" Tariff=\"1\" VIFE=\"0\" ModScale=\"0\" "
      "BCDtoINT=\"0\" SWAP=\"0\" />\n"
      "    <Variabile Enable=\"1\" Position=\"3\" Desc=\"Volume m3 (U0S0T0)\" Type=\"2\" VIF_ASCII=\"\" "
      "Fun_Field=\"1\" Length=\"0\" ModReg=\"4\" Dim=\"2\" Unit=\"0\" StoNumber=\"0\" Tariff=\"0\" VIFE=\"0\" "
      "ModScale=\"0\" BCDtoINT=\"1\" SWAP=\"0\" />\n"
      "    <Variabile Enable=\"1\" Position=\"4\" Desc=\"Model Version (U0S0T0)\" Type=\"19\" VIF_ASCII=\"\" "
      "Fun_Field=\"0\" Length=\"5\" ModReg=\"6\" Dim=\"7\" Unit=\"0\" StoNumber=\"0\" Tariff=\"0\" VIFE=\"7\" "
      "ModScale=\"0\" BCDtoINT=\"0\" SWAP=\"0\" />\n"
      "    <Variabile Enable=\"1\" Position=\"5\" Desc=\"Vif in following String (U0S0T0)\" Type=\"21\" "
      "VIF_ASCII=\"BA\" Fun_Field=\"0\" Length=\"0\" ModReg=\"9\" Dim=\"0\" Unit=\"0\" StoNumber=\"0\" "
      "Tariff=\"0\" VIFE=\"0\" ModScale=\"0\" BCDtoINT=\"0\" SWAP=\"0\" />\n"
      "  </Nodo>\n";

} // namespace

TEST(MBusScanWriter, WritesANewNetworkOfTheScannedMeter)
{
    TempProgramDir dir;
    MBusSlaveList slaves = scannedMeter();
    // The power is unchecked, so it is expected with Enable 0 in its place and is not left out.
    slaves[0]->List_Var[1].Node_Checked = false;
    ASSERT_EQ(Save_XML_Conf_Wired(slaves, secondaryScan(dir.filePath("M_Bus.xml")), true).outcome, ScanSave::Saved);
    EXPECT_EQ(dir.read("M_Bus.xml"), QByteArray("<M-Bus_Network>\n") + kScannedNode + "</M-Bus_Network>\n");

    // Without the BCD check box no variable is turned from BCD.
    ASSERT_EQ(Save_XML_Conf_Wired(slaves, secondaryScan(dir.filePath("M_Bus.xml")), false).outcome, ScanSave::Saved);
    // The first save had written one such attribute. That none is left shows as well that a save
    // without Append replaces the file.
    EXPECT_FALSE(dir.read("M_Bus.xml").contains("BCDtoINT=\"1\""));
}

// Adding to a file keeps every byte of it and puts the scanned node in before the network's end, laid out as the
// nodes before it: a line of its own in an indented file, its lines ending as the file's, nothing around it in a
// file on one line.
TEST(MBusScanWriter, AddingToAFileGrowsItByTheNewNodesOnly)
{
    TempProgramDir dir;
    MBusSlaveList slaves = scannedMeter();
    // An unchecked slave is still written, with Enable_Node 0, which the expected text is changed
    // to match.
    slaves[0]->Node_Checked = false;
    slaves[0]->List_Var[1].Node_Checked = false;
    TSaveConfXML in = secondaryScan(dir.filePath("M_Bus.xml"));
    in.Append = 1;
    QByteArray lines = kScannedNode;
    lines.replace("<Nodo Enable_Node=\"1\"", "<Nodo Enable_Node=\"0\"");
    // The form for a file on one line: no line breaks and no space before the closing slash. The
    // copy keeps the indented form intact for the other cases.
    QByteArray oneLine = QByteArray(lines).replace(" />", "/>").replace("\n", "");
    // One pass takes two spaces from before a tag, so the four in front of a variable need two
    // passes.
    while (oneLine.contains("  <"))
        oneLine.replace("  <", "<");

    const QByteArray known = "<Nodo Enable_Node=\"1\" ID_Primary=\"1\" Descrizione=\"m\" />";
    // Each case gives the expected file. Taking out the mark gives the file to start from, so
    // nothing but the node can differ between the two.
    const struct {
        const char *what;
        QByteArray file; // "@" stands where the node goes
    } cases[] = {
        {"indented, with its version comment",
            "<M-Bus_Network>\n  " + known + "\n@</M-Bus_Network>\n<!--SW_VERSION = 1.000-->\n"},
        {"indented, its lines ending in CR LF",
            "<M-Bus_Network>\r\n  " + known + "\r\n@</M-Bus_Network>\r\n<!--SW_VERSION = 1.000-->\r\n"},
        {"on one line, as the editor writes it",
            "<M-Bus_Network>" + known + "@</M-Bus_Network><!--SW_VERSION = 1.000-->"},
        {"an empty network", "<M-Bus_Network>@</M-Bus_Network><!--SW_VERSION = 1.000-->"},
        // A mark, a declaration, a ">" in an attribute and a comment that holds an end tag, before and after.
        {"marked and declared",
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- </M-Bus_Network> -->\r\n"
            "<M-Bus_Network Note=\"a>b\">\r\n  <!-- c -->"
                + known
                + "\r\n  <![CDATA[</M-Bus_Network>]]>\r\n@"
                  "</M-Bus_Network>\r\n<!-- </M-Bus_Network> -->\r\n"},
    };
    for (const auto &c : cases) {
        QByteArray before = QByteArray(c.file).replace("@", "");
        // An empty network is stored as a single closed tag, which the writer has to open into a
        // start and an end tag before a node fits in.
        if (before.contains("<M-Bus_Network></M-Bus_Network>"))
            before.replace("<M-Bus_Network></M-Bus_Network>", "<M-Bus_Network/>");
        dir.write("M_Bus.xml", before);
        ASSERT_EQ(Save_XML_Conf_Wired(slaves, in, true).outcome, ScanSave::Saved) << c.what;
        // A mark at the start of a line calls for the indented form, and a mark right after a tag
        // for the form on one line.
        const bool indented = QByteArray(c.file).contains("\n@");
        QByteArray added = indented ? lines : oneLine;
        // The new lines have to end as the file's own do, or the file would mix two kinds of line
        // ends.
        if (QByteArray(c.file).contains("\r\n@"))
            added.replace("\n", "\r\n");
        EXPECT_EQ(dir.read("M_Bus.xml"), QByteArray(c.file).replace("@", added)) << c.what;
    }

    // A file in another encoding is written again whole, in UTF-8, its texts as they were.
    dir.write("M_Bus.xml",
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<M-Bus_Network>\n  <Nodo Descrizione=\"Z\xE4hler \x80\" />"
        "\n</M-Bus_Network>\n<!--SW_VERSION = 1.000-->\n");
    ASSERT_EQ(Save_XML_Conf_Wired(slaves, in, true).outcome, ScanSave::Saved);
    // The bytes E4 and 80 of windows-1252 become C3 A4 and E2 82 AC in UTF-8. The declaration is
    // gone, since it would name the wrong encoding. The line breaks outside the network are not
    // kept, and the new node is written on one line although the old one is indented.
    EXPECT_EQ(dir.read("M_Bus.xml"),
        "<M-Bus_Network>\n  <Nodo Descrizione=\"Z\xC3\xA4hler \xE2\x82\xAC\"/>\n" + oneLine
            + "</M-Bus_Network><!--SW_VERSION = 1.000-->");
}

// A file that the network editor would not read whole is not added to: it stays as it was, and the reason is the
// editor's.
TEST(MBusScanWriter, AddsNothingToAFileTheEditorRefuses)
{
    TempProgramDir dir;
    ProgramState st(400, dir.path());
    TSaveConfXML in = secondaryScan(dir.filePath("M_Bus.xml"));
    in.Append = 1;
    // Nested one level deeper than the limit even without counting the network element around it.
    const QByteArray deep
        = QByteArray("<a>").repeated(kXmlMaxDepth + 1) + QByteArray("</a>").repeated(kXmlMaxDepth + 1);
    // The case with the zero byte states its size of 81, because a QByteArray made from a plain
    // literal would end at the zero.
    const struct {
        const char *what;
        QByteArray file; // empty: none
        QString reason;
    } cases[] = {
        {"not well-formed", "<M-Bus_Network><Nodo", QStringLiteral("it is not well-formed XML")},
        {"a node without its description", "<M-Bus_Network><Nodo ID_Primary=\"1\"/></M-Bus_Network>",
            QStringLiteral("a node or variable has no usable Descrizione attribute")},
        {"nested too deep", "<M-Bus_Network>" + deep + "</M-Bus_Network>",
            QStringLiteral("it nests elements deeper than 64 levels")},
        {"missing", {}, QStringLiteral("the program cannot open or read it")},
        {"a second network after the first",
            "<M-Bus_Network><Nodo Descrizione=\"m\"/></M-Bus_Network>\n<M-Bus_Network><Nodo Descrizione=\"n\"/>"
            "</M-Bus_Network>",
            QStringLiteral("it holds text or elements outside its root element")},
        // What follows a zero byte would be lost with the zero.
        {"a zero byte after the root",
            QByteArray("<M-Bus_Network><Nodo Descrizione=\"m\"/></M-Bus_Network>\n\0<!--SW_VERSION = 1.000-->", 81),
            QStringLiteral("it is not well-formed XML")},
    };
    for (const auto &c : cases) {
        // Removes what the case before left, or the case of the missing file would find one.
        QFile::remove(dir.filePath("M_Bus.xml"));
        if (!c.file.isEmpty())
            dir.write("M_Bus.xml", c.file);
        const ScanSaved saved = Save_XML_Conf_Wired(scannedMeter(), in, false);
        EXPECT_EQ(saved.outcome, ScanSave::FileUnreadable) << c.what;
        EXPECT_EQ(composedText(saved.fault), c.reason) << c.what;
        // A refused file keeps its bytes, and a missing one is not created.
        EXPECT_EQ(dir.exists("M_Bus.xml") ? dir.read("M_Bus.xml") : QByteArray(), c.file) << c.what;
    }

    // The file of the last case is still there and unreadable, yet the outcome is NothingToSave:
    // an empty list is noticed before the file matters.
    EXPECT_EQ(Save_XML_Conf_Wired(MBusSlaveList(), in, false).outcome, ScanSave::NothingToSave);
    in.Append = 0;
    // A new file needs no reading, so here it is the writing that fails, for want of the folder.
    in.File_Name = dir.filePath("no/such/folder/M_Bus.xml");
    EXPECT_EQ(Save_XML_Conf_Wired(scannedMeter(), in, false).outcome, ScanSave::SaveFailed);
}

TEST(MBusScanWriter, GivesEachNodeItsStartRegisterInTheNumberedVariants)
{
    TempProgramDir dir;
    MBusSlaveList slaves = scannedMeter();
    // A second copy of the same meter, so the two nodes differ only in their start registers and
    // in the variable unchecked next.
    slaves.push_back(std::move(scannedMeter()[0]));
    slaves[1]->List_Var[0].Node_Checked = false;
    TSaveConfXML in = secondaryScan(dir.filePath("M_Bus.xml"));
    in.XML_Code_Dev = 13;
    in.StartModnode = 1;
    // The start registers go by the position of the slave in the list: 100 for the first and 200
    // for the second.
    in.SMN_Array = {100, 200};
    in.En_NodeState = true;
    in.En_IdeNum = true;
    ASSERT_EQ(Save_XML_Conf_Wired(slaves, in, false).outcome, ScanSave::Saved);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(dir.filePath("M_Bus.xml").toUtf8().constData()));
    const pugi::xml_node first = document.first_child().first_child();
    EXPECT_STREQ(first.attribute("MBus_Type").value(), "1");
    // The state takes register 100 and the identification, with two registers, 101 and 102. The
    // first variable therefore starts at 103.
    EXPECT_STREQ(first.attribute("Node_State").value(), "100");
    EXPECT_STREQ(first.attribute("Ident_Num").value(), "101");
    EXPECT_STREQ(first.first_child().attribute("ModReg").value(), "103");
    const pugi::xml_node second = first.next_sibling();
    EXPECT_STREQ(second.attribute("Node_State").value(), "200");
    // The unchecked first variable takes no register; the second starts where it would have.
    const pugi::xml_node unchecked = second.first_child();
    EXPECT_STREQ(unchecked.attribute("ModReg").value(), "203");
    EXPECT_STREQ(unchecked.next_sibling().attribute("ModReg").value(), "203");
}

TEST(MBusScanWriter, WritesEverySlaveAndRecordIntoTheEndOfScanFile)
{
    TempProgramDir dir;
    MBusSlaveList slaves = scannedMeter();
    slaves[0]->List_Var.resize(1);
    // The box is cleared to show that this file lists a record whether it is checked or not.
    slaves[0]->List_Var[0].Node_Checked = false;
    ASSERT_TRUE(Save_XML_File_DLL(slaves, dir.filePath("scan.xml")));
    // The value is 11223344 in hex, 287454020, in thousandths of a cubic metre: 287454.02. DATA
    // keeps the bytes in the order they were sent. The manufacturer 0x0442 is 1090 and holds the
    // letters ABB in five bits each: 1 * 1024 + 2 * 32 + 2.
    EXPECT_EQ(dir.read("scan.xml"),
        QByteArray("<SCAN_M-Bus_Wired>\n"
                   "  <Node Primary_Address=\"5\" Secondary_Address=\"12345678\" Manufacturer=\"ABB (1090)\" "
                   "Version=\"1\" Type=\"7\">\n")
            + scanVariableXml(
                {"287454.02", "Volume m3", "32 Bit Integer", "Istantaneous value", "$04", "$13", "$44332211"})
            + "  </Node>\n"
              "</SCAN_M-Bus_Wired>\n");
}

namespace {

// Gives the names in the order of the document, so that comparing two lists checks the order of
// the attributes and not only their presence.
QStringList attributeNames(const pugi::xml_node &element)
{
    QStringList names;
    for (const pugi::xml_attribute &attribute : element.attributes())
        names << QString::fromUtf8(attribute.name());
    return names;
}

} // namespace

TEST(MBusScanWriter, WritesTheAttributesOfTheOtherDeviceCodesInTheirOrder)
{
    TempProgramDir dir;
    TSaveConfXML in = secondaryScan(dir.filePath("M_Bus.xml"));
    in.Index_Baud = 3;
    in.Index_Par = 2;

    // This code puts the nodes into a Group element that carries the serial settings, and names
    // the identification twice, as Secondary_address and as ID_Secondary.
    in.XML_Code_Dev = 4;
    ASSERT_EQ(Save_XML_Conf_Wired(scannedMeter(), in, false).outcome, ScanSave::Saved);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(dir.filePath("M_Bus.xml").toUtf8().constData()));
    const pugi::xml_node group = document.child("M-Bus_Network").child("Group");
    EXPECT_EQ(attributeNames(group), QStringList({"Baudrate", "Parity"}));
    EXPECT_STREQ(group.attribute("Baudrate").value(), "3");
    EXPECT_STREQ(group.attribute("Parity").value(), "2");
    EXPECT_EQ(attributeNames(group.child("Nodo")),
        QStringList({"Enable_Node", "ID", "Secondary_address", "ID_Primary", "ID_Secondary", "Node_ID_Type",
            "Descrizione", "Send_SND_NKE", "Reset_App", "Cut_After"}));
    EXPECT_STREQ(group.child("Nodo").attribute("Secondary_address").value(), "12345678");

    in.XML_Code_Dev = 12;
    ASSERT_EQ(Save_XML_Conf_Wired(scannedMeter(), in, false).outcome, ScanSave::Saved);
    // Loading replaces the whole tree, so the group taken from the earlier file must not be used
    // from here on.
    ASSERT_TRUE(document.load_file(dir.filePath("M_Bus.xml").toUtf8().constData()));
    const pugi::xml_node node = document.child("M-Bus_Network").child("Nodo");
    EXPECT_EQ(attributeNames(node),
        QStringList({"Enable_Node", "ID_Primary", "ID_Secondary", "Node_ID_Type", "Descrizione", "Send_SND_NKE",
            "Reset_App", "Cut_After", "MBus_Type", "Node_State", "Ident_Num", "BCDtoINT_IN", "Swap_IN", "Var_List_Type",
            "NS_VarType", "IN_VarType"}));
    // A variable of this code has no ModReg and no ModScale. The BACnet attributes and
    // Post_Operation stand in the list instead.
    EXPECT_EQ(attributeNames(node.child("Variabile")),
        QStringList(
            {"Enable", "Position", "Desc", "Type", "VIF_ASCII", "Fun_Field", "Length", "Dim", "Unit", "StoNumber",
                "Tariff", "VIFE", "BACnet_EngUnits", "BACnet_DataType", "Post_Operation", "BCDtoINT", "SWAP"}));
    EXPECT_STREQ(node.child("Variabile").attribute("BACnet_EngUnits").value(), "95");
}

namespace {

// Meter ELS 12345678 (manufacturer 0x1593 = 5523), version 0x33, device 3, key 01..10, with two volume records in
// 32 bits (two registers each), the second disabled, and an idle filler between them.
WirelessSlaveList heardMeter()
{
    auto meter = std::make_unique<TSlave_wMBus>();
    // The number packs the letters ELS in five bits each: 5 * 1024 + 12 * 32 + 19 = 5523.
    meter->ALA_Manufacturer = 0x1593;
    meter->ALA_Manu_str = QStringLiteral("ELS");
    meter->ALA_Address = 0x12345678;
    meter->ALA_Version = 0x33;
    meter->ALA_DeviceType = 3;
    meter->Enable_Key = true;
    for (int index = 0; index < 16; ++index)
        meter->Key[size_t(index)] = quint8(index + 1);
    TVariable_MBus volume;
    volume.dimension = 4;
    volume.type_data = 2;
    volume.Desc_Type_Data = QStringLiteral("Volume m3");
    TVariable_MBus filler;
    // Marks the filler as no real variable, so the configuration leaves it out.
    filler.Real_Wireless_Var = false;
    // Copied before Enable is cleared, so the first volume stays enabled.
    TVariable_MBus disabled = volume;
    disabled.Enable = false;
    meter->List_Var = {volume, filler, disabled};
    WirelessSlaveList meters;
    meters.push_back(std::move(meter));
    return meters;
}

} // namespace

TEST(MBusScanWriter, WritesWirelessMetersWithTheirIdentityAndKey)
{
    TempProgramDir dir;
    TSaveConfXML in;
    in.File_Name = dir.filePath("M_Bus.xml");
    ASSERT_EQ(Save_XML_Conf_Wireless(heardMeter(), in, false).outcome, ScanSave::Saved);
    QByteArray key;
    // The key is written as sixteen attributes in decimal, from wMBus_Key_0 with 1 to wMBus_Key_15
    // with 16.
    for (int index = 0; index < 16; ++index)
        key += QStringLiteral(" wMBus_Key_%1=\"%2\"").arg(index).arg(index + 1).toLatin1();
    // The places are filled by replace on a copy: %1 is the position and %2 the register.
    const QByteArray variable
        = "Position=\"%1\" Desc=\"Volume m3 (U0S0T0)\" Type=\"2\" VIF_ASCII=\"\" Fun_Field=\"0\" "
          "Length=\"0\" ModReg=\"%2\" Dim=\"2\" Unit=\"0\" StoNumber=\"0\" Tariff=\"0\" VIFE=\"0\" "
          "ModScale=\"0\" BCDtoINT=\"0\" SWAP=\"0\" />\n";
    // The numbers are decimal: the address 12345678 in hex becomes 305419896 and the version 33
    // becomes 51. The filler takes neither a position nor a register, so the disabled volume is
    // number 2 and starts at register 3, behind the two of the first.
    EXPECT_EQ(dir.read("M_Bus.xml"),
        "<M-Bus_Network>\n  <Nodo Enable_Node=\"1\" ID_Primary=\"1\" ID_Secondary=\"1\" Node_ID_Type=\"0\" "
        "Descrizione=\"ELS\" Send_SND_NKE=\"0\" Reset_App=\"0\" Cut_After=\"3\" MBus_Type=\"0\" "
        "wMBus_ManID=\"5523\" wMBus_Add=\"305419896\" wMBus_Ver=\"51\" wMBus_DevType=\"3\" wMBus_En_Key=\"1\""
            + key + ">\n    <Variabile Enable=\"1\" " + QByteArray(variable).replace("%1", "1").replace("%2", "1")
            + "    <Variabile Enable=\"0\" " + QByteArray(variable).replace("%1", "2").replace("%2", "3")
            + "  </Nodo>\n</M-Bus_Network>\n");
}

TEST(MBusScanWriter, AWirelessNodeStateTakesTwoRegistersAndItsIdentificationOne)
{
    TempProgramDir dir;
    TSaveConfXML in;
    in.File_Name = dir.filePath("M_Bus.xml");
    in.XML_Code_Dev = 13;
    in.StartModnode = 1;
    in.SMN_Array = {10};
    in.En_NodeState = true;
    in.En_IdeNum = true;
    ASSERT_EQ(Save_XML_Conf_Wireless(heardMeter(), in, false).outcome, ScanSave::Saved);
    const QByteArray written = dir.read("M_Bus.xml");
    // The state takes registers 10 and 11, the identification 12, and the first variable starts at
    // 13. In a wired node it is the state that takes one register and the identification two.
    EXPECT_TRUE(written.contains("Node_State=\"10\" Ident_Num=\"12\">")) << written.toStdString();
    EXPECT_TRUE(written.contains("Position=\"1\" Desc=\"Volume m3 (U0S0T0)\" Type=\"2\" VIF_ASCII=\"\" Fun_Field=\"0\" "
                                 "Length=\"0\" ModReg=\"13\""));
    EXPECT_EQ(Save_XML_Conf_Wireless({}, in, false).outcome, ScanSave::NothingToSave);
}

TEST(MBusScanWriter, WritesEveryMeterHeardIntoTheWirelessEndOfScanFile)
{
    // Meter ELS 12345678, version 0x33, device 3, read: an idle filler, then an 8-bit volume of 5 litres. Meter
    // KAM 0000002A, version 2, device 7, whose telegram stayed encrypted.
    WirelessSlaveList meters = heardMeter();
    MBusRecordDecoder decoder(u'.');
    // The filler 2F is followed by one record: 01 for 8 bits, 13 for a volume in thousandths of a
    // cubic metre, and the value 5, which gives 0.005.
    const quint8 block[] = {0x2F, 0x01, 0x13, 0x05};
    // Drops the records made by hand, so that only decoded ones are written.
    meters[0]->List_Var.clear();
    // Listed keeps the filler as a record of its own. Unlike the configuration, the end-of-scan
    // file shows it, with an empty value and no data behind the dollar sign.
    decoder.Decode_Records(meters[0]->List_Var, 3, block, MBusRecordDecoder::IdleFillers::Listed);
    auto encrypted = std::make_unique<TSlave_wMBus>();
    encrypted->ALA_Manu_str = QStringLiteral("KAM");
    encrypted->ALA_Address = 0x2A;
    encrypted->ALA_Version = 2;
    encrypted->ALA_DeviceType = 7;
    // This meter has no records, so its node is written as a single closed tag, and Cripted tells
    // why it is empty.
    encrypted->Cripted = true;
    meters.push_back(std::move(encrypted));

    TempProgramDir dir;
    ASSERT_TRUE(Save_Wireless_XML_File_DLL(meters, dir.filePath("scan.xml")));
    // Here the address is written as eight hex digits, filled up with zeros as in 0000002A, while
    // the version and the device type stay decimal.
    EXPECT_EQ(dir.read("scan.xml"),
        QByteArray("<SCAN_M-Bus_Wireless>\n"
                   "  <Node Manufacturer=\"ELS\" Address=\"12345678\" Version=\"51\" Device_Type=\"3\" "
                   "Cripted=\"False\">\n")
            + scanVariableXml({"", "", "Special Function", "", "$2F", "$00", "$"})
            + scanVariableXml({"0.005", "Volume m3", "8 Bit Integer", "Istantaneous value", "$01", "$13", "$05"})
            + "  </Node>\n"
              "  <Node Manufacturer=\"KAM\" Address=\"0000002A\" Version=\"2\" Device_Type=\"7\" "
              "Cripted=\"True\" />\n"
              "</SCAN_M-Bus_Wireless>\n");
}
