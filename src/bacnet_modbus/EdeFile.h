#pragma once

#include <optional>

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "bacnet_modbus/BACnetMasterLists.h"

// One object of a BACnet EDE file: the standard columns of its line, the user's choices in the import dialog, and
// the gateway columns of the Korvante variant.
struct TBACnet_Var {
    QString keyname;
    int device_obj_instance = -1;
    QString object_name;
    int object_type = -1;  // the BACnet object type number
    int object_instance = -1;
    QString description;
    QString present_value_default;
    QString min_present_value;
    QString max_present_value;
    bool commandable = false;
    bool support_COV = false;
    QString hi_limit;
    QString low_limit;
    QString stete_text_reference;
    QString unit_code;
    QString vendor_specific_address;

    bool import = false;
    bool read = false;
    bool write = false;
    bool Swap_Read = false;
    bool Swap_Write = false;

    // Korvante variant only.
    QString PositionRead;
    QString StartBitRead;
    QString PositionWrite;
    QString StartBitWrite;
    bool OnChange = false;
    bool OnCMD = false;
    bool OnTimer = false;
    QString PollTimeRead;
    QString PollTimeWrite;
    QString Priority;
    QString IP_Address;
};
// Texts and flags only: a list of objects may move them in memory as bytes.
Q_DECLARE_TYPEINFO(TBACnet_Var, Q_RELOCATABLE_TYPE);

// The objects kept from one EDE file, in file order.
struct EdeFile {
    bool Korvante = false;  // written by the outside firm whose lines carry the gateway columns
    QList<TBACnet_Var> objects;
};

// Reads an EDE file from its bytes: UTF-8 or UTF-16 by the byte-order mark, else Windows-1252. Objects of types
// that the master lists cannot poll are dropped; a line too short for its fields gives empty fields.
EdeFile Load_EDE_File(QByteArrayView bytes);
// The same from the lines of the file.
EdeFile Load_EDE_File(const QStringList &lines);
// The lines of a text, split at CR LF, LF or CR; a line break at the end opens no further line.
QStringList splitTextLines(const QString &text);

// True when a line, trimmed and upper-cased, holds both "AUTHOR" and "KORVANTE".
bool IsKorvanteEDE(const QStringList &lines);
// The separator named by a header text "mandatory<sep>mandatory...": the one character between the first two
// "mandatory" words (blanks around it allowed); otherwise separator.
QString FindSeparetor(const QString &str, const QString &separator);
// Reads the gateway columns 11 to 23 of a Korvante line into obj; the line is split at ";" alone, and a field in
// double quotes may hold ";". Columns beyond a short line stay empty (false).
void decodeForKorvante(TBACnet_Var &obj, const QString &strObj);
// True when the text, trimmed and upper-cased, is "Y".
bool decodeBool(QStringView str);

// The object types the import keeps, by their BACnet number.
bool isKeptEdeType(int objectType);
// The master lists' Object Type name of a BACnet object type number; empty for a type not kept.
QString Get_ObjType_EDE(int val);
// The Data Type of a write row; "Null" for a type not kept.
QString Get_DataType_EDE(int val);
// The NByte of both rows; 4 for a type not kept.
int Get_NumByte_EDE(int val);

// What the user chose in the import dialog besides the objects.
struct EdeMergeOptions {
    QString deviceAddress;  // the key cell of every row (the Korvante variant takes its own)
    bool korvante = false;
    // Keeps every imported position even (for Modbus registers); only product types 2 and 4 offer it.
    bool evenPositions = false;
};

enum class EdeList { Read, Write };

// The list that has too few free rows for the import, and the first object (counted from 1 in file order, as the
// import dialog numbers its rows) whose row finds none there.
struct EdeMergeShortage {
    EdeList list;
    int object;
};

struct EdeMergeResult {
    int rowsWritten = 0;
    std::optional<EdeMergeShortage> shortage; // set when nothing was merged for want of free rows
};

// Puts a read row and a write row (as chosen) per imported object into the rows of the lists that hold nothing, from
// the first of them on, passing over every row in use, with data-area positions that continue after the highest
// position in use. When a list has too few free rows the lists stay as they were and the shortage is told.
EdeMergeResult mergeEdeObjects(const QList<TBACnet_Var> &objects, const EdeMergeOptions &options,
                               BACnetMasterLists &lists);
