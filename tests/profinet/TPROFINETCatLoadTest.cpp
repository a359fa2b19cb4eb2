/*
 * Checks how PROFINET device descriptions become a catalogue: which files of a folder are taken,
 * how each decoded one is filed by main family, vendor, product family and file name, and which
 * tree results. Most tests vary the text of one minimal description, file it through
 * Insert_GSDML_Catalog or a folder load, and compare the root's tree as flat lines of depth and
 * caption. The corpus test goes further and turns each leaf of the tree into a device, then saves,
 * reads and saves the network again.
 */
#include "profinet/TPROFINETCatLoad.h"

#include <algorithm>
#include <functional>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "common/ProgramState.h"
#include "profinet/gsdml/GsdmlFixture.h"
#include "profinet/gsdml/TGSDML.h"
#include "profinet/network/ProfinetNetworkFile.h"
#include "support/TempProgramDir.h"
#include "support/Wait.h"

namespace {

using gsdmltest::minimalGsdml;
using gsdmltest::replaced;

// The product family serves as a marker: it shows up as a tree level, so a test can see which file
// was filed. The replacement relies on the fixture spelling the attribute exactly as
// ProductFamily="Samples".
QByteArray inFamily(const char *productFamily)
{
    return QByteArray::fromStdString(
        replaced(minimalGsdml(), R"(ProductFamily="Samples")", std::string("ProductFamily=\"") + productFamily + "\""));
}

// Decoding from memory involves no file, so the name is set by hand afterwards; the catalogue
// needs it to tell duplicates apart and to caption leaves.
std::unique_ptr<TGSDML> decoded(const std::string &xml, const QString &fileName)
{
    auto gsdml = std::make_unique<TGSDML>();
    // The view borrows the bytes of xml without copying them, which holds because xml outlives the
    // call. EXPECT is used since gtest's ASSERT macros cannot return from a function with a
    // result.
    EXPECT_TRUE(gsdml->Decode_GSDML(QByteArrayView(xml.data(), qsizetype(xml.size()))));
    gsdml->FGSDML_FileName = fileName;
    return gsdml;
}

// The tree as lines "depth caption", depth first.
void flatten(const std::vector<CatalogTreeNode> &nodes, int depth, QStringList &lines)
{
    for (const CatalogTreeNode &node : nodes) {
        // The trailing " *" marks a node that carries a leaf, so a category and an access point
        // with the same caption still give different lines.
        lines.append(QString::number(depth) + u' ' + node.caption + (node.leaf ? QStringLiteral(" *") : QString()));
        flatten(node.children, depth + 1, lines);
    }
}

QStringList treeLines(const TCatalogRoot &root)
{
    QStringList lines;
    flatten(root.tree, 0, lines);
    return lines;
}

// An access point of the fixture's kind with that name, category and sub-category (text ids, empty for none).
std::string accessPoint(const char *id, const char *name, const char *category, const char *subCategory)
{
    // An empty id leaves the attribute out altogether instead of writing an empty one, so the case
    // tested is a missing reference.
    std::string info = std::string("<ModuleInfo") + (*category ? std::string(" CategoryRef=\"") + category + "\"" : "")
        + (*subCategory ? std::string(" SubCategory1Ref=\"") + subCategory + "\"" : "") + "><Name TextId=\"" + name
        + "\"/><InfoText TextId=\"T_Info\"/></ModuleInfo>";
    return std::string("<DeviceAccessPointItem ID=\"") + id + "\" ModuleIdentNumber=\"0x2\">" + info
        + "<IOConfigData MaxInputLength=\"4\" MaxOutputLength=\"4\"/></DeviceAccessPointItem>";
}

} // namespace

TEST(ProfinetCatalog, LoaderTakesTheDescriptionFilesInNameOrder)
{
    // Six entries, of which three qualify. The prefix and the extension count in any letter case;
    // notes.xml lacks the prefix and GSDML-c.txt the extension.
    TempProgramDir dir;
    dir.write(QStringLiteral("PROFINET_Catalog/GSDML-V2.3-b.xml"), inFamily("Samples"));
    dir.write(QStringLiteral("PROFINET_Catalog/gsdml-a.XML"), inFamily("Others"));
    dir.write(QStringLiteral("PROFINET_Catalog/GSDML-broken.xml"), "<ISO15745Profile>");
    dir.write(QStringLiteral("PROFINET_Catalog/notes.xml"), inFamily("Notes"));
    dir.write(QStringLiteral("PROFINET_Catalog/GSDML-c.txt"), inFamily("Texts"));
    // Writing a file inside it makes GSDML-folder.xml a directory, which must not be listed
    // although its name fits.
    dir.write(QStringLiteral("PROFINET_Catalog/GSDML-folder.xml/inner"), {});
    const QString folder = dir.filePath(QStringLiteral("PROFINET_Catalog"));

    // The order ignores letter case: a, broken, V2.3. A plain comparison would put the capital V
    // before the small b and gsdml-a.XML last.
    EXPECT_EQ(catalogFiles(folder), (QStringList {"gsdml-a.XML", "GSDML-broken.xml", "GSDML-V2.3-b.xml"}));
    EXPECT_TRUE(catalogFiles(QString()).isEmpty());
    EXPECT_TRUE(catalogFiles(dir.filePath(QStringLiteral("missing"))).isEmpty());

    TPROFINETCatLoad loader(folder, nullptr);
    loader.start();
    // The results are read only once the wait has succeeded; the ASSERT ends the test otherwise.
    ASSERT_TRUE(loader.wait(EventWaitLimitMs));
    // The broken file is listed but does not decode, so it counts as skipped. Files that
    // catalogFiles leaves out appear in neither number.
    EXPECT_EQ(loader.load().filed, 2);
    EXPECT_EQ(loader.load().skipped, 1);
    // Both files share vendor and category, so they part at the product family. Others comes first
    // because its file, gsdml-a.XML, is loaded first.
    EXPECT_EQ(treeLines(loader.catalogue()),
        (QStringList {"0 I/O", "1 Maker", "2 Others", "3 Heads", "4 Head (gsdml-a.XML) *", "2 Samples", "3 Heads",
            "4 Head (GSDML-V2.3-b.xml) *"}));
}

// A read-only description is skipped like one that does not decode, whoever runs the program.
TEST(ProfinetCatalog, LoaderSkipsReadOnlyFiles)
{
    TempProgramDir dir;
    dir.write(QStringLiteral("PROFINET_Catalog/GSDML-a.xml"), inFamily("Writable"));
    dir.write(QStringLiteral("PROFINET_Catalog/GSDML-b.xml"), inFamily("ReadOnly"));
    const QString folder = dir.filePath(QStringLiteral("PROFINET_Catalog"));
    // Sets exactly these permissions, so every write bit is gone while the file stays readable;
    // the skip can then only come from its being read-only.
    ASSERT_TRUE(QFile::setPermissions(
        dir.filePath(QStringLiteral("PROFINET_Catalog/GSDML-b.xml")), QFileDevice::ReadOwner | QFileDevice::ReadOther));

    TCatalogRoot root;
    const CatalogLoad load = Load_Catalog(root, folder, [] { return false; });
    EXPECT_EQ(load.filed, 1);
    EXPECT_EQ(load.skipped, 1);
    EXPECT_EQ(treeLines(root), (QStringList {"0 I/O", "1 Maker", "2 Writable", "3 Heads", "4 Head (GSDML-a.xml) *"}));
}

TEST(ProfinetCatalog, FilingAndDuplicates)
{
    TCatalogRoot root;
    // A description is a duplicate only if main family, vendor, product family and file name all
    // agree. The calls below change one of these at a time, and only the exact repeat is refused.
    EXPECT_TRUE(Insert_GSDML_Catalog(root, decoded(minimalGsdml(), "GSDML-a.xml")));
    EXPECT_FALSE(Insert_GSDML_Catalog(root, decoded(minimalGsdml(), "GSDML-a.xml")));
    EXPECT_TRUE(Insert_GSDML_Catalog(root, decoded(minimalGsdml(), "gsdml-A.xml"))); // letter case counts
    EXPECT_TRUE(Insert_GSDML_Catalog(root, decoded(inFamily("Others").toStdString(), "GSDML-a.xml")));
    const std::string otherVendor
        = replaced(minimalGsdml(), R"(<VendorName Value="Maker"/>)", R"(<VendorName Value="Else"/>)");
    EXPECT_TRUE(Insert_GSDML_Catalog(root, decoded(otherVendor, "GSDML-a.xml")));

    const TCat_MainFamily *main = SearchMainFamily(root, QStringLiteral("I/O"));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(SearchMainFamily(root, QStringLiteral("i/o")), nullptr);
    // Maker and Else; the second product family of Maker adds no vendor.
    ASSERT_EQ(main->Vendor_List.size(), 2u);
    const TCat_ProductFamily *samples = main->SearchVendor(QStringLiteral("Maker"))->SearchProductFamily("Samples");
    ASSERT_NE(samples, nullptr);
    // GSDML-a.xml and gsdml-A.xml. The refused repeat left nothing behind, and the GSDML-a.xml in
    // Others is counted there.
    EXPECT_EQ(samples->GSDML_List.size(), 2u);
    EXPECT_NE(samples->SearchGSDML(QStringLiteral("gsdml-A.xml")), nullptr);
    EXPECT_EQ(samples->SearchGSDML(QStringLiteral("GSDML-b.xml")), nullptr);
}

TEST(ProfinetCatalog, TreePlacesAccessPointsByCategory)
{
    // The points end with the closing tag because they are put in place of it, which appends them
    // after the fixture's own access point.
    const std::string points = accessPoint("P2", "T_Two", "", "") + accessPoint("P3", "T_Three", "C_Head", "C_Sub")
        + accessPoint("P4", "T_Four", "C_Unknown", "") + "</DeviceAccessPointList>";
    std::string first = replaced(minimalGsdml(), "</DeviceAccessPointList>", points);
    // C_Unknown gets no text on purpose, to show what happens to a category that cannot be
    // translated.
    first = replaced(std::move(first), R"(<Text TextId="C_Head" Value="Heads"/>)",
        R"(<Text TextId="C_Head" Value="Heads"/><Text TextId="T_Two" Value="Two"/><Text TextId="T_Three" Value="Three"/>
           <Text TextId="T_Four" Value="Four"/><Text TextId="C_Sub" Value="Subs"/>)");
    TCatalogRoot root;
    ASSERT_TRUE(Insert_GSDML_Catalog(root, decoded(first, "GSDML-1.xml")));
    ASSERT_TRUE(Insert_GSDML_Catalog(root, decoded(minimalGsdml(), "GSDML-2.xml")));

    // Head and Three share the Heads node, Three one level deeper under Subs. Two has no category
    // and hangs directly under the family, and Four falls back to the raw id C_Unknown as caption.
    // The second file gets a Heads node of its own: categories are not merged across files.
    EXPECT_EQ(treeLines(root),
        (QStringList {"0 I/O", "1 Maker", "2 Samples", "3 Heads", "4 Head (GSDML-1.xml) *", "4 Subs",
            "5 Three (GSDML-1.xml) *", "3 Two (GSDML-1.xml) *", "3 C_Unknown", "4 Four (GSDML-1.xml) *", "3 Heads",
            "4 Head (GSDML-2.xml) *"}));

    const CatalogTreeNode &family = root.tree.at(0).children.at(0).children.at(0);
    // The family's children are Heads, Two, C_Unknown and the second file's Heads, so index 1 is
    // the access point without a category.
    const CatalogLeaf &direct = *family.children.at(1).leaf;
    EXPECT_EQ(direct.FModuleNameID, "T_Two");
    EXPECT_EQ(direct.FModuleName, "Two");
    EXPECT_EQ(direct.FCategoryRef, "");
    EXPECT_EQ(direct.entry->GSDML->FGSDML_FileName, "GSDML-1.xml");
    // Despite its name the field holds the translated text Heads, not the id C_Head.
    EXPECT_EQ(family.children.at(0).children.at(0).leaf->FCategoryRef, "Heads");
}

// The shared corpus as a catalogue folder: the tree the loader builds, and a device from each access point saved
// and rebuilt to the same network.
TEST(ProfinetCatalog, CorpusFolders)
{
    const QString corpus = QStringLiteral(TESSARAN_GSDML_CORPUS);
    if (!QDir(corpus).exists())
        GTEST_SKIP() << "no GSDML corpus at " << corpus.toStdString();
    for (const char *name : {"p-net", "plc4x"}) {
        // The corpus's files are read-only, which the loader skips: the catalogue folder holds copies the user
        // could have added.
        const QDir source(corpus + u'/' + QString::fromLatin1(name));
        TempProgramDir catalogue;
        for (const QString &file : source.entryList(QDir::Files)) {
            QFile original(source.filePath(file));
            ASSERT_TRUE(original.open(QIODevice::ReadOnly));
            catalogue.write(file, original.readAll());
        }
        const QString folder = catalogue.path();
        const QStringList files = catalogFiles(folder);
        QStringList sorted = files;
        std::sort(sorted.begin(), sorted.end(),
            [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        EXPECT_EQ(files, sorted) << name;
        TCatalogRoot root;
        const CatalogLoad load = Load_Catalog(root, folder, [] { return false; });
        // Each listed file ends up either filed or skipped, so none drops out unnoticed.
        EXPECT_EQ(load.filed + load.skipped, files.size()) << name;
        EXPECT_GT(load.filed, 0) << name;

        ProgramState state(27, folder);
        ProfinetNetwork network;
        int leaves = 0;
        // The lambda calls itself, so it needs a named std::function captured by reference. It
        // returns void, which ASSERT_TRUE requires; a failure there leaves only the current call.
        std::function<void(const std::vector<CatalogTreeNode> &)> walk
            = [&](const std::vector<CatalogTreeNode> &nodes) {
                  for (const CatalogTreeNode &node : nodes) {
                      walk(node.children);
                      if (!node.leaf)
                          continue;
                      ++leaves;
                      // The description is decoded afresh because Assign_GSDML takes ownership,
                      // while the catalogue keeps its own copy.
                      auto gsdml = std::make_unique<TGSDML>();
                      ASSERT_TRUE(gsdml->Decode_GSDML(folder + u'/', node.leaf->entry->GSDML->FGSDML_FileName));
                      auto device = std::make_shared<TPROFINET_Device>();
                      // One file can hold several access points, so name and category say which
                      // one is meant. They and the description are in place before
                      // ReadInfoFromGSDML runs.
                      device->FDeviceNameID = node.leaf->FModuleNameID;
                      device->FDeviceName = node.leaf->FModuleName;
                      device->FDeviceCategoryRef = node.leaf->FCategoryRef;
                      device->Assign_GSDML(std::move(gsdml));
                      device->ReadInfoFromGSDML();
                      EXPECT_FALSE(device->SlotList.empty()) << node.caption.toStdString();
                      network.push_back(std::move(device));
                  }
              };
        walk(root.tree);
        EXPECT_GE(leaves, load.filed) << name;

        // Read back and saved again, the network file is the same.
        TempProgramDir dir;
        const QString path = dir.filePath(QStringLiteral("PROFINET_Master_Network.xml"));
        ASSERT_TRUE(Save_PROFINET_Netword_Project(network, path));
        // The first result is kept in memory because the second save goes to the same path; the
        // comparison at the end is byte for byte.
        const QByteArray saved = dir.read(QStringLiteral("PROFINET_Master_Network.xml"));
        const ProfinetNetworkRead read = Load_PROFINET_Network_Project(path, folder + u'/');
        ASSERT_EQ(read.outcome, ProfinetNetworkRead::Outcome::Loaded);
        EXPECT_EQ(read.network.size(), network.size()) << name;
        ASSERT_TRUE(Save_PROFINET_Netword_Project(read.network, path));
        EXPECT_EQ(dir.read(QStringLiteral("PROFINET_Master_Network.xml")), saved) << name;
    }
}
