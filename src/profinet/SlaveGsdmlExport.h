#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// The converter's own GSDML file, for the products that are a PROFINET IO device (types 23, 122, 222 and the
// programmable unit 300): a fixed device description in which the product, its two data lengths and its station
// name fill the variable places. Every other product type is described as type 23.

// The maker's PROFINET vendor identifier and the device identifier of each product.
constexpr quint16 ProfinetVendorId = 0x0B7E;
quint16 slaveDeviceId(int productType);

// The file name: "GSDML-V2.31-Brivex-" and the product's hardware code, the user's part, then "-", the date as
// yyyyMMdd and ".xml".
QString gsdmlNameFixedPart1(int productType);
QString gsdmlNameFixedPart2(QDate date);
// An empty user part (blanks only) adds nothing; a user part that does not begin with "_" gets one before it.
QString composeGsdmlFileName(const QString &fixedPart1, const QString &userPart, const QString &fixedPart2);

// The values the file takes from the general parameters.
constexpr int DefaultSlaveDataLength = 1438;
struct SlaveParams {
    int outputLength = DefaultSlaveDataLength; // PROFINET_NB_IN: the length of the Output data item
    int inputLength = DefaultSlaveDataLength; // PROFINET_NB_OUT: the length of the Input data item
    QString stationName = QStringLiteral("SERIAL");
};

// Reads the three values from the project's ParGen.xml; a missing file, key or number keeps its default, and a
// station name of blanks only is "SERIAL". A damaged file throws OutputError.
SlaveParams Read_Slave_Params();

// The bytes of the file: UTF-8 with a byte-order mark, one element per line, each line ending with CR LF. The
// station name stands in attributes with "&", "<", '"' and control characters written as references.
QByteArray slaveGsdml(int productType, const SlaveParams &params);

// Reads the parameters and replaces the file the user chose with the product's description; throws OutputError
// when the general parameters are damaged or the file cannot be written.
void Write_Slave_GSDML(const QString &path);

// The export step: the user picks the folder in a save dialog (the name typed there is not used), confirms
// replacing an existing file, and the file is written under the given name. A fault is shown to the user.
void Export_Slave_GSDML(const QString &fileName);
