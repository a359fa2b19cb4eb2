#pragma once

#include <string_view>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "common/SaveResult.h"

// The EDE file of a BACnet slave project: a semicolon-separated text of layout 2 that lists every object of
// BACnet_Slave.xml (the read rows, then the write rows) with the device instance, name, object type number,
// instance and unit code, so that BACnet client tools can import the converter's objects.

// The BACnet object type number of a list's Data Type, taken trimmed and upper-cased; 0 for a name of no type.
int Get_ObjType_Num(std::string_view typeName);
// The converter's hardware code in the project line: "QXH009" for type 9, "QXH106" for type 106, else empty.
QString Get_Product_Code_EDE(int productType);
// hh:mm:ss dd/mm/yyyy.
QString Get_Timestamp_EDE(const QDateTime &time);

// The whole file of the open project, exported at the given time: the seven header lines and one line per object,
// each ending with CR LF, in Windows-1252. Each type counts its instances from 0; the device instance and the name
// length come from ParGen.xml. A field that holds ";" or a double quote is written in double quotes, a quote inside
// doubled, so that it keeps its line. A damaged project file ends the export (OutputError).
QByteArray edeFileBytes(const QDateTime &exported);

// Writes the open project's EDE file where the user chose, replacing the file atomically, or says why it
// could not. A damaged project file ends the export before anything is written (OutputError).
SaveResult Create_EDE_File(const QString &path, const QDateTime &exported);
