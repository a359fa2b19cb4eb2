#include "mbus/MBusScanEngine.h"

#include <optional>

#include <QFile>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/FakeMBusConverter.h"
#include "support/FixedClock.h"
#include "support/MBusTestFrames.h"
#include "support/SettledScanClock.h"
#include "support/Wait.h"

namespace {

const QByteArray kEnable = "Brivex_Enable_Configuration_Mode";
const QByteArray kModuleQuery = "Brivex_Type_Radio_Module";
const QByteArray kDisable = "Brivex_Disable_Configuration_Mode";

// Meter KAM 87654321 (manufacturer 0x2C2D), version 2, device 7, behind the radio ELS 12345678, unencrypted: a
// 32-bit volume, then an idle filler. As a Telit module relays it: two bytes more, the last the signal, 0x50 being
// -82 dBm.
QByteArray plainTelegramFromTelit()
{
    QByteArray telegram = hex("0044931578563412330372214365872D2C020709000000") + hex("0413443322112F");
    telegram[0] = char(telegram.size() - 1);
    return telegram + hex("0050");
}

// The OMS mode-5 example of meter ELS 12345678 (version 0x33, device 3), as a Radiocrafts module relays it: the
// signal byte counted in the length, 0x50 being 41 dBm.
const char *const kMode5 = "2E4493157856341233037A2A0020255923C95AAA26D1B2E7493B013EC4A6F6D3529B520EDFF0EA6DEFC99D6D69"
                           "EBF3";
const char *const kMode5Key = "0102030405060708090A0B0C0D0E0F11";

QByteArray mode5FromRadiocrafts()
{
    return hex("2F") + hex(kMode5).mid(1) + hex("50");
}

// An unencrypted telegram without a transport header (CI 78) from meter ELS number n, version 0x33, device 3, with
// one 32-bit volume, as a Radiocrafts module relays it.
QByteArray plainFromRadiocrafts(quint32 meter)
{
    QByteArray telegram = hex("00449315") + QByteArray(4, '\0') + hex("330378041344332211");
    for (int index = 0; index < 4; ++index)
        telegram[4 + index] = char(meter >> (8 * index) & 0xFF);
    // The signal byte after the telegram is counted in its length.
    telegram[0] = char(telegram.size());
    return telegram + hex("50");
}

std::vector<QByteArray> withCr(std::initializer_list<const char *> commands)
{
    std::vector<QByteArray> lines;
    for (const char *command : commands)
        lines.push_back(QByteArray(command) + '\r');
    return lines;
}

void append(std::vector<QByteArray> &to, const std::vector<QByteArray> &more)
{
    to.insert(to.end(), more.begin(), more.end());
}

struct Heard {
    int index;
    std::optional<TSlave_wMBus> meter;
};

// An engine with the settled clock and a fixed date, the telegrams it reports gathered on the test's thread.
class WirelessScanEngine : public ::testing::Test {
protected:
    bool start(const FakeMBusConverter &converter, int mode, int channel, bool fromDll = false)
    {
        m_engine.windowShown();
        return m_engine.Start_Scan_Wireless(
            shEthernet, converter.address(), converter.port(), mode, channel, false, &m_receiver,
            [this](int index, const TSlave_wMBus *meter) {
                m_heard.push_back({index, meter ? std::optional(*meter) : std::nullopt});
            },
            fromDll);
    }
    bool waitForEnd()
    {
        return waitUntil([this] { return !m_engine.inScan(); });
    }
    bool waitForRequests(const FakeMBusConverter &converter, size_t count)
    {
        return waitUntil([&] { return converter.requests().size() >= count && m_engine.listening(); });
    }
    bool waitForHeard(size_t count)
    {
        return waitUntil([&] { return m_heard.size() >= count; });
    }

    const QDateTime m_now {QDate(2026, 12, 17), QTime(9, 30)};
    FixedClock m_clock {m_now};
    QObject m_receiver;
    std::vector<Heard> m_heard;
    TMBusScanDecode m_engine {std::make_unique<SettledScanClock>()};
};

} // namespace

TEST_F(WirelessScanEngine, TelitModuleIsSetUpThenMetersAreListedUntilStop)
{
    FakeMBusConverter converter(radioConverter("TELIT", telitModule), 0);
    QTemporaryDir dir;
    m_engine.setSaveXMLFile(dir.filePath(QStringLiteral("scan.xml")));
    EXPECT_FALSE(m_engine.Insert_Wireless_Key(0, {})) << "no scan listens";
    // Mode T (index 1 of S, T, N1, N2, C) on channel 2.
    ASSERT_TRUE(start(converter, 1, 2)) << m_engine.lastError().toStdString();
    std::vector<QByteArray> expected = {kEnable, kModuleQuery, "+++"};
    append(expected,
        withCr({"ATR", "ATS400=5", "ATS401=0", "ATS402=191", "ATS420=2", "ATS421=0", "ATS422=3", "ATS430=5", "ATS431=5",
            "ATS440=0", "ATS441=0", "ATS442=0", "ATS452=0", "ATS453=0", "ATS454=0", "ATO"}));
    ASSERT_TRUE(waitForRequests(converter, expected.size()));
    EXPECT_EQ(converter.requests(), expected);

    // Only the converter's telegrams of the right length are taken.
    converter.sendFromForeignAddress(plainTelegramFromTelit());
    converter.send(plainTelegramFromTelit().chopped(1));
    converter.send(plainTelegramFromTelit());
    ASSERT_TRUE(waitForHeard(1));
    waitUntil([] { return false; }, 100);
    ASSERT_EQ(m_heard.size(), 1u);
    ASSERT_EQ(m_engine.wMBus_Slave_List.size(), 1);
    EXPECT_EQ(m_heard[0].index, 0);
    ASSERT_TRUE(m_heard[0].meter);
    const TSlave_wMBus &meter = *m_heard[0].meter;
    EXPECT_EQ(meter.Message_Type, 0x44);
    EXPECT_EQ(meter.LLA_Manu_str, QStringLiteral("ELS"));
    EXPECT_EQ(quint32(meter.LLA_Address), 0x12345678u);
    EXPECT_EQ(meter.ALA_Manu_str, QStringLiteral("KAM"));
    EXPECT_EQ(quint32(meter.ALA_Address), 0x87654321u);
    EXPECT_EQ(meter.ALA_Version, 2);
    EXPECT_EQ(meter.ALA_DeviceType, 7);
    EXPECT_EQ(meter.RSSI, -82);
    EXPECT_EQ(meter.DateTime, m_now);
    EXPECT_FALSE(meter.Cripted);
    ASSERT_EQ(meter.List_Var.size(), 2u);
    EXPECT_EQ(meter.List_Var[0].Desc_Type_Data, QStringLiteral("Volume m3"));
    EXPECT_EQ(meter.List_Var[0].totdati, QStringLiteral("44332211"));
    EXPECT_TRUE(meter.List_Var[0].Real_Wireless_Var);
    EXPECT_EQ(meter.List_Var[1].DIF, QStringLiteral("$2F"));
    EXPECT_FALSE(meter.List_Var[1].Real_Wireless_Var);

    // The key goes into the module's registers: manufacturer 0x2C2D, address 87654321 least significant byte
    // first, version, device type, the sixteen key bytes, then back to listening.
    EXPECT_FALSE(m_engine.Insert_Wireless_Key(1, {})) << "no meter at index 1";
    ASSERT_TRUE(m_engine.Insert_Wireless_Key(0, keyOf(kMode5Key)));
    std::vector<QByteArray> keyLoading = {"+++"};
    append(keyLoading,
        withCr({"ATS461=45", "ATS462=44", "ATS463=33", "ATS464=67", "ATS465=101", "ATS466=135", "ATS467=2", "ATS468=7",
            "ATS470=1", "ATS471=2", "ATS472=3", "ATS473=4", "ATS474=5", "ATS475=6", "ATS476=7", "ATS477=8", "ATS478=9",
            "ATS479=10", "ATS480=11", "ATS481=12", "ATS482=13", "ATS483=14", "ATS484=15", "ATS485=17", "ATS460=5",
            "ATO"}));
    append(expected, keyLoading);
    ASSERT_TRUE(waitForRequests(converter, expected.size()));
    EXPECT_EQ(converter.requests(), expected);
    EXPECT_TRUE(m_engine.wMBus_Slave_List.meter(0)->Enable_Key);

    m_engine.Stop_Scan();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(converter.requests().back(), kDisable);
    EXPECT_EQ(m_engine.result(), 1);
    EXPECT_FALSE(m_engine.listening());
    // The end of the scan wrote the meters heard into the end-of-scan file.
    QFile written(dir.filePath(QStringLiteral("scan.xml")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("<SCAN_M-Bus_Wireless>\n  <Node Manufacturer=\"KAM\" Address=\"87654321\" "
                                             "Version=\"2\" Device_Type=\"7\" Cripted=\"False\">\n"));
}

TEST_F(WirelessScanEngine, RadiocraftsModuleReadsAnEncryptedMeterOnceItsKeyIsLoaded)
{
    FakeMBusConverter converter(radioConverter("RADIOCRAFTS", radiocraftsModule), 0);
    // Mode C (index 4): the configuration's second byte is 0A.
    ASSERT_TRUE(start(converter, 4, 0, false)) << m_engine.lastError().toStdString();
    std::vector<QByteArray> expected = {kEnable, kModuleQuery, hex("00"), "0", "M",
        hex("030A040005011201161"
            "73A013D023701"),
        hex("FF")};
    for (int place = 1; place <= 63; ++place)
        append(expected, {"B", QByteArray(1, char(place)), QByteArray(8, '\0')});
    expected.push_back("X");
    ASSERT_TRUE(waitForRequests(converter, expected.size()));
    EXPECT_EQ(converter.requests(), expected);

    converter.send(mode5FromRadiocrafts());
    ASSERT_TRUE(waitForHeard(1));
    ASSERT_TRUE(m_heard[0].meter);
    EXPECT_TRUE(m_heard[0].meter->Cripted);
    EXPECT_TRUE(m_heard[0].meter->List_Var.empty());
    EXPECT_EQ(m_heard[0].meter->RSSI, 41);

    // The meter gets the first place of the key table: its header (address 12345678 and manufacturer 0x1593 least
    // significant byte first, version 0x33, device 3), then its key, then the place is activated.
    ASSERT_TRUE(m_engine.Insert_Wireless_Key(0, keyOf(kMode5Key)));
    append(expected,
        {hex("00"), "B", hex("01"), hex("7856341293153303"), "K", hex("01"), hex(kMode5Key), "A", hex("01"),
            hex("0040"), "X"});
    ASSERT_TRUE(waitForRequests(converter, expected.size()));
    EXPECT_EQ(converter.requests(), expected);
    EXPECT_EQ(m_engine.wMBus_Slave_List.meter(0)->RadioCrafts_Ind_Tab_Decript, 1);

    converter.send(mode5FromRadiocrafts());
    ASSERT_TRUE(waitForHeard(2));
    ASSERT_TRUE(m_heard[1].meter);
    const TSlave_wMBus &meter = *m_heard[1].meter;
    EXPECT_FALSE(meter.Cripted);
    // 2F 2F, then the volume in 8 BCD digits 02850427, a date and time, the error flags, then idle fillers.
    ASSERT_GE(meter.List_Var.size(), 5u);
    EXPECT_FALSE(meter.List_Var[0].Real_Wireless_Var);
    EXPECT_FALSE(meter.List_Var[1].Real_Wireless_Var);
    EXPECT_EQ(meter.List_Var[2].totdati, QStringLiteral("27048502"));
    EXPECT_EQ(meter.List_Var[4].Desc_Type_Data, QStringLiteral("Error Flag (Binary)"));

    m_engine.Abort_Scan();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(converter.requests().back(), kDisable);
    EXPECT_EQ(m_engine.result(), 1);
}

TEST_F(WirelessScanEngine, AWrongReplyOrNoneEndsTheScanWithResultTwo)
{
    const auto refusing = [](const QByteArray &request) -> std::vector<QByteArray> {
        if (request == "ATS402=191\r")
            return {"ERROR\r"};
        return telitModule(request);
    };
    struct Case {
        const char *name;
        FakeMBusConverter::Script script;
        std::vector<QByteArray> requests;
    } cases[] = {
        {"the module refuses a register", radioConverter("TELIT", refusing),
            {kEnable, kModuleQuery, "+++", "ATR\r", "ATS400=1\r", "ATS401=0\r", "ATS402=191\r", kDisable}},
        {"a module of no known kind", radioConverter("OTHER", telitModule), {kEnable, kModuleQuery, kDisable}},
        {"no converter answers", [](const QByteArray &) { return std::vector<QByteArray>(); },
            {kEnable, kDisable, kDisable, kDisable}},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.name);
        FakeMBusConverter converter(entry.script, 0);
        ASSERT_TRUE(start(converter, 0, 0));
        ASSERT_TRUE(waitForEnd());
        EXPECT_EQ(converter.requests(), entry.requests);
        EXPECT_EQ(m_engine.result(), 2);
    }
    EXPECT_TRUE(m_heard.empty());
}

TEST_F(WirelessScanEngine, TheLibraryGetsTheIndexAlone)
{
    FakeMBusConverter converter(radioConverter("TELIT", telitModule), 0);
    ASSERT_TRUE(start(converter, 0, 0, true));
    ASSERT_TRUE(waitForRequests(converter, 2 + 15));
    converter.send(plainTelegramFromTelit());
    ASSERT_TRUE(waitForHeard(1));
    EXPECT_EQ(m_heard[0].index, 0);
    EXPECT_FALSE(m_heard[0].meter);
    m_engine.Stop_Scan();
    ASSERT_TRUE(waitForEnd());
}

TEST_F(WirelessScanEngine, AModeOutsideTheListIsRefused)
{
    FakeMBusConverter converter(radioConverter("TELIT", telitModule), 0);
    EXPECT_FALSE(start(converter, 5, 0));
    EXPECT_FALSE(m_engine.lastError().isEmpty());
    EXPECT_FALSE(m_engine.inScan());
}

TEST_F(WirelessScanEngine, TheRadiocraftsKeyTableHasSixtyFourPlaces)
{
    FakeMBusConverter converter(radioConverter("RADIOCRAFTS", radiocraftsModule), 0);
    ASSERT_TRUE(start(converter, 0, 0));
    size_t sent = 2 + 5 + 63 * 3 + 1;
    ASSERT_TRUE(waitForRequests(converter, sent));
    for (quint32 meter = 0; meter < 65; ++meter)
        converter.send(plainFromRadiocrafts(meter));
    ASSERT_TRUE(waitForHeard(65));
    ASSERT_EQ(m_engine.wMBus_Slave_List.size(), 65);

    // Each key loading is eleven exchanges; the place number follows the block request "B".
    for (int meter = 0; meter < 64; ++meter) {
        ASSERT_TRUE(m_engine.Insert_Wireless_Key(meter, keyOf(kMode5Key))) << meter;
        sent += 11;
        ASSERT_TRUE(waitForRequests(converter, sent));
        EXPECT_EQ(converter.requests()[sent - 9], QByteArray(1, char(meter + 1)));
    }
    EXPECT_FALSE(m_engine.Insert_Wireless_Key(64, keyOf(kMode5Key))) << "the 64 places are used up";
    EXPECT_FALSE(m_engine.wMBus_Slave_List.meter(64)->Enable_Key);
    // A meter that has a place keeps it for a new key.
    ASSERT_TRUE(m_engine.Insert_Wireless_Key(0, keyOf(kMode5Key)));
    sent += 11;
    ASSERT_TRUE(waitForRequests(converter, sent));
    EXPECT_EQ(converter.requests()[sent - 9], hex("01"));

    m_engine.Stop_Scan();
    ASSERT_TRUE(waitForEnd());
}
