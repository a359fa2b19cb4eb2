#pragma once

#include <QString>

// The two job files that the maker's update program reads. The bootloader job Ethernet_Update.xml (in the project's
// bin folder) carries the firmware image, bank1.bin and, for the models that have one, bank2.bin as Base64 texts,
// with the addresses the converter's bootloader writes them to. The upload job Ethernet_Update_Sitara.xml (in the
// program folder) names the converter, its software and hardware, the folder of the application processor's
// firmware, the bootloader job and the converter files of the project with the web end points they go to.
//
// Both are written for the product type of the program state and the open project, and replace the file. A file
// that exists but cannot be read, a general-parameter file that is not well-formed and a job file that cannot be
// written throw OutputError, naming the file.

// The Base64 text (RFC 4648, padded, no line breaks) of the whole file; empty when there is no such file.
QString File_To_Base64(const QString &fileName);

// The bootloader job. ipAddress is the converter's address as the update window's four edits give it joined with
// "."; BACnetType (0 BACnet/IP, 1 BACnet MS/TP) chooses the protection code of product type 9; readBack is the
// window's read-back choice.
void Compile_XML_Parameter_New_Boot(const QString &ipAddress, int BACnetType, bool readBack);

// The upload job. AddicProto is the programmable unit's protocol (empty for the other models); Need_Kinetis tells
// whether the bootloader job was written, and so whether the job names it.
void Compile_XML_Ethernet_Update_Sitara(const QString &ipAddress, const QString &AddicProto, bool Need_Kinetis);

// What the upload job reads of the project's general-parameter file: the stored product code's position in its
// model's list (0 for a code not in it, and without the file), the serial suffix of types 4 and 5 ("-2", "-5" or
// none) and whether the code names the VPN option.
struct ProductCodeInfo {
    int position = 0;
    QString serialSuffix;
    bool VPN_Present = false;
};
ProductCodeInfo GetProductCode();

// The hardware name with the option part of a product code at that position: "-L4M", "-L4M-E", "-L4M-VPN" or
// "-L4M-E-VPN" for positions 1 to 4, nothing for the others.
QString GetModelType(const QString &NameModel, int ProductCode);

// The hardware name of the programmable unit with the suffix of its stored protocol: "-PNS" for PROFINET Slave,
// "-MQB" for MQTT Broker, none for the others and without the file.
QString GetNameModelType_QX300(const QString &ProductName);

// The folder of the application processor's firmware, ending in a separator: the program setting, or the program's
// MASTER folder when that is empty.
QString GetPathToTestExe();
