#include "mbus/MBusScanWriter.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "mbus/MBusRecordDecoder.h"
#include "support/MBusTestFrames.h"
#include "support/TempProgramDir.h"

namespace {

// Meter 5, identification 12345678, ABB, with a 32-bit volume, a maximum power of tariff 1, a minimum volume in
// BCD, a five-character model version and a plain-text unit.
MBusSlaveList scannedMeter()
{
    const MBusBytes block = {0x04, 0x13, 0x44, 0x33, 0x22, 0x11, //
        0x92, 0x10, 0x2B, 0x10, 0x00, //
        0x2C, 0x14, 0x78, 0x56, 0x34, 0x12, //
        0x0D, 0xFD, 0x0C, 0x05, 0x41, 0x42, 0x43, 0x44, 0x45, //
        0x01, 0x7C, 0x02, 0x41, 0x42, 0x07};
    MBusSlaveList slaves;
    MBusRecordDecoder decoder(u'.');
    bool last = true;
    decoder.Add_Slave_RSP_UD(slaves, -1, mbusLongFrame(5, {0x78, 0x56, 0x34, 0x12}, 0x0442, 7, block), last);
    return slaves;
}

TSaveConfXML secondaryScan(const QString &file)
{
    TSaveConfXML in;
    in.Node_ID_Type = 1;
    in.SND_NKE = 1;
    in.Cut_After = 3;
    in.File_Name = file;
    return in;
}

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
    slaves[0]->List_Var[1].Node_Checked = false;
    ASSERT_EQ(Save_XML_Conf_Wired(slaves, secondaryScan(dir.filePath("M_Bus.xml")), true), ScanSave::Saved);
    EXPECT_EQ(dir.read("M_Bus.xml"), QByteArray("<M-Bus_Network>\n") + kScannedNode + "</M-Bus_Network>\n");

    // Without the BCD check box no variable is turned from BCD.
    ASSERT_EQ(Save_XML_Conf_Wired(slaves, secondaryScan(dir.filePath("M_Bus.xml")), false), ScanSave::Saved);
    EXPECT_FALSE(dir.read("M_Bus.xml").contains("BCDtoINT=\"1\""));
}

TEST(MBusScanWriter, AppendsAfterTheNodesOfTheFileAndKeepsItsComment)
{
    TempProgramDir dir;
    const QByteArray existing = "<M-Bus_Network>\n  <Nodo Enable_Node=\"1\" ID_Primary=\"1\" />\n</M-Bus_Network>\n"
                                "<!--SW_VERSION = 1.000-->\n";
    dir.write("M_Bus.xml", existing);
    MBusSlaveList slaves = scannedMeter();
    slaves[0]->Node_Checked = false;
    slaves[0]->List_Var[1].Node_Checked = false;
    TSaveConfXML in = secondaryScan(dir.filePath("M_Bus.xml"));
    in.Append = 1;
    ASSERT_EQ(Save_XML_Conf_Wired(slaves, in, true), ScanSave::Saved);
    QByteArray node = kScannedNode;
    node.replace("<Nodo Enable_Node=\"1\"", "<Nodo Enable_Node=\"0\"");
    EXPECT_EQ(dir.read("M_Bus.xml"),
        "<M-Bus_Network>\n  <Nodo Enable_Node=\"1\" ID_Primary=\"1\" />\n" + node
            + "</M-Bus_Network>\n<!--SW_VERSION = 1.000-->\n");
}

TEST(MBusScanWriter, WritesNothingForAnEmptyListOrAFileItCannotRead)
{
    TempProgramDir dir;
    dir.write("M_Bus.xml", "<M-Bus_Network><Nodo");
    TSaveConfXML in = secondaryScan(dir.filePath("M_Bus.xml"));
    EXPECT_EQ(Save_XML_Conf_Wired(MBusSlaveList(), in, false), ScanSave::NothingToSave);
    in.Append = 1;
    EXPECT_EQ(Save_XML_Conf_Wired(scannedMeter(), in, false), ScanSave::FileUnreadable);
    EXPECT_EQ(dir.read("M_Bus.xml"), QByteArray("<M-Bus_Network><Nodo"));
    in.File_Name = dir.filePath("missing.xml");
    EXPECT_EQ(Save_XML_Conf_Wired(scannedMeter(), in, false), ScanSave::FileUnreadable);
    EXPECT_FALSE(dir.exists("missing.xml"));
    in.Append = 0;
    in.File_Name = dir.filePath("no/such/folder/M_Bus.xml");
    EXPECT_EQ(Save_XML_Conf_Wired(scannedMeter(), in, false), ScanSave::SaveFailed);
}

TEST(MBusScanWriter, GivesEachNodeItsStartRegisterInTheNumberedVariants)
{
    TempProgramDir dir;
    MBusSlaveList slaves = scannedMeter();
    slaves.push_back(std::move(scannedMeter()[0]));
    slaves[1]->List_Var[0].Node_Checked = false;
    TSaveConfXML in = secondaryScan(dir.filePath("M_Bus.xml"));
    in.XML_Code_Dev = 13;
    in.StartModnode = 1;
    in.SMN_Array = {100, 200};
    in.En_NodeState = true;
    in.En_IdeNum = true;
    ASSERT_EQ(Save_XML_Conf_Wired(slaves, in, false), ScanSave::Saved);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(dir.filePath("M_Bus.xml").toUtf8().constData()));
    const pugi::xml_node first = document.first_child().first_child();
    EXPECT_STREQ(first.attribute("MBus_Type").value(), "1");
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
    slaves[0]->List_Var[0].Node_Checked = false;
    ASSERT_TRUE(Save_XML_File_DLL(slaves, dir.filePath("scan.xml")));
    EXPECT_EQ(dir.read("scan.xml"),
        QByteArray("<SCAN_M-Bus_Wired>\n"
                   "  <Node Primary_Address=\"5\" Secondary_Address=\"12345678\" Manufacturer=\"ABB (1090)\" "
                   "Version=\"1\" Type=\"7\">\n"
                   "    <Variable Value=\"287454.02\" Type=\"Volume m3\" UST=\"(U0S0T0)\">\n"
                   "      <Storage_Number>0</Storage_Number>\n"
                   "      <Tariff>0</Tariff>\n"
                   "      <Unit>0</Unit>\n"
                   "      <Data_Field>32 Bit Integer</Data_Field>\n"
                   "      <Function_Field>Istantaneous value</Function_Field>\n"
                   "      <Type>Volume m3</Type>\n"
                   "      <Value>287454.02</Value>\n"
                   "      <DIF>$04</DIF>\n"
                   "      <VIF>$13</VIF>\n"
                   "      <DIFE></DIFE>\n"
                   "      <VIFE></VIFE>\n"
                   "      <DATA>$44332211</DATA>\n"
                   "    </Variable>\n"
                   "  </Node>\n"
                   "</SCAN_M-Bus_Wired>\n"));
}

namespace {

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

    in.XML_Code_Dev = 4;
    ASSERT_EQ(Save_XML_Conf_Wired(scannedMeter(), in, false), ScanSave::Saved);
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
    ASSERT_EQ(Save_XML_Conf_Wired(scannedMeter(), in, false), ScanSave::Saved);
    ASSERT_TRUE(document.load_file(dir.filePath("M_Bus.xml").toUtf8().constData()));
    const pugi::xml_node node = document.child("M-Bus_Network").child("Nodo");
    EXPECT_EQ(attributeNames(node),
        QStringList({"Enable_Node", "ID_Primary", "ID_Secondary", "Node_ID_Type", "Descrizione", "Send_SND_NKE",
            "Reset_App", "Cut_After", "MBus_Type", "Node_State", "Ident_Num", "BCDtoINT_IN", "Swap_IN", "Var_List_Type",
            "NS_VarType", "IN_VarType"}));
    EXPECT_EQ(attributeNames(node.child("Variabile")),
        QStringList(
            {"Enable", "Position", "Desc", "Type", "VIF_ASCII", "Fun_Field", "Length", "Dim", "Unit", "StoNumber",
                "Tariff", "VIFE", "BACnet_EngUnits", "BACnet_DataType", "Post_Operation", "BCDtoINT", "SWAP"}));
    EXPECT_STREQ(node.child("Variabile").attribute("BACnet_EngUnits").value(), "95");
}
