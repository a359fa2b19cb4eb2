/*
 * Builds the largest inputs for two of a project's files. The first function only assembles XML in
 * memory and touches no disk, so its caller decides where the bytes go. The second writes straight
 * to the paths held in the open project's state and reports success as one flag.
 */
#include "FullProjectFiles.h"

#include <QDir>

#include "BenchFiles.h"
#include "support/FullHttpClients.h"

QByteArray fullBACnetMasterAccessXml()
{
    QByteArray xml = "<BACnet_Master_Access>\n<BACnet_Read>\n";
    for (int i = 0; i < 512; ++i) {
        xml += "<row Enable=\"Y\" IP_Address_Slave_ID=\"192.168.1." + QByteArray::number(i % 250)
            + "\" Object_Type=\"Analog Input\" Instance=\"" + QByteArray::number(100000 + i)
            + "\" Property=\"Present Value (85)\" NumByte=\"4\" Enable_Destination=\"Y\" Destination_Network=\"5\""
              " Destination_Length=\"M3\" Destination_Address=\"10, 20, 30\" PollTime=\"1000\" MaxError=\"3\""
              " Position=\""
            + QByteArray::number(i * 2)
            + "\" StartBit=\"0\" Swap=\"N\" ConvertFrom=\"None\""
              " FloatToInt=\"N\" MultiplicationFactor=\"\" Mnemonic=\"Temperature "
            + QByteArray::number(i) + "\"/>\n";
    }
    xml += "</BACnet_Read>\n<BACnet_Write>\n";
    // Write positions run from 1024 to 1535, above the highest read position, 511 * 2 = 1022.
    for (int i = 0; i < 512; ++i) {
        xml += "<row Enable=\"Y\" IP_Address_Slave_ID=\"192.168.2." + QByteArray::number(i % 250)
            + "\" Object_Type=\"Analog Output\" Data_Type=\"Real\" Instance=\"" + QByteArray::number(i)
            + "\" Property=\"Present Value (85)\" Priority=\"8\" NumByte=\"4\" Enable_Destination=\"N\""
              " Destination_Network=\"1\" Destination_Length=\"6\" Destination_Address=\"192.168.0.15:47808\""
              " OnChange=\"Y\" OnCMD=\"N\" OnTimer=\"Y\" PollTime=\"500\" MaxError=\"3\" Position=\""
            + QByteArray::number(1024 + i)
            + "\" StartBit=\"0\" Swap=\"N\" ConvertFrom=\"None\" IntToFloat=\"N\" MultiplicationFactor=\"\""
              " Mnemonic=\"Setpoint "
            + QByteArray::number(i) + "\"/>\n";
    }
    return xml + "</BACnet_Write>\n</BACnet_Master_Access>\n<!--SW_VERSION = 1.000-->\n";
}

bool writeFullHttpClients(const OpenProject &project)
{
    const QDir certificates(QDir(project.state.Project_Dir).filePath(QStringLiteral("Certificates")));
    // mkpath also succeeds when the folder is already there. The XML is written only once the
    // folder exists.
    bool written = certificates.mkpath(QStringLiteral("."))
        && writeBytes(project.state.File_HTTP_REST_Client, fullHttpClientsXml());
    // After the first failure the flag stays false and short-circuits the remaining writes; files
    // already written stay on disk.
    for (const auto &[name, bytes] : fullHttpClientsCertificates())
        written = written && writeBytes(certificates.filePath(name), bytes);
    return written;
}
