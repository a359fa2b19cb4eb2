// Every description of the shared corpus of public GSDML files decodes, with the facts its index states (counted
// there by another XML reader). Skipped where the corpus is absent.
#include "profinet/gsdml/TGSDML.h"

#include <cstdlib>
#include <map>
#include <string>
#include <variant>

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The corpus location is a string literal fixed at build time. It carries no trailing slash of its
// own here, so callers add the separator themselves.
QString corpusDir()
{
    return QStringLiteral(TESSARAN_GSDML_CORPUS);
}

// The index's rows, each a map from column name to text.
std::vector<std::map<std::string, std::string>> corpusIndex()
{
    // An index that cannot be opened gives no rows instead of a failure, which the test below
    // turns into a skip.
    QFile file(corpusDir() + QStringLiteral("/INDEX.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Empty lines are dropped here, so the newline at the end of the file makes no row. The cells
    // further down are split without that option, because an empty cell must still hold its place
    // for the columns after it.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // value(0) yields an empty string when there are no lines, so an empty index ends up as no
    // rows rather than an out-of-range access.
    const QStringList header = lines.value(0).split(u'\t');
    std::vector<std::map<std::string, std::string>> rows;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(u'\t');
        std::map<std::string, std::string> row;
        // A row shorter than the header is filled up with empty texts. Looking up a column by name
        // therefore throws only when the header itself lacks it.
        for (qsizetype column = 0; column < header.size(); ++column)
            row[header[column].toStdString()] = cells.value(column).toStdString();
        rows.push_back(std::move(row));
    }
    return rows;
}

// Reads a cell as a decimal count. A missing column or a cell that does not start with a number
// throws, so a damaged index ends the test instead of passing as 0.
std::size_t count(const std::map<std::string, std::string> &row, const char *column)
{
    return std::size_t(std::stoul(row.at(column)));
}

// Running totals for one file, gathered over its access points and modules. A new object is needed
// for each file, since nothing resets the sums.
struct Counts {
    std::size_t virtualSubmodules = 0;
    std::size_t interfacesAndPorts = 0;
    std::size_t parameterRecords = 0;
    std::size_t fParameterRecords = 0;

    // Takes a plain pointer because submodules and interfaces hold their record list through a
    // smart pointer that may be null, while ports hold it by value.
    void addRecords(const TRecordDataList *records)
    {
        if (!records)
            return;
        parameterRecords += records->ParameterRecordDataItemList.size();
        // A list holds at most one F-parameter record, so its presence counts as 1.
        fParameterRecords += records->F_ParameterRecordDataItem ? 1 : 0;
    }
    void addSubmodules(const std::unique_ptr<TVirtualSubmoduleList> &list)
    {
        if (!list)
            return;
        virtualSubmodules += list->VirtualSubmoduleItelList.size();
        for (const TVirtualSubmoduleItem &item : list->VirtualSubmoduleItelList)
            addRecords(item.RecordDataList.get());
    }
    void addSystemDefined(const std::unique_ptr<TSystemDefinedSubmoduleList> &list)
    {
        if (!list)
            return;
        // The interface is a direct member of the list, so a list that exists counts one for it:
        // with two ports the sum grows by 3.
        interfacesAndPorts += 1 + list->PortSubmoduleItemList.size();
        addRecords(list->InterfaceSubmoduleItem.RecordDataList.get());
        for (const TPortSubmoduleItem &port : list->PortSubmoduleItemList)
            addRecords(&port.RecordDataList);
    }
};

TEST(GsdmlCorpus, EveryFileDecodesWithTheFactsOfTheIndex)
{
    const auto rows = corpusIndex();
    if (rows.empty())
        GTEST_SKIP() << "no GSDML corpus at " << corpusDir().toStdString();
    for (const auto &row : rows) {
        // Folder and file name together name the file in the trace, which is added to any failure
        // reported in this pass of the loop.
        const std::string file = row.at("folder") + "/" + row.at("file");
        SCOPED_TRACE(file);
        TGSDML gsdml;
        const GsdmlDecodeResult result = gsdml.Decode_GSDML(
            corpusDir() + '/' + QString::fromStdString(row.at("folder")) + '/', QString::fromStdString(row.at("file")));
        // This has to stop the test, because the checks below dereference the access point list
        // and the text list without testing them for null.
        ASSERT_EQ(result.outcome, GsdmlOutcome::Decoded) << int(result.fault.damage);

        const TDeviceIdentity &identity = gsdml.ProfileBody.DeviceIdentity;
        // The identity numbers are compared by value. Base 16 accepts the index's text with or
        // without a leading 0x and in either letter case.
        EXPECT_EQ(identity.VendorID, std::stoul(row.at("VendorID"), nullptr, 16));
        EXPECT_EQ(identity.DeviceID, std::stoul(row.at("DeviceID"), nullptr, 16));
        EXPECT_EQ(identity.VendorName, row.at("VendorName"));
        EXPECT_EQ(gsdml.ProfileBody.DeviceFunction.Family.MainFamily, row.at("MainFamily"));
        EXPECT_EQ(gsdml.ProfileBody.DeviceFunction.Family.ProductFamily, row.at("ProductFamily"));

        const TApplicationProcess &process = gsdml.ProfileBody.ApplicationProcess;
        const auto &accessPoints = process.DeviceAccessPointList->DevAccPointItemList;
        EXPECT_EQ(accessPoints.size(), count(row, "DAPs"));
        // The module list and the similar lists below may be absent from a description. Such a
        // list is null and is compared as 0 entries.
        EXPECT_EQ(process.ModuleList ? process.ModuleList->ModuleItemList.size() : 0, count(row, "ModuleItems"));
        EXPECT_EQ(
            process.SubmoduleList ? process.SubmoduleList->SubmoduleList.size() : 0, count(row, "SubmoduleList_items"));
        EXPECT_EQ(process.ValueList ? process.ValueList->ValueItemList.size() : 0, count(row, "ValueItems"));
        EXPECT_EQ(process.ChannelDiagList ? process.ChannelDiagList->ChannelDiagItemList.size() : 0,
            count(row, "ChannelDiagItems"));
        EXPECT_EQ(process.CategoryList ? process.CategoryList->CategoryList.size() : 0, count(row, "CategoryItems"));
        EXPECT_EQ(process.GraphicsList ? process.GraphicsList->GraphicsList.size() : 0, count(row, "GraphicItems"));
        EXPECT_EQ(process.ExternalTextList->PrimaryLanguage.TextList.size(), count(row, "PrimaryLanguage_texts"));
        std::string languages;
        // Joins the language codes with commas in the order they were read, as in "de,fr". The
        // comparison below therefore checks their order as well as their presence.
        for (const TLanguage &language : process.ExternalTextList->LanguageList)
            languages += (languages.empty() ? "" : ",") + language.Lang;
        EXPECT_EQ(languages, row.at("other_languages"));

        // The totals cover submodules nested in access points and modules. Entries of the
        // process-wide SubmoduleList are compared by their number above and add nothing here.
        Counts counts;
        for (const TDeviceAccessPointItem &accessPoint : accessPoints) {
            counts.addSubmodules(accessPoint.VirtualSubmoduleList);
            counts.addSystemDefined(accessPoint.SystemDefinedSubmoduleList);
            // Every access point's name is a text of the primary language.
            EXPECT_NE(gsdml.GetString_ExternalTextList(accessPoint.ModuleInfo.Name), accessPoint.ModuleInfo.Name);
        }
        if (process.ModuleList) {
            for (const TModuleItem &module : process.ModuleList->ModuleItemList) {
                counts.addSubmodules(module.VirtualSubmoduleList);
                counts.addSystemDefined(module.SystemDefinedSubmoduleList);
            }
        }
        EXPECT_EQ(counts.virtualSubmodules, count(row, "VirtualSubmoduleItems"));
        EXPECT_EQ(counts.interfacesAndPorts, count(row, "Port/Interface_items"));
        EXPECT_EQ(counts.parameterRecords, count(row, "ParameterRecordDataItems"));
        EXPECT_EQ(counts.fParameterRecords, count(row, "F_ParameterRecordDataItems"));
    }
}

// The ISO-8859-1 texts of a description arrive as the same characters.
TEST(GsdmlCorpus, Latin1TextsKeepTheirCharacters)
{
    const QString folder = corpusDir() + QStringLiteral("/plc4x/");
    const QString name = QStringLiteral("GSDML-V2.3-SIEMENS-SIMOCODEproVPN-20201104.xml");
    // The test needs this one file, so it is skipped when the file is missing even if the rest of
    // the corpus is there.
    if (!QFile::exists(folder + name))
        GTEST_SKIP() << "no GSDML corpus at " << corpusDir().toStdString();
    TGSDML gsdml;
    ASSERT_TRUE(gsdml.Decode_GSDML(folder, name));
    const TLanguage &german = gsdml.ProfileBody.ApplicationProcess.ExternalTextList->LanguageList.at(0);
    ASSERT_EQ(german.Lang, "de");
    // The text is looked up by its identifier, which contains blanks and must match in full.
    const auto found = std::find_if(german.TextList.begin(), german.TextList.end(),
        [](const TTextItem &text) { return text.TextId == "Emergency start executed"; });
    ASSERT_NE(found, german.TextList.end());
    // In ISO-8859-1 the u umlaut is the single byte 0xFC, in UTF-8 the two bytes 0xC3 0xBC.
    // fromStdString decodes UTF-8, so the comparison holds only if the reader converted the text
    // while loading.
    EXPECT_EQ(QString::fromStdString(found->Value), QStringLiteral("Notstart ausgef\u00fchrt"));
}

} // namespace
