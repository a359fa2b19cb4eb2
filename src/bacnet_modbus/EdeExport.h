#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

// The EDE file of a BACnet slave project: a semicolon-separated text of layout 2 that lists every object of
// BACnet_Slave.xml with the device instance, so that BACnet client tools can import the converter's objects.

// One object line: seven fields in line order.
struct TBACnet_EDE_Obj {
    QString Keyname;
    QString DevObjInstance;
    QString ObjectName;
    QString ObjectType;
    QString ObjectInstance;
    QString Description;
    QString UnitCode;
};

// The BACnet object type number of a list's Data Type, taken trimmed and upper-cased; 0 for a name of no type.
int Get_ObjType_Num(QStringView typeName);
// The converter's hardware code in the project line: "QXH009" for type 9, "QXH106" for type 106, else empty.
QString Get_Product_Code_EDE(int productType);
// hh:mm:ss dd/mm/yyyy.
QString Get_Timestamp_EDE(const QDateTime &time);

// The objects of the open project's BACnet_Slave.xml, the read rows then the write rows, each type's instances
// counted from 0; the device instance and the name length come from ParGen.xml. A damaged project file ends the
// export (OutputError).
QList<TBACnet_EDE_Obj> Load_BACnet_Slave_Objects();

// The whole file: the seven header lines and one line per object, each ending with CR LF, in Windows-1252. A field
// that holds ";" or a double quote is written in double quotes, a quote inside doubled, so that it keeps its line.
QByteArray edeFileBytes(const QList<TBACnet_EDE_Obj> &objects, const QDateTime &exported);

// Writes the open project's EDE file, exported at the given time, replacing the file atomically; false when it was
// not written. A damaged project file ends the export before anything is written (OutputError).
bool Create_EDE_File(const QString &path, const QDateTime &exported);
