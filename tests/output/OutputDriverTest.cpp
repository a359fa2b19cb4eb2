#include "output/OutputDriver.h"

#include <QDir>

#include <gtest/gtest.h>

#include "common/OutputBuffers.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "support/TempProgramDir.h"

namespace {

// A program state of one model with an empty project P open.
struct Project {
    explicit Project(int type) : state(type, dir.path())
    {
        dir.write(QStringLiteral("PROJECTS/P/bin/.keep"), {});
        state.Projects_Dir = dir.filePath(QStringLiteral("PROJECTS"));
        state.Project_Name = QStringLiteral("P");
        state.Project_Dir = dir.filePath(QStringLiteral("PROJECTS/P"));
        state.Set_Files();
        state.Lang_Strings.Load_Default_Strings(state.Settings.factoryCredential);
    }
    QStringList binFiles() const
    {
        return QDir(dir.filePath(QStringLiteral("PROJECTS/P/bin"))).entryList(QDir::Files, QDir::Name);
    }

    TempProgramDir dir;
    ProgramState state;
};

// bank1.bin of the delivered model: the block with the table's load address, its entry count and the sum of its
// first 2044 bytes.
void expectDeliveredBlock(const QByteArray &bank1, quint32 entries)
{
    ASSERT_EQ(bank1.size(), 2048);
    const auto block = std::span(reinterpret_cast<const quint8 *>(bank1.constData()), 2048);
    EXPECT_EQ(loadU32(block, 252), 0x80000u);
    EXPECT_EQ(loadU32(block, 260), entries);
    quint32 sum = 0;
    for (int i = 0; i < 2044; ++i)
        sum += block[i];
    EXPECT_EQ(loadU32(block, 2044), sum);
}

} // namespace

TEST(OutputDriver, EachBranchWritesItsFiles)
{
    struct Case {
        int type;
        bool written;
        QStringList files;
    };
    const QStringList base = {QStringLiteral("network.json"), QStringLiteral("vpn.json")};
    const Case cases[] = {
        {0, true, base},
        {1, false, {}},
        {5, true, QStringList{QStringLiteral("bank1.bin")} + base},
        {103, true, QStringList{QStringLiteral("bank1.bin")} + base + QStringList{QStringLiteral("webserver.json")}},
        {205, true,
         QStringList{QStringLiteral("bank1.bin"), QStringLiteral("bank2.bin"), QStringLiteral("httpClientConverter.json")}
             + base},
        {222, true, QStringList{QStringLiteral("bank1.bin"), QStringLiteral("httpClientConverter.json")} + base},
        {300, true, QStringList{QStringLiteral("SandBox.json"), QStringLiteral("bank1.bin")} + base},
        {400, true, QStringList{QStringLiteral("bank1.bin"), QStringLiteral("bank2.bin")} + base},
    };
    for (const Case &c : cases) {
        Project project(c.type);
        OutputBuffers buffers;
        EXPECT_EQ(Create_Bin(buffers), c.written) << c.type;
        QStringList expected = c.files;
        expected.sort();
        EXPECT_EQ(project.binFiles(), expected) << c.type;
    }
}

TEST(OutputDriver, Bank1OfTheDeliveredModelWithoutProjectFiles)
{
    Project project(205);
    OutputBuffers buffers;
    ASSERT_TRUE(Create_Bin(buffers));
    expectDeliveredBlock(project.dir.read(QStringLiteral("PROJECTS/P/bin/bank1.bin")), 0);
    EXPECT_EQ(buffers.Bank1_Length, 2048);

    EXPECT_EQ(project.dir.read(QStringLiteral("PROJECTS/P/bin/bank2.bin")), QByteArray(49152, '\0'));
    EXPECT_EQ(buffers.Bank2_Length, 49152);
    EXPECT_EQ(project.dir.read(QStringLiteral("PROJECTS/P/bin/httpClientConverter.json")), QByteArray("{}\r\n"));
}

TEST(OutputDriver, TheDeliveredModelWritesItsRequestTable)
{
    Project project(205);
    project.dir.write(QStringLiteral("PROJECTS/P/ParGen.xml"),
                      "<Par_Gen><Select_Product_Code>QXH205-IP-B2</Select_Product_Code></Par_Gen>");
    project.dir.write(QStringLiteral("PROJECTS/P/HTTP_REST_Client.xml"),
                      "<HTTP_REST_Client><Clients_List><Client Enable=\"Y\" URL=\"http://h\" EnableTLS=\"N\""
                      " ClientKeyPass=\"\"/></Clients_List></HTTP_REST_Client>");
    project.dir.write(QStringLiteral("PROJECTS/P/BACnet_Master_Access.xml"),
                      "<BACnet_Master_Access><BACnet_Read>"
                      "<row Enable=\"Y\" IP_Address_Slave_ID=\"192.168.0.15\" Instance=\"7\"/>"
                      "<row Enable=\"N\" IP_Address_Slave_ID=\"192.168.0.16\"/>"
                      "<row Enable=\"Y\" IP_Address_Slave_ID=\"192.168.0.17\"/>"
                      "</BACnet_Read><BACnet_Write>"
                      "<row Enable=\"Y\" IP_Address_Slave_ID=\"192.168.0.18\" Data_Type=\"Real\"/>"
                      "</BACnet_Write></BACnet_Master_Access>");
    OutputBuffers buffers;
    ASSERT_TRUE(Create_Bin(buffers));

    EXPECT_EQ(project.dir.read(QStringLiteral("PROJECTS/P/bin/httpClientConverter.json")),
              QByteArray("{\"clients\":[{\"url\":\"http:\\/\\/h\",\"rules\":[]}]}\r\n"));
    expectDeliveredBlock(project.dir.read(QStringLiteral("PROJECTS/P/bin/bank1.bin")), 3);

    const QByteArray bank2 = project.dir.read(QStringLiteral("PROJECTS/P/bin/bank2.bin"));
    ASSERT_EQ(bank2.size(), 49152);
    // Each entry: the device lowest octet first, the service at byte 8; the write entry's data type at byte 9.
    EXPECT_EQ(bank2.mid(0, 10), QByteArray::fromHex("0f00a8c0000000000c00"));
    EXPECT_EQ(bank2.mid(28, 4), QByteArray::fromHex("07000000"));
    EXPECT_EQ(bank2.mid(48, 10), QByteArray::fromHex("1100a8c0000000000c00"));
    EXPECT_EQ(bank2.mid(96, 10), QByteArray::fromHex("1200a8c0000000000f04"));
    EXPECT_EQ(bank2.mid(144), QByteArray(49152 - 144, '\0'));
}

TEST(OutputDriver, ADamagedRequestListEndsTheRunBeforeTheBankFiles)
{
    Project project(205);
    project.dir.write(QStringLiteral("PROJECTS/P/BACnet_Master_Access.xml"),
                      "<BACnet_Master_Access><BACnet_Read/></BACnet_Master_Access>");
    OutputBuffers buffers;
    EXPECT_THROW(Create_Bin(buffers), OutputError);
    EXPECT_FALSE(project.binFiles().contains(QStringLiteral("bank1.bin")));
    EXPECT_FALSE(project.binFiles().contains(QStringLiteral("bank2.bin")));
}

TEST(OutputDriver, AFileThatCannotBeWrittenEndsTheRunNamingIt)
{
    Project project(205);
    QDir(project.dir.filePath(QStringLiteral("PROJECTS/P/bin"))).removeRecursively();
    OutputBuffers buffers;
    try {
        Create_Bin(buffers);
        ADD_FAILURE() << "the run went on";
    } catch (const OutputError &error) {
        EXPECT_TRUE(error.message.contains(QStringLiteral("network.json"))) << error.message.toStdString();
    }

    project.dir.write(QStringLiteral("PROJECTS/P/ParGen.xml"), "<Par_Gen><Select_Product_Code>");
    project.dir.write(QStringLiteral("PROJECTS/P/bin/.keep"), {});
    EXPECT_THROW(Create_Bin(buffers), OutputError);
}

TEST(OutputDriver, TheMBusMasterWritesItsImage)
{
    Project project(400);
    project.dir.write(
        QStringLiteral("PROJECTS/P/ParGen.xml"), "<Par_Gen><Meter_Req_Delay>300</Meter_Req_Delay></Par_Gen>");
    project.dir.write(QStringLiteral("PROJECTS/P/M_Bus.xml"),
                      "<M-Bus_Network><Nodo ID_Primary=\"5\" Descrizione=\"m\"><Variabile Enable=\"1\" Desc=\"v\""
                      " Type=\"0\" Fun_Field=\"0\" Dim=\"0\"/></Nodo></M-Bus_Network>");
    OutputBuffers buffers;
    ASSERT_TRUE(Create_Bin(buffers));

    const QByteArray bank2 = project.dir.read(QStringLiteral("PROJECTS/P/bin/bank2.bin"));
    ASSERT_EQ(bank2.size(), 72);
    EXPECT_EQ(bank2.left(16), QByteArray::fromHex("c0 09000000 40000000 00 00000005 0100"));
    EXPECT_EQ(bank2.mid(64), QByteArray::fromHex("0000 2c010000 00 01"));
    // The image's mark comes after the block was packed.
    const QByteArray bank1 = project.dir.read(QStringLiteral("PROJECTS/P/bin/bank1.bin"));
    ASSERT_EQ(bank1.size(), 2048);
    EXPECT_EQ(bank1.at(1772), 0);
}

TEST(OutputDriver, AnMBusNetworkBeyondTheImageWritesNoBankFile)
{
    Project project(400);
    QByteArray nodes;
    for (int i = 0; i < 256; ++i)
        nodes += "<Nodo Descrizione=\"m\"><Variabile Enable=\"1\" Desc=\"v\" Type=\"0\" Fun_Field=\"0\" "
                 "Dim=\"0\"/></Nodo>";
    project.dir.write(QStringLiteral("PROJECTS/P/M_Bus.xml"), "<M-Bus_Network>" + nodes + "</M-Bus_Network>");
    OutputBuffers buffers;
    EXPECT_THROW(Create_Bin(buffers), OutputError);
    EXPECT_FALSE(project.binFiles().contains(QStringLiteral("bank1.bin")));
    EXPECT_FALSE(project.binFiles().contains(QStringLiteral("bank2.bin")));
}
