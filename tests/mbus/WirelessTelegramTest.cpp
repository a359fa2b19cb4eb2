/*
 * Follows a wireless telegram from the radio module's datagram to the values of a meter. The
 * reader checks the lengths and collects identity, security mode and data offset from the layers;
 * decryption then works in place on the bytes behind that offset; the meter list finally finds or
 * adds the meter and decodes its records. Most inputs derive from two example telegrams, one per
 * security mode, cut or patched at fixed byte positions, so a change to those strings shifts the
 * offsets used further down.
 */
#include "mbus/WirelessTelegram.h"
#include "mbus/WirelessDecryption.h"
#include "mbus/WirelessMeters.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include "support/MBusTestFrames.h"

namespace {

// A Telit module relays the telegram followed by two bytes, the last the signal: 0x50 is -82 dBm.
QByteArray fromTelit(const QByteArray &telegram)
{
    return telegram + hex("0050");
}

// The example telegrams of meter ELS 12345678 (OMS Vol. 2), as the module hands them on without the CRCs, and their
// records once decrypted: volume 8 BCD digits, a date and time, the error flags, then idle fillers.
const char *const kMode5 = "2E4493157856341233037A2A0020255923C95AAA26D1B2E7493B013EC4A6F6D3529B520EDFF0EA6DEFC99D6D69"
                           "EBF3";
const char *const kMode5Key = "0102030405060708090A0B0C0D0E0F11";
// The length byte 0x43 is 67, for 68 bytes in all: 36 of headers and 32 encrypted, which makes two
// AES blocks.
const char *const kMode7 = "434493157856341233038C2075900F002C25B30A000021924D4F2FB66E017A75002007109058475F4BC91DF878"
                           "B80A1B0F98B629024AAC727942BFC549233C0140829B93";
const char *const kMode7Key = "000102030405060708090A0B0C0D0E0F";
// These are 32 bytes, exactly the two blocks of either telegram, so the comparison after
// decryption covers everything from the data offset to the end.
const char *const kPlainRecords = "2F2F0C1427048502046D32371F1502FD1700002F2F2F2F2F2F2F2F2F2F2F2F2F";

QByteArray encryptCbc(const WirelessKey &key, const QByteArray &vector, const QByteArray &plain)
{
    EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
    QByteArray out(plain.size() + 16, '\0');
    int written = 0;
    int finished = 0;
    EVP_EncryptInit_ex(
        context, EVP_aes_128_cbc(), nullptr, key.data(), reinterpret_cast<const unsigned char *>(vector.constData()));
    // Without this OpenSSL would add a whole padding block, and the telegram would hold one block
    // more than its header states. In return the plain text must be a multiple of 16 bytes long.
    EVP_CIPHER_CTX_set_padding(context, 0);
    EVP_EncryptUpdate(context, reinterpret_cast<unsigned char *>(out.data()), &written,
        reinterpret_cast<const unsigned char *>(plain.constData()), int(plain.size()));
    EVP_EncryptFinal_ex(context, reinterpret_cast<unsigned char *>(out.data()) + written, &finished);
    EVP_CIPHER_CTX_free(context);
    return out.first(written + finished);
}

} // namespace

TEST(WirelessTelegram, TheLengthByteMustGiveTheDatagramsSizeForItsModule)
{
    const QByteArray telegram = hex(kMode5);
    // An rssi of nullopt means the datagram must be refused. The length byte does not count
    // itself: with Telit, 0x2E (46) + 1 + 2 trailing bytes makes 49; with Radiocrafts, 0x2F (47) +
    // 1 makes 48, the signal byte being counted.
    struct Case {
        const char *name;
        QByteArray datagram;
        TRadioModule module;
        std::optional<int> rssi;
    } cases[] = {
        {"Telit: telegram and two bytes", fromTelit(telegram), rmTelit, -82},
        {"Telit: signal byte negative", telegram + hex("00B0"), rmTelit, 78},
        {"Telit: one byte short", telegram + hex("50"), rmTelit, std::nullopt},
        {"Radiocrafts: the signal byte counted in the length", hex("2F") + telegram.mid(1) + hex("50"), rmRadioCrafts,
            41},
        {"Radiocrafts: negative signal rounds toward zero", hex("2F") + telegram.mid(1) + hex("B1"), rmRadioCrafts,
            -38},
        {"Radiocrafts: a Telit datagram", fromTelit(telegram), rmRadioCrafts, std::nullopt},
        {"empty", QByteArray(), rmTelit, std::nullopt},
        {"link layer cut short", hex("08449315785634123303") + hex("0050"), rmTelit, std::nullopt},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.name);
        const std::optional<WirelessTelegram> read = readWirelessTelegram(entry.datagram, entry.module);
        ASSERT_EQ(read.has_value(), entry.rssi.has_value());
        if (read) {
            // The signal byte is signed and each module scales it its own way. For Telit 0x50 (80)
            // gives -82 and 0xB0 (-80) gives 78. For Radiocrafts 0x50 gives 41, and 0xB1 (-79)
            // gives -38, where rounding down would give -39.
            EXPECT_EQ(read->rssi, *entry.rssi);
        }
    }
}

TEST(WirelessTelegram, HeadersOfTheLayersGiveIdentityModeAndBlocks)
{
    const std::optional<WirelessTelegram> short5 = readWirelessTelegram(fromTelit(hex(kMode5)), rmTelit);
    ASSERT_TRUE(short5);
    EXPECT_EQ(short5->cField, 0x44);
    EXPECT_EQ(short5->llaManufacturer, 0x1593);
    EXPECT_EQ(short5->llaAddress, 0x12345678u);
    EXPECT_EQ(short5->llaVersion, 0x33);
    EXPECT_EQ(short5->llaDeviceType, 0x03);
    EXPECT_EQ(short5->alaAddress, 0x12345678u) << "a short header: the meter is the link layer's";
    EXPECT_EQ(short5->accessNumber, 0x2A);
    // Mode and block count share the configuration word, low byte first: 20 25 is 0x2520, with
    // mode 5 in the low bits of the high byte and 2 blocks in the upper half of the low byte.
    EXPECT_EQ(short5->securityMode, 5);
    EXPECT_EQ(short5->encryptedBlocks, 2);
    EXPECT_EQ(short5->dataOffset, 15);

    const std::optional<WirelessTelegram> afl7 = readWirelessTelegram(fromTelit(hex(kMode7)), rmTelit);
    ASSERT_TRUE(afl7);
    EXPECT_EQ(afl7->securityMode, 7);
    EXPECT_EQ(afl7->encryptedBlocks, 2);
    EXPECT_EQ(afl7->messageCounter, 0x00000AB3u);
    EXPECT_EQ(afl7->accessNumber, 0x75);
    // 10 link layer (L, C, M, A), 3 extended link layer, 17 authentication layer, 5 transport header, 1 extension.
    EXPECT_EQ(afl7->dataOffset, 10 + 3 + 17 + 5 + 1);

    // A long header names a meter of its own behind the radio's identity: ID 87654321, manufacturer 0x2C2D,
    // version 2, device 7, access number 9, no encryption.
    QByteArray long72 = hex("0044931578563412330372214365872D2C020709000000") + hex("0413443322112F");
    // The length byte was left 0 above; it is filled in once the size is known: 30 bytes give 29.
    long72[0] = char(long72.size() - 1);
    const std::optional<WirelessTelegram> plain = readWirelessTelegram(fromTelit(long72), rmTelit);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->longHeader);
    EXPECT_EQ(plain->alaAddress, 0x87654321u);
    EXPECT_EQ(plain->alaManufacturer, 0x2C2D);
    EXPECT_EQ(plain->alaVersion, 2);
    EXPECT_EQ(plain->alaDeviceType, 7);
    EXPECT_EQ(plain->llaAddress, 0x12345678u);
    EXPECT_FALSE(plain->isEncrypted());
    EXPECT_EQ(plain->dataOffset, 23);
}

TEST(WirelessTelegram, StatedLengthsBeyondItsBytesDropTheTelegram)
{
    // Three encrypted blocks stated, two present.
    QByteArray moreBlocks = hex(kMode5);
    // Bytes 13 and 14 are the configuration word. 0x2530 states 3 blocks, or 48 bytes, while 32
    // follow the header.
    moreBlocks[14] = char(0x25);
    moreBlocks[13] = char(0x30);
    // An authentication layer whose length runs past the telegram.
    QByteArray longAfl = hex(kMode7);
    // Byte 14 is the layer's own length, 15 in the example; 0x7F claims 127 bytes in a telegram of
    // 68.
    longAfl[14] = char(0x7F);
    // An extended link layer without its access number.
    const QByteArray cutEll = hex("0B4493157856341233038C20");
    for (const QByteArray &telegram : {moreBlocks, longAfl, cutEll}) {
        QByteArray datagram = telegram;
        // The outer length is made to match the size, so the refusal has to come from the inner
        // lengths and not from the check of the datagram's size.
        datagram[0] = char(telegram.size() - 1);
        EXPECT_FALSE(readWirelessTelegram(fromTelit(datagram), rmTelit)) << telegram.toHex().toStdString();
    }
}

TEST(WirelessDecryption, CmacKnownAnswers)
{
    // The AES-CMAC examples of RFC 4493.
    const WirelessKey key = keyOf("2B7E151628AED2A6ABF7158809CF4F3C");
    // The two messages take different paths: the empty one is padded to a block, the 16-byte one
    // is already a complete block. The result is compared through keyOf because it has a key's 16
    // bytes.
    EXPECT_EQ(aesCmac(key, QByteArray()), keyOf("BB1D6929E95937287FA37D129B756746"));
    EXPECT_EQ(aesCmac(key, hex("6BC1BEE22E409F96E93D7E117393172A")), keyOf("070A16B46B4D4144F79BDD9DD04A287C"));
}

TEST(WirelessDecryption, TheExampleTelegramsOfBothModesDecrypt)
{
    for (const auto &[telegramHex, keyHex] : {std::pair {kMode5, kMode5Key}, std::pair {kMode7, kMode7Key}}) {
        std::optional<WirelessTelegram> telegram = readWirelessTelegram(fromTelit(hex(telegramHex)), rmTelit);
        ASSERT_TRUE(telegram);
        ASSERT_TRUE(decryptWirelessTelegram(*telegram, keyOf(keyHex))) << telegramHex;
        EXPECT_EQ(telegram->bytes.mid(telegram->dataOffset).toHex().toUpper(), QByteArray(kPlainRecords));

        // Read afresh, because the successful decryption above has overwritten the bytes of the
        // first telegram.
        std::optional<WirelessTelegram> wrongKey = readWirelessTelegram(fromTelit(hex(telegramHex)), rmTelit);
        const QByteArray before = wrongKey->bytes;
        EXPECT_FALSE(decryptWirelessTelegram(*wrongKey, keyOf("00000000000000000000000000000000")));
        EXPECT_EQ(wrongKey->bytes, before) << "a failed decryption leaves the bytes";
    }
}

TEST(WirelessDecryption, ModeFiveVectorFromManufacturerAddressAndAccessNumber)
{
    // Meter 0x2C2D 87654321 version 2 device 7 behind a long header, access number 9: the vector is
    // 2D 2C 21 43 65 87 02 07 and eight times 09.
    const WirelessKey key = keyOf("00112233445566778899AABBCCDDEEFF");
    const QByteArray plain = hex("2F2F0413443322112F2F2F2F2F2F2F2F");
    // The vector comes from the long header's meter. One built from the link layer would begin 93
    // 15 78 56 34 12 33 03, and the records would not come out.
    const QByteArray encrypted = encryptCbc(key, hex("2D2C2143658702070909090909090909"), plain);
    // The configuration bytes 10 05 are 0x0510: mode 5 with one block, matching the 16 bytes of
    // plain text.
    QByteArray built = hex("0044931578563412330372214365872D2C02070900") + hex("1005") + encrypted;
    built[0] = char(built.size() - 1);
    std::optional<WirelessTelegram> read = readWirelessTelegram(fromTelit(built), rmTelit);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->securityMode, 5);
    EXPECT_EQ(read->encryptedBlocks, 1);
    ASSERT_TRUE(decryptWirelessTelegram(*read, key));
    EXPECT_EQ(read->bytes.mid(read->dataOffset), plain);
}

TEST(WirelessMeters, AMeterIsReadOnceItsKeyIsKnown)
{
    WirelessSlaveList meters;
    MBusRecordDecoder decoder(u'.');
    const QDateTime now = QDateTime::currentDateTime();
    // Each call hands in the same telegram, so a different outcome can only come from what the
    // list holds. The result is the meter's index in the list.
    const auto take = [&] {
        return takeWirelessTelegram(meters, *readWirelessTelegram(fromTelit(hex(kMode5)), rmTelit), decoder, now);
    };
    EXPECT_EQ(take(), 0);
    ASSERT_EQ(meters.size(), 1u);
    EXPECT_TRUE(meters[0]->Cripted);
    EXPECT_TRUE(meters[0]->List_Var.empty());
    EXPECT_EQ(meters[0]->ALA_Manu_str, QStringLiteral("ELS"));
    EXPECT_EQ(meters[0]->RSSI, -82);

    // Key and switch are set on the meter in the list. The next telegram must find this entry by
    // its identity and use them, not add a second meter.
    meters[0]->Key = keyOf(kMode5Key);
    meters[0]->Enable_Key = true;
    EXPECT_EQ(take(), 0) << "the same meter";
    ASSERT_EQ(meters.size(), 1u);
    EXPECT_FALSE(meters[0]->Cripted);
    // The two idle fillers that begin the decrypted blocks are listed, but are no variables of the meter.
    const auto &records = meters[0]->List_Var;
    ASSERT_GE(records.size(), 3u);
    EXPECT_FALSE(records[0].Real_Wireless_Var);
    EXPECT_FALSE(records[1].Real_Wireless_Var);
    EXPECT_TRUE(records[2].Real_Wireless_Var);
    // 8 BCD digits 02850427 of volume in 10 litres.
    EXPECT_EQ(records[2].ValueStr, QStringLiteral("28504.27"));
}
