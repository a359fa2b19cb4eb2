/*
 * Feeds hand-written M-Bus bytes to MBusRecordDecoder and checks the records that come out.
 * Decode_Records takes a bare data block and appends a record for each variable it finds;
 * Add_Slave_RSP_UD takes a whole frame and puts its records into a slave, either a new one or one
 * already in the list. Both also tell whether this was the last frame, which is false only when
 * the block ends with the marker 0x1F. The tests go from slave data and single records through raw
 * fields to blocks that end early, are cut off or hold idle fillers.
 */
#include "mbus/MBusRecordDecoder.h"

#include <vector>

#include <gtest/gtest.h>

#include "support/MBusTestFrames.h"

namespace {

using Bytes = MBusBytes;

struct Decoded {
    std::vector<TVariable_MBus> records;
    bool last = true;
};

// Decodes a data block held in a buffer of exactly its size, so that the sanitizer sees any read past it.
Decoded decodeBlock(
    const Bytes &block, MBusRecordDecoder::IdleFillers idleFillers = MBusRecordDecoder::IdleFillers::Skipped)
{
    // The argument is the decimal separator, which is why the expected values are written with a
    // point.
    MBusRecordDecoder decoder(u'.');
    Decoded decoded;
    auto exact = std::make_unique<quint8[]>(block.size());
    std::copy(block.begin(), block.end(), exact.get());
    // The block's extent is passed as the index of its last byte, one less than its size.
    decoded.last = decoder.Decode_Records(decoded.records, qint32(block.size()) - 1, exact.get(), idleFillers);
    return decoded;
}

} // namespace

TEST(MBusRecordDecoder, TakesTheSlaveFromTheFixedHeaderAndAddsLaterFramesToIt)
{
    MBusRecordDecoder decoder(u'.');
    MBusSlaveList slaves;
    bool last = true;
    // The header bytes are low byte first, so the identification reads 12345678. The manufacturer
    // 0x0442 splits into groups of five bits, 1, 2 and 2, which stand for letters counted from A.
    // The closing 0x1F announces another frame.
    const Bytes first
        = mbusLongFrame(5, {0x78, 0x56, 0x34, 0x12}, 0x0442, 7, {0x04, 0x13, 0x44, 0x33, 0x22, 0x11, 0x1F});
    // Index -1 asks for a new slave, and the return value is its position in the list.
    ASSERT_EQ(decoder.Add_Slave_RSP_UD(slaves, -1, first, last), 0);
    EXPECT_FALSE(last);
    // This frame differs in address, identification, manufacturer and medium, so the checks below
    // show that adding to slave 0 takes over only its records.
    const Bytes second = mbusLongFrame(9, {0x01, 0, 0, 0}, 0x8442, 99, {0x01, 0x13, 0x05});
    ASSERT_EQ(decoder.Add_Slave_RSP_UD(slaves, 0, second, last), 0);
    EXPECT_TRUE(last);

    ASSERT_EQ(slaves.size(), 1u);
    const TSlave_MBus &slave = *slaves[0];
    EXPECT_EQ(slave.Primary_Addresss, 5);
    EXPECT_EQ(slave.Secondary_Addresss, QStringLiteral("12345678"));
    EXPECT_EQ(slave.descManufacture, QStringLiteral("ABB"));
    EXPECT_EQ(slave.Medium, 7);
    EXPECT_EQ(slave.descmedium, QStringLiteral("Water"));
    EXPECT_EQ(slave.Version, 1);
    ASSERT_EQ(slave.List_Var.size(), 2u);
    // VIF 0x13 is a volume in thousandths of a cubic metre, so the byte 5 becomes 0.005.
    EXPECT_EQ(slave.List_Var[1].ValueStr, QStringLiteral("0.005"));

    // A second slave: identification 00000001 keeps two digits, bit 15 of the manufacturer is no letter.
    ASSERT_EQ(decoder.Add_Slave_RSP_UD(slaves, -1, second, last), 1);
    EXPECT_EQ(slaves[1]->Secondary_Addresss, QStringLiteral("01"));
    // 0x8442 gives 33, 2 and 2: bit 15 is not masked off, and 33 lies beyond the 26 letters, hence
    // the question mark.
    EXPECT_EQ(slaves[1]->descManufacture, QStringLiteral("?BB"));
    EXPECT_EQ(slaves[1]->descmedium, QStringLiteral("Other"));
}

TEST(MBusRecordDecoder, DecodesEachKindOfRecord)
{
    const struct {
        const char *what;
        // One complete record: DIF, DIFEs, VIF, VIFEs, then the data with the low byte first.
        Bytes record;
        const char *description;
        // The raw number scaled by the VIF and printed without trailing zeros: 0x11223344 =
        // 287454020 thousandths give 287454.02. In BCD a top nibble F is a minus sign, so F2345678
        // in hundredths gives -23456.78. A correction VIFE multiplies in as well: 1000 * 10^-3 *
        // 10^-1 = 0.1. With VIF 0x6D the data size selects the time format. The weekday comes from
        // the frame's own bits and is not worked out from the date: 0x2A holds weekday 1 above
        // hour 10.
        const char *value;
        int group;
        int extension;
        // Bit 6 of the DIF is the lowest storage bit, and each DIFE adds four bits above it. For
        // C4 8A 01 that is 1 + (10 << 1) + (1 << 5) = 53.
        qint64 storage;
        // Each DIFE adds two bits, taken from its bits 4 and 5. Ten DIFEs with both set give
        // twenty ones, 1048575.
        quint32 tariff;
        // Each DIFE adds one bit, its bit 6. Set only in the second DIFE, it counts as 2.
        int subunit;
        const char *dataField;
    } cases[] = {
        {"32-bit volume", {0x04, 0x13, 0x44, 0x33, 0x22, 0x11}, "Volume m3", "287454.02", 2, 0, 0, 0, 0,
            "32 Bit Integer"},
        {"8-digit BCD", {0x0C, 0x14, 0x78, 0x56, 0x34, 0x12}, "Volume m3", "123456.78", 2, 0, 0, 0, 0, "8 Digit BCD"},
        {"BCD with the minus nibble", {0x0C, 0x14, 0x78, 0x56, 0x34, 0xF2}, "Volume m3", "-23456.78", 2, 0, 0, 0, 0,
            "8 Digit BCD"},
        {"24-bit negative", {0x03, 0x13, 0xFE, 0xFF, 0xFF}, "Volume m3", "-0.002", 2, 0, 0, 0, 0, "24 Bit Integer"},
        {"48-bit negative", {0x06, 0x03, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "Energy Wh", "-2", 0, 0, 0, 0, 0,
            "48 Bit Integer"},
        {"32-bit real", {0x05, 0x2B, 0x00, 0x00, 0xC0, 0x3F}, "Power W", "1.5", 6, 0, 0, 0, 0, "32 Bit Real"},
        {"one DIFE: tariff 1", {0x84, 0x10, 0x13, 0x01, 0, 0, 0}, "Volume m3", "0.001", 2, 0, 0, 1, 0,
            "32 Bit Integer"},
        {"two DIFEs: storage 53", {0xC4, 0x8A, 0x01, 0x13, 0x01, 0, 0, 0}, "Volume m3", "0.001", 2, 0, 53, 0, 0,
            "32 Bit Integer"},
        {"subunit of the second DIFE", {0x81, 0x80, 0x40, 0x03, 0x07}, "Energy Wh", "7", 0, 0, 0, 0, 2,
            "8 Bit Integer"},
        {"ten DIFEs carry 20 tariff bits",
            {0x81, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0x30, 0x03, 0x07}, "Energy Wh", "7", 0, 0, 0,
            1048575, 0, "8 Bit Integer"},
        {"VIF FD error flags", {0x01, 0xFD, 0x17, 0x05}, "Error Flag (Binary)", "5", 19, 18, 0, 0, 0, "8 Bit Integer"},
        {"VIF FB energy", {0x02, 0xFB, 0x00, 0x7B, 0x00}, "Energy MWh", "12.3", 19, 51, 0, 0, 0, "16 Bit Integer"},
        {"combinable VIFE", {0x04, 0x96, 0x3B, 0x10, 0, 0, 0},
            "Volume m3 - Accumulation Only if Positive Contributions (Forward Flow Contribution)", "16", 2, 95, 0, 0, 0,
            "32 Bit Integer"},
        {"multiplicative correction", {0x02, 0x93, 0x75, 0xE8, 0x03},
            "Volume m3 - Moltiplicative Correction Factor: 10^(-1)", "0.1", 2, 103, 0, 0, 0, "16 Bit Integer"},
        {"orthogonal VIFE after FD", {0x02, 0xFD, 0xC8, 0xFC, 0x01, 0xE8, 0x03}, "Electric Units Volts - At Phase L1",
            "100", 19, 38, 0, 0, 0, "16 Bit Integer"},
        {"date (type G)", {0x42, 0x6C, 0x2F, 0x11}, "Time Point Date (Type G)", "15/01/09", 20, 0, 1, 0, 0,
            "16 Bit Integer"},
        {"date and time (type F)", {0x04, 0x6D, 0x1E, 0x0A, 0x2F, 0x11}, "Time Point Date and Time (Type F)",
            "15/01/09 10:30", 20, 0, 0, 0, 0, "32 Bit Integer"},
        {"time (type J)", {0x03, 0x6D, 0x2D, 0x1E, 0x0A}, "Time Point Extended Time Point (Type J)", "10:30:45", 20, 0,
            0, 0, 0, "24 Bit Integer"},
        {"date and time (type I)", {0x06, 0x6D, 0x2D, 0x1E, 0x2A, 0x2F, 0x11, 0x00},
            "Time Point Extended Date and Time Point (Type I)", "Monday 15/01/09 10:30:45", 20, 0, 0, 0, 0,
            "48 Bit Integer"},
        {"limit-exceed date", {0x02, 0x93, 0x42, 0x2F, 0x11},
            "Volume m3 - Date(/Time) of Begin of First Lower Limit Exceed", "15/01/09", 2, 99, 0, 0, 0,
            "16 Bit Integer"},
        {"plain-text unit", {0x01, 0x7C, 0x03, 0x6C, 0x2F, 0x68, 0x2A}, "Vif in following String", "*", 21, 0, 0, 0, 0,
            "8 Bit Integer"},
        {"variable-length BCD", {0x0D, 0x13, 0xC4, 0x78, 0x56, 0x34, 0x12}, "Volume m3", "12345.678", 2, 0, 0, 0, 0,
            "Variable Length - Positive BCD Number with 8 digits"},
        {"manufacturer-specific VIF", {0x01, 0xFF, 0x01, 0x05}, "Manufacturer Specific", "5", 65535, 0, 0, 0, 0,
            "8 Bit Integer"},
        {"maximum value", {0x12, 0x2B, 0x10, 0x00}, "Power W", "16", 6, 0, 0, 0, 0, "16 Bit Integer"},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.what);
        const Decoded decoded = decodeBlock(entry.record);
        // A fatal check, because the next line takes the first record.
        ASSERT_EQ(decoded.records.size(), 1u);
        const TVariable_MBus &record = decoded.records[0];
        EXPECT_EQ(record.Desc_Type_Data, QString::fromUtf8(entry.description));
        EXPECT_EQ(record.ValueStr, QLatin1StringView(entry.value));
        EXPECT_EQ(record.type_data, entry.group);
        EXPECT_EQ(record.Type_Data_Vife, entry.extension);
        EXPECT_EQ(record.storage_number, entry.storage);
        EXPECT_EQ(record.tarif, entry.tariff);
        EXPECT_EQ(record.device, entry.subunit);
        EXPECT_EQ(record.DataFieldStr, QLatin1StringView(entry.dataField));
        // The end of the block without a 0x1F marker already means that no further frame follows.
        EXPECT_TRUE(decoded.last);
    }
}

TEST(MBusRecordDecoder, KeepsTheRawFieldsOfARecord)
{
    // Three records back to back: a volume with two DIFEs and one VIFE (9 bytes), error flags as a
    // maximum value (5 bytes) and an 8-digit BCD volume (6 bytes).
    const Decoded decoded = decodeBlock({0xC4, 0x8A, 0x01, 0x96, 0x3B, 0x44, 0x33, 0x22, 0x11, 0x12, 0xFD, 0x17, 0x02,
        0x01, 0x0C, 0x14, 0x78, 0x56, 0x34, 0x12});
    ASSERT_EQ(decoded.records.size(), 3u);
    const TVariable_MBus &volume = decoded.records[0];
    EXPECT_EQ(volume.DIF, QStringLiteral("$C4"));
    EXPECT_EQ(volume.DIFE, QStringLiteral("$8A $01 "));
    EXPECT_EQ(volume.numdife, 2);
    EXPECT_EQ(volume.VIF, 0x96);
    EXPECT_EQ(volume.VIFE, QStringLiteral("$3B "));
    EXPECT_EQ(volume.PrinVIFE, 0x3B);
    // Keeps the extension bit: the whole byte 0x96, not 0x16.
    EXPECT_EQ(volume.vifvalue, 0x96);
    EXPECT_EQ(volume.casovif, 0);
    // The hex text keeps the order of the frame, while dato_A below is the number those bytes form
    // with the low byte first.
    EXPECT_EQ(volume.totdati, QStringLiteral("44332211"));
    EXPECT_EQ(volume.dato_A, 0x11223344);
    EXPECT_EQ(volume.dato_B, 0);
    EXPECT_EQ(volume.nbyte, 4);
    EXPECT_EQ(volume.dimension, 4);
    EXPECT_EQ(volume.descdim, QStringLiteral("32 Bit Integer"));
    EXPECT_EQ(volume.FunctionFieldStr, QStringLiteral("Istantaneous value"));
    EXPECT_FALSE(volume.Is_BCD);
    EXPECT_TRUE(volume.Enable);

    const TVariable_MBus &flags = decoded.records[1];
    // After VIF FD the meaning sits in the following VIFE, so casovif becomes 1 and vifvalue holds
    // 0x17 instead of the VIF.
    EXPECT_EQ(flags.casovif, 1);
    EXPECT_EQ(flags.vifvalue, 0x17);
    EXPECT_EQ(flags.function_fild, 1);
    EXPECT_EQ(flags.FunctionFieldStr, QStringLiteral("Maximum value"));
    EXPECT_EQ(flags.dato_A, 0x0102);

    EXPECT_TRUE(decoded.records[2].Is_BCD);
    EXPECT_EQ(decoded.records[2].descdim, QStringLiteral("8 digit BCD"));
}

TEST(MBusRecordDecoder, KeepsThePlainTextUnitReversedAndMarksAReservedLength)
{
    // In the first record the length 3 and the unit's characters follow the VIF directly, and the
    // VIFE 0x24 comes only after them; then come the data length 2 and the data. The second record
    // has the length byte FB and no data, and the third has C4, four bytes of BCD.
    const Decoded decoded = decodeBlock({0x0D, 0xFC, 0x03, 0x6C, 0x2F, 0x68, 0x24, 0x02, 0x41, 0x42, 0x0D, 0x13, 0xFB,
        0x0D, 0x13, 0xC4, 0x78, 0x56, 0x34, 0x12});
    ASSERT_EQ(decoded.records.size(), 3u);
    const TVariable_MBus &text = decoded.records[0];
    EXPECT_EQ(text.VIF_ASCII, QStringLiteral("h/l"));
    EXPECT_EQ(text.casovif, 101);
    // A plain-text unit has no VIF value to look up, which -1 marks.
    EXPECT_EQ(text.vifvalue, -1);
    EXPECT_EQ(text.Desc_Type_Data, QStringLiteral("Vif in following String - Per Week"));
    // Unlike the unit, the data text keeps the order of the frame.
    EXPECT_EQ(text.ValueStr, QStringLiteral("AB"));
    EXPECT_EQ(text.DataFieldStr, QStringLiteral("Variable Length - ASCII String with 2characters"));
    EXPECT_EQ(text.descdim, QStringLiteral("Variable length: ASCII string with 2 characters"));

    // A reserved length reads no data; the record stays, marked, and the next record follows it.
    const TVariable_MBus &reserved = decoded.records[1];
    EXPECT_TRUE(reserved.errata);
    EXPECT_EQ(reserved.sterror, QStringLiteral("Non analizabile"));
    EXPECT_EQ(reserved.descdim, QStringLiteral("Variable length: Reserved"));
    EXPECT_EQ(reserved.nbyte, 0);

    EXPECT_EQ(decoded.records[2].descdim, QStringLiteral("Variable length: Positive BCD number with 4 *2 digits"));
    // The length byte itself is not counted.
    EXPECT_EQ(decoded.records[2].nbyte, 4);
}

TEST(MBusRecordDecoder, EndsOrSkipsWhereTheBlockSaysSo)
{
    const Bytes volume = {0x01, 0x13, 0x05};
    // Puts the same good volume record between the given bytes, so a case shows whether decoding
    // got as far as the volume or went on after it.
    const auto with = [&volume](Bytes before, Bytes after) {
        Bytes block = std::move(before);
        block.insert(block.end(), volume.begin(), volume.end());
        block.insert(block.end(), after.begin(), after.end());
        return block;
    };
    const struct {
        const char *what;
        Bytes block;
        // How many records must remain. A record that is cut off or has too many extensions is
        // dropped and ends the decoding, but those before it stay. DIF 3F, DIF 08 and VIF 7E end
        // it as well, since the volume behind them is not read, whereas 8F with its DIFE and VIF
        // is stepped over and the volume after it counts. Ten VIFEs are accepted and the eleventh
        // is not; the same limit holds for DIFEs.
        size_t records;
        // Only 0x1F gives false. Broken data gives true, so it never asks for another frame.
        bool last;
    } cases[] = {
        {"more records follow", with({}, {0x1F, 0x01, 0x13, 0x05}), 1, false},
        {"manufacturer data", with({}, {0x0F, 0x01, 0x13, 0x05}), 1, true},
        {"idle fillers", with({0x2F, 0x2F}, {0x2F}), 1, true},
        {"special function DIF 3F", with({}, {0x3F, 0x01, 0x13, 0x05}), 1, true},
        {"special function with a DIFE is skipped", with({0x8F, 0x00, 0x13}, {}), 1, true},
        {"selection for readout", with({}, {0x08, 0x13, 0x01, 0x13, 0x05}), 1, true},
        {"any VIF", with({0x01, 0x7E, 0x05}, {}), 0, true},
        {"data past the block", with({}, {0x04, 0x13, 0x01, 0x02}), 1, true},
        {"DIFE chain cut by the block's end", with({}, {0x81, 0x80}), 1, true},
        {"block ends before the VIF", with({}, {0x01}), 1, true},
        {"VIFE chain cut by the block's end", with({}, {0x01, 0x93, 0xFB}), 1, true},
        {"plain-text unit past the block", with({}, {0x01, 0x7C, 0x13, 0x41}), 1, true},
        {"length byte missing", with({}, {0x0D, 0x13}), 1, true},
        {"eleven DIFEs", with({}, {0x81, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00, 0x13, 0x05}),
            1, true},
        {"eleven VIFEs", with({}, {0x01, 0x93, 0xA0, 0xA0, 0xA0, 0xA0, 0xA0, 0xA0, 0xA0, 0xA0, 0xA0, 0xA0, 0x20, 0x05}),
            1, true},
        {"ten VIFEs are kept", with({}, {0x01, 0x93, 0xA0, 0xA0, 0xA0, 0xA0, 0xA0, 0xA0, 0xA0, 0xA0, 0xA0, 0x20, 0x05}),
            2, true},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.what);
        const Decoded decoded = decodeBlock(entry.block);
        EXPECT_EQ(decoded.records.size(), entry.records);
        EXPECT_EQ(decoded.last, entry.last);
    }
}

TEST(MBusRecordDecoder, CutsALongPlainTextUnitButStepsOverAllOfIt)
{
    // An 8-bit record whose unit announces 200 characters, more than the 192 that are kept.
    Bytes block = {0x01, 0x7C, 200};
    for (int i = 0; i < 200; ++i)
        block.push_back(quint8('a' + i % 26));
    // 0x07 is the first record's value, and a plain volume follows. If the decoder moved on by the
    // 192 kept characters only, it would take letters for data and miss both.
    block.insert(block.end(), {0x07, 0x01, 0x13, 0x05});
    const Decoded decoded = decodeBlock(block);
    ASSERT_EQ(decoded.records.size(), 2u);
    EXPECT_EQ(decoded.records[0].VIF_ASCII.size(), 192);
    // Reversed: the last character of the frame comes first.
    EXPECT_EQ(decoded.records[0].VIF_ASCII.front(), QLatin1Char(char('a' + 199 % 26)));
    EXPECT_EQ(decoded.records[1].ValueStr, QStringLiteral("0.005"));
}

TEST(MBusRecordDecoder, AWirelessScanListsEachIdleFillerAsNoVariable)
{
    // Filler, an 8-bit volume of 5 litres, filler, filler.
    const Decoded decoded = decodeBlock({0x2F, 0x01, 0x13, 0x05, 0x2F, 0x2F}, MBusRecordDecoder::IdleFillers::Listed);
    // One filler, the volume and two more fillers make four records. In the default mode fillers
    // leave no record, as the idle filler case above shows.
    ASSERT_EQ(decoded.records.size(), 4u);
    EXPECT_TRUE(decoded.last);
    for (size_t index : {0u, 2u, 3u}) {
        const TVariable_MBus &filler = decoded.records[index];
        // This flag is what tells a filler apart from a real variable, so anything that goes
        // through the list has to look at it.
        EXPECT_FALSE(filler.Real_Wireless_Var) << index;
        EXPECT_EQ(filler.DIF, QStringLiteral("$2F"));
        EXPECT_EQ(filler.DataFieldStr, QStringLiteral("Special Function"));
        EXPECT_TRUE(filler.Desc_Type_Data.isEmpty());
    }
    // The fillers around the volume do not disturb it: it is marked as real and holds only its own
    // data byte.
    EXPECT_TRUE(decoded.records[1].Real_Wireless_Var);
    EXPECT_EQ(decoded.records[1].totdati, QStringLiteral("05"));
}
