// Decoding device descriptions (the model built from the parsed document), beside the floor: a bare pugixml parse
// of the same bytes. Every file of the shared GSDML corpus in one iteration, and a synthetic description of 2000
// modules and 20,000 texts.
//
// Run with --benchmark_filter=Gsdml.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "BenchFiles.h"
#include "profinet/gsdml/TGSDML.h"

namespace {

constexpr int Modules = 2000;
// Ten times Modules, because the module loop steps its text ids by 10; change the two constants
// and that step together.
constexpr int Texts = 20000;

// Reads the whole corpus into memory, so that the timed loops work on bytes and never touch the
// disk. A file that does not open is left out, and a folder without matches gives an empty vector,
// which the callers report as an error.
std::vector<QByteArray> corpusFiles()
{
    std::vector<QByteArray> files;
    // The folder comes from a macro that must expand to a string literal, as QStringLiteral takes
    // nothing else.
    QDirIterator it(
        QStringLiteral(TESSARAN_GSDML_CORPUS), {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.push_back(file.readAll());
    }
    return files;
}

// One access point and 2000 modules, each with a submodule of IO data and a parameter record; 20,000 texts, ten
// for each module, that the modules, submodules and records name.
QByteArray syntheticDescription()
{
    // XML allows the declaration only at the very start, so the raw string begins right after its
    // opening parenthesis. The declared encoding matches the toLatin1 calls that convert the
    // generated parts below.
    QByteArray text = R"(<?xml version="1.0" encoding="iso-8859-1"?>
<ISO15745Profile xmlns="http://www.profibus.com/GSDML/2003/11/DeviceProfile">
 <ProfileHeader><ProfileIdentification>PROFINET Device Profile</ProfileIdentification></ProfileHeader>
 <ProfileBody>
  <DeviceIdentity VendorID="0x0493" DeviceID="0x0002"><InfoText TextId="T_0"/><VendorName Value="Brivex"/></DeviceIdentity>
  <DeviceFunction><Family MainFamily="I/O" ProductFamily="Bench"/></DeviceFunction>
  <ApplicationProcess>
   <DeviceAccessPointList>
    <DeviceAccessPointItem ID="DAP" ModuleIdentNumber="0x1" PhysicalSlots="0..2000" FixedInSlots="0">
     <ModuleInfo><Name TextId="T_1"/><InfoText TextId="T_2"/></ModuleInfo>
     <IOConfigData MaxInputLength="1440" MaxOutputLength="1440"/>
     <UseableModules>
)";
    // Each reference must match the ID of a module written by the next loop; both use the same
    // index, M0 to M1999. Slot 0 is the access point's own, which leaves slots 1 to 2000 for the
    // modules.
    for (int i = 0; i < Modules; ++i)
        text += QStringLiteral("      <ModuleItemRef ModuleItemTarget=\"M%1\" AllowedInSlots=\"1..2000\"/>\n")
                    .arg(i)
                    .toLatin1();
    text += "     </UseableModules>\n    </DeviceAccessPointItem>\n   </DeviceAccessPointList>\n   <ModuleList>\n";
    for (int i = 0; i < Modules; ++i) {
        // Every module names nine texts from its own block of ten: module 0 uses T_3 to T_11,
        // module 1 uses T_13 to T_21. T_0 to T_2 belong to the device and its access point.
        const int t = i * 10;
        // Each arg call fills the lowest marker still left, in all its places, so the calls must
        // follow the order of the numbers. Marker 2 is the index plus 0x100 as eight hex digits:
        // module 0 gets 0x00000100, module 1999 gets 0x000008cf, clear of the access point's 0x1.
        text += QStringLiteral(R"(    <ModuleItem ID="M%1" ModuleIdentNumber="0x%2">
     <ModuleInfo CategoryRef="T_%3"><Name TextId="T_%4"/><InfoText TextId="T_%5"/><OrderNumber Value="QXH-%1"/></ModuleInfo>
     <VirtualSubmoduleList>
      <VirtualSubmoduleItem ID="S%1" SubmoduleIdentNumber="0x%2" MayIssueProcessAlarm="false">
       <IOData><Input Consistency="All items consistency"><DataItem DataType="Float32+Status8" TextId="T_%6"/></Input>
        <Output><DataItem DataType="Unsigned16" TextId="T_%7"/></Output></IOData>
       <RecordDataList><ParameterRecordDataItem Index="1" Length="4"><Name TextId="T_%8"/>
        <Const ByteOffset="0" Data="0x01,0x00,0x00,0x10"/>
        <Ref ID="R%1" ByteOffset="0" DataType="Unsigned8" DefaultValue="1" AllowedValues="0..255" TextId="T_%9"/>
       </ParameterRecordDataItem></RecordDataList>
       <ModuleInfo><Name TextId="T_%10"/><InfoText TextId="T_%11"/></ModuleInfo>
      </VirtualSubmoduleItem>
     </VirtualSubmoduleList>
    </ModuleItem>
)")
                    .arg(i)
                    .arg(i + 0x100, 8, 16, QChar(u'0'))
                    .arg(t + 3)
                    .arg(t + 4)
                    .arg(t + 5)
                    .arg(t + 6)
                    .arg(t + 7)
                    .arg(t + 8)
                    .arg(t + 9)
                    .arg(t + 10)
                    .arg(t + 11)
                    .toLatin1();
    }
    text += "   </ModuleList>\n   <ExternalTextList>\n    <PrimaryLanguage>\n";
    // One arg call fills both markers, so id T_7 carries the value "Text number 7 of the bench".
    for (int i = 0; i < Texts; ++i)
        text
            += QStringLiteral("     <Text TextId=\"T_%1\" Value=\"Text number %1 of the bench\"/>\n").arg(i).toLatin1();
    text += "    </PrimaryLanguage>\n   </ExternalTextList>\n  </ApplicationProcess>\n </ProfileBody>\n"
            "</ISO15745Profile>\n";
    return text;
}

// The constant exists for its initialiser, which registers the maker during static initialisation.
// The name must stay equal to the one syntheticFile passes to makeInChild.
const bool kSyntheticMaker = registerMaker(
    "gsdml-synthetic-file", [](const QString &path) { return writeBytes(path, syntheticDescription()); });

// The synthetic description, made in a child and read here.
QByteArray syntheticFile()
{
    // The folder and its file are deleted on return, which is fine because the bytes are in memory
    // by then. The QFile is declared later and so destroyed first, closing the file before the
    // folder is removed.
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("synthetic.xml"));
    makeInChild("gsdml-synthetic-file", path);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Times the full decoding of all the given files as one iteration. The model is created inside the
// inner loop, so every file starts from an empty one, and building and destroying it count towards
// the time.
void decodeEach(benchmark::State &state, const std::vector<QByteArray> &files)
{
    // An error set before the loop leaves it with no iterations, so an empty corpus gives an error
    // instead of a time near zero.
    if (files.empty())
        state.SkipWithError("no GSDML corpus");
    for (auto _ : state) {
        for (const QByteArray &bytes : files) {
            TGSDML gsdml;
            if (!gsdml.Decode_GSDML(bytes))
                state.SkipWithError("a description did not decode");
            // Marks a part of the decoded model as used, so that the optimiser cannot drop the
            // work that made it.
            benchmark::DoNotOptimize(gsdml.ProfileBody.ApplicationProcess.DeviceAccessPointList);
        }
    }
}

// The counterpart of decodeEach, with the same loops over the same bytes, so the difference
// between the two times is the cost of building the model.
void parseEach(benchmark::State &state, const std::vector<QByteArray> &files)
{
    if (files.empty())
        state.SkipWithError("no GSDML corpus");
    for (auto _ : state) {
        for (const QByteArray &bytes : files) {
            pugi::xml_document document;
            // load_buffer parses a private copy and leaves the input unchanged, so the next
            // iteration can parse the same bytes; the copying is part of the floor.
            benchmark::DoNotOptimize(document.load_buffer(bytes.data(), std::size_t(bytes.size())));
        }
    }
}

void BM_GsdmlDecodeCorpus(benchmark::State &state)
{
    // The argument is evaluated before the call, so reading the files stays outside the timed
    // loop.
    decodeEach(state, corpusFiles());
}
BENCHMARK(BM_GsdmlDecodeCorpus)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

void BM_GsdmlParseCorpusFloor(benchmark::State &state)
{
    parseEach(state, corpusFiles());
}
BENCHMARK(BM_GsdmlParseCorpusFloor)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

void BM_GsdmlDecodeSynthetic(benchmark::State &state)
{
    // The braces make a vector of one file, which lets the corpus loop serve here too.
    decodeEach(state, {syntheticFile()});
}
BENCHMARK(BM_GsdmlDecodeSynthetic)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

void BM_GsdmlParseSyntheticFloor(benchmark::State &state)
{
    parseEach(state, {syntheticFile()});
}
BENCHMARK(BM_GsdmlParseSyntheticFloor)->Unit(benchmark::kMillisecond)->Apply(keptIterations);

// The text lookup of every module's name in the synthetic description, decoded once.
void BM_GsdmlTextLookup(benchmark::State &state)
{
    TGSDML gsdml;
    if (!gsdml.Decode_GSDML(syntheticFile()))
        state.SkipWithError("the description did not decode");
    // A reference into the model, not a copy; gsdml must outlive the loop. ModuleList can be
    // dereferenced because the synthetic description has that element.
    const auto &modules = gsdml.ProfileBody.ApplicationProcess.ModuleList->ModuleItemList;
    // One iteration looks up 2000 names, T_4, T_14 and so on to T_19994, so the ids are spread
    // over the whole text list.
    for (auto _ : state) {
        for (const TModuleItem &module : modules)
            benchmark::DoNotOptimize(gsdml.GetString_ExternalTextList(module.ModuleInfo.Name));
    }
}
// The time is for all 2000 lookups together: 1000 microseconds would mean 0.5 for each.
BENCHMARK(BM_GsdmlTextLookup)->Unit(benchmark::kMicrosecond)->Apply(keptIterations);

} // namespace
