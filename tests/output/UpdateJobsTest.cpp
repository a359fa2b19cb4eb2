/*
 * Checks the two XML job files written for updating a converter: the bootloader job, which carries
 * the images inside it as base64, and the upload job, which lists files by path with the end point
 * each goes to. A test sets up a Project, which is a temporary program folder with a program
 * state, places images and ParGen.xml in it, calls the writer and reads the result back through
 * Job. The writers get only a few arguments and take model, folders and settings from the program
 * state, so a Project has to be alive during the call. Later tests cover the firmware folder and
 * the errors raised for files that cannot be written or read.
 */
#include "output/UpdateJobs.h"

#include <utility>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "common/ProgramState.h"
#include "common/XmlFile.h"
#include "output/OutputError.h"
#include "params/ProductCodes.h"
#include "support/QtPrinters.h"
#include "support/TempProgramDir.h"

namespace {

const QString kAddress = QStringLiteral("192.168.2.205");

// A program state of one model with an empty project P open.
struct Project {
    explicit Project(int type) : state(type, dir.path())
    {
        // The files named .keep serve only to create their folders, so that the bin and master
        // folders exist but hold no images.
        dir.write(QStringLiteral("PROJECTS/P/bin/.keep"), {});
        dir.write(QStringLiteral("MASTER/.keep"), {});
        state.Master_Dir = dir.filePath(QStringLiteral("MASTER"));
        state.Projects_Dir = dir.filePath(QStringLiteral("PROJECTS"));
        state.Project_Name = QStringLiteral("P");
        state.Project_Dir = dir.filePath(QStringLiteral("PROJECTS/P"));
        state.Set_Files();
    }
    // Writes each pair as an element with its text, so `ModbusM_SERIAL` with `1` becomes
    // `<ModbusM_SERIAL>1</ModbusM_SERIAL>` inside the root. The text is not escaped, so values
    // must not contain `<` or `&`. A second call replaces the file.
    void writeParGen(const std::vector<std::pair<const char *, QString>> &values) const
    {
        QByteArray xml = "<Par_Gen>";
        for (const auto &[element, text] : values)
            xml += '<' + QByteArray(element) + '>' + text.toUtf8() + "</" + QByteArray(element) + '>';
        dir.write(QStringLiteral("PROJECTS/P/ParGen.xml"), xml + "</Par_Gen>");
    }
    QString binPath(const QString &name) const { return dir.filePath(QStringLiteral("PROJECTS/P/bin/") + name); }

    // Declared before the state because members are initialised in this order and the state is
    // built from the folder's path.
    TempProgramDir dir;
    ProgramState state;
};

// A job file read back: its root, checked for its name.
struct Job {
    // Uses EXPECT since the ASSERT macros cannot be used in a constructor. A file that fails to
    // load is reported with its path and leaves the test to go on with an empty root.
    Job(const QString &path, const char *rootName)
    {
        EXPECT_EQ(loadXmlFile(document, path), XmlRead::Loaded) << path.toStdString();
        root = rootElement(document);
        EXPECT_STREQ(root.name(), rootName);
    }
    // Owns the tree. The root and all nodes taken from it are mere handles, so they can be used
    // only as long as this Job lives.
    pugi::xml_document document;
    pugi::xml_node root;
};

// Compares text only; whether an element is there at all, and in which place, is checked with
// `childNames`.
QString text(const pugi::xml_node &parent, const char *element)
{
    return elementText(parent.child(element));
}

// Keeps the document's order and skips comments and text, so comparing the list checks the names
// and their order together.
QStringList childNames(const pugi::xml_node &parent)
{
    QStringList names;
    for (const pugi::xml_node &child : parent.children()) {
        if (child.type() == pugi::node_element)
            names.append(QString::fromUtf8(child.name()));
    }
    return names;
}

// Gathers the nodes in a vector so that tests can count and index them. The handles still depend
// on the document they came from.
std::vector<pugi::xml_node> operationsOf(const pugi::xml_node &parent)
{
    std::vector<pugi::xml_node> operations;
    for (const pugi::xml_node &operation : parent.children("Operation"))
        operations.push_back(operation);
    return operations;
}

// Byte i is i times the step, cut to eight bits: with step 7, byte 37 is 259 - 256 = 3. The odd
// steps used here run through all 256 values in every 256 bytes, zero included, so data cut short
// at a zero byte or altered by a text conversion would be noticed.
QByteArray bytesCounting(int size, int step)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * step);
    return bytes;
}

// The complete list in the order the job has to have it. An element added to, dropped from or
// moved within a boot operation has to be changed here as well.
const QStringList kBootOperationChildren = {
    QStringLiteral("Ope_Protection_Enabled"),
    QStringLiteral("Ope_GoToBoot_Before"),
    QStringLiteral("Ope_GoToApp_Before"),
    QStringLiteral("Ope_IP_Address"),
    QStringLiteral("Ope_Port"),
    QStringLiteral("Ope_Port_Sec"),
    QStringLiteral("Ope_Erase_Memory"),
    QStringLiteral("Ope_FileData"),
    QStringLiteral("Ope_Start_Address"),
    QStringLiteral("Ope_Memory_Type"),
    QStringLiteral("Ope_Bank_Type"),
    QStringLiteral("Ope_Read_Back"),
    QStringLiteral("Ope_Write_CSS"),
    QStringLiteral("Ope_Address_CSS"),
    QStringLiteral("Ope_Command_CSS"),
    QStringLiteral("Ope_Write_Internal_Data"),
    QStringLiteral("Ope_WID_Address"),
    QStringLiteral("Ope_WID_Command"),
    QStringLiteral("Ope_WID_Data"),
    QStringLiteral("Ope_GoToApp_After"),
};

} // namespace

TEST(UpdateJobs, Base64OfAFile)
{
    TempProgramDir dir;
    // The texts of growing length go through all three remainders, which give no, two or one
    // padding sign. The last row yields both special characters, since its first two groups of six
    // bits are 62 and 63, and it needs the explicit length because a plain C string would end at
    // its zero byte.
    const std::pair<QByteArray, QString> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {QByteArray("\xfb\xff\x00", 3), "+/8A"},
    };
    for (const auto &[bytes, expected] : cases) {
        dir.write(QStringLiteral("f.bin"), bytes);
        EXPECT_EQ(File_To_Base64(dir.filePath(QStringLiteral("f.bin"))), expected) << bytes.toStdString();
    }
    // A missing file reads like an empty one and raises no error; the bootloader tests below
    // expect the same of images that are not there.
    EXPECT_EQ(File_To_Base64(dir.filePath(QStringLiteral("missing.bin"))), QString());
    // A name that exists but is no readable file.
    dir.write(QStringLiteral("folder/.keep"), {});
    // Something that is there but cannot be read is an error, unlike a missing file.
    EXPECT_THROW(File_To_Base64(dir.filePath(QStringLiteral("folder"))), OutputError);
}

TEST(UpdateJobs, BootloaderJobWithBothBanks)
{
    Project project(205);
    // The three sizes leave the remainders 1, 2 and 0 when divided by 3, so each image ends in a
    // different padding. 1000 bytes give 334 groups of four, or 1336 characters; 2048 give 683
    // groups, or 2732; 49152 give 16384 groups, or 65536.
    const QByteArray firmware = bytesCounting(1000, 7);
    const QByteArray bank1 = bytesCounting(2048, 3);
    const QByteArray bank2 = bytesCounting(49152, 5);
    project.dir.write(QStringLiteral("MASTER/SimQX205.sim"), firmware);
    project.dir.write(QStringLiteral("PROJECTS/P/bin/bank1.bin"), bank1);
    project.dir.write(QStringLiteral("PROJECTS/P/bin/bank2.bin"), bank2);

    // The last argument comes back as Ope_Read_Back in each operation. The second one selects the
    // protection code for model 9, see the test of the two BACnet codes.
    Compile_XML_Parameter_New_Boot(kAddress, 0, true);

    const Job job(project.binPath(QStringLiteral("Ethernet_Update.xml")), "Ethernet_Update");
    EXPECT_EQ(childNames(job.root),
        (QStringList {QStringLiteral("Version"), QStringLiteral("Title"), QStringLiteral("IP_Address_Dev"),
            QStringLiteral("Application_Port"), QStringLiteral("Boot_Port"), QStringLiteral("Boot_Port_Sec"),
            QStringLiteral("Address_Protection"), QStringLiteral("Protections"), QStringLiteral("Operations")}));
    EXPECT_EQ(text(job.root, "Version"), QStringLiteral("1000"));
    EXPECT_EQ(text(job.root, "Title"), QStringLiteral("Brivex - QXH205 Ethernet Update"));
    EXPECT_EQ(text(job.root, "IP_Address_Dev"), kAddress);
    EXPECT_EQ(text(job.root, "Application_Port"), QStringLiteral("10000"));
    EXPECT_EQ(text(job.root, "Boot_Port"), QStringLiteral("2008"));
    EXPECT_EQ(text(job.root, "Boot_Port_Sec"), QStringLiteral("2007"));
    EXPECT_EQ(text(job.root, "Address_Protection"), QStringLiteral("0x07800"));
    const QString protection = text(job.root.child("Protections"), "Protection");
    // Only the form of the code is fixed here, three upper-case hex digits. What matters further
    // down is that each operation repeats the same code.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^0x[0-9A-F]{3}$")).match(protection).hasMatch())
        << protection.toStdString();

    const auto operations = operationsOf(job.root.child("Operations"));
    // Stops the test on a wrong count, because the loop below indexes three operations.
    ASSERT_EQ(operations.size(), 3u);
    struct Expected {
        QByteArray bytes;
        qsizetype base64Length;
        const char *startAddress, *bankType, *writeCss, *goToAppAfter;
    };
    // The firmware comes first, with bank type 1 and the CSS write switched on. The two banks
    // follow with type 2 and without that write, and only the last operation returns to the
    // application, so the device is not started before all images are in.
    const Expected expected[] = {
        {firmware, 1336, "0x8000", "1", "1", "0"},
        {bank1, 2732, "0x07000", "2", "0", "0"},
        {bank2, 65536, "0x80000", "2", "0", "1"},
    };
    for (size_t i = 0; i < 3; ++i) {
        const pugi::xml_node operation = operations[i];
        const Expected &e = expected[i];
        EXPECT_EQ(childNames(operation), kBootOperationChildren) << i;
        const QString data = text(operation, "Ope_FileData");
        EXPECT_EQ(data.size(), e.base64Length) << i;
        // With this option a stray character such as a line break makes the decoding fail; by
        // default it would be skipped unnoticed.
        EXPECT_EQ(QByteArray::fromBase64(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors), e.bytes) << i;
        EXPECT_EQ(text(operation, "Ope_Protection_Enabled"), protection) << i;
        EXPECT_EQ(text(operation, "Ope_Start_Address"), QString::fromLatin1(e.startAddress)) << i;
        EXPECT_EQ(text(operation, "Ope_Bank_Type"), QString::fromLatin1(e.bankType)) << i;
        EXPECT_EQ(text(operation, "Ope_Write_CSS"), QString::fromLatin1(e.writeCss)) << i;
        EXPECT_EQ(text(operation, "Ope_GoToApp_After"), QString::fromLatin1(e.goToAppAfter)) << i;
        EXPECT_EQ(text(operation, "Ope_Read_Back"), QStringLiteral("1")) << i;
        // The address stands only at the root of the job and is left empty in the operations,
        // whereas the ports are repeated in each.
        EXPECT_EQ(text(operation, "Ope_IP_Address"), QString()) << i;
        EXPECT_EQ(text(operation, "Ope_Port"), QStringLiteral("2008")) << i;
        EXPECT_EQ(text(operation, "Ope_Port_Sec"), QStringLiteral("2007")) << i;
        EXPECT_EQ(text(operation, "Ope_Address_CSS"), QStringLiteral("0x07A00")) << i;
        EXPECT_EQ(text(operation, "Ope_Command_CSS"), QStringLiteral("0x02")) << i;
        EXPECT_EQ(text(operation, "Ope_WID_Address"), QStringLiteral("0x07810")) << i;
        EXPECT_EQ(text(operation, "Ope_WID_Command"), QStringLiteral("0x02")) << i;
        EXPECT_EQ(text(operation, "Ope_WID_Data"), QStringLiteral("0x00, 0x00, 0x00, 0x01")) << i;
        for (const char *zero : {"Ope_GoToBoot_Before", "Ope_GoToApp_Before", "Ope_Erase_Memory", "Ope_Memory_Type",
                 "Ope_Write_Internal_Data"})
            EXPECT_EQ(text(operation, zero), QStringLiteral("0")) << i << ' ' << zero;
    }
    EXPECT_TRUE(text(operations[1], "Ope_FileData").endsWith(u'='));
    EXPECT_FALSE(text(operations[1], "Ope_FileData").endsWith(QStringLiteral("==")));
    EXPECT_FALSE(text(operations[2], "Ope_FileData").endsWith(u'='));

    // The second call replaces the job file, and `again` reads it into a document of its own.
    Compile_XML_Parameter_New_Boot(kAddress, 0, false);
    const Job again(project.binPath(QStringLiteral("Ethernet_Update.xml")), "Ethernet_Update");
    for (const pugi::xml_node &operation : operationsOf(again.root.child("Operations")))
        EXPECT_EQ(text(operation, "Ope_Read_Back"), QStringLiteral("0"));
}

TEST(UpdateJobs, BootloaderJobOfEachModel)
{
    struct Case {
        int type;
        const char *image;
        size_t operations;
    };
    // The models with a second bank expect three operations, the others two. The image name is
    // mostly the model number in three digits, but model 0 takes the image numbered 001 and model
    // 300 one with an added suffix.
    const Case cases[] = {
        {0, "SimQX001.sim", 2},
        {4, "SimQX004.sim", 3},
        {5, "SimQX005.sim", 2},
        {7, "SimQX007.sim", 2},
        {9, "SimQX009.sim", 3},
        {23, "SimQX023.sim", 2},
        {103, "SimQX103.sim", 3},
        {122, "SimQX122.sim", 2},
        {222, "SimQX222.sim", 2},
        {300, "SimQX300-PNS.sim", 2},
        {400, "SimQX400.sim", 3},
    };
    QStringList protections;
    for (const Case &c : cases) {
        // A new folder for each model, so no image of the previous one can be picked up by
        // mistake.
        Project project(c.type);
        // The content names its own file, so the decoded data proves which image was taken.
        const QByteArray image = "image of " + QByteArray(c.image);
        project.dir.write(QStringLiteral("MASTER/") + QString::fromLatin1(c.image), image);
        project.dir.write(QStringLiteral("PROJECTS/P/bin/bank1.bin"), "bank1");

        Compile_XML_Parameter_New_Boot(kAddress, 0, true);

        const Job job(project.binPath(QStringLiteral("Ethernet_Update.xml")), "Ethernet_Update");
        const auto operations = operationsOf(job.root.child("Operations"));
        ASSERT_EQ(operations.size(), c.operations) << c.type;
        EXPECT_EQ(QByteArray::fromBase64(text(operations[0], "Ope_FileData").toLatin1()), image) << c.type;
        EXPECT_EQ(text(operations[1], "Ope_FileData"), QStringLiteral("YmFuazE=")) << c.type;
        // The application is started after the last operation only: bank1 carries the flag when it
        // is the second of two, not when another bank follows.
        EXPECT_EQ(text(operations[1], "Ope_GoToApp_After"), QString::number(c.operations == 2 ? 1 : 0)) << c.type;
        // bank2.bin is missing: its operation stays, without data.
        if (c.operations == 3) {
            EXPECT_EQ(text(operations[2], "Ope_FileData"), QString()) << c.type;
        }
        protections.append(text(job.root.child("Protections"), "Protection"));
    }
    protections.removeDuplicates();
    // Removing duplicates must not shorten the list, so no two of these models share a protection
    // code.
    EXPECT_EQ(protections.size(), std::size(cases));
}

TEST(UpdateJobs, BootloaderJobWithoutImagesAndTheTwoBacnetCodes)
{
    Project project(9);
    const QString job = project.binPath(QStringLiteral("Ethernet_Update.xml"));
    // No image exists at all. The job is still written, with its operations in place and their
    // data empty.
    Compile_XML_Parameter_New_Boot(kAddress, 0, true);
    // Parsed before the next call overwrites the file. The document stays in memory, so the first
    // code can still be compared afterwards.
    const Job ip(job, "Ethernet_Update");
    for (const pugi::xml_node &operation : operationsOf(ip.root.child("Operations")))
        EXPECT_EQ(text(operation, "Ope_FileData"), QString());

    // With 1 as the second argument the same model gets the other protection code, and each
    // operation has to follow it.
    Compile_XML_Parameter_New_Boot(kAddress, 1, true);
    const Job mstp(job, "Ethernet_Update");
    const QString ipCode = text(ip.root.child("Protections"), "Protection");
    const QString mstpCode = text(mstp.root.child("Protections"), "Protection");
    EXPECT_NE(ipCode, mstpCode);
    for (const pugi::xml_node &operation : operationsOf(mstp.root.child("Operations")))
        EXPECT_EQ(text(operation, "Ope_Protection_Enabled"), mstpCode);
}

TEST(UpdateJobs, UploadJobOfEachModelAndProject)
{
    struct Case {
        int type;
        // Pairs of element and text written to ParGen.xml.
        std::vector<std::pair<const char *, QString>> parGen; // no file when empty
        QString protocol;
        // Passed to the writer, and it decides whether the job has a section for the Kinetis as
        // well.
        bool needKinetis;
        QString hardwareName;
        QStringList endPoints;
    };
    const QString http = QStringLiteral("httpClientConverter");
    const QString mqtt[] = {QStringLiteral("mqttBroker"), QStringLiteral("mqttClientConverter")};
    const QString vpn = QStringLiteral("vpn");
    const QString network = QStringLiteral("network");
    const QString sandbox = QStringLiteral("sandbox");
    // The position of the product code adds an option part such as -L4M-VPN, and a code with VPN
    // also brings the `vpn` end point. Model 4 is named -5 when ModbusM_SERIAL is 1 and -2 when it
    // is missing or no number, while the serial setting of model 5 changes nothing. For model 300
    // the protocol decides: MQTT Broker adds -MQB and its end point, PROFINET Slave adds -PNS,
    // None adds neither. The `network` end point comes last in each case.
    const Case cases[] = {
        {205, {{"Select_Product_Code", QStringLiteral("QXH205-IP-L4M-VPN-B2")}}, {}, true,
            QStringLiteral("QXH205-L4M-VPN"), {http, vpn, network}},
        {205, {{"Select_Product_Code", QStringLiteral("QXH205-MSTP-L4M-B2")}}, {}, true, QStringLiteral("QXH205"),
            {http, network}},
        {205, {}, {}, true, QStringLiteral("QXH205"), {http, network}},
        {4, {{"Select_Product_Code", productCodes(4)[2]}, {"ModbusM_SERIAL", QStringLiteral("1")}}, {}, true,
            QStringLiteral("QXH004-5-L4M-E"), {mqtt[0], mqtt[1], network}},
        {4, {{"Select_Product_Code", productCodes(4)[2]}}, {}, true, QStringLiteral("QXH004-2-L4M-E"),
            {mqtt[0], mqtt[1], network}},
        {4, {{"ModbusM_SERIAL", QStringLiteral("x")}}, {}, true, QStringLiteral("QXH004-2"),
            {mqtt[0], mqtt[1], network}},
        {5, {{"MODBUS_SLAVE_SERIAL", QStringLiteral("2")}}, {}, true, QStringLiteral("QXH005"),
            {mqtt[0], mqtt[1], network}},
        {0, {}, {}, true, QStringLiteral("QXH000"), {mqtt[0], mqtt[1], network}},
        {103, {{"Select_Product_Code", productCodes(103)[4]}}, {}, true, QStringLiteral("QXH103-L4M-E-VPN"),
            {QStringLiteral("httpServerConverter"), QStringLiteral("webserver"), vpn, network}},
        {300, {{"Select_Product_Code", productCodes(300)[0]}, {"Select_Protocol_Name", QStringLiteral("MQTT Broker")}},
            QStringLiteral("MQTT Broker"), false, QStringLiteral("QXH300-MQB"), {sandbox, mqtt[0], network}},
        {300, {{"Select_Protocol_Name", QStringLiteral("None")}}, QStringLiteral("None"), false,
            QStringLiteral("QXH300"), {sandbox, network}},
        {300,
            {{"Select_Product_Code", productCodes(300)[3]}, {"Select_Protocol_Name", QStringLiteral("PROFINET Slave")}},
            QStringLiteral("PROFINET Slave"), true, QStringLiteral("QXH300-PNS-L4M-VPN"), {sandbox, vpn, network}},
        {400, {{"Select_Product_Code", productCodes(400)[3]}}, {}, true, QStringLiteral("QXH400-L4M-VPN"),
            {QStringLiteral("ftpClientConverter"), vpn, network}},
    };
    // The files as their writers name them, where that is not the end point's name, and the descriptions.
    const std::pair<QString, QString> fileNames[] = {
        {QStringLiteral("sandbox"), QStringLiteral("SandBox.json")},
        {QStringLiteral("ftpClientConverter"), QStringLiteral("ftpClientConverter.json")},
    };
    // An end point without a row here has its description left unchecked, so a new one needs its
    // row.
    const std::pair<QString, QString> descriptions[] = {
        {mqtt[0], QStringLiteral("MQTT Broker")},
        {mqtt[1], QStringLiteral("MQTT Client")},
        {QStringLiteral("httpServerConverter"), QStringLiteral("HTTP Server")},
        {QStringLiteral("webserver"), QStringLiteral("webserver")},
        {http, QStringLiteral("HTTP Client")},
        {sandbox, QStringLiteral("SandBox")},
        {QStringLiteral("ftpClientConverter"), QStringLiteral("FTP Client")},
        {vpn, QStringLiteral("VPN")},
        {network, QStringLiteral("Network")},
    };
    for (const Case &c : cases) {
        Project project(c.type);
        if (!c.parGen.empty())
            project.writeParGen(c.parGen);

        Compile_XML_Ethernet_Update_Sitara(kAddress, c.protocol, c.needKinetis);

        // This job lies in the program folder itself, not in the project's bin folder like the
        // bootloader job.
        const Job job(project.dir.filePath(QStringLiteral("Ethernet_Update_Sitara.xml")), "Ethernet_Update_Sitara");
        QStringList expectedChildren = {QStringLiteral("Version"), QStringLiteral("Title"),
            QStringLiteral("IP_Address_Dev"), QStringLiteral("PathFirmwareSitara"), QStringLiteral("SoftwareName"),
            QStringLiteral("SoftwareVersion"), QStringLiteral("HardwareName"), QStringLiteral("OperationsSitara")};
        // Index 7 is the place of OperationsSitara, so the Kinetis section goes in just before it.
        if (c.needKinetis)
            expectedChildren.insert(7, QStringLiteral("OperationsKinetis"));
        EXPECT_EQ(childNames(job.root), expectedChildren) << c.type;
        // The model number is filled up to three digits: 4 becomes QXS004.
        const QString software = QStringLiteral("QXS") + QString::number(c.type).rightJustified(3, u'0');
        EXPECT_EQ(text(job.root, "Version"), QStringLiteral("1000"));
        EXPECT_EQ(text(job.root, "Title"), QStringLiteral("Brivex - ") + software + QStringLiteral(" Ethernet Update"));
        EXPECT_EQ(text(job.root, "IP_Address_Dev"), kAddress);
        EXPECT_EQ(text(job.root, "SoftwareName"), software);
        EXPECT_EQ(text(job.root, "SoftwareVersion"),
            c.type == 4 || c.type == 103 ? QStringLiteral("1.001") : QStringLiteral("1.000"));
        EXPECT_EQ(text(job.root, "HardwareName"), c.hardwareName) << c.type;

        if (c.needKinetis) {
            const pugi::xml_node kinetis = job.root.child("OperationsKinetis");
            ASSERT_EQ(operationsOf(kinetis).size(), 1u);
            const pugi::xml_node operation = kinetis.child("Operation");
            EXPECT_EQ(childNames(operation),
                (QStringList {QStringLiteral("EndPoint"), QStringLiteral("FileName"), QStringLiteral("EndPointStatus"),
                    QStringLiteral("Description")}));
            EXPECT_EQ(text(operation, "EndPoint"), QStringLiteral("/api/microcontrollers/0/updateFile"));
            // The file sent to the Kinetis is the bootloader job. It has not been written in this
            // test, so the upload job names its path without needing the file.
            EXPECT_EQ(text(operation, "FileName"), project.binPath(QStringLiteral("Ethernet_Update.xml")));
            EXPECT_EQ(text(operation, "EndPointStatus"), QStringLiteral("/api/microcontrollers/0/updateFileProgress"));
            EXPECT_EQ(text(operation, "Description"), QString());
        }

        QStringList endPoints;
        for (const pugi::xml_node &operation : operationsOf(job.root.child("OperationsSitara"))) {
            EXPECT_EQ(childNames(operation),
                (QStringList {QStringLiteral("EndPoint"), QStringLiteral("FileName"), QStringLiteral("EndPointStatus"),
                    QStringLiteral("Description"), QStringLiteral("ContentType")}));
            const QString endPoint = text(operation, "EndPoint");
            ASSERT_TRUE(endPoint.startsWith(QStringLiteral("/api/configuration/"))) << endPoint.toStdString();
            // The prefix checked above is 19 characters long, which leaves the bare name such as
            // `network`.
            const QString name = endPoint.mid(19);
            endPoints.append(name);
            // The file is named after the end point unless the table has another spelling for it;
            // for `sandbox` that is SandBox.json. The spelling counts where file names are
            // case-sensitive.
            QString file = name + QStringLiteral(".json");
            for (const auto &[point, written] : fileNames) {
                if (point == name)
                    file = written;
            }
            EXPECT_EQ(text(operation, "FileName"), project.binPath(file));
            for (const auto &[point, description] : descriptions) {
                if (point == name) {
                    EXPECT_EQ(text(operation, "Description"), description) << name.toStdString();
                }
            }
            EXPECT_EQ(text(operation, "EndPointStatus"), QString());
            EXPECT_EQ(text(operation, "ContentType"), QStringLiteral("application/json"));
        }
        // Compares the order too, not just which end points are there.
        EXPECT_EQ(endPoints, c.endPoints) << c.type;
    }
}

TEST(UpdateJobs, HardwareNameByTheCodesPositionInItsList)
{
    // Indexed by the position of the code in the model's list; the first code stands for the plain
    // device.
    const QString options[] = {QString(), QStringLiteral("-L4M"), QStringLiteral("-L4M-E"), QStringLiteral("-L4M-VPN"),
        QStringLiteral("-L4M-E-VPN")};
    Project project(205);
    const QStringList codes = productCodes(205);
    // Stops the test if the list changes length, since the split at position 5 below relies on
    // five codes before the MS/TP ones.
    ASSERT_EQ(codes.size(), 10);
    for (int position = 0; position < codes.size(); ++position) {
        project.writeParGen({{"Select_Product_Code", codes[position]}});
        // Shows that the code is read back from ParGen.xml at its own position, before the
        // hardware name built on it is checked.
        EXPECT_EQ(GetProductCode().position, position);
        Compile_XML_Ethernet_Update_Sitara(kAddress, {}, true);
        const Job job(project.dir.filePath(QStringLiteral("Ethernet_Update_Sitara.xml")), "Ethernet_Update_Sitara");
        // Only the first five positions carry an option part; the MS/TP codes follow them.
        EXPECT_EQ(
            text(job.root, "HardwareName"), QStringLiteral("QXH205") + (position < 5 ? options[position] : QString()))
            << codes[position].toStdString();
    }
    // A code that is not in the list, here with another ending, falls back to position 0 and is
    // not an error.
    project.writeParGen({{"Select_Product_Code", QStringLiteral("QXH205-IP-L4M-B3")}});
    EXPECT_EQ(GetProductCode().position, 0);
    // Positions just outside the range 0 to 4 on either side give the name back without an option
    // part.
    EXPECT_EQ(GetModelType(QStringLiteral("N"), -1), QStringLiteral("N"));
    EXPECT_EQ(GetModelType(QStringLiteral("N"), 5), QStringLiteral("N"));
}

TEST(UpdateJobs, FirmwareFolder)
{
    Project project(205);
    // With no folder set the master folder is used. The expected path is in native form and ends
    // with a separator, so a file name can be added directly.
    const QString master = QDir::toNativeSeparators(project.state.Master_Dir) + QDir::separator();
    EXPECT_EQ(GetPathToTestExe(), master);

    const QString folder = QDir::toNativeSeparators(project.dir.filePath(QStringLiteral("fw")));
    project.state.Settings.updateFirmwareFolder = folder;
    EXPECT_EQ(GetPathToTestExe(), folder + QDir::separator());
    // A setting that already ends with a separator must not get a second one.
    project.state.Settings.updateFirmwareFolder = folder + QDir::separator();
    EXPECT_EQ(GetPathToTestExe(), folder + QDir::separator());

    // The same folder has to turn up in the job, so the setting reaches the writer and not only
    // the function that returns the path.
    Compile_XML_Ethernet_Update_Sitara(kAddress, {}, true);
    const Job job(project.dir.filePath(QStringLiteral("Ethernet_Update_Sitara.xml")), "Ethernet_Update_Sitara");
    EXPECT_EQ(text(job.root, "PathFirmwareSitara"), folder + QDir::separator());

    // The setting above was changed in memory only, so loading from disk still finds nothing until
    // the INI file is written.
    EXPECT_EQ(ProgramSettings::load(project.dir.path()).updateFirmwareFolder, QString());
    project.dir.write(QStringLiteral("Tessaran.ini"), "[Update]\nFirmwareFolder=/opt/brivex/SitaraFW\n");
    EXPECT_EQ(ProgramSettings::load(project.dir.path()).updateFirmwareFolder, QStringLiteral("/opt/brivex/SitaraFW"));
}

TEST(UpdateJobs, AJobThatCannotBeWrittenOrADamagedProjectFileThrowsNamingIt)
{
    // Passes only if the call throws an OutputError whose message names the file. A call that
    // returns normally is reported as a failure, and an exception of another type leaves the
    // lambda and fails the test.
    const auto expectError = [](const auto &write, const QString &name) {
        try {
            write();
            ADD_FAILURE() << "no error for " << name.toStdString();
        } catch (const OutputError &error) {
            EXPECT_TRUE(error.message.contains(name)) << error.message.toStdString();
        }
    };
    Project project(205);
    // Without the bin folder the job has nowhere to go. The images are missing as well, but that
    // is no error, so the message has to be about the job file.
    QDir(project.dir.filePath(QStringLiteral("PROJECTS/P/bin"))).removeRecursively();
    expectError([] { Compile_XML_Parameter_New_Boot(kAddress, 0, true); }, QStringLiteral("Ethernet_Update.xml"));

    // The upload job is written to the program folder, so a folder that does not exist makes the
    // writing fail.
    project.state.Program_Dir = project.dir.filePath(QStringLiteral("gone"));
    expectError(
        [] { Compile_XML_Ethernet_Update_Sitara(kAddress, {}, true); }, QStringLiteral("Ethernet_Update_Sitara.xml"));

    // Put back so that the damaged ParGen.xml, whose elements are never closed, is the only thing
    // left to fail on.
    project.state.Program_Dir = project.dir.path();
    project.dir.write(QStringLiteral("PROJECTS/P/ParGen.xml"), "<Par_Gen><Select_Product_Code>");
    expectError([] { Compile_XML_Ethernet_Update_Sitara(kAddress, {}, true); }, QStringLiteral("ParGen.xml"));
    // A project file that cannot be read must stop the writer before it leaves a job behind. The
    // attempt before this one was aimed at the folder that does not exist, so it left no file here
    // either.
    EXPECT_FALSE(project.dir.exists(QStringLiteral("Ethernet_Update_Sitara.xml")));
}
