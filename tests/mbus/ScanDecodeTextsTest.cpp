/*
 * Checks the functions that turn scan events, slaves, records and device codes into display text,
 * and those that read numbers typed as text. A test that needs the program's texts builds a
 * ProgramFixture first and then takes a reference to Lang_Strings from the program state. Unusable
 * input comes back as an empty optional or, from checkNodeStartAddresses, as a fault with row,
 * text id and message.
 */
#include "mbus/ScanDecodeTexts.h"

#include <gtest/gtest.h>

#include "common/ProgramState.h"
#include "support/ProgramFixture.h"

TEST(ScanDecodeTexts, ProgressLinesOfBothScanKinds)
{
    ProgramFixture program(400);
    const LangStrings &texts = state().Lang_Strings;
    // Scan type 1 prints the id in decimal and ends with a tab, to which a failed find adds [NOT
    // FOUND]. Scan type 2 prints eight upper-case hexadecimal digits, so 0x42 becomes 00000042.
    struct Case {
        int kind, id, found, scanType;
        // No value means that no line is due at all, which differs from an empty line: kinds 1 and
        // 3 announce start and finish for scan type 2 but give nothing for scan type 1.
        std::optional<QString> line;
    } cases[] = {
        {2, 5, 1, 1, QStringLiteral("ID = 5\t")},
        {2, 250, 0, 1, QStringLiteral("ID = 250\t[NOT FOUND]")},
        {2, 0x1234ABCD, 1, 2, QStringLiteral("ID = 1234ABCD")},
        {2, 0x00000042, 1, 2, QStringLiteral("ID = 00000042")},
        {1, 0, 0, 2, QStringLiteral("Start Scan By Secondary Address")},
        {3, 0, 0, 2, QStringLiteral("Finish Scan By Secondary Address")},
        {1, 0, 0, 1, std::nullopt},
        {3, 0, 0, 1, std::nullopt},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.kind << " " << entry.id << " " << entry.scanType);
        EXPECT_EQ(progressLine(texts, entry.kind, entry.id, entry.found, entry.scanType), entry.line);
    }
    EXPECT_TRUE(isNotFoundLine(QStringLiteral("ID = 3\t[NOT FOUND]")));
    EXPECT_FALSE(isNotFoundLine(QStringLiteral("ID = 3\t")));
}

TEST(ScanDecodeTexts, ResetByteAndStartRegisterAreNumbersInTheirRanges)
{
    struct Case {
        bool on;
        const char *field;
        // There are three outcomes: -1 when no reset is asked for (switched off or field empty), 0
        // to 255 for a usable byte, and no value for a refused entry. With the switch off the
        // field is not judged, so "300" still gives -1.
        std::optional<int> byte;
    } cases[] = {
        {false, "300", -1},
        {true, "", -1},
        {true, "0", 0},
        {true, "255", 255},
        {true, "256", std::nullopt},
        {true, "300", std::nullopt},
        {true, "-1", std::nullopt},
        {true, "1A", std::nullopt},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.field);
        EXPECT_EQ(applicationResetByte(entry.on, QString::fromLatin1(entry.field)), entry.byte);
    }
    // The range is 1 to 65535, so 0 and 65536 lie just outside it.
    for (const char *field : {"0", "65536", "", "1.5", "-3"})
        EXPECT_EQ(modbusStartRegister(QString::fromLatin1(field)), std::nullopt) << field;
    EXPECT_EQ(modbusStartRegister(QStringLiteral("1")), 1);
    EXPECT_EQ(modbusStartRegister(QStringLiteral("65535")), 65535);
    EXPECT_EQ(numberOr(QStringLiteral("x"), 3), 3);
    EXPECT_EQ(numberOr(QStringLiteral("9600"), 2400), 9600);
}

TEST(ScanDecodeTexts, TreeTextsOfASlaveAndItsRecord)
{
    TSlave_MBus slave;
    slave.Primary_Addresss = 12;
    slave.Secondary_Addresss = QStringLiteral("00112233");
    slave.descManufacture = QStringLiteral("ABB");
    slave.Manufacture = 1090;
    slave.Version = 3;
    slave.Medium = 7;
    EXPECT_EQ(slaveItemText(slave),
        QStringLiteral("Primary Address = 12 - Secondary Address = 00112233 - "
                       "Manufacturer = ABB(1090) - Version = 3 - Type = 7"));

    // The unit, storage number and tariff differ (1, 53, 2), so a mix-up between them would show
    // in U1S53T2.
    TVariable_MBus record;
    record.ValueStr = QStringLiteral("1.5");
    record.Desc_Type_Data = QStringLiteral("Volume m3");
    record.device = 1;
    record.storage_number = 53;
    record.tarif = 2;
    record.DataFieldStr = QStringLiteral("32 Bit Integer");
    record.FunctionFieldStr = QStringLiteral("Maximum value");
    record.DIF = QStringLiteral("$C4");
    // VIF is a number, unlike the DIF, DIFE and VIFE strings, and must come out padded to two
    // digits as $0B.
    record.VIF = 0x0B;
    record.DIFE = QStringLiteral("$8A $01");
    record.VIFE = QStringLiteral("");
    record.totdati = QStringLiteral("0F000000");
    EXPECT_EQ(variableItemText(record), QStringLiteral("Value = 1.5 - Type = Volume m3 (U1S53T2)"));
    EXPECT_EQ(variableDetailTexts(record),
        (QStringList {"Storage Number = 53", "Tariff = 2", "Unit = 1", "Data Field = 32 Bit Integer",
            "Function Field = Maximum value", "Type = Volume m3", "Value = 1.5", "DIF = $C4", "VIF = $0B",
            "DIFE = $8A $01", "VIFE = ", "DATA = $0F000000"}));
}

TEST(ScanDecodeTexts, ConverterAddressKeysByDeviceCode)
{
    struct Case {
        int code;
        const char *first;
    } cases[] = {{22, "PROFINET_IP1"}, {11, "PROFINET_IP1"}, {15, "Modbus_TCP_Slave_IP1"}, {6, "BACnet_IP1"},
        {16, "Eth_IP1"}, {18, "Ethernet_IP1"}, {0, "IP_1"}};
    for (const Case &entry : cases)
        EXPECT_EQ(converterAddressKeys(entry.code).first(), QLatin1StringView(entry.first)) << entry.code;
    EXPECT_EQ(converterAddressKeys(18).last(), QStringLiteral("Ethernet_IP4"));
    // Qt labels write a literal ampersand as &&, so plain text needs the pair reduced to one.
    EXPECT_EQ(singleAmpersands(QStringLiteral("SCAN && DECODE")), QStringLiteral("SCAN & DECODE"));
}

TEST(ScanDecodeTexts, NodeStartAddressesAreGivenAndWithin1To59999)
{
    ProgramFixture program(400);
    const LangStrings &texts = state().Lang_Strings;
    struct Case {
        QStringList starts;
        int row; // 0: no fault
        int textId;
        const char *message;
    } cases[] = {
        {{"1", "59999", "300"}, 0, 0, ""},
        {{}, 0, 0, ""},
        {{"1", ""}, 2, 3409, "Error row 2!! Modbus Start Address cannot be empty"},
        {{"0"}, 1, 3410, "Error row 1!! Modbus Start Address must be between 1 and 59999"},
        {{"5", "7", "60000"}, 3, 3410, "Error row 3!! Modbus Start Address must be between 1 and 59999"},
        {{"4O"}, 1, 3410, "Error row 1!! Modbus Start Address must be between 1 and 59999"},
        // The first fault in row order is the one reported.
        {{"", "0"}, 1, 3409, "Error row 1!! Modbus Start Address cannot be empty"},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.starts.join(u',').toStdString());
        const std::optional<NodeStartFault> fault = checkNodeStartAddresses(texts, entry.starts);
        // Row 0 in the table can stand for no fault because reported rows count from 1. The
        // assertion ends the test on a mismatch, before a missing fault could be dereferenced
        // below.
        ASSERT_EQ(fault.has_value(), entry.row != 0);
        if (!fault)
            continue;
        EXPECT_EQ(fault->row, entry.row);
        EXPECT_EQ(fault->textId, entry.textId);
        EXPECT_EQ(fault->message, QString::fromLatin1(entry.message));
    }
}
