/*
 * Checks the telegrams the scan sends byte for byte, then how it tells replies apart and how long
 * it waits for them. The functions under test get what they need as arguments, the current time
 * included, so fixed inputs and exact results are enough, without a port or a clock.
 */
#include "mbus/MBusScanTelegrams.h"

#include <gtest/gtest.h>

#include "support/MBusTestFrames.h"

TEST(MBusScanTelegrams, BuildsTheTelegramsByteForByte)
{
    EXPECT_EQ(Build_SND_NKE(0xFF), bytes({0x10, 0x40, 0xFF, 0x3F, 0x16}));
    // An even frame number gives 7B and an odd one 5B. When the pair's first value is true, its
    // second decides instead: frame 1 with {true, 1} gives 7B.
    EXPECT_EQ(Build_REQ_UD2(5, 0, {}), bytes({0x10, 0x7B, 0x05, 0x80, 0x16}));
    EXPECT_EQ(Build_REQ_UD2(5, 1, {}), bytes({0x10, 0x5B, 0x05, 0x60, 0x16}));
    EXPECT_EQ(Build_REQ_UD2(5, 1, {true, 1}), bytes({0x10, 0x7B, 0x05, 0x80, 0x16}));
    EXPECT_EQ(Build_REQ_UD2(5, 0, {true, 0}), bytes({0x10, 0x5B, 0x05, 0x60, 0x16}));
    // With -1 the code byte is left out and the length is 3. With 0x90 it is 4.
    EXPECT_EQ(Build_App_Reset(5, -1, {}), bytes({0x68, 0x03, 0x03, 0x68, 0x73, 0x05, 0x50, 0xC8, 0x16}));
    EXPECT_EQ(Build_App_Reset(5, 0x90, {true, 0}), bytes({0x68, 0x04, 0x04, 0x68, 0x53, 0x05, 0x50, 0x90, 0x38, 0x16}));
    // A digit of -1 is sent as F, which matches any digit.
    EXPECT_EQ(Build_Select_Secondary({0, -1, -1, -1, -1, -1, -1, -1}, {}),
        bytes({0x68, 0x0B, 0x0B, 0x68, 0x73, 0xFD, 0x52, 0xFF, 0xFF, 0xFF, 0x0F, 0xFF, 0xFF, 0xFF, 0xFF, 0xCA, 0x16}));
    EXPECT_EQ(Build_Select_Secondary({1, 2, 3, 4, 5, 6, 7, 8}, {}),
        bytes({0x68, 0x0B, 0x0B, 0x68, 0x73, 0xFD, 0x52, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0xD2, 0x16}));
    EXPECT_EQ(Build_Bus_Param(9600, 1), QByteArray("Brivex_S_M:") + bytes({0x00, 0x00, 0x25, 0x80, 0x2C, 0x02}));
    EXPECT_EQ(Build_Bus_Param(2400, 2).right(6), bytes({0x00, 0x00, 0x09, 0x60, 0x2C, 0x01}));
    EXPECT_EQ(Build_Bus_Param(300, 0).right(6), bytes({0x00, 0x00, 0x01, 0x2C, 0x2C, 0x00}));
    // The literal is split because the D of Done would be read as part of the hex escape before
    // it.
    EXPECT_EQ(Gateway_Command_Table()[gcBusParamDone],
        QByteArray("\x0a\x0d"
                   "Done!"));
    EXPECT_EQ(Gateway_Command_Table()[gcAnalyzerEnabled],
        QByteArray("\x0a\x0d"
                   "Analyzer_Mode Enabled!\x0a\x0d"));
}

TEST(MBusScanTelegrams, RecognisesTheReplies)
{
    // 22 bytes: 68 10 10 68, 16 bytes of body, checksum, 16.
    QByteArray frame = bytes({0x68, 0x10, 0x10, 0x68, 0x08, 0x05, 0x72});
    frame.append(13, char(0x01));
    // The checksum covers the body: 7F for the first three bytes plus 13 gives 8C.
    frame.append(char(0x08 + 0x05 + 0x72 + 13)).append(char(0x16));
    ASSERT_EQ(frame.size(), 22);
    EXPECT_TRUE(isValidLongFrame(frame));
    // Without its checksum the frame has 21 bytes.
    EXPECT_FALSE(isValidLongFrame(frame.first(20) + frame.right(1)));
    QByteArray badSum = frame;
    badSum[20] = char(badSum[20] + 1);
    EXPECT_FALSE(isValidLongFrame(badSum));
    // The lengths and checksum are right here, so the frame is refused for being one byte below
    // the minimum of 22.
    QByteArray shortFrame = bytes({0x68, 0x0F, 0x0F, 0x68, 0x08, 0x05, 0x72});
    shortFrame.append(12, char(0x01));
    shortFrame.append(char(0x08 + 0x05 + 0x72 + 12)).append(char(0x16));
    ASSERT_EQ(shortFrame.size(), 21);
    EXPECT_FALSE(isValidLongFrame(shortFrame));

    EXPECT_TRUE(isAcknowledge(bytes({0xE5})));
    EXPECT_FALSE(isAcknowledge(bytes({0xE5, 0xE5})));
    EXPECT_TRUE(isNoSlave(QByteArray("NO_SLAVE\n\r")));
    EXPECT_FALSE(isNoSlave(QByteArray("NO_SLAVX\n\r")));
    EXPECT_FALSE(isNoSlave(QByteArray("NO_SLAVE\r\n")));
}

TEST(MBusScanTelegrams, TimesTheWaits)
{
    EXPECT_EQ(textTimeout(0), 1000);
    EXPECT_EQ(textTimeout(10000), 11000);
    EXPECT_EQ(shortTelegramTimeout(2400, 0), 587);
    EXPECT_EQ(reqUd2Timeout(2400, 0), 1802);
    // Of the 1802 ms at 2400 baud, 1352 shrink with the speed, to 338 at 9600, and 450 stay.
    EXPECT_EQ(reqUd2Timeout(9600, 10000), 338 + 450 + 10000);

    // A wait expires only when more than the timeout has passed. From FFFFFF00 to 100 it is
    // exactly 200 in hex, so that wait still runs.
    const struct {
        quint32 start, timeout, now;
        bool expired;
    } cases[] = {
        {1000, 500, 1500, false},
        {1000, 500, 1501, true},
        {1000, 500, 999, true}, // the counter wrapped
        {0xFFFFFF00u, 0x200, 0xFFFFFFF0u, false},
        {0xFFFFFF00u, 0x200, 0x100, false},
        {0xFFFFFF00u, 0x200, 0x201, true},
    };
    for (const auto &entry : cases)
        EXPECT_EQ(TimeOut_Expired(entry.start, entry.timeout, entry.now), entry.expired)
            << entry.start << " " << entry.timeout << " " << entry.now;
}
