#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QtGlobal>

// What a wired scan found: the meters (slaves) that answered and the data records decoded from their answers.

// One data record of a meter's answer, with its raw fields and the texts the scan window and the writers show.
struct TVariable_MBus {
    qint32 dato_A = 0; // data bytes 0-3, little-endian
    qint32 dato_B = 0; // data bytes 4-7
    quint8 dimension = 0;
    quint16 function_fild = 0;
    qint64 storage_number = 0;
    // Ten DIFEs carry 20 tariff bits.
    quint32 tarif = 0;
    quint16 device = 0;
    quint16 type_data = 0; // 65535 for a record without a unit group
    quint16 scale = 0;
    bool errata = false;
    QString sterror;
    qint32 nbyte = 0;
    QString descdim;
    qint32 numdife = 0;
    qint32 numvife = 0;
    qint32 vifvalue = -1;
    qint32 PrinVIFE = 0;
    quint8 casovif = 0;
    qint32 numdato = 0;
    quint8 VIF = 0;
    QString VIFE;
    QString DIF;
    QString DIFE;
    QString totdati;
    QString VIF_ASCII;
    QString Description;
    QString datagiorno;
    QString tempo;
    QString icon;
    qint32 Type_Data_Vife = 0;
    QString Desc_Type_Data;
    QString ValueStr;
    QString FunctionFieldStr;
    QString DataFieldStr;
    bool Enable = true;
    bool Real_Wireless_Var = true;
    bool Is_BCD = false;
    // The check state of the record's entry in the scan window's tree; a record without an entry counts as checked.
    bool Node_Checked = true;
};

// One meter found by a scan. It owns its records, in the order its frames gave them.
struct TSlave_MBus {
    quint16 Primary_Addresss = 0;
    QString Secondary_Addresss;
    qint32 Manufacture = 0;
    qint32 Version = 0;
    qint32 Medium = 0;
    qint32 Status = 0;
    QString descManufacture;
    QString descmedium;
    QString description;
    std::vector<TVariable_MBus> List_Var;
    // The check state of the slave's entry in the scan window's tree; a slave without an entry counts as checked.
    bool Node_Checked = true;
};

using MBusSlaveList = std::vector<std::unique_ptr<TSlave_MBus>>;

// The three letters of a manufacturer number, five bits each from bit 10 down; "?" for a letter outside A-Z.
QString Trova_Man(quint16 manufacturer);
QChar Man_Letter(int code);
QString Medium_Desc(quint8 medium);
