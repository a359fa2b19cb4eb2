/*
 * Builds two XML jobs as documents in memory and saves each as its last step, so an error while
 * reading an input leaves the earlier job file as it was. The bootloader job looks up the model's
 * identifier and image count in one table and embeds the images as text, while the upload job
 * refers to files in the project's bin folder by path. The two meet in Ethernet_Update.xml: the
 * first writes it, the second names it on request without checking that it exists. Product type
 * and folders come from the shared program state, which must be set before either call.
 */
#include "output/UpdateJobs.h"

#include <algorithm>
#include <iterator>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

#include "common/OutputError.h"
#include "common/ProductIdentity.h"
#include "common/ProgramState.h"
#include "common/ProjectFileReader.h"
#include "common/Text.h"
#include "common/XmlFile.h"
#include "params/ProductCodes.h"

namespace {

// The models whose update window can open: the device identifier the bootloader checks before it writes, and
// whether the job carries a second image (bank2.bin).
struct BootModel {
    int productType;
    quint16 protection;
    // Also decides which write starts the application: that of bank1.bin when false, that of
    // bank2.bin when true.
    bool secondImage;
};

// Each identifier is 0x400 plus the product type, except for type 0, which has 0x401. Type 300,
// for example, is 0x12C and gives 0x52C.
constexpr BootModel kBootModels[] = {
    {0, 0x401, false},
    {4, 0x404, true},
    {5, 0x405, false},
    {7, 0x407, false},
    {9, 0x409, true},
    {23, 0x417, false},
    {103, 0x467, true},
    {122, 0x47A, false},
    {205, 0x4CD, true},
    {222, 0x4DE, false},
    {300, 0x52C, false},
    {400, 0x590, true},
};
// Product type 9 as BACnet MS/TP; kBootModels holds its BACnet/IP identifier.
constexpr quint16 kBacnetMstpProtection = 0x40A;

// Searches by product type, so the order of the rows does not matter. The type must be in the
// table: there is no fallback row to return.
const BootModel &bootModel(int productType)
{
    const auto model = std::ranges::find(kBootModels, productType, &BootModel::productType);
    Q_ASSERT_X(model != std::end(kBootModels), "bootModel", "the model has no update");
    return *model;
}

QString protectionCode(int productType, int BACnetType)
{
    // BACnetType counts for type 9 alone. With BACnetType 1, type 9 gives 0x40A and type 5 still
    // gives its table value 0x405.
    const quint16 code
        = productType == 9 && BACnetType == 1 ? kBacnetMstpProtection : bootModel(productType).protection;
    // Upper case is applied to the digits before the prefix is joined, so the "x" stays small:
    // 0x47A becomes "0x47A", not "0X47A".
    return QStringLiteral("0x") + QString::number(code, 16).toUpper().rightJustified(3, u'0');
}

// "Sim" + the model code + ".sim"; the broker alone runs the image of type 1, the programmable unit that of its
// PROFINET Slave build.
QString firmwareImageName(int productType)
{
    // The number is padded to three digits: type 0 gives "SimQX001.sim", type 23 "SimQX023.sim"
    // and type 300 "SimQX300-PNS.sim".
    QString model = QStringLiteral("QX") + QString::number(productType == 0 ? 1 : productType).rightJustified(3, u'0');
    if (productType == 300)
        model += QStringLiteral("-PNS");
    return QStringLiteral("Sim") + model + QStringLiteral(".sim");
}

QString binPath(const QString &fileName)
{
    // The jobs and the images share this one path rule, so the place where the bootloader job is
    // saved and the place the upload job names cannot drift apart.
    return QDir(state().Project_Dir).filePath(QStringLiteral("bin/") + fileName);
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// One write of an image into the converter's memory.
struct BootOperation {
    // Base64 text, empty when the image file does not exist; the operation is written all the
    // same.
    QString fileData;
    // Hexadecimal text that goes into the job exactly as spelled here, leading zeros included; it
    // is not parsed as a number.
    const char *startAddress;
    const char *bankType;
    bool writeCss;
    // Set on one operation of a job, the last; set earlier, it would ask for the application to
    // start with images still to be written.
    bool goToAppAfter;
};

// A pugixml node is a handle, so the copy passed here still adds to the caller's document. The
// operations land in the job in the order of the calls.
void appendBootOperation(
    pugi::xml_node operations, const QString &protection, bool readBack, const BootOperation &operation)
{
    pugi::xml_node node = operations.append_child("Operation");
    appendTextElement(node, "Ope_Protection_Enabled", protection);
    appendTextElement(node, "Ope_GoToBoot_Before", QStringLiteral("0"));
    appendTextElement(node, "Ope_GoToApp_Before", QStringLiteral("0"));
    // Left empty in each operation; the converter's address is given once, in the root's
    // IP_Address_Dev.
    appendTextElement(node, "Ope_IP_Address", QString());
    // The two ports repeat Boot_Port and Boot_Port_Sec of the job's root, so a change to one place
    // needs the same change in the other.
    appendTextElement(node, "Ope_Port", QStringLiteral("2008"));
    appendTextElement(node, "Ope_Port_Sec", QStringLiteral("2007"));
    appendTextElement(node, "Ope_Erase_Memory", QStringLiteral("0"));
    appendTextElement(node, "Ope_FileData", operation.fileData);
    appendTextElement(node, "Ope_Start_Address", QString::fromLatin1(operation.startAddress));
    appendTextElement(node, "Ope_Memory_Type", QStringLiteral("0"));
    appendTextElement(node, "Ope_Bank_Type", QString::fromLatin1(operation.bankType));
    appendTextElement(node, "Ope_Read_Back", flag(readBack));
    appendTextElement(node, "Ope_Write_CSS", flag(operation.writeCss));
    appendTextElement(node, "Ope_Address_CSS", QStringLiteral("0x07A00"));
    appendTextElement(node, "Ope_Command_CSS", QStringLiteral("0x02"));
    appendTextElement(node, "Ope_Write_Internal_Data", QStringLiteral("0"));
    appendTextElement(node, "Ope_WID_Address", QStringLiteral("0x07810"));
    appendTextElement(node, "Ope_WID_Command", QStringLiteral("0x02"));
    appendTextElement(node, "Ope_WID_Data", QStringLiteral("0x00, 0x00, 0x00, 0x01"));
    appendTextElement(node, "Ope_GoToApp_After", flag(operation.goToAppAfter));
}

void saveJob(const pugi::xml_document &document, const QString &path)
{
    // A failed save becomes an exception carrying the path and the cause, so a caller that gets
    // control back normally knows that the job was saved.
    if (const SaveResult saved = saveXmlFile(document, path); !saved)
        throw outputError(1241, {QDir::toNativeSeparators(path)}, saved.fault());
}

// A converter file of the project and the end point of the converter's web interface that takes it. The names
// are those the converter-file writers give the files.
struct UploadOperation {
    const char *endPoint;
    // A bare name, completed with the project's bin folder when the operation is appended.
    const char *fileName;
    const char *description;
};

constexpr UploadOperation kMqttBroker = {"mqttBroker", "mqttBroker.json", "MQTT Broker"};
constexpr UploadOperation kMqttClient = {"mqttClientConverter", "mqttClientConverter.json", "MQTT Client"};
constexpr UploadOperation kHttpServer = {"httpServerConverter", "httpServerConverter.json", "HTTP Server"};
constexpr UploadOperation kWebserver = {"webserver", "webserver.json", "webserver"};
constexpr UploadOperation kHttpClient = {"httpClientConverter", "httpClientConverter.json", "HTTP Client"};
constexpr UploadOperation kSandBox = {"sandbox", "SandBox.json", "SandBox"};
constexpr UploadOperation kFtpClient = {"ftpClientConverter", "ftpClientConverter.json", "FTP Client"};
constexpr UploadOperation kVpn = {"vpn", "vpn.json", "VPN"};
constexpr UploadOperation kNetwork = {"network", "network.json", "Network"};

// The converter files of the model's service, in the order the job names them.
QList<UploadOperation> serviceOperations(int productType, const QString &AddicProto)
{
    // The tests run upwards and each relies on the ones before it: 103 fails the first and passes
    // the second. Type 300 has to be tested by itself because whatever is left, such as type 400,
    // gets the FTP client file.
    if (productType < 100)
        return {kMqttBroker, kMqttClient};
    if (productType < 200)
        return {kHttpServer, kWebserver};
    if (productType < 300)
        return {kHttpClient};
    if (productType == 300) {
        if (AddicProto == u"MQTT Broker")
            return {kSandBox, kMqttBroker};
        return {kSandBox};
    }
    return {kFtpClient};
}

void appendUploadOperation(pugi::xml_node operations, const UploadOperation &operation)
{
    pugi::xml_node node = operations.append_child("Operation");
    appendTextElement(
        node, "EndPoint", QStringLiteral("/api/configuration/") + QString::fromLatin1(operation.endPoint));
    // Only the path is written. The file is not opened here, so one that does not exist raises no
    // error at this point.
    appendTextElement(node, "FileName", QDir::toNativeSeparators(binPath(QString::fromLatin1(operation.fileName))));
    appendTextElement(node, "EndPointStatus", QString());
    appendTextElement(node, "Description", QString::fromLatin1(operation.description));
    appendTextElement(node, "ContentType", QStringLiteral("application/json"));
}

// The serial port variant of a product code of types 4 and 5: a number that is not 0 or 1, or none at all, counts
// as 0.
QString serialSuffix(const QString &stored)
{
    // Text that is not a number becomes 0 and gives "-2", whereas a number such as 2 reaches the
    // default branch and gives no suffix.
    switch (toInt32(stored).value_or(0)) {
    case 0:
        return QStringLiteral("-2");
    case 1:
        return QStringLiteral("-5");
    default:
        return {};
    }
}

} // namespace

QString File_To_Base64(const QString &fileName)
{
    // Absence and failure are kept apart: no file gives an empty text and the job goes on, while a
    // file that is there but cannot be opened stops the job with an exception.
    if (!QFileInfo::exists(fileName))
        return {};
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw outputError(1242, {QDir::toNativeSeparators(fileName)});
    return QString::fromLatin1(file.readAll().toBase64());
}

// The product type must have a row in kBootModels. Type 5 gets two operations, the firmware and
// bank1.bin; type 4 gets a third for bank2.bin.
void Compile_XML_Parameter_New_Boot(const QString &ipAddress, int BACnetType, bool readBack)
{
    const ProgramState &st = state();
    const ProductRow &product = Product_Table(st.Product_Type);

    pugi::xml_document document;
    pugi::xml_node root = document.append_child("Ethernet_Update");
    appendTextElement(root, "Version", QStringLiteral("1000"));
    appendTextElement(
        root, "Title", QStringLiteral("Brivex - ") + product.hardwareCode + QStringLiteral(" Ethernet Update"));
    appendTextElement(root, "IP_Address_Dev", ipAddress);
    appendTextElement(root, "Application_Port", QStringLiteral("10000"));
    appendTextElement(root, "Boot_Port", QStringLiteral("2008"));
    appendTextElement(root, "Boot_Port_Sec", QStringLiteral("2007"));
    appendTextElement(root, "Address_Protection", QStringLiteral("0x07800"));

    const QString protection = protectionCode(st.Product_Type, BACnetType);
    appendTextElement(root.append_child("Protections"), "Protection", protection);
    pugi::xml_node operations = root.append_child("Operations");

    // The converter starts its application after the last image only.
    const bool secondImage = bootModel(st.Product_Type).secondImage;
    const QString firmware = QDir(st.Master_Dir).filePath(firmwareImageName(st.Product_Type));
    // The firmware comes from the program's master folder and is the one image with bank type 1
    // and the CSS write; the bank files come from the project and use bank type 2.
    appendBootOperation(operations, protection, readBack, {File_To_Base64(firmware), "0x8000", "1", true, false});
    // The start flag is the inverse of secondImage: without bank2.bin this is the last write and
    // starts the application, otherwise the next operation does.
    appendBootOperation(operations, protection, readBack,
        {File_To_Base64(binPath(QStringLiteral("bank1.bin"))), "0x07000", "2", false, !secondImage});
    if (secondImage) {
        appendBootOperation(operations, protection, readBack,
            {File_To_Base64(binPath(QStringLiteral("bank2.bin"))), "0x80000", "2", false, true});
    }

    saveJob(document, binPath(QStringLiteral("Ethernet_Update.xml")));
}

void Compile_XML_Ethernet_Update_Sitara(const QString &ipAddress, const QString &AddicProto, bool Need_Kinetis)
{
    const ProgramState &st = state();
    const ProductRow &product = Product_Table(st.Product_Type);
    const ProductCodeInfo code = GetProductCode();

    // The name grows in a fixed order: serial suffix, protocol suffix, option part. For type 4
    // with serial value 1 and code position 1, "-5-L4M" follows the hardware code. Types 4 and 5
    // alone get a serial suffix and type 300 alone a protocol suffix, so those two never occur
    // together.
    QString hardwareName = product.hardwareCode + code.serialSuffix;
    if (st.Product_Type == 300)
        hardwareName = GetNameModelType_QX300(hardwareName);
    hardwareName = GetModelType(hardwareName, code.position);

    pugi::xml_document document;
    pugi::xml_node root = document.append_child("Ethernet_Update_Sitara");
    appendTextElement(root, "Version", QStringLiteral("1000"));
    appendTextElement(
        root, "Title", QStringLiteral("Brivex - ") + product.softwareCode + QStringLiteral(" Ethernet Update"));
    appendTextElement(root, "IP_Address_Dev", ipAddress);
    appendTextElement(root, "PathFirmwareSitara", GetPathToTestExe());
    appendTextElement(root, "SoftwareName", product.softwareCode);
    appendTextElement(root, "SoftwareVersion", product.version);
    appendTextElement(root, "HardwareName", hardwareName);

    // Without the bootloader job the whole OperationsKinetis element is left out rather than
    // written empty.
    if (Need_Kinetis) {
        pugi::xml_node operation = root.append_child("OperationsKinetis").append_child("Operation");
        appendTextElement(operation, "EndPoint", QStringLiteral("/api/microcontrollers/0/updateFile"));
        appendTextElement(
            operation, "FileName", QDir::toNativeSeparators(binPath(QStringLiteral("Ethernet_Update.xml"))));
        appendTextElement(operation, "EndPointStatus", QStringLiteral("/api/microcontrollers/0/updateFileProgress"));
        appendTextElement(operation, "Description", QString());
    }

    pugi::xml_node operations = root.append_child("OperationsSitara");
    // The order in the job is service files, VPN if the product code has it, then network. Type
    // 300 as MQTT Broker with VPN gives SandBox.json, mqttBroker.json, vpn.json, network.json.
    for (const UploadOperation &operation : serviceOperations(st.Product_Type, AddicProto))
        appendUploadOperation(operations, operation);
    if (code.VPN_Present)
        appendUploadOperation(operations, kVpn);
    appendUploadOperation(operations, kNetwork);

    saveJob(document, QDir(st.Program_Dir).filePath(QStringLiteral("Ethernet_Update_Sitara.xml")));
}

ProductCodeInfo GetProductCode()
{
    const ProgramState &st = state();
    ProductCodeInfo info;
    const ProjectFileReader parGen(st.File_ParGen);
    // Without the general-parameter file the defaults stand: position 0, no suffix, no VPN, and so
    // no option part in the hardware name.
    if (!parGen.exists())
        return info;
    const QString code = parGen.text("Select_Product_Code");
    // indexOf gives -1 for a code not in the list, which is raised to 0, the position for which
    // GetModelType adds nothing. The explicit type lets std::max compare a qsizetype with a plain
    // 0.
    info.position = std::max<qsizetype>(productCodes(st.Product_Type).indexOf(code), 0);
    // Taken from the code's text and not from its position, so it also holds for a code that the
    // model's list does not contain.
    info.VPN_Present = code.contains(QStringLiteral("-VPN"));
    if (st.Product_Type == 4)
        info.serialSuffix = serialSuffix(parGen.text("ModbusM_SERIAL"));
    else if (st.Product_Type == 5)
        info.serialSuffix = serialSuffix(parGen.text("MODBUS_SLAVE_SERIAL"));
    return info;
}

QString GetModelType(const QString &NameModel, int ProductCode)
{
    static const QStringList options
        = {QStringLiteral("-L4M"), QStringLiteral("-L4M-E"), QStringLiteral("-L4M-VPN"), QStringLiteral("-L4M-E-VPN")};
    // Positions count from 1 and the list from 0: position 3 takes options[2], "-L4M-VPN".
    // Position 0 or 5 returns the name unchanged.
    return ProductCode >= 1 && ProductCode <= options.size() ? NameModel + options[ProductCode - 1] : NameModel;
}

QString GetNameModelType_QX300(const QString &ProductName)
{
    const QString protocol = ProjectFileReader(state().File_ParGen).text("Select_Protocol_Name");
    if (protocol == u"PROFINET Slave")
        return ProductName + QStringLiteral("-PNS");
    if (protocol == u"MQTT Broker")
        return ProductName + QStringLiteral("-MQB");
    return ProductName;
}

QString GetPathToTestExe()
{
    const ProgramState &st = state();
    // Separators are converted before the ending is tested. On Windows a setting that ends in "/"
    // then already ends in a backslash, and no second one is added.
    QString folder = QDir::toNativeSeparators(
        st.Settings.updateFirmwareFolder.isEmpty() ? st.Master_Dir : st.Settings.updateFirmwareFolder);
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder;
}
