/*
 * Exercises the wireless key reader and three small dialogs that check their input on OK. The
 * dialog tests share one pattern: answerModal stores what to do with the window of the given name,
 * showModal then runs it, and the result is read from the dialog object afterwards. A refused
 * entry shows one message and leaves the dialog open; once the entry is corrected, the same OK
 * button closes the dialog as accepted.
 */
#include "mbus/TFInsertKeyWireless.h"
#include "mbus/TFModbusStartAdd_SD.h"
#include "mbus/TFScanModbusStart.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "common/ListGrid.h"
#include "mbus/WirelessKeyText.h"
#include "support/ProgramFixture.h"

TEST(WirelessKeyText, ThirtyTwoHexadecimalCharactersMakeTheKey)
{
    struct Case {
        const char *text;
        // 3304 is a wrong length, tried here with 31, 33 and 0 characters; 3303 is a character
        // outside 0-9 and A-F. Lower-case letters count as wrong characters, so the dialog has to
        // turn typed letters into upper case before it reads the key.
        int fault; // 0: a key
    } cases[] = {
        {"000102030405060708090A0B0C0D0E0F", 0},
        {"000102030405060708090A0B0C0D0E0", 3304},
        {"000102030405060708090A0B0C0D0E0F0", 3304},
        {"", 3304},
        {"000102030405060708090a0B0C0D0E0F", 3303},
        {"000102030405060708090G0B0C0D0E0F", 3303},
        {"00010203040506070809 A0B0C0D0E0F", 3303},
    };
    for (const Case &entry : cases) {
        const std::variant<WirelessKey, int> read = readWirelessKey(QString::fromLatin1(entry.text));
        EXPECT_EQ(std::holds_alternative<int>(read) ? std::get<int>(read) : 0, entry.fault) << entry.text;
    }
    const WirelessKey key = std::get<WirelessKey>(readWirelessKey(QStringLiteral("00112233445566778899AABBCCDDEEFF")));
    EXPECT_EQ(key[0], 0x00);
    // Two characters make one byte, in reading order: the 11th and 12th characters, "55", are byte
    // 5.
    EXPECT_EQ(key[5], 0x55);
    EXPECT_EQ(key[15], 0xFF);
}

TEST(TFInsertKeyWireless, TheKeyIsTypedInUpperCaseUnseenAndCheckedOnOk)
{
    ProgramFixture program(400);
    TFInsertKeyWireless dialog(nullptr);
    program.desktop.answerModal(QStringLiteral("FInsertKeyWireless"), [&program](QDialog &window) {
        auto *field = window.findChild<QLineEdit *>(QStringLiteral("E_Key"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        QTest::keyClicks(field, QStringLiteral("0a1b"));
        EXPECT_EQ(field->text(), QStringLiteral("0A1B"));
        // The answer has to be waiting before the click, because the message opens and is answered
        // inside clickButton.
        program.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        EXPECT_TRUE(window.isVisible()) << "a short key keeps the dialog open";
        // Two characters past the 32 are not taken.
        QTest::keyClicks(field, QStringLiteral("02030405060708090a0b0c0d0e0f10"));
        // The field held 4 characters and 30 more were typed, 34 in all.
        EXPECT_EQ(field->text().size(), 32);
        clickButton(window, "Btn_OK");
    });
    EXPECT_EQ(dialog.showModal(), QDialog::Accepted);
    ASSERT_EQ(program.desktop.messages().size(), 1);
    EXPECT_EQ(program.desktop.messages()[0].textId, 3304);
    EXPECT_EQ(dialog.key()[0], 0x0A);
    EXPECT_EQ(dialog.key()[1], 0x1B);
    EXPECT_EQ(dialog.key()[15], 0x0F);
}

TEST(TFScanModbusStart, OkTakesARegisterFrom1To65535)
{
    ProgramFixture program(400);
    TFScanModbusStart dialog(nullptr);
    program.desktop.answerModal(QStringLiteral("FScanModbusStart"), [&program](QDialog &window) {
        auto *field = window.findChild<QLineEdit *>(QStringLiteral("E_Start"));
        ASSERT_NE(field, nullptr);
        field->setText(QStringLiteral("0"));
        program.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        EXPECT_TRUE(window.isVisible());
        // 40001 is above the signed 16-bit maximum of 32767 and still valid, since the upper limit
        // is 65535.
        field->setText(QStringLiteral("40001"));
        clickButton(window, "Btn_OK");
    });
    EXPECT_EQ(dialog.showModal(), QDialog::Accepted);
    ASSERT_EQ(program.desktop.messages().size(), 1);
    EXPECT_EQ(program.desktop.messages()[0].textId, 3506);
    EXPECT_EQ(dialog.StartModAdd, 40001);
}

TEST(TFModbusStartAdd_SD, OneRowPerMeterStartingAt1AndCheckedRowByRowOnOk)
{
    ProgramFixture program(400);
    TFModbusStartAdd_SD dialog(nullptr);
    dialog.setMeters({QStringLiteral("5 - 12345678"), QStringLiteral("7 - 00000001")});
    program.desktop.answerModal(QStringLiteral("FModbusStartAdd_SD"), [&program](QDialog &window) {
        auto *grid = window.findChild<ListGrid *>(QStringLiteral("SG_Start"));
        ASSERT_NE(grid, nullptr);
        // Meter rows count from 1, so two meters end at row 2. Column 1 holds the meter's name and
        // column 2 its start address, preset to 1.
        ASSERT_EQ(grid->lastRow(), 2);
        EXPECT_EQ(grid->rowTexts(1), (QStringList {"5 - 12345678", "1"}));
        EXPECT_EQ(grid->rowTexts(2), (QStringList {"7 - 00000001", "1"}));
        grid->setCellText(2, 2, QString());
        program.desktop.answerMessage(MessageButton::Ok);
        clickButton(window, "Btn_OK");
        EXPECT_TRUE(window.isVisible()) << "an empty start keeps the dialog open";
        grid->setCellText(2, 2, QStringLiteral("40000"));
        window.findChild<QCheckBox *>(QStringLiteral("ChB_Ident_Num"))->setChecked(true);
        clickButton(window, "Btn_OK");
    });
    EXPECT_EQ(dialog.showModal(), QDialog::Accepted);
    ASSERT_EQ(program.desktop.messages().size(), 1);
    EXPECT_EQ(program.desktop.messages()[0].text, QStringLiteral("Error row 2!! Modbus Start Address cannot be empty"));
    // The starts come back in the order given to setMeters; the first row was not touched and
    // keeps its 1.
    EXPECT_EQ(dialog.startAddresses(), (std::vector<int> {1, 40000}));
    EXPECT_FALSE(dialog.enableNodeState());
    EXPECT_TRUE(dialog.enableIdentNumber());
}
