#include "mbus/MBusReplyJoiner.h"

#include <gtest/gtest.h>

// The pieces of a serial reply are joined until the line is quiet, and the joined reply keeps at most the answer
// buffer's 2048 bytes: a device that sends without a pause holds no more than that, and the bytes it sends past them
// until the next quiet moment belong to no reply.
TEST(MBusReplyJoiner, JoinsPiecesUntilTheLineIsQuietAndKeepsAtMostTheAnswerBuffer)
{
    const QByteArray ack("\xE5", 1);
    const QByteArray frame = QByteArray::fromHex("6803036808057A1616");
    QByteArray counting;
    for (int i = 0; i < 3000; ++i)
        counting.append(char(i % 251));
    struct Case {
        const char *what;
        QList<QByteArray> pieces;
        QByteArray reply;
    };
    const Case cases[] = {
        {"nothing came", {}, {}},
        {"one piece", {ack}, ack},
        {"a frame in three pieces", {frame.first(2), frame.sliced(2, 5), frame.sliced(7)}, frame},
        {"2048 bytes in one piece", {counting.first(2048)}, counting.first(2048)},
        {"3000 bytes in one piece", {counting}, counting.first(2048)},
        {"3000 bytes in pieces of 700",
            {counting.sliced(0, 700), counting.sliced(700, 700), counting.sliced(1400, 700), counting.sliced(2100, 700),
                counting.sliced(2800)},
            counting.first(2048)},
    };
    for (const Case &c : cases) {
        MBusReplyJoiner joiner;
        for (const QByteArray &piece : c.pieces)
            joiner.add(piece);
        EXPECT_EQ(joiner.takeReply(), c.reply) << c.what;
        // After the quiet moment a new reply starts.
        joiner.add(ack);
        EXPECT_EQ(joiner.takeReply(), ack) << c.what;
    }

    // A device that never pauses: a megabyte in pieces, and the reply is still the first 2048 bytes.
    MBusReplyJoiner joiner;
    for (int piece = 0; piece < 1000; ++piece)
        joiner.add(QByteArray(1000, char(piece)));
    const QByteArray flood = joiner.takeReply();
    ASSERT_EQ(flood.size(), 2048);
    EXPECT_EQ(flood.first(1000), QByteArray(1000, char(0)));
    EXPECT_EQ(flood.sliced(2000), QByteArray(48, char(2)));
}
