/*
 * Checks, byte for byte, the command sequences built for Telit and Radiocrafts radio modules, and
 * how a module's reply is matched to its kind. Each builder returns an ordered list of exchanges,
 * a request paired with the reply expected for it, so a changed order fails as surely as a changed
 * byte. The helpers reduce such a list to its requests and build the expected lines; one sample
 * meter feeds both key loading tests.
 */
#include "mbus/WirelessModuleCommands.h"

#include <gtest/gtest.h>

namespace {

QList<QByteArray> requests(const std::vector<WirelessExchange> &steps)
{
    QList<QByteArray> sent;
    for (const WirelessExchange &step : steps)
        sent.append(step.request);
    return sent;
}

// Ends each text with a carriage return except "+++", which is expected bare.
QList<QByteArray> commands(const char *const *texts, int count)
{
    QList<QByteArray> result;
    for (int index = 0; index < count; ++index)
        result.append(QByteArray(texts[index]) + (QByteArray(texts[index]) == "+++" ? "" : "\r"));
    return result;
}

// Meter 0x1593 / 0x12345678, version 0x33, device 3, key 00..0F.
TSlave_wMBus meter()
{
    TSlave_wMBus meter;
    meter.ALA_Manufacturer = 0x1593;
    meter.ALA_Address = 0x12345678;
    meter.ALA_Version = 0x33;
    meter.ALA_DeviceType = 3;
    for (int index = 0; index < 16; ++index)
        meter.Key[size_t(index)] = quint8(index);
    return meter;
}

} // namespace

TEST(WirelessModuleCommands, TelitSetUpLeavesOutThreeRegistersInTheNarrowBandModes)
{
    const char *const tMode[] = {"+++", "ATR", "ATS400=5", "ATS401=0", "ATS402=191", "ATS420=2", "ATS421=0", "ATS422=3",
        "ATS430=5", "ATS431=5", "ATS440=0", "ATS441=0", "ATS442=0", "ATS452=0", "ATS453=0", "ATS454=0", "ATO"};
    EXPECT_EQ(requests(telitSetUp(wmT, 2)), commands(tMode, 17));
    // Registers 421, 442 and 454 are missing here, so 17 requests become 14.
    const char *const n1Mode[] = {"+++", "ATR", "ATS400=15", "ATS401=0", "ATS402=191", "ATS420=0", "ATS422=3",
        "ATS430=5", "ATS431=5", "ATS440=0", "ATS441=0", "ATS452=0", "ATS453=0", "ATO"};
    EXPECT_EQ(requests(telitSetUp(wmN1, 0)), commands(n1Mode, 14));
    for (const WirelessExchange &step : telitSetUp(wmS, 0))
        EXPECT_EQ(step.expected, QByteArray("OK\r"));
}

TEST(WirelessModuleCommands, TelitKeyLoadingSendsTheMeterThenItsKeyInDecimal)
{
    // Multi-byte numbers go out least significant byte first: 0x1593 gives 147 (0x93) then 21
    // (0x15), and the address starts with 120 (0x78).
    const std::vector<WirelessExchange> steps = telitKeyLoading(meter());
    const char *const expected[] = {
        "+++", "ATS461=147", "ATS462=21", "ATS463=120", "ATS464=86", "ATS465=52", "ATS466=18", "ATS467=51", "ATS468=3"};
    EXPECT_EQ(requests(steps).first(9), commands(expected, 9));
    // Key byte i sits at step 9 + i in register 470 + i, so byte 15 is step 24 and register 485.
    EXPECT_EQ(steps[9].request, QByteArray("ATS470=0\r"));
    EXPECT_EQ(steps[24].request, QByteArray("ATS485=15\r"));
    EXPECT_EQ(steps[25].request, QByteArray("ATS460=5\r"));
    EXPECT_EQ(steps[26].request, QByteArray("ATO\r"));
    EXPECT_EQ(steps.size(), 27u);
}

TEST(WirelessModuleCommands, RadiocraftsSetUpConfiguresTheModeAndEmptiesTheKeyTable)
{
    const std::vector<WirelessExchange> steps = radiocraftsSetUp(wmC);
    using Reply = WirelessExchange::Reply;
    ASSERT_EQ(steps.size(), 5u + 63 * 3 + 1);
    // Built by count, because a "\0" literal would convert to an empty array.
    EXPECT_EQ(steps[0], (WirelessExchange {QByteArray(1, '\0'), Reply::Exact, ">"}));
    EXPECT_EQ(steps[1], (WirelessExchange {"0", Reply::PromptBlock, ">"}));
    EXPECT_EQ(steps[2], (WirelessExchange {"M", Reply::Exact, ">"}));
    // The two literals join before decoding, so the split inside byte 17 is harmless. The second
    // byte, 0A here, depends on the mode.
    EXPECT_EQ(steps[3],
        (WirelessExchange {QByteArray::fromHex("030A040005011201161"
                                               "73A013D023701"),
            Reply::AnyOrTimeout, {}, 500}));
    EXPECT_EQ(steps[4], (WirelessExchange {"\xFF", Reply::Exact, ">"}));
    EXPECT_EQ(steps[5], (WirelessExchange {"B", Reply::Exact, ">"}));
    EXPECT_EQ(steps[6], (WirelessExchange {"\x01", Reply::AnyOrTimeout, {}, 100}));
    EXPECT_EQ(steps[7], (WirelessExchange {QByteArray(8, '\0'), Reply::StartsWith, ">"}));
    // Each place takes three steps from index 5; step 192 is the middle one of place 63, its
    // number 0x3F.
    EXPECT_EQ(steps[5 + 62 * 3 + 1].request, QByteArray("\x3F"));
    EXPECT_EQ(steps.back(), (WirelessExchange {"X", Reply::NotAwaited, {}}));
    // The mode byte of each mode.
    for (const auto &[mode, code] : {std::pair {wmS, 0x03}, {wmT, 0x01}, {wmN1, 0x11}, {wmN2, 0x10}})
        EXPECT_EQ(quint8(radiocraftsSetUp(mode)[3].request[1]), code) << mode;
}

TEST(WirelessModuleCommands, RadiocraftsKeyLoadingWritesHeaderKeyAndActivationAtThePlace)
{
    const std::vector<WirelessExchange> steps = radiocraftsKeyLoading(meter(), 7);
    // The place number 7 is repeated after each of "B", "K" and "A".
    EXPECT_EQ(requests(steps),
        (QList<QByteArray> {QByteArray(1, '\0'), "B", "\x07", QByteArray::fromHex("7856341293153303"), "K", "\x07",
            QByteArray::fromHex("000102030405060708090A0B0C0D0E0F"), "A", "\x07", QByteArray::fromHex("0040"), "X"}));
}

TEST(WirelessModuleCommands, TheModulesAnswerToTheQuestionWhichItIs)
{
    EXPECT_EQ(radioModuleOf("\n\rTELIT\n\r"), rmTelit);
    EXPECT_EQ(radioModuleOf("\n\rRADIOCRAFTS\n\r"), rmRadioCrafts);
    // The bare name, without the line breaks around it, is not recognised.
    EXPECT_EQ(radioModuleOf("TELIT"), std::nullopt);
}
