// Every frame of the shared corpus of real M-Bus answers, decoded as the scan decodes them. The corpus lies beside
// the repository and is read where it is; without it the tests skip.
#include "mbus/MBusRecordDecoder.h"
#include "mbus/WirelessMeters.h"

#include <cmath>
#include <map>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "support/MBusCorpus.h"

namespace {

// The expected values of the corpus are written in base units; these groups give ours in the same units.
const std::map<QString, std::vector<int>> kScaledQuantities = {
    {QStringLiteral("Energy"), {0, 1}},
    {QStringLiteral("Volume"), {2}},
    {QStringLiteral("Power"), {6, 7}},
    {QStringLiteral("Volume flow"), {8, 9, 10}},
    {QStringLiteral("Flow temperature"), {12}},
    {QStringLiteral("Return temperature"), {13}},
    {QStringLiteral("Temperature difference"), {14}},
    {QStringLiteral("External temperature"), {15}},
};

// Where the decoder and the expected output of the corpus disagree, and why.
const std::map<QString, QString> kKnownDifferences = {
    // Values during an error state in BCD fields holding the nibbles A to E: the decoder weighs them like digits,
    // the corpus shows them as hexadecimal text.
    {QStringLiteral("ELS_Elster-F96-Plus.hex"), QStringLiteral("BCD nibbles A-E")},
    {QStringLiteral("abb_f95.hex"), QStringLiteral("BCD nibbles A-E")},
    // Manufacturer field 0000: a letter of code 64 is no letter A-Z and shows as "?"; the corpus shows "@".
    {QStringLiteral("electricity-meter-2.hex"), QStringLiteral("manufacturer letters")},
    // The third record's data run past the block: the decoder drops it, the corpus's index counts it.
    {QStringLiteral("example_binary16_lvar.hex"), QStringLiteral("record past the block")},
};

} // namespace

TEST(MBusCorpus, DecodesEveryFrameWithinItsBounds)
{
    const QString corpus = mbusCorpusDir();
    if (corpus.isEmpty())
        GTEST_SKIP() << "M-Bus corpus not present";
    int frames = 0;
    for (const QString &path : corpusFrameFiles(corpus)) {
        SCOPED_TRACE(path.toStdString());
        const std::vector<quint8> bytes = readHexFrame(path);
        // An exact buffer, so that the sanitizer sees any read past the frame.
        auto exact = std::make_unique<quint8[]>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), exact.get());
        MBusRecordDecoder decoder(u'.');
        MBusSlaveList slaves;
        bool last = true;
        decoder.Add_Slave_RSP_UD(slaves, -1, std::span<const quint8>(exact.get(), bytes.size()), last);
        ++frames;
    }
    EXPECT_GT(frames, 100);
}

TEST(MBusCorpus, GivesTheExpectedValuesUnitsAndStorageNumbers)
{
    const QString corpus = mbusCorpusDir();
    if (corpus.isEmpty())
        GTEST_SKIP() << "M-Bus corpus not present";
    const std::map<QString, int> recordCounts = indexRecordCounts(corpus);
    QStringList differences;
    int compared = 0;
    for (const QString &path : corpusFrameFiles(corpus + QStringLiteral("/libmbus/test-frames"))) {
        const std::vector<quint8> bytes = readHexFrame(path);
        const QString name = QFileInfo(path).fileName();
        if (bytes.size() < 22 || bytes[6] != 0x72)
            continue; // the fixed data structure (CI 73) is not what the scan decodes
        MBusRecordDecoder decoder(u'.');
        MBusSlaveList slaves;
        bool last = true;
        decoder.Add_Slave_RSP_UD(slaves, -1, bytes, last);
        const TSlave_MBus &slave = *slaves.at(0);

        pugi::xml_document expected;
        QString xmlPath = path;
        xmlPath.replace(QStringLiteral(".hex"), QStringLiteral(".norm.xml"));
        ASSERT_TRUE(expected.load_file(QFile::encodeName(xmlPath).constData())) << xmlPath.toStdString();
        const pugi::xml_node data = expected.child("MBusData");
        const pugi::xml_node info = data.child("SlaveInformation");
        const auto differ
            = [&differences, &name](const QString &what) { differences << name + QStringLiteral(": ") + what; };
        if (QString::fromUtf8(info.child_value("Id")).toLongLong() != slave.Secondary_Addresss.toLongLong())
            differ(QStringLiteral("identification"));
        if (QString::fromUtf8(info.child_value("Manufacturer")) != slave.descManufacture)
            differ(QStringLiteral("manufacturer"));
        if (recordCounts.count(name) && recordCounts.at(name) != int(slave.List_Var.size()))
            differ(QStringLiteral("%1 records, not %2").arg(slave.List_Var.size()).arg(recordCounts.at(name)));

        size_t index = 0;
        for (pugi::xml_node record : data.children("DataRecord")) {
            if (index >= slave.List_Var.size())
                break;
            const TVariable_MBus &ours = slave.List_Var[index];
            const QString at = QStringLiteral("record %1 ").arg(index++);
            if (QString::fromUtf8(record.child_value("StorageNumber")).toLongLong() != ours.storage_number)
                differ(at + QStringLiteral("storage"));
            if (record.child("Tariff") && QString::fromUtf8(record.child_value("Tariff")).toUInt() != ours.tarif)
                differ(at + QStringLiteral("tariff"));
            if (record.child("Device") && QString::fromUtf8(record.child_value("Device")).toUInt() != ours.device)
                differ(at + QStringLiteral("subunit"));
            const auto scaled = kScaledQuantities.find(QString::fromUtf8(record.child_value("Quantity")));
            if (scaled == kScaledQuantities.end() || ours.Type_Data_Vife != 0)
                continue;
            const std::vector<int> &groups = scaled->second;
            if (std::find(groups.begin(), groups.end(), ours.type_data) == groups.end()) {
                differ(at + QStringLiteral("unit ") + ours.Desc_Type_Data);
                continue;
            }
            bool ok = false;
            const double value = ours.ValueStr.toDouble(&ok);
            const double wanted = QString::fromUtf8(record.child_value("Value")).toDouble();
            if (!ok || std::abs(value - wanted) > 1e-6 * std::max(1.0, std::abs(wanted)))
                differ(at + QStringLiteral("value ") + ours.ValueStr + QStringLiteral(" not ")
                    + QString::fromUtf8(record.child_value("Value")));
            ++compared;
        }
    }
    EXPECT_GT(compared, 400);
    QStringList unexpected;
    for (const QString &difference : differences)
        if (!kKnownDifferences.count(difference.section(u':', 0, 0)))
            unexpected << difference;
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(u'\n').toStdString();
}

TEST(MBusCorpus, ReadsTheKeyedWirelessTelegramsOnceTheirKeysAreEntered)
{
    const QString corpus = mbusCorpusDir();
    QFile index(corpus + QStringLiteral("/wmbusmeters/INDEX_telegrams.tsv"));
    if (corpus.isEmpty() || !index.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "the shared M-Bus corpus is not there";
    const QList<QByteArray> columns = index.readLine().trimmed().split('\t');
    const auto column = [&columns](const char *name) { return columns.indexOf(name); };
    const qsizetype key = column("key"), length = column("L_check"), check = column("decrypt_check"),
                    telegramHex = column("telegram_hex");
    ASSERT_GE(std::min({key, length, check, telegramHex}), 0);
    int read = 0;
    while (!index.atEnd()) {
        const QList<QByteArray> row = index.readLine().split('\t');
        // The rows whose telegram the corpus's own check decrypted by mode 5 to the 2F 2F that begins the records.
        if (row.size() <= telegramHex || row[check] != "mode5 OK 2F2F" || row[length] != "L+1==len")
            continue;
        SCOPED_TRACE(row[telegramHex].toStdString());
        // As a Telit module relays it: two bytes more, the last the signal.
        const QByteArray datagram = QByteArray::fromHex(QByteArray(row[telegramHex]).replace('_', "").replace('|', ""))
            + QByteArray::fromHex("0050");
        WirelessMeterList meters;
        const QDateTime now = QDateTime::currentDateTime();
        const std::optional<HeardMeter> before = meters.takeDatagram(datagram, rmTelit, now);
        ASSERT_TRUE(before);
        EXPECT_TRUE(before->meter->Cripted);
        meters.access([&](WirelessSlaveList &list) {
            const QByteArray bytes = QByteArray::fromHex(row[key]);
            std::copy(bytes.begin(), bytes.end(), list[0]->Key.begin());
            list[0]->Enable_Key = true;
        });
        const std::optional<HeardMeter> after = meters.takeDatagram(datagram, rmTelit, now);
        ASSERT_TRUE(after);
        EXPECT_FALSE(after->meter->Cripted);
        ASSERT_GE(after->meter->List_Var.size(), 2u);
        EXPECT_FALSE(after->meter->List_Var[0].Real_Wireless_Var);
        EXPECT_FALSE(after->meter->List_Var[1].Real_Wireless_Var);
        ++read;
    }
    EXPECT_GT(read, 0);
}
