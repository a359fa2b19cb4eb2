#pragma once

#include <array>

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

// What the scan sends to the converter and the meters, and how it recognises their replies. The converter takes
// text commands and a bus-parameter frame on its UDP command port and relays raw M-Bus telegrams to the line.

constexpr quint16 Analyzer_Port = 10000;
constexpr int kAnswerBufferSize = 2048;

// The converter's text commands and their replies (LF CR is the converter's line end, in that order).
enum GatewayCommand {
    gcEnableAnalyzer,
    gcAnalyzerEnabled,
    gcDisableAnalyzer,
    gcAnalyzerDisabled,
    gcBusParamDone,
    gcEnableConfiguration,
    gcConfigurationEnabled,
    gcTypeRadioModule,
    gcTelit,
    gcRadiocrafts,
    gcDisableConfiguration,
    gcConfigurationDisabled,
    gcOk,
};
const std::array<QByteArray, 13> &Gateway_Command_Table();

constexpr quint8 kBroadcastAddress = 0xFF;
constexpr quint8 kSelectedSlaveAddress = 0xFD;

// The C field of the application reset and the select: 73, or 53 when a fixed C field of value 0 is chosen.
struct CField {
    bool fixed = false;
    quint8 value = 0;
};

QByteArray Build_SND_NKE(quint8 address);
// C alternates with the frame count (7B for even counts, 5B for odd ones) unless fixed (7B for 1, 5B for 0).
QByteArray Build_REQ_UD2(quint8 address, int framesRead, CField cField);
// resetByte -1 sends no parameter byte.
QByteArray Build_App_Reset(quint8 address, int resetByte, CField cField);
// digits[0] is the most significant digit of the identification number; -1 is the wildcard F.
QByteArray Build_Select_Secondary(const std::array<int, 8> &digits, CField cField);
// parity: 0 none, 1 even, 2 odd.
QByteArray Build_Bus_Param(qint32 baudrate, int parity);

bool isAcknowledge(QByteArrayView reply);
bool isNoSlave(QByteArrayView reply);
// A long frame: 68 L L 68 ... CS 16, the checksum over the bytes from the fifth to the third-last, more than 21
// bytes in all. The length byte is not compared with the reply's length.
bool isValidLongFrame(QByteArrayView reply);

// Reply time-outs in milliseconds.
int textTimeout(int addTimeout);
int shortTelegramTimeout(int baudrate, int addTimeout); // SND_NKE, application reset, select
int reqUd2Timeout(int baudrate, int addTimeout);
// Whether a wait that started at startSend (a 32-bit millisecond tick count) for timeout milliseconds has expired.
bool TimeOut_Expired(quint32 startSend, quint32 timeout, quint32 now);
