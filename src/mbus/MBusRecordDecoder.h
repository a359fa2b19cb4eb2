#pragma once

#include <array>
#include <span>

#include <QChar>
#include <QString>
#include <QtGlobal>

#include "mbus/MBusSlaves.h"

// Turns the answer frames of a meter (RSP_UD long frames with the variable data structure) into a slave and its
// records. Frames come from the network: every count and length in them is checked against the block, and no byte
// past the block (the checksum and the stop byte) is ever read.
class MBusRecordDecoder {
public:
    // A wired scan skips the 2F idle fillers between records; a wireless scan lists each as an entry that is not a
    // variable of the meter (Real_Wireless_Var false), so the window shows the telegram as it came.
    enum class IdleFillers { Skipped, Listed };

    static constexpr int kMaxDifes = 10;
    static constexpr int kMaxVifes = 10;
    static constexpr int kMaxUnitText = 192;

    // Values are written with the decimal separator of the system's number settings.
    MBusRecordDecoder();
    explicit MBusRecordDecoder(QChar decimalSeparator);

    // Decodes one frame of a slave: with slaveIndex -1 a new slave is made from the frame's fixed header and
    // appended to the list; otherwise the frame's records go to that slave. Returns the slave's index (slaveIndex
    // unchanged, with nothing added, for a frame too short to hold a header). lastFrame is false when the frame
    // announces that more records follow in the next one.
    int Add_Slave_RSP_UD(MBusSlaveList &slaves, int slaveIndex, std::span<const quint8> frame, bool &lastFrame);
    // Parses the data block, bytes 0 to lastIndex, appending a record for each decodable data record. False when
    // the block ends with the mark that more records follow.
    bool Decode_Records(std::vector<TVariable_MBus> &records, qint32 lastIndex, const quint8 *data,
        IdleFillers idleFillers = IdleFillers::Skipped);
    // Fills the record's unit group, extension number, description and value from the data and VIFEs in the
    // buffers below.
    void Decode_VIF(
        quint8 vif, quint8 firstVife, quint8 dataField, quint8 lvar, qint32 nbyte, TVariable_MBus &record) const;
    // The first n bytes of App_Data_Val as BCD, least significant byte first; a high nibble F in the last byte
    // makes the number negative.
    qint64 BCD_To_Int64(int n) const;

    // The current record's data bytes (zeros after them) and VIFEs.
    std::array<quint8, 256> App_Data_Val {};
    std::array<quint8, kMaxVifes> App_Vife_Val {};

private:
    QString numberText(double value) const;
    // The date and time at which the records are decoded, in the system's short date and long time formats.
    void refreshDecodeTime();

    QChar m_decimalSeparator;
    qint64 m_decodeSecond = -1;
    QString m_decodedOn;
    QString m_decodedAt;
};

qint64 Pow10_Int(int k);
QString Two_Digits(int value);
