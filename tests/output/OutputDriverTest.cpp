/*
 * Runs Create_Bin on whole temporary projects and checks which converter files each model gets,
 * what bytes the bank files hold, and what a failing run leaves behind. A test makes a Project,
 * writes its input files and calls Create_Bin, which takes only the OutputBuffers and finds the
 * open project by itself; the results are read from the bin folder. Converter files are made
 * before the tables, but nothing reaches the bin folder until the run has succeeded as a whole.
 * The tests for this compare names, bytes and times of the folder's entries before and after a
 * refused run.
 */
#include "output/OutputDriver.h"

#include <ostream>
#include <string>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "common/OutputBuffers.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedPlatform.h"
#include "support/TempProgramDir.h"

namespace {

// A file of the bin folder: its name, its bytes and when it was last written.
struct BinEntry {
    QString name;
    QByteArray bytes;
    QDateTime modified;
    // Equality takes in the time, so a file written again with the same bytes still counts as
    // changed.
    bool operator==(const BinEntry &) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BinEntry. It prints the size in place of the bytes, which can run to tens of thousands.
void PrintTo(const BinEntry &entry, std::ostream *out)
{
    *out << entry.name.toStdString() << " (" << entry.bytes.size() << " bytes, "
         << entry.modified.toString(Qt::ISODateWithMs).toStdString() << ")";
}

// A time long past, given to the files of the bin folder so that a file written again shows a new one.
const QDateTime LongAgo(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);

// A program state of one model with an empty project P open.
struct Project {
    // The state is built from the path of dir, so dir is declared first.
    explicit Project(int type) : state(type, dir.path())
    {
        // Writing this file is what creates the bin folder, which the run needs. Its leading dot
        // hides it on Unix, so binFiles does not list it and the expected lists can leave it out.
        dir.write(QStringLiteral("PROJECTS/P/bin/.keep"), {});
        state.Projects_Dir = dir.filePath(QStringLiteral("PROJECTS"));
        state.Project_Name = QStringLiteral("P");
        // Set_Files is called after the project's folder is set.
        state.Project_Dir = dir.filePath(QStringLiteral("PROJECTS/P"));
        state.Set_Files();
        state.Lang_Strings.Load_Default_Strings(state.Settings.factoryCredential);
    }
    QStringList binFiles() const
    {
        // Sorted by name with letter case counting, so SandBox.json comes before bank1.bin, as in
        // the lists that the tests sort themselves.
        return QDir(dir.filePath(QStringLiteral("PROJECTS/P/bin"))).entryList(QDir::Files, QDir::Name);
    }
    // Every entry of the bin folder, hidden ones included.
    std::vector<BinEntry> binEntries() const
    {
        // Folders and hidden files are included, so that anything a refused run left beside the
        // converter files shows up as one more entry.
        const QDir bin(dir.filePath(QStringLiteral("PROJECTS/P/bin")));
        std::vector<BinEntry> entries;
        for (const QFileInfo &entry :
            bin.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
            entries.push_back({entry.fileName(), dir.read(QStringLiteral("PROJECTS/P/bin/") + entry.fileName()),
                entry.lastModified()});
        return entries;
    }
    // The same, after every converter file was given the time long past.
    std::vector<BinEntry> binEntriesMadeOld() const
    {
        // Only the files that binFiles lists are made old; .keep and any folder keep their own
        // times. The snapshot is taken afterwards and so already holds the old times.
        const QDir bin(dir.filePath(QStringLiteral("PROJECTS/P/bin")));
        for (const QString &name : binFiles()) {
            // Setting the time needs an open file, and Append opens it for writing without cutting
            // off its content.
            QFile file(bin.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::Append) && file.setFileTime(LongAgo, QFileDevice::FileModificationTime))
                << name.toStdString();
        }
        return binEntries();
    }

    // Must stay before state, whose initialiser uses its path.
    TempProgramDir dir;
    ProgramState state;
};

// The block's field at an offset and the sum of its first 2044 bytes at its end.
quint32 blockField(const QByteArray &bank1, int offset)
{
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and cannot
    // be used in a function that returns one.
    EXPECT_EQ(bank1.size(), 2048);
    const auto block = std::span(reinterpret_cast<const quint8 *>(bank1.constData()), 2048);
    // Bytes 0 to 2043 are added as unsigned values and the total is stored in the last four, which
    // are not part of it. At most this is 2044 * 255 = 521220, so 32 bits cannot overflow.
    quint32 sum = 0;
    for (int i = 0; i < 2044; ++i)
        sum += block[i];
    EXPECT_EQ(loadU32(block, 2044), sum);
    return loadU32(block, offset);
}

// bank1.bin of the delivered model: the block with the table's load address, its entry count and the sum of its
// first 2044 bytes.
void expectDeliveredBlock(const QByteArray &bank1, quint32 entries)
{
    // A failure here leaves only this helper; the calling test goes on with its next line.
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
    // Each branch that writes at all writes these two. The lists below are sorted before they are
    // compared, so their order here is free.
    const QStringList base = {QStringLiteral("network.json"), QStringLiteral("vpn.json")};
    const QStringList mqtt = base + QStringList{QStringLiteral("mqttBroker.json"), QStringLiteral("mqttClientConverter.json")};
    // Type 1 writes nothing and Create_Bin returns false, which is an answer and not an error.
    // Type 0 writes its converter files without any bank file. The projects are empty, so these
    // sets of files depend on the type alone.
    const Case cases[] = {
        {0, true, mqtt},
        {1, false, {}},
        {5, true, QStringList {QStringLiteral("bank1.bin")} + mqtt},
        {103, true,
            QStringList {QStringLiteral("bank1.bin"), QStringLiteral("bank2.bin"), QStringLiteral("httpServerConverter.json")}
                + base + QStringList {QStringLiteral("webserver.json")}},
        {205, true,
            QStringList {
                QStringLiteral("bank1.bin"), QStringLiteral("bank2.bin"), QStringLiteral("httpClientConverter.json")}
                + base},
        {222, true, QStringList {QStringLiteral("bank1.bin"), QStringLiteral("httpClientConverter.json")} + base},
        {300, true, QStringList {QStringLiteral("SandBox.json"), QStringLiteral("bank1.bin")} + base},
        {400, true, QStringList {QStringLiteral("bank1.bin"), QStringLiteral("bank2.bin"), QStringLiteral("ftpClientConverter.json")} + base},
    };
    for (const Case &c : cases) {
        // Opened anew for each case, so a file found in bin was written for this type.
        Project project(c.type);
        OutputBuffers buffers;
        EXPECT_EQ(Create_Bin(buffers), c.written) << c.type;
        QStringList expected = c.files;
        expected.sort();
        EXPECT_EQ(project.binFiles(), expected) << c.type;
    }

    // The programmable unit adds its broker's file only under the protocol name "MQTT Broker", written exactly.
    for (const char *protocol : {"MQTT Broker", "MQTT broker"}) {
        Project project(300);
        project.dir.write(QStringLiteral("PROJECTS/P/ParGen.xml"),
                          QByteArray("<Par_Gen><Select_Protocol_Name>") + protocol + "</Select_Protocol_Name></Par_Gen>");
        OutputBuffers buffers;
        EXPECT_TRUE(Create_Bin(buffers));
        // The comparison goes through string_view so that the characters are compared and not two
        // pointers. The second spelling, with a small b, must not bring the file.
        EXPECT_EQ(project.binFiles().contains(QStringLiteral("mqttBroker.json")), protocol == std::string_view("MQTT Broker"))
            << protocol;
        // Expected under both spellings: the broker protocol adds the broker's file alone, unlike
        // the models that write both MQTT files.
        EXPECT_FALSE(project.binFiles().contains(QStringLiteral("mqttClientConverter.json")));
    }
}

TEST(OutputDriver, AnMqttFileThatFailsEndsTheRunWritingNothing)
{
    struct Case {
        int type;
        const char *file;
        QByteArray content;
        const char *message; // %1 stands for the project's folder
    };
    // Well-formed, but the row has no QoS. The message counts rows from 1, so this first row is
    // named as row 1.
    const QByteArray rules = "<MQTT_Set_Topic><MQTT_Publish/><MQTT_Subscribe><row Topic=\"t\"/></MQTT_Subscribe></MQTT_Set_Topic>";
    // One case for each kind of damage: XML that is not well-formed, a row without a needed
    // attribute, and a root without the expected section.
    const Case cases[] = {
        {5, "MQTTBroker.xml", "<MQTT_Users_Topics>",
            "The project file %1/MQTTBroker.xml is damaged: it is not well-formed XML."},
        {5, "MQTT_Set_Topic.xml", rules,
            "The project file %1/MQTT_Set_Topic.xml is damaged: row 1 of MQTT_Subscribe has no QoS."},
        {300, "MQTT_Bridges.xml", "<Other/>",
            "The project file %1/MQTT_Bridges.xml is damaged: it has no MQTT_Bridges_Topics section."},
    };
    for (const Case &c : cases) {
        Project project(c.type);
        // Type 300 makes the broker's file only under this protocol name; with another one the
        // damaged bridges file would not stop the run.
        if (c.type == 300) {
            project.dir.write(QStringLiteral("PROJECTS/P/ParGen.xml"),
                              "<Par_Gen><Select_Protocol_Name>MQTT Broker</Select_Protocol_Name></Par_Gen>");
        }
        project.dir.write(QStringLiteral("PROJECTS/P/") + QLatin1StringView(c.file), c.content);
        OutputBuffers buffers;
        try {
            Create_Bin(buffers);
            ADD_FAILURE() << c.file;
        } catch (const OutputError &error) {
            EXPECT_EQ(error.message,
                QString::fromLatin1(c.message).arg(project.dir.filePath(QStringLiteral("PROJECTS/P"))));
        }
        // The list is empty, without even network.json and vpn.json, although these need nothing
        // from the damaged file.
        EXPECT_EQ(project.binFiles(), QStringList()) << c.file;
    }
}

// A run refused on the way writes nothing: every file that an earlier run left in the bin folder keeps its bytes
// and its time, and nothing is added beside them, in every branch, whether a converter file or a table refuses.
TEST(OutputDriver, ARefusedRunLeavesTheBinFolderAsItWas)
{
    // The first run has parGen alone and must succeed; the second has the file added and must
    // throw the error with textId.
    struct Case {
        int type;
        QByteArray parGen; // of both runs
        const char *file; // added for the second run, which it makes refuse
        QByteArray content;
        int textId;
    };
    // The element is never closed, so any XML file with this content is damaged.
    const QByteArray damaged = "<Root>";
    const QByteArray broker = "<Par_Gen><Select_Protocol_Name>MQTT Broker</Select_Protocol_Name></Par_Gen>";
    // With this setting the object table takes 1023 entries, so the 1024 rows built below are one
    // too many.
    const QByteArray slaveLimit = "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>";
    QByteArray slaveObjects;
    for (int index = 0; index < 1024; ++index)
        slaveObjects
            += "<row Data_Type=\"Analog Input\" Eng_Unit=\"0\" Position=\"0\" Bit=\"\" Length=\"4\" Mnemonic=\"m\"/>";
    // The groups follow the order of the work: a refusal during the converter files, a missing
    // certificate, and a refusal in the tables at the very end. The last group matters most for
    // the bin folder, as every converter file is ready by then. The rows in it are refused for
    // what they hold or lack: the Modbus rows have only an address or nothing besides Enable, the
    // BACnet row has priority 17 where BACnet ends at 16, and the meter variable has no Type.
    const Case cases[] = {
        // A converter file, refused after network.json and vpn.json are made.
        {0, {}, "MQTTBroker.xml", damaged, 87},
        {4, {}, "MQTT_Set_Topic.xml", damaged, 87},
        {5, {}, "MQTT_Bridges.xml", damaged, 87},
        {7, {}, "MQTTBroker.xml", damaged, 87},
        {9, slaveLimit, "MQTT_Set_Topic.xml", damaged, 87},
        {23, {}, "MQTTBroker.xml", damaged, 87},
        {103, {}, "HTTP_REST_Server.xml", damaged, 87},
        {122, {}, "HTTP_REST_Server.xml", damaged, 87},
        {205, {}, "HTTP_REST_Client.xml", damaged, 87},
        {222, {}, "HTTP_REST_Client.xml", damaged, 87},
        {300, broker, "MQTT_Bridges.xml", damaged, 87},
        {400, {}, "FTP_Client.xml", damaged, 87},
        // A certificate that a converter file would carry and that is not in the project's Certificates folder.
        {103, {}, "ParGen.xml",
            "<Par_Gen><HTTP_REST_Use_Custom_Cert>1</HTTP_REST_Use_Custom_Cert>"
            "<HTTP_REST_TLS_Certificate>gone.pem</HTTP_REST_TLS_Certificate></Par_Gen>",
            114},
        {5, {}, "MQTT_Bridges.xml",
            "<MQTT_Bridges_Topics><MQTT_Bridges><MQTT_Bridge Address=\"a\" Port=\"8883\" Version=\"MQTTV311\""
            " CleanSession=\"TRUE\" KeepAlive=\"60\" Retain=\"FALSE\" Unsecure=\"FALSE\" RemoteIDClient=\"c\""
            " User=\"\" Password=\"\" EnTLS=\"TRUE\" CACert=\"gone.pem\" ClientCert=\"\" PrivateKey=\"\""
            " Mnemonic=\"\"><MQTT_Topics><MQTT_Topic Enable=\"TRUE\" LocalTopic=\"l\" RemoteTopic=\"r\""
            " Direction=\"out\" QoS=\"QoS0\" Mnemonic=\"\"/></MQTT_Topics></MQTT_Bridge></MQTT_Bridges>"
            "</MQTT_Bridges_Topics>",
            115},
        {205, {}, "HTTP_REST_Client.xml",
            "<HTTP_REST_Client><Clients_List><Client Enable=\"Y\" URL=\"https://a.example\" EnableTLS=\"Y\""
            " ServerCert=\"gone.pem\" ClientCert=\"\" ClientKey=\"\" ClientKeyPass=\"\" Mnemonic=\"\"><Rules_List/>"
            "</Client></Clients_List></HTTP_REST_Client>",
            116},
        {400, {}, "FTP_Client.xml",
            "<FTP_Client><Servers_List><Server Enable=\"Y\" FTPType=\"SFTP\" Hostname=\"h\" Port=\"22\""
            " Username=\"u\" Password=\"p\" EnableTLS=\"Y\" ServerCert=\"../gone.pem\" ClientCert=\"\""
            " ClientKey=\"\" ClientKeyPass=\"\" Mnemonic=\"\"><Rules_List/></Server></Servers_List></FTP_Client>",
            117},
        // A table, refused after every converter file is made.
        {4, {}, "ModbusM_SetAccess.xml", "<r><Modbus_Read><row Enable=\"Y\"/></Modbus_Read><Modbus_Write/></r>", 2410},
        {9, slaveLimit, "BACnet_Slave.xml",
            "<BACnet_to_Modbus><BACnet_in_Read>" + slaveObjects + "</BACnet_in_Read></BACnet_to_Modbus>", 2667},
        {103, {}, "ModbusTCPM_SetAccess.xml",
            "<r><Modbus_Read><row Enable=\"Y\" IP_Address=\"1.2.3.4\"/></Modbus_Read><Modbus_Write/></r>", 2410},
        {205, {}, "BACnet_Master_Access.xml",
            "<BACnet_Master_Access><BACnet_Read/><BACnet_Write><row IP_Address_Slave_ID=\"10.0.0.1\" Priority=\"17\"/>"
            "</BACnet_Write></BACnet_Master_Access>",
            1324},
        {400, {}, "M_Bus.xml",
            "<M-Bus_Network><Nodo ID_Primary=\"5\" Descrizione=\"m\"><Variabile Enable=\"1\" Desc=\"v\" Fun_Field=\"0\""
            " Dim=\"0\"/></Nodo></M-Bus_Network>",
            3919},
    };
    for (const Case &c : cases) {
        // The checks below run for every case, and this puts the type and the file into each
        // failure message.
        SCOPED_TRACE(std::string("type ") + std::to_string(c.type) + ", " + c.file);
        Project project(c.type);
        // Written before the first run, so that both runs work under the same settings.
        if (!c.parGen.isEmpty())
            project.dir.write(QStringLiteral("PROJECTS/P/ParGen.xml"), c.parGen);
        OutputBuffers buffers;
        // This run has to succeed, since it supplies the files that the second one must not touch.
        ASSERT_TRUE(Create_Bin(buffers));
        const std::vector<BinEntry> before = project.binEntriesMadeOld();

        // In the certificate case for type 103 this is ParGen.xml itself, which the first run did
        // without.
        project.dir.write(QStringLiteral("PROJECTS/P/") + QLatin1StringView(c.file), c.content);
        try {
            Create_Bin(buffers);
            ADD_FAILURE() << "the run went on";
        } catch (const OutputError &error) {
            EXPECT_EQ(error.textId, c.textId) << error.message.toStdString();
        }
        // Contents alone would not be enough, since a file saved again with equal bytes would
        // pass; the old times show that no file was replaced.
        EXPECT_EQ(project.binEntries(), before);
    }
}

// A file of the run that cannot be written leaves every file as it was, those before it in the run too, and nothing
// beside them; the message names the file and the reason.
TEST(OutputDriver, AFileThatCannotBeSavedLeavesEveryFileAsItWas)
{
    // This model's bank2.bin is 49152 bytes and its bank1.bin 2048, so a limit of 8192 stops just
    // the one.
    Project project(205);
    OutputBuffers buffers;
    ASSERT_TRUE(Create_Bin(buffers));
    const std::vector<BinEntry> before = project.binEntriesMadeOld();
    // Every file of the run but bank2.bin (49152 bytes) fits under the limit.
    project.dir.write(QStringLiteral("PROJECTS/P/ParGen.xml"),
        "<Par_Gen><Select_Product_Code>QXH205-IP-B2</Select_Product_Code></Par_Gen>");
    try {
        // The limit belongs to the try block and is lifted when the block is left, before the
        // folder is read and the last run is made.
        const FileSizeLimit limit(8192);
        Create_Bin(buffers);
        ADD_FAILURE() << "the run went on";
    } catch (const OutputError &error) {
        // The number of the message for a converter file that cannot be written; the sentence with
        // the reason is appended to it.
        EXPECT_EQ(error.textId, 85);
        EXPECT_EQ(error.message,
            QStringLiteral("The converter file %1 cannot be written. The new file could not be written whole: the disk "
                           "is full, or the file is larger than the system allows.")
                .arg(project.dir.filePath(QStringLiteral("PROJECTS/P/bin/bank2.bin"))));
    }
    // The files that fitted under the limit are also as before, so a run does not replace them one
    // by one while later ones may still fail.
    EXPECT_EQ(project.binEntries(), before);

    // Without the limit the same run replaces them all.
    ASSERT_TRUE(Create_Bin(buffers));
    // Every converter file has lost the old time. The hidden .keep passes too, as it was never
    // given that time.
    for (const BinEntry &entry : project.binEntries())
        EXPECT_NE(entry.modified, LongAgo) << entry.name.toStdString();
}

// A folder left where a converter file is written first is removed when empty, and the run goes on; one that holds
// anything stays, and the run, which then writes nothing, names that folder as what is in the way.
TEST(OutputDriver, AFolderLeftBesideAConverterFileIsRemovedOrNamed)
{
    Project project(205);
    OutputBuffers buffers;
    ASSERT_TRUE(Create_Bin(buffers));
    // The file's name with .new added is where vpn.json is written first, so a folder of that name
    // is in the way.
    const QString left = project.dir.filePath(QStringLiteral("PROJECTS/P/bin/vpn.json.new"));
    QDir().mkpath(left);
    // The snapshot counts the empty folder as an entry, which is why one entry fewer is expected
    // after the run.
    const std::vector<BinEntry> withEmptyFolder = project.binEntriesMadeOld();

    ASSERT_TRUE(Create_Bin(buffers));
    EXPECT_FALSE(QFileInfo::exists(left));
    const std::vector<BinEntry> after = project.binEntries();
    ASSERT_EQ(after.size(), withEmptyFolder.size() - 1);
    for (const BinEntry &entry : after)
        EXPECT_NE(entry.modified, LongAgo) << entry.name.toStdString();

    // This makes the folder again, now with a file in it, so that it cannot simply be removed.
    project.dir.write(QStringLiteral("PROJECTS/P/bin/vpn.json.new/notes.txt"), "the user's");
    const std::vector<BinEntry> withFullFolder = project.binEntriesMadeOld();
    try {
        Create_Bin(buffers);
        ADD_FAILURE() << "the run went on";
    } catch (const OutputError &error) {
        // The same number as for a file too large for the disk; only the appended reason differs.
        EXPECT_EQ(error.textId, 85);
        // The file named is vpn.json, the one being saved, and the folder is named as the
        // obstacle. The last words are the system's own text for the failed removal.
        EXPECT_EQ(error.message,
            QStringLiteral("The converter file %1 cannot be written. The save needs the name of the folder %2 beside "
                           "the file, and the folder cannot be removed: Directory not empty.")
                .arg(project.dir.filePath(QStringLiteral("PROJECTS/P/bin/vpn.json")), left));
    }
    // The folder is an entry of its own and is compared with its time, so making or removing
    // anything inside it would show as well.
    EXPECT_EQ(project.binEntries(), withFullFolder);
    EXPECT_EQ(project.dir.read(QStringLiteral("PROJECTS/P/bin/vpn.json.new/notes.txt")), "the user's");
}

TEST(OutputDriver, Bank1OfTheDeliveredModelWithoutProjectFiles)
{
    Project project(205);
    OutputBuffers buffers;
    ASSERT_TRUE(Create_Bin(buffers));
    // Without a list file the table has no entries, yet its load address is still set.
    expectDeliveredBlock(project.dir.read(QStringLiteral("PROJECTS/P/bin/bank1.bin")), 0);
    EXPECT_EQ(buffers.Bank1_Length, 2048);

    // The table has a fixed size, 1024 entries of 48 bytes, and is written in full even when it is
    // empty.
    EXPECT_EQ(project.dir.read(QStringLiteral("PROJECTS/P/bin/bank2.bin")), QByteArray(49152, '\0'));
    EXPECT_EQ(buffers.Bank2_Length, 49152);
    // A missing client list gives an empty object, not a file without content.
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
    // The second read row is not enabled. It takes no place in the table, and the attributes it
    // lacks do not matter.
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
    // Two enabled read rows and one write row.
    expectDeliveredBlock(project.dir.read(QStringLiteral("PROJECTS/P/bin/bank1.bin")), 3);

    const QByteArray bank2 = project.dir.read(QStringLiteral("PROJECTS/P/bin/bank2.bin"));
    ASSERT_EQ(bank2.size(), 49152);
    // Each entry: the device lowest octet first, the service at byte 8; the write entry's data type at byte 9.
    EXPECT_EQ(bank2.mid(0, 10), QByteArray::fromHex("0f00a8c0000000000c00"));
    // Instance 7, lowest byte first, at byte 28 of the first entry.
    EXPECT_EQ(bank2.mid(28, 4), QByteArray::fromHex("07000000"));
    EXPECT_EQ(bank2.mid(48, 10), QByteArray::fromHex("1100a8c0000000000c00"));
    // Write rows come after the read rows, here in entry 2 at 2 * 48. Their service is 0x0f,
    // WriteProperty, and Real is data type 4.
    EXPECT_EQ(bank2.mid(96, 10), QByteArray::fromHex("1200a8c0000000000f04"));
    // Three entries take 144 bytes and the rest of the table stays zero.
    EXPECT_EQ(bank2.mid(144), QByteArray(49152 - 144, '\0'));
}

TEST(OutputDriver, ADamagedRequestListEndsTheRunBeforeTheBankFiles)
{
    Project project(205);
    // The file is well-formed but has no BACnet_Write section. An empty section would be accepted,
    // a missing one is not.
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
    // With the folder gone no file of the run can be made, and the message is expected to name
    // network.json.
    QDir(project.dir.filePath(QStringLiteral("PROJECTS/P/bin"))).removeRecursively();
    OutputBuffers buffers;
    try {
        Create_Bin(buffers);
        ADD_FAILURE() << "the run went on";
    } catch (const OutputError &error) {
        EXPECT_TRUE(error.message.contains(QStringLiteral("network.json"))) << error.message.toStdString();
    }

    project.dir.write(QStringLiteral("PROJECTS/P/ParGen.xml"), "<Par_Gen><Select_Product_Code>");
    // Writing this brings the bin folder back, so that the unclosed ParGen.xml is the only cause
    // left for the error.
    project.dir.write(QStringLiteral("PROJECTS/P/bin/.keep"), {});
    EXPECT_THROW(Create_Bin(buffers), OutputError);
}

// The BACnet slave model: the block holds the table's load address and the number of objects of each type, and
// bank2.bin the objects with their names. With long names the table holds 1023 entries, so the names start at
// 0x80000 + 16368.
TEST(OutputDriver, TheBACnetSlaveModelWritesItsObjectTable)
{
    Project project(9);
    project.dir.write(QStringLiteral("PROJECTS/P/ParGen.xml"),
                      "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>");
    // The Binary Value row comes first in the file, but the table is ordered by type, so it
    // becomes the second entry.
    project.dir.write(QStringLiteral("PROJECTS/P/BACnet_Slave.xml"),
                      "<BACnet_to_Modbus><BACnet_in_Read>"
                      "<row Data_Type=\"Binary Value\" Eng_Unit=\"95\" Position=\"2\" Bit=\"5\" Length=\"\" Swap=\"N\" "
                      "SwapWord=\"N\" Mnemonic=\"Pump\"/>"
                      "</BACnet_in_Read><BACnet_in_Write>"
                      "<row Data_Type=\"Analog Out\" Eng_Unit=\"98\" Position=\"300\" Bit=\"\" Length=\"4\" Swap=\"N\" "
                      "SwapWord=\"Y\" Mnemonic=\"Set\"/>"
                      "</BACnet_in_Write></BACnet_to_Modbus>");
    OutputBuffers buffers;
    ASSERT_TRUE(Create_Bin(buffers));

    const QByteArray bank1 = project.dir.read(QStringLiteral("PROJECTS/P/bin/bank1.bin"));
    ASSERT_EQ(bank1.size(), 2048);
    const auto block = std::span(reinterpret_cast<const quint8 *>(bank1.constData()), 2048);
    // This model keeps the load address at 248, not at 252 as the delivered model does.
    EXPECT_EQ(loadU32(block, 248), 0x80000u);
    EXPECT_EQ(loadU32(block, 316), 1u);  // Analog Out
    EXPECT_EQ(loadU32(block, 332), 1u);  // Binary Value
    // The object counts are four bytes apart, one for each type. This one belongs to a type with
    // no objects and must be zero.
    EXPECT_EQ(loadU32(block, 312), 0u);
    quint32 sum = 0;
    for (int i = 0; i < 2044; ++i)
        sum += block[i];
    EXPECT_EQ(loadU32(block, 2044), sum);

    const QByteArray bank2 = project.dir.read(QStringLiteral("PROJECTS/P/bin/bank2.bin"));
    // The first 16368 bytes are the 1023 entries of 16 bytes; the remaining 51216 are for the
    // names.
    ASSERT_EQ(bank2.size(), 67584);
    // Analog Out comes before Binary Value: position 300, unit 98, length 4, flags write and word swap, name at
    // 0x83FF1, row 1 + 1, bit 0; then position 2, unit 95, length 1 (a bit), name at 0x83FF5, row 1, bit 5.
    EXPECT_EQ(bank2.mid(0, 16), QByteArray::fromHex("2c01000062000405f13f080002000000"));
    // The write row's number is 2 because write rows are counted on from the one read row.
    EXPECT_EQ(bank2.mid(16, 16), QByteArray::fromHex("020000005f000100f53f080001000500"));
    // The entries that are not used are zero right up to the names.
    EXPECT_EQ(bank2.mid(32, 16368 - 32), QByteArray(16368 - 32, '\0'));
    // The names begin with a zero byte, so Set lies at 0x83FF0 + 1 and, four bytes further with
    // its own ending zero, Pump at 0x83FF5. The length 10 is given because a plain literal would
    // end at that first zero.
    EXPECT_EQ(bank2.mid(16368, 10), QByteArray("\0Set\0Pump\0", 10));
    EXPECT_EQ(bank2.mid(16378), QByteArray(67584 - 16378, '\0'));
    EXPECT_EQ(buffers.Bank2_Length, 67584);
}

// More objects than the table takes: the run ends before either bank file is written.
TEST(OutputDriver, TooManyBACnetSlaveObjectsEndTheRunBeforeTheBankFiles)
{
    Project project(9);
    project.dir.write(QStringLiteral("PROJECTS/P/ParGen.xml"),
                      "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>");
    // One row more than the 1023 entries of the table with long names. The rows are alike, so the
    // number of them is the only thing that can be refused.
    QByteArray rows;
    for (int index = 0; index < 1024; ++index)
        rows += "<row Data_Type=\"Analog Input\" Eng_Unit=\"0\" Position=\"0\" Bit=\"\" Length=\"4\" Mnemonic=\"m\"/>";
    project.dir.write(QStringLiteral("PROJECTS/P/BACnet_Slave.xml"),
                      "<BACnet_to_Modbus><BACnet_in_Read>" + rows + "</BACnet_in_Read></BACnet_to_Modbus>");
    OutputBuffers buffers;
    try {
        Create_Bin(buffers);
        ADD_FAILURE() << "the run went on";
    } catch (const OutputError &error) {
        EXPECT_EQ(error.textId, 2667);
    }
    // The count is checked before any saving, so bank1.bin, which would hold the number of
    // objects, is missing as well.
    EXPECT_FALSE(project.binFiles().contains(QStringLiteral("bank1.bin")));
    EXPECT_FALSE(project.binFiles().contains(QStringLiteral("bank2.bin")));
}

// A Modbus master model writes its request table as bank2.bin, 32768 bytes also without a list file; the block
// holds the table's load address at 196 and its number of entries at 72.
TEST(OutputDriver, TheModbusMastersWriteTheirRequestTables)
{
    // Type 4 is the serial master and type 103 the TCP master; both use the same block fields and
    // the same table size, 1024 entries of 32 bytes.
    for (const int type : {4, 103}) {
        Project project(type);
        OutputBuffers buffers;
        ASSERT_TRUE(Create_Bin(buffers)) << type;
        const QByteArray bank1 = project.dir.read(QStringLiteral("PROJECTS/P/bin/bank1.bin"));
        EXPECT_EQ(blockField(bank1, 196), 0x80000u) << type;
        EXPECT_EQ(blockField(bank1, 72), 0u) << type;
        EXPECT_EQ(project.dir.read(QStringLiteral("PROJECTS/P/bin/bank2.bin")), QByteArray(32768, '\0')) << type;
        EXPECT_EQ(buffers.Bank2_Length, 32768);
    }

    // Three taken read rows and two taken write rows of the TCP master: entries 0 to 4, the rest zero.
    Project tcp(103);
    // In the entry PollTime 1000 is e8030000, 125 points are 7d00 and port 502 is f601. The byte
    // before the last is fa, 250, as 125 registers take two bytes each.
    const QByteArray read = "<row Enable=\"Y\" IP_Address=\"192.168.1.125\" Port=\"502\" Slave_ID=\"1\""
                            " Type=\"Holding Register\" Address=\"0\" NPoint=\"125\" PollTime=\"1000\""
                            " MaxError=\"3\" Position=\"0\" Bit=\"\" Swap=\"N\" SwapWord=\"N\" Index_Topic=\"-1\"/>";
    // Position 4 and bit 2 open the entry as 0400 and 02, and port 503 is f701. One coil needs one
    // byte, and OnChange sets the last byte to 1.
    const QByteArray write = "<row Enable=\"Y\" IP_Address=\"10.0.0.9\" Port=\"503\" Slave_ID=\"2\""
                             " Type=\"Coil Status\" Address=\"8\" NPoint=\"1\" PollTime=\"0\" OnChange=\"Y\""
                             " OnCMD=\"N\" MaxError=\"0\" Position=\"4\" Bit=\"2\" Swap=\"N\" SwapWord=\"N\"/>";
    // The row that is not enabled stands between taken ones and has nothing but an address. It is
    // passed over without an error and leaves no gap.
    tcp.dir.write(QStringLiteral("PROJECTS/P/ModbusTCPM_SetAccess.xml"),
        "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>" + read + read
            + "<row Enable=\"N\" IP_Address=\"1.1.1.1\"/>" + read + "</Modbus_Read><Modbus_Write>" + write + write
            + "</Modbus_Write></PROFINET_Master_to_Modbus_TCP_Master>");
    OutputBuffers buffers;
    ASSERT_TRUE(Create_Bin(buffers));
    // Reads and writes are counted together, three and two.
    EXPECT_EQ(blockField(tcp.dir.read(QStringLiteral("PROJECTS/P/bin/bank1.bin")), 72), 5u);
    const QByteArray bank2 = tcp.dir.read(QStringLiteral("PROJECTS/P/bin/bank2.bin"));
    ASSERT_EQ(bank2.size(), 32768);
    // Slave 1, function 3, address 0, 125 points, port 502, the address lowest part first, topic 0xFFFF.
    for (int entry = 0; entry < 3; ++entry) {
        EXPECT_EQ(bank2.mid(entry * 32, 32).toHex(),
            QByteArray("00000000e8030000010300007d00f6017d01a8c0ffff0000030000000000fa00"))
            << entry;
    }
    // Slave 2, function 5 for one coil, one byte, the OnChange flag.
    for (int entry = 3; entry < 5; ++entry) {
        EXPECT_EQ(bank2.mid(entry * 32, 32).toHex(),
            QByteArray("0400020000000000020508000100f7010900000a000000000000000000000101"))
            << entry;
    }
    EXPECT_EQ(bank2.mid(5 * 32), QByteArray(32768 - 5 * 32, '\0'));
}

TEST(OutputDriver, TheSerialMasterTakesItsOwnFile)
{
    Project project(4);
    // One row of each kind with values not used in the TCP test: statuses whose points do not fill
    // whole bytes, and a write of several registers.
    project.dir.write(QStringLiteral("PROJECTS/P/ModbusM_SetAccess.xml"),
        "<EtherNetIP_to_Modbus><Modbus_Read>"
        "<row Enable=\"Y\" Slave_ID=\"7\" Type=\"Input Status\" Address=\"1\" NPoint=\"9\""
        " PollTime=\"100\" MaxError=\"0\" Position=\"0\" Bit=\"0\" Swap=\"N\" SwapWord=\"N\" Index_Topic=\"\"/>"
        "</Modbus_Read><Modbus_Write>"
        "<row Enable=\"Y\" Slave_ID=\"7\" Type=\"Holding Register\" Address=\"2\" NPoint=\"3\""
        " PollTime=\"0\" OnChange=\"N\" OnCMD=\"Y\" MaxError=\"0\" Position=\"5\" Bit=\"\" Swap=\"N\""
        " SwapWord=\"Y\"/>"
        "</Modbus_Write></EtherNetIP_to_Modbus>");
    // The TCP master's file is not the serial master's.
    project.dir.write(QStringLiteral("PROJECTS/P/ModbusTCPM_SetAccess.xml"), "<r/>");
    // The run succeeds although the TCP list has neither of its sections.
    OutputBuffers buffers;
    ASSERT_TRUE(Create_Bin(buffers));
    // One read and one write row.
    EXPECT_EQ(blockField(project.dir.read(QStringLiteral("PROJECTS/P/bin/bank1.bin")), 72), 2u);
    const QByteArray bank2 = project.dir.read(QStringLiteral("PROJECTS/P/bin/bank2.bin"));
    ASSERT_EQ(bank2.size(), 32768);
    // Statuses: function 2, two bytes for nine points; no address or port.
    EXPECT_EQ(bank2.mid(0, 32).toHex(), QByteArray("0000000064000000070201000900000000000000000000000000000000000200"));
    // A register write of three: function 16, no byte count, the OnCMD and SwapWord flags.
    EXPECT_EQ(
        bank2.mid(32, 32).toHex(), QByteArray("0500000000000000071002000300000000000000000000000000000000000018"));
    EXPECT_EQ(bank2.mid(64), QByteArray(32768 - 64, '\0'));
}

TEST(OutputDriver, ADamagedModbusListEndsTheRunBeforeTheBankFiles)
{
    Project project(103);
    // The row is enabled, so its attributes are needed, and Slave_ID is the missing one that the
    // message names.
    project.dir.write(QStringLiteral("PROJECTS/P/ModbusTCPM_SetAccess.xml"),
        "<r><Modbus_Read><row Enable=\"Y\" IP_Address=\"1.2.3.4\"/></Modbus_Read><Modbus_Write/></r>");
    OutputBuffers buffers;
    try {
        Create_Bin(buffers);
        ADD_FAILURE() << "the run went on";
    } catch (const OutputError &error) {
        EXPECT_EQ(error.textId, 2410);
        EXPECT_TRUE(error.message.contains(QStringLiteral("Slave_ID"))) << error.message.toStdString();
    }
    // The block in bank1.bin holds the number of entries, so it must not appear without its table.
    EXPECT_FALSE(project.binFiles().contains(QStringLiteral("bank1.bin")));
    EXPECT_FALSE(project.binFiles().contains(QStringLiteral("bank2.bin")));
}

TEST(OutputDriver, ServiceFilesOfTheHttpServerAndFtpModels)
{
    struct Case {
        int type;
        const char *projectFile;
        QByteArray project;
        const char *converterFile;
        QByteArray expected;
    };
    // The XML comment after the root element is accepted and has no effect. Empty Mnemonic
    // attributes do not show in the output, and with EnableTLS set to N neither do the certificate
    // attributes. The slash in the endpoint is escaped.
    const Case cases[] = {
        {103, "HTTP_REST_Server.xml",
         "<HTTP_REST_Server><row Enable=\"Y\" Endpoint=\"/v\" Method=\"GET\" Template=\"$VALUE$\" Mnemonic=\"\"/>"
         "</HTTP_REST_Server><!--SW_VERSION = 1.001-->",
         "httpServerConverter.json",
         "{\"https_only\":false,\"rules\":[{\"endpoint\":\"\\/v\",\"method\":\"GET\",\"template_string\":\"$VALUE$\"}]}\r\n"},
        {400, "FTP_Client.xml",
         "<FTP_Client><Servers_List><Server Enable=\"Y\" FTPType=\"SFTP\" Hostname=\"h.example\" Port=\"22\""
         " Username=\"u\" Password=\"p\" EnableTLS=\"N\" ServerCert=\"\" ClientCert=\"\" ClientKey=\"\" ClientKeyPass=\"\""
         " Mnemonic=\"\"><Rules_List/></Server></Servers_List></FTP_Client><!--SW_VERSION = 1.000-->",
         "ftpClientConverter.json",
         "{\"clients\":[{\"type\":\"SFTP\",\"hostname\":\"h.example\",\"port\":22,\"username\":\"u\",\"password\":\"p\","
         "\"rules\":[]}]}\r\n"},
    };
    for (const Case &c : cases) {
        Project project(c.type);
        project.dir.write(QStringLiteral("PROJECTS/P/") + QString::fromLatin1(c.projectFile), c.project);
        OutputBuffers buffers;
        EXPECT_TRUE(Create_Bin(buffers)) << c.type;
        // Compared whole, including the CR LF at the end.
        EXPECT_EQ(project.dir.read(QStringLiteral("PROJECTS/P/bin/") + QString::fromLatin1(c.converterFile)), c.expected)
            << c.type;
    }
}

TEST(OutputDriver, TheMBusMasterWritesItsImage)
{
    Project project(400);
    // The delay of 300 is 0x12c and is looked for near the end of the image as 2c010000.
    project.dir.write(
        QStringLiteral("PROJECTS/P/ParGen.xml"), "<Par_Gen><Meter_Req_Delay>300</Meter_Req_Delay></Par_Gen>");
    project.dir.write(QStringLiteral("PROJECTS/P/M_Bus.xml"),
                      "<M-Bus_Network><Nodo ID_Primary=\"5\" Descrizione=\"m\"><Variabile Enable=\"1\" Desc=\"v\""
                      " Type=\"0\" Fun_Field=\"0\" Dim=\"0\"/></Nodo></M-Bus_Network>");
    OutputBuffers buffers;
    ASSERT_TRUE(Create_Bin(buffers));

    const QByteArray bank2 = project.dir.read(QStringLiteral("PROJECTS/P/bin/bank2.bin"));
    // The image has no fixed size to be filled up: one node with one variable gives 72 bytes, the
    // last eight of which are compared below.
    ASSERT_EQ(bank2.size(), 72);
    // The blanks only group the fields; fromHex skips characters that are not hex digits.
    EXPECT_EQ(bank2.left(16), QByteArray::fromHex("c0 09000000 40000000 00 00000005 0100"));
    EXPECT_EQ(bank2.mid(64), QByteArray::fromHex("0000 2c010000 00 01"));
    // The image's mark comes after the block was packed.
    const QByteArray bank1 = project.dir.read(QStringLiteral("PROJECTS/P/bin/bank1.bin"));
    ASSERT_EQ(bank1.size(), 2048);
    // The saved block therefore still has a zero here, although the run did write an image.
    EXPECT_EQ(bank1.at(1772), 0);
}

TEST(OutputDriver, AnMBusNetworkBeyondTheImageWritesNoBankFile)
{
    Project project(400);
    QByteArray nodes;
    // Each node has one enabled variable with the attributes that the accepted network above uses,
    // so it is the number of nodes that ends the run.
    for (int i = 0; i < 256; ++i)
        nodes += "<Nodo Descrizione=\"m\"><Variabile Enable=\"1\" Desc=\"v\" Type=\"0\" Fun_Field=\"0\" "
                 "Dim=\"0\"/></Nodo>";
    project.dir.write(QStringLiteral("PROJECTS/P/M_Bus.xml"), "<M-Bus_Network>" + nodes + "</M-Bus_Network>");
    OutputBuffers buffers;
    EXPECT_THROW(Create_Bin(buffers), OutputError);
    // Neither file may be there, as the block and the image belong to the same run.
    EXPECT_FALSE(project.binFiles().contains(QStringLiteral("bank1.bin")));
    EXPECT_FALSE(project.binFiles().contains(QStringLiteral("bank2.bin")));
}
