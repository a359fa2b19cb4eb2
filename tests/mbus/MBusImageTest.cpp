/*
 * Writes small M_Bus.xml and ParGen.xml files into a temporary project, has Create_Bin_MBus build
 * the binary image from them and compares the bytes slice by slice. The expected image is a 9-byte
 * header, 28 bytes for a node, 27 for a variable, then the VIF texts and an 8-byte trailer.
 * Offsets count from the image's start, and numbers are low byte first, except a node's own
 * address. A network the image cannot hold must end in an OutputError with a given text id and
 * message. The last test compares the builder's verdict with that of readMBusNetwork on the same
 * file.
 */
#include "mbus/MBusImage.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "common/OutputBuffers.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "mbus/MBusNetworkFile.h"
#include "support/MBusTestFrames.h"
#include "support/TempProgramDir.h"

namespace {

// A type-400 program state with a project whose folder holds the given M_Bus.xml and ParGen.xml (none when null).
struct ImageProject {
    explicit ImageProject(const QByteArray &network, const QByteArray &parGen = {}) : state(400, dir.path())
    {
        // The folder has to be known before Set_Files, since the tests expect paths such as
        // File_M_Bus to lead into P.
        state.Project_Dir = dir.filePath(QStringLiteral("P"));
        state.Set_Files();
        state.Lang_Strings.Load_Default_Strings(state.Settings.factoryCredential);
        // An empty file makes the folder P exist even when neither XML file is written.
        dir.write(QStringLiteral("P/.keep"), {});
        // Null and empty differ here: a null array leaves the file out, while an empty one that is
        // not null would write an empty file.
        if (!network.isNull())
            dir.write(QStringLiteral("P/M_Bus.xml"), network);
        if (!parGen.isNull())
            dir.write(QStringLiteral("P/ParGen.xml"), parGen);
    }
    // Throws OutputError when the network is refused. The default limit of 524287 bytes lies far
    // above the largest image built here, so only the cases that pass a limit of their own run
    // into it.
    QByteArray build(qint32 limit = 0x7FFFF)
    {
        const ProjectFiles files;
        const qint32 length = Create_Bin_MBus(buffers, limit, files);
        // The bytes are copied out of the buffer, so an image stays valid after the project is
        // gone.
        return QByteArray(reinterpret_cast<const char *>(buffers.Bank2_Buffer.data()), length);
    }

    // Must stay declared before state: members are constructed in this order, and state takes
    // dir.path() in its initializer.
    TempProgramDir dir;
    ProgramState state;
    OutputBuffers buffers;
};

QByteArray network(const QByteArray &nodes)
{
    return "<M-Bus_Network>" + nodes + "</M-Bus_Network><!--SW_VERSION = 1.000-->";
}

} // namespace

TEST(MBusImage, ANodeWithAScaledVariable)
{
    ImageProject project(network("<Nodo Enable_Node=\"1\" ID_Primary=\"5\" ID_Secondary=\"77\" Descrizione=\"m\""
                                 " Node_State=\"1\">"
                                 "<Variabile Enable=\"1\" Desc=\"v\" Type=\"0\" Fun_Field=\"0\" Dim=\"1\" Scale=\"1\"/>"
                                 "</Nodo>"));
    const QByteArray image = project.build();
    // One node and one variable without a text: 9 + 28 + 27 + 8 = 72.
    ASSERT_EQ(image.size(), 72);
    // The first offset, 9, is where the node records start; the second, 0x40 = 64 = 9 + 28 + 27,
    // is where the trailer starts.
    EXPECT_EQ(image.left(9), hex("c0 09000000 40000000"));
    // Primary address high byte first, 1 variable at 37, node state on; node state at 0, the other node-level
    // addresses at 1; 250 frames without Cut_After; reset code 255 without one.
    EXPECT_EQ(image.mid(9, 28), hex("00 00000005 0100 25000000 01 00 0000 0100 00 fa 00 00 0100 0100 0100 ff"));
    // 16-bit value at 1, scale on at 3; the text offset is where the texts (none) start.
    EXPECT_EQ(image.mid(37, 27), hex("00 00 02 0100 01 0300 00 00000000 00000000 00 00 00 00 40000000 01 00"));
    // Without ParGen.xml the delay is 0x64 = 100 and the error code 0. The last byte counts the
    // nodes, here 1.
    EXPECT_EQ(image.mid(64), hex("0000 64000000 00 01"));
    // The build fills more than Bank2_Buffer: it also leaves a byte in ParGen_Block, with the same
    // value as the image's first byte.
    EXPECT_EQ(project.buffers.ParGen_Block[1772], 0xC0);
}

TEST(MBusImage, ASecondaryAddressWithAVifText)
{
    ImageProject project(
        network(
            "<Nodo ID_Primary=\"5\" ID_Secondary=\"12345678\" Node_ID_Type=\"1\" Descrizione=\"m\" Cut_After=\"0\""
            " Reset_App_Code=\"7\" Send_SND_NKE=\"1\" Reset_App=\"1\" Var_List_Type=\"1\">"
            "<Variabile Enable=\"1\" Desc=\"a\" Type=\"21\" Fun_Field=\"1\" Dim=\"7\" Length=\"5\" VIF_ASCII=\"abc\""
            " SWAP=\"1\" BCDtoINT=\"1\" StoNumber=\"4294967295\" Tariff=\"1048575\" VIFE=\"151\" Unit=\"10\""
            " Position=\"100\" Post_Operation=\"12\"/>"
            "<Variabile Enable=\"0\" Desc=\"off\" Type=\"0\" Fun_Field=\"0\" Dim=\"3\"/>"
            "<Variabile Enable=\"1\" Desc=\"b\" Type=\"0\" Fun_Field=\"2\" Dim=\"0\" Length=\"9\" VIF_ASCII=\"xyz\"/>"
            "</Nodo>"),
        "<Par_Gen><Meter_Req_Delay>250</Meter_Req_Delay><Meter_NS_Error_Code>9</Meter_NS_Error_Code></Par_Gen>");
    const QByteArray image = project.build();
    // The disabled variable gets no record, so 9 + 28 + 2 * 27 + 3 characters of text + 8 = 102.
    ASSERT_EQ(image.size(), 102);
    // The trailer moves behind the text: 0x5e = 94 = 91 + 3.
    EXPECT_EQ(image.left(9), hex("c0 09000000 5e000000"));
    // Node_ID_Type 1 selects the secondary address, 0x00bc614e = 12345678, and ID_Primary is not
    // used. Cut_After 0 is stored as 1 frame, unlike a missing Cut_After, which gives 250. The
    // variable count is 2, not 3.
    EXPECT_EQ(image.mid(9, 28), hex("01 00bc614e 0200 25000000 c0 01 0000 0000 00 01 00 00 0000 0000 0000 07"));
    // Minimum is function code 2, variable length data field 13 with its length; the text (3 characters) at 91.
    EXPECT_EQ(image.mid(37, 27), hex("15 02 0d 0000 00 0500 0a ffffffff ffff0f00 97 03 05 03 5b000000 64 0c"));
    // Maximum is 1; the 8-bit value follows at 5; a text on another type and a length on another dimension drop.
    EXPECT_EQ(image.mid(64, 27), hex("00 01 01 0500 00 0600 00 00000000 00000000 00 00 00 00 5e000000 01 00"));
    // The text is stored last character first, the same order in which the decoder tests' frames
    // carry a plain-text unit.
    EXPECT_EQ(image.mid(91, 3), QByteArray("cba"));
    // Both values now come from ParGen.xml: 250 is 0xfa, and the error code is 9.
    EXPECT_EQ(image.mid(94), hex("0000 fa000000 09 01"));
}

TEST(MBusImage, WithoutFilesTheImageHoldsNoNode)
{
    ImageProject project(QByteArray {});
    // With no records and no texts both offsets are 9, so the trailer follows the header directly
    // and its node count is 0.
    EXPECT_EQ(project.build(), hex("c0 09000000 09000000 0000 64000000 00 00"));
}

TEST(MBusImage, NodesLeftOutTakeNoDataAddresses)
{
    // Dim 2 stands for a 32-bit value here, which is data field 4 in the image and takes four data
    // bytes.
    const QByteArray variable = "<Variabile Enable=\"1\" Desc=\"v\" Type=\"0\" Fun_Field=\"0\" Dim=\"2\"/>";
    // Only the third node reaches the image. The first has an Enable_Node other than 1, which the
    // builder leaves out although readMBusNetwork loads such a node as enabled; the second has no
    // enabled variable.
    ImageProject project(network("<Nodo Enable_Node=\"2\" ID_Primary=\"1\" Descrizione=\"two\" Node_State=\"1\">"
        + variable
        + "</Nodo>"
          "<Nodo ID_Primary=\"2\" Descrizione=\"none\" Node_State=\"1\"><Variabile Enable=\"0\" Desc=\"v\" Type=\"0\""
          " Fun_Field=\"0\" Dim=\"2\"/></Nodo>"
          "<Nodo ID_Primary=\"3\" Descrizione=\"taken\" Node_State=\"1\" Ident_Num=\"1\">"
        + variable + "</Nodo>"));
    const QByteArray image = project.build();
    ASSERT_EQ(image.size(), 9 + 28 + 27 + 8);
    // The node state is at 0 and the identification number takes 1 to 4, so the next free address
    // is 5. Had the first node been counted, its state byte and 32-bit value would have pushed
    // this node's state to 5. Node_State and Ident_Num together give the flag byte 03, where
    // Node_State alone gives 01.
    EXPECT_EQ(image.mid(9, 28), hex("00 00000003 0100 25000000 03 00 0000 0100 00 fa 00 00 0500 0500 0500 ff"));
    EXPECT_EQ(image.mid(37, 5), hex("00 00 04 0500"));
    // The trailer counts the nodes written, not the three in the file.
    EXPECT_EQ(image.at(image.size() - 1), 1);
}

TEST(MBusImage, AVariableWithoutItsTypeEndsTheRun)
{
    // The disabled variable lacks Type, Fun_Field and Dim without causing a fault, since only
    // enabled ones need them. It still counts in the numbering, so the message speaks of variable
    // 2.
    ImageProject project(network("<Nodo Descrizione=\"m\"><Variabile Enable=\"0\" Desc=\"v\"/>"
                                 "<Variabile Enable=\"1\" Desc=\"v\" Type=\"0\" Fun_Field=\"x\" Dim=\"2\"/></Nodo>"));
    try {
        project.build();
        FAIL() << "no fault";
    } catch (const OutputError &error) {
        EXPECT_EQ(error.textId, 3919);
        EXPECT_TRUE(error.message.contains(QStringLiteral("variable 2 of node 1 has no whole number in Fun_Field")))
            << error.message.toStdString();
    }
}

TEST(MBusImage, ANetworkBeyondTheImageFieldsEndsTheRunNamingTheLimitAndWhereItWasBroken)
{
    const QByteArray variable = "<Variabile Enable=\"1\" Desc=\"v\" Type=\"0\" Fun_Field=\"0\" Dim=\"0\"/>";
    // Repeats one node count times. Enable_Node is left out, which the builder takes as enabled.
    const auto nodes = [&](int count, const QByteArray &variables) {
        QByteArray text;
        for (int i = 0; i < count; ++i)
            text += "<Nodo ID_Primary=\"1\" Descrizione=\"m\">" + variables + "</Nodo>";
        return text;
    };
    // 258 variables of 255 bytes take the data image to 65790: the last value's address passes 65535.
    QByteArray longValues;
    for (int i = 0; i < 258; ++i)
        longValues += "<Variabile Enable=\"1\" Desc=\"v\" Type=\"0\" Fun_Field=\"0\" Dim=\"7\" Length=\"255\"/>";
    // 257 such variables end at 65535, their last scale address; with scale on, the scale byte itself is at 65535.
    QByteArray fittingValues;
    for (int i = 0; i < 257; ++i)
        fittingValues += "<Variabile Enable=\"1\" Desc=\"v\" Type=\"0\" Fun_Field=\"0\" Dim=\"7\" Length=\"255\"/>";
    // Type 21 is needed: on another type the text would be dropped and its length would not
    // matter.
    const QByteArray longText = "<Variabile Enable=\"1\" Desc=\"v\" Type=\"21\" Fun_Field=\"0\" Dim=\"0\" VIF_ASCII=\""
        + QByteArray(256, 'a') + "\"/>";
    // A disabled node and a disabled variable still count in the numbers the refusal gives.
    const QByteArray disabledNode = "<Nodo Enable_Node=\"0\" Descrizione=\"off\">" + variable + "</Nodo>";
    const QByteArray disabledVariable = "<Variabile Enable=\"0\" Desc=\"v\" Type=\"0\" Fun_Field=\"0\" Dim=\"0\"/>";
    struct Case {
        const char *what;
        QByteArray nodes;
        qint32 limit;
        int textId; // 0: it fits
        // A part of the expected message; it stays empty for the cases that fit.
        const char *told = "";
    };
    const Case cases[] = {
        {"255 nodes", nodes(255, variable), 0x7FFFF, 0},
        {"256 nodes", nodes(256, variable), 0x7FFFF, 3925,
            "node 256 is one more than the image holds (at most 255 nodes read)"},
        {"256 nodes after a disabled one", disabledNode + nodes(256, variable), 0x7FFFF, 3925, "node 257 is one more"},
        {"data image to 65535", nodes(1, fittingValues), 0x7FFFF, 0},
        {"data image beyond 65535", nodes(1, longValues), 0x7FFFF, 3928,
            "variable 258 of node 1 takes the data image to address 65790, and its addresses end at 65535"},
        {"a VIF text of 256 characters", nodes(1, variable) + disabledNode + nodes(1, disabledVariable + longText),
            0x7FFFF, 3927, "the VIF text of variable 2 of node 3 has 256 characters, and the image holds at most 255"},
        // Header 9, trailer 8, a node 28 and a variable 27 bytes.
        {"an image of 72 bytes in 72", nodes(1, variable), 72, 0},
        {"an image of 72 bytes in 71", nodes(1, variable), 71, 3920,
            "with node 1 it takes 72 bytes, and the image holds at most 71"},
        {"the second node passes 100 bytes", nodes(2, variable), 100, 3920,
            "with node 2 it takes 127 bytes, and the image holds at most 100"},
    };
    for (const Case &c : cases) {
        ImageProject project(network(c.nodes));
        // The fill shows whether a refused build touched the buffer: a written image would start
        // with 0xC0, not 0xAA.
        project.buffers.Bank2_Buffer.assign(project.buffers.Bank2_Buffer.size(), 0xAA);
        if (c.textId == 0) {
            EXPECT_NO_THROW(project.build(c.limit)) << c.what;
            continue;
        }
        try {
            project.build(c.limit);
            ADD_FAILURE() << c.what << ": no fault";
        } catch (const OutputError &error) {
            EXPECT_EQ(error.textId, c.textId) << c.what;
            EXPECT_TRUE(error.message.contains(QString::fromLatin1(c.told)))
                << c.what << ": " << error.message.toStdString();
            // The message must also name the network file, written with the platform's separators.
            EXPECT_TRUE(error.message.contains(QDir::toNativeSeparators(project.state.File_M_Bus))) << c.what;
        }
        // Reached only by the cases expected to fail, as the fitting ones continue above. A
        // refusal must leave the image buffer unwritten.
        EXPECT_EQ(project.buffers.Bank2_Buffer[0], 0xAA) << c.what;
    }
}

// An attribute written twice counts with its first value for both readers, whatever order each asks in: what the
// editor reads whole, the image builder reads too.
TEST(MBusImage, AnAttributeWrittenTwiceCountsWithItsFirstValue)
{
    // By the first values the variable is enabled and its Type "2," is no whole number; by the
    // last ones it would be disabled with Type 20, and the builder would have nothing to object
    // to.
    const QByteArray twice = network("<Nodo Descrizione=\"m\" Enable_Node=\"1\"><Variabile Enable=\"1\" Desc=\"v\""
                                     " Type=\"2,\" Fun_Field=\"0\" Dim=\"0\" Enable=\"0\" Type=\"20\"/></Nodo>");
    QFile finding(QStringLiteral(QT_TESTCASE_SOURCEDIR "/fuzz_regressions/mbus_network/attribute-written-twice"));
    ASSERT_TRUE(finding.open(QIODevice::ReadOnly));
    for (const QByteArray &file : {twice, finding.readAll()}) {
        ImageProject project(file);
        const MBusNetworkRead read = readMBusNetwork(project.state.File_M_Bus);
        bool lacking = false;
        try {
            project.build();
        } catch (const OutputError &error) {
            // Only text id 3919, the missing or unreadable attribute, counts as lacking; a build
            // that ends normally or with another error leaves this false.
            lacking = error.textId == 3919;
        }
        EXPECT_EQ(read.outcome == MBusNetworkRead::Outcome::Lacking, lacking);
        // Needed beside the comparison above, which would also hold if both readers accepted the
        // file.
        EXPECT_NE(read.outcome, MBusNetworkRead::Outcome::Loaded);
    }
}
