#include "platform/IcmpEcho.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

constexpr quint32 loopback = 0x7f000001;
constexpr quint32 converter = 0xc0a802cd;  // 192.168.2.205
constexpr icmp::EchoRequestId request{converter, 0x4d2e, 17};

QByteArray icmpMessage(quint8 type, quint16 identifier, quint16 sequence, const QByteArray &data = "abcd")
{
    QByteArray message(8, '\0');
    message[0] = char(type);
    qToBigEndian(identifier, message.data() + 4);
    qToBigEndian(sequence, message.data() + 6);
    return message + data;
}

// An IPv4 packet as a raw socket delivers it; optionWords adds header options, which move the ICMP message.
QByteArray ipPacket(quint32 source, const QByteArray &message, int optionWords = 0)
{
    QByteArray header(20 + 4 * optionWords, '\0');
    header[0] = char(0x45 + optionWords);
    header[8] = 64;  // time to live
    header[9] = 1;   // ICMP
    qToBigEndian(source, header.data() + 12);
    qToBigEndian(loopback, header.data() + 16);
    return header + message;
}

} // namespace

// The waits for replies that come are far longer than their time: the reply ends them at once.
TEST(IcmpEcho, LoopbackAnswers)
{
    const EchoResult result = icmp::sendEcho(loopback, 10s);
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_TRUE(result.answered);
}

TEST(IcmpEcho, TheRealClientAnswersWhileProcessingEvents)
{
    const EchoResult result = IcmpEchoClient().echo(loopback, 10s);
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_TRUE(result.answered);
}

TEST(IcmpEcho, InstalledClientReplacesTheRealOneUntilRemoved)
{
    struct Silent : EchoClient {
        EchoResult echo(quint32, std::chrono::milliseconds) override { return {}; }
    } silent;
    setEchoClient(&silent);
    EXPECT_EQ(&echoClient(), &silent);
    setEchoClient(nullptr);
    EXPECT_NE(dynamic_cast<IcmpEchoClient *>(&echoClient()), nullptr);
}

TEST(IcmpEcho, ChecksumOfKnownBytes)
{
    // The worked example of RFC 1071: the words sum to 0xddf2 after the carries are folded in.
    EXPECT_EQ(icmp::checksum(QByteArray::fromHex("0001f203f4f5f6f7")), 0x220d);
    // An odd last byte counts as the high byte of a word.
    EXPECT_EQ(icmp::checksum(QByteArray::fromHex("0001f203f4f5f6f7ab")), 0x770c);
}

TEST(IcmpEcho, RequestCarriesTypeIdsPayloadAndAValidChecksum)
{
    const QByteArray packet = icmp::echoRequest(0x1234, 0xfe01);
    EXPECT_EQ(packet.left(8).toHex(), QByteArray("0800d2bf1234fe01"));
    EXPECT_EQ(packet.mid(8), QByteArray("abcdefghijklmnopqrstuvwa"));
    // A receiver sums the packet with its checksum in place and must get zero.
    EXPECT_EQ(icmp::checksum(packet), 0);
}

TEST(IcmpEcho, RawReplyCountsOnlyFromTheTargetWithOurIds)
{
    EXPECT_TRUE(icmp::isRawReply(request, ipPacket(converter, icmpMessage(0, 0x4d2e, 17))));
    EXPECT_TRUE(icmp::isRawReply(request, ipPacket(converter, icmpMessage(0, 0x4d2e, 17), 2)));
    EXPECT_FALSE(icmp::isRawReply(request, ipPacket(converter, icmpMessage(0, 0x4d2f, 17))));
    EXPECT_FALSE(icmp::isRawReply(request, ipPacket(converter, icmpMessage(0, 0x4d2e, 16))));
    EXPECT_FALSE(icmp::isRawReply(request, ipPacket(converter + 1, icmpMessage(0, 0x4d2e, 17))));
    // Our own request, which a raw socket also reads when it goes to the host itself.
    EXPECT_FALSE(icmp::isRawReply(request, ipPacket(converter, icmpMessage(8, 0x4d2e, 17))));
    EXPECT_FALSE(icmp::isRawReply(request, ipPacket(converter, icmpMessage(0, 0x4d2e, 17)).left(27)));
}

TEST(IcmpEcho, DestinationUnreachableIsNoAnswer)
{
    // It quotes our request's IP header and its first eight bytes, identifier and sequence included.
    const QByteArray quoted = ipPacket(loopback, icmpMessage(8, 0x4d2e, 17, {})).left(28);
    EXPECT_FALSE(icmp::isRawReply(request, ipPacket(converter, icmpMessage(3, 0, 0, quoted))));
    EXPECT_FALSE(icmp::isPingReply(request, icmpMessage(3, 0, 0, quoted), converter));
}

TEST(IcmpEcho, PingSocketReplyIsMatchedBySequenceAndSender)
{
    // The kernel chose the identifier, so whatever the reply carries there is accepted.
    EXPECT_TRUE(icmp::isPingReply(request, icmpMessage(0, 0x0101, 17), converter));
    EXPECT_FALSE(icmp::isPingReply(request, icmpMessage(0, 0x0101, 18), converter));
    EXPECT_FALSE(icmp::isPingReply(request, icmpMessage(0, 0x0101, 17), loopback));
    EXPECT_FALSE(icmp::isPingReply(request, icmpMessage(0, 0x0101, 17).left(7), converter));
}

TEST(IcmpEcho, ThePingProgramStandsInForTheSocket)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString arguments = folder.filePath(QStringLiteral("arguments"));
    // A ping program that records its arguments and ends as told.
    const auto fakePing = [&](const char *name, const QByteArray &body) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + arguments.toUtf8() + "'\n" + body);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    };
    // A program that ends is given a wait far above the time it takes: it is stopped only a second after it.
    struct Case {
        const char *name;
        QByteArray body;
        bool answered, cannotCheck;
        std::chrono::milliseconds wait;
        QByteArray seconds;
    };
    const Case cases[] = {
        {"answers", "exit 0\n", true, false, 20s, "20"},
        {"silent", "exit 1\n", false, false, 20s, "20"},
        {"refused", "echo 'ping: socket: Operation not permitted' >&2\nexit 2\n", false, true, 19001ms, "20"},
        {"hangs", "sleep 30\n", false, true, 400ms, "1"},
    };
    for (const Case &c : cases) {
        int steps = 0;
        const EchoResult result =
            icmp::pingProgramEcho(fakePing(c.name, c.body), converter, c.wait, [&steps] { ++steps; });
        EXPECT_EQ(result.answered, c.answered) << c.name;
        EXPECT_EQ(result.cannotCheck, c.cannotCheck) << c.name;
        EXPECT_EQ(result.error.isEmpty(), !c.cannotCheck) << c.name;
        if (QByteArrayView(c.name) == "hangs") {
            // Steps of 10 ms over the two seconds the program is given, however many the machine's pace allows.
            EXPECT_GE(steps, 2) << "the window keeps painting while the program runs";
        }
        // Each argument on its own, the wait in whole seconds (at least one), the address in its plain form.
        QFile recorded(arguments);
        ASSERT_TRUE(recorded.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_EQ(recorded.readAll(), "-n\n-c\n1\n-W\n" + c.seconds + "\n192.168.2.205\n") << c.name;
    }
    EXPECT_TRUE(icmp::pingProgramEcho(fakePing("refused", "exit 2\n"), converter, 20s)
                    .error.contains(QStringLiteral("refused")));

    const EchoResult missing = icmp::pingProgramEcho(folder.filePath(QStringLiteral("none")), converter, 20s);
    EXPECT_TRUE(missing.cannotCheck);
    EXPECT_FALSE(missing.answered);
}
