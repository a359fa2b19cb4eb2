/*
 * Decodes complete GSDML descriptions with TGSDML and checks the outcome, the model and the text
 * lookup. Most tests start from the text of minimalGsdml() and change it in one place, so a
 * failure points at that change. Decoded means the model can be used, NotUsable means the content
 * or the file does not serve, and Damaged means the text itself could not be read, with the reason
 * in fault. Lookups through GetString_ExternalTextList come after a successful decode, and no test
 * decodes twice into the same object.
 */
#include "profinet/gsdml/TGSDML.h"

#include <string>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "profinet/gsdml/GsdmlFixture.h"

using gsdmltest::minimalGsdml;
using gsdmltest::replaced;

namespace {

GsdmlDecodeResult decode(TGSDML &gsdml, const std::string &text)
{
    // The view borrows the bytes of the string without copying them. A temporary passed as text
    // lives until the end of the caller's full expression, which covers the call. The size is
    // passed explicitly, so no terminator is searched for.
    return gsdml.Decode_GSDML(QByteArrayView(text.data(), qsizetype(text.size())));
}

TEST(TGSDML, DecodesTheRootDownToTheTexts)
{
    TGSDML gsdml;
    const GsdmlDecodeResult result = decode(gsdml, minimalGsdml());
    // Must hold before going on, because the lines below dereference sections that a failed decode
    // may leave unset.
    ASSERT_EQ(result.outcome, GsdmlOutcome::Decoded) << int(result.fault.damage);
    EXPECT_TRUE(result);

    EXPECT_EQ(gsdml.ProfileHeader.ProfileIdentification, "PROFINET Device Profile");
    EXPECT_EQ(gsdml.ProfileHeader.ISO15745Reference.ISO15745Technology, "GSDML");
    const TProfileBody &body = gsdml.ProfileBody;
    EXPECT_EQ(body.DeviceIdentity.VendorID, 0x0493);
    // The attribute is written as 0x0A01, which is 10 * 256 + 1 = 2561.
    EXPECT_EQ(body.DeviceIdentity.DeviceID, 2561);
    EXPECT_EQ(body.DeviceIdentity.InfoText, "T_Info");
    EXPECT_EQ(body.DeviceIdentity.VendorName, "Maker");
    EXPECT_EQ(body.DeviceFunction.Family.MainFamily, "I/O");
    EXPECT_EQ(body.DeviceFunction.Family.ProductFamily, "Samples");
    const TApplicationProcess &process = body.ApplicationProcess;
    ASSERT_TRUE(process.DeviceAccessPointList);
    ASSERT_EQ(process.DeviceAccessPointList->DevAccPointItemList.size(), 1u);
    // The model stores the text identifier and not the text, so the name of a module takes a
    // second step through the lookup.
    EXPECT_EQ(gsdml.GetString_ExternalTextList(process.DeviceAccessPointList->DevAccPointItemList[0].ModuleInfo.Name),
        "Head");
    // A section that is absent from the description is left unset, which differs from a section
    // that is present but has no items.
    EXPECT_FALSE(process.ModuleList);
    EXPECT_FALSE(process.ValueList);
    EXPECT_FALSE(process.CategoryList);
}

TEST(TGSDML, DeviceIdentityDefaultsAndFallbacks)
{
    // Pairs a replacement for the opening DeviceIdentity tag with the two identifiers that
    // decoding should then give.
    struct Case {
        const char *identity;
        std::uint16_t vendor, device;
    };
    // A missing or unreadable VendorID becomes 0, and a missing or unreadable DeviceID becomes 1.
    // Neither makes the decode fail. In the second row both are unreadable, giving 0 and 1.
    const Case cases[] = {
        {R"(<DeviceIdentity VendorID="0x0493">)", 0x0493, 1},
        {R"(<DeviceIdentity VendorID="abc" DeviceID="xyz">)", 0, 1},
        {R"(<DeviceIdentity DeviceID="0x0A01">)", 0, 2561},
    };
    for (const Case &c : cases) {
        TGSDML gsdml;
        ASSERT_TRUE(decode(
            gsdml, replaced(minimalGsdml(), R"(<DeviceIdentity VendorID="0x0493" DeviceID="0x0A01">)", c.identity)))
            << c.identity;
        EXPECT_EQ(gsdml.ProfileBody.DeviceIdentity.VendorID, c.vendor) << c.identity;
        EXPECT_EQ(gsdml.ProfileBody.DeviceIdentity.DeviceID, c.device) << c.identity;
    }
}

// Each required part of a description, broken once (renamed, so it is not found, or removed): the description
// cannot be used.
TEST(TGSDML, EveryRequiredPartIsRequired)
{
    // DeviceAccessPointList and ExternalTextList are in this list although the model can leave
    // them unset: an optional member in the model does not mean an optional section in the
    // description.
    const char *renamed[] = {"ISO15745Profile", "ProfileHeader", "ProfileBody", "DeviceIdentity", "DeviceFunction",
        "Family", "ApplicationProcess", "DeviceAccessPointList", "ExternalTextList", "ModuleInfo", "IOConfigData"};
    for (const char *name : renamed) {
        TGSDML gsdml;
        const GsdmlDecodeResult result = decode(gsdml, gsdmltest::renamed(minimalGsdml(), name));
        EXPECT_EQ(result.outcome, GsdmlOutcome::NotUsable) << name << ": " << int(result.fault.damage);
    }
    // Cutting out a self-closed element leaves well-formed XML, so the expected outcome is
    // NotUsable and not Damaged.
    const char *removed[] = {R"(<Name TextId="T_DAP"/>)", R"(<InfoText TextId="T_DAP_Info"/>)"};
    for (const char *fragment : removed) {
        TGSDML gsdml;
        EXPECT_EQ(decode(gsdml, replaced(minimalGsdml(), fragment, "")).outcome, GsdmlOutcome::NotUsable) << fragment;
    }
}

TEST(TGSDML, AFileWithoutBodyKeepsTheHeaderItRead)
{
    TGSDML gsdml;
    EXPECT_EQ(decode(gsdml, gsdmltest::renamed(minimalGsdml(), "ProfileBody")).outcome, GsdmlOutcome::NotUsable);
    // The header is read before the missing body is noticed and is not cleared afterwards. A model
    // can therefore be partly filled after a failure, and callers have to go by the outcome, not
    // by whether fields have values.
    EXPECT_EQ(gsdml.ProfileHeader.ProfileName, "Device Profile for PROFINET Devices");
}

TEST(TGSDML, TextLookup)
{
    const std::string texts = R"(<PrimaryLanguage>
          <Text TextId="T_DAP" Value="Head"/>
          <Text TextId="T_Twice" Value="first"/>
          <Text TextId="T_Twice" Value="second"/>
          <Text TextId="T_DAP_Info" Value="The head module"/>)";
    TGSDML gsdml;
    // The search text spans a line break and the indentation after it, so this test depends on the
    // exact layout of minimalGsdml().
    ASSERT_TRUE(decode(gsdml,
        replaced(
            replaced(minimalGsdml(), "<PrimaryLanguage>\n          <Text TextId=\"T_DAP\" Value=\"Head\"/>", texts),
            "</ExternalTextList>",
            R"(<Language xml:lang="de"><Text TextId="T_Only_German" Value="Kopf"/></Language></ExternalTextList>)")));
    // The identifier occurs twice, and the entry that comes first in the document wins.
    EXPECT_EQ(gsdml.GetString_ExternalTextList("T_Twice"), "first");
    EXPECT_EQ(gsdml.GetString_ExternalTextList("T_DAP"), "Head");
    // Letter case counts, and only the primary language is looked in.
    EXPECT_EQ(gsdml.GetString_ExternalTextList("t_dap"), "t_dap");
    // The identifier exists, but only under the German Language element, so the lookup treats it
    // as unknown and returns the identifier itself.
    EXPECT_EQ(gsdml.GetString_ExternalTextList("T_Only_German"), "T_Only_German");
    const auto &languages = gsdml.ProfileBody.ApplicationProcess.ExternalTextList->LanguageList;
    // Other languages are still kept in the model even though the lookup passes them over. The
    // primary language is not counted among them, so one Language element gives a size of 1.
    ASSERT_EQ(languages.size(), 1u);
    EXPECT_EQ(languages[0].Lang, "de");
    EXPECT_EQ(languages[0].TextList[0].Value, "Kopf");
}

TEST(TGSDML, TextLookupFindsEveryTextOfALongList)
{
    std::string texts = "<PrimaryLanguage>";
    // The identifiers count upwards as numbers, which is not their order as strings (id10 sorts
    // before id2), so a lookup that expected sorted input would miss some of them.
    for (int i = 0; i < 3000; ++i)
        texts += "<Text TextId=\"id" + std::to_string(i) + "\" Value=\"text " + std::to_string(i) + "\"/>";
    TGSDML gsdml;
    ASSERT_TRUE(decode(gsdml, replaced(minimalGsdml(), "<PrimaryLanguage>", texts)));
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(gsdml.GetString_ExternalTextList("id" + std::to_string(i)), "text " + std::to_string(i));
    // The last identifier written is id2999, so id3000 is the first unknown one and comes back
    // unchanged.
    EXPECT_EQ(gsdml.GetString_ExternalTextList("id3000"), "id3000");
    EXPECT_EQ(gsdml.GetString_ExternalTextList(""), "");
    // The new entries were put right after the opening tag, so the original texts now follow 3000
    // others and must still be found.
    EXPECT_EQ(gsdml.GetString_ExternalTextList("T_DAP"), "Head");
}

TEST(TGSDML, WithoutPrimaryLanguageEveryLookupGivesTheIdentifier)
{
    TGSDML gsdml;
    std::string text = minimalGsdml();
    // Removes everything from the opening tag through the closing tag; 18 is the length of
    // </PrimaryLanguage>. The surrounding ExternalTextList stays, since a description without it
    // would not be usable.
    text.replace(
        text.find("<PrimaryLanguage>"), text.find("</PrimaryLanguage>") + 18 - text.find("<PrimaryLanguage>"), "");
    ASSERT_TRUE(decode(gsdml, text));
    EXPECT_EQ(gsdml.GetString_ExternalTextList("T_DAP"), "T_DAP");
}

TEST(TGSDML, CategoriesAndGraphicsSkipCommentsAndOtherElements)
{
    TGSDML gsdml;
    ASSERT_TRUE(decode(gsdml, minimalGsdml(R"(
      <CategoryList>
        <CategoryItem ID="C_Head" TextId="T_Cat1" InfoText="T_CatInfo"/>
        <!-- a comment between items -->
        <SomethingElse ID="C_X" TextId="T_X"/>
        <CategoryItem ID="C_Two" TextId="T_Cat2"/>
      </CategoryList>
      <GraphicsList>
        <GraphicItem ID="G1" GraphicFile="GSDML-0493-0002-Picture"/>
      </GraphicsList>)")));
    const auto &categories = gsdml.ProfileBody.ApplicationProcess.CategoryList->CategoryList;
    // SomethingElse carries an ID and a TextId like a real item, so a size of 2 shows that items
    // are chosen by element name and that reading goes on after an unknown element.
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0].ID, "C_Head");
    EXPECT_EQ(categories[0].InfoText, "T_CatInfo");
    EXPECT_EQ(categories[1].ID, "C_Two");
    const auto &graphics = gsdml.ProfileBody.ApplicationProcess.GraphicsList->GraphicsList;
    ASSERT_EQ(graphics.size(), 1u);
    EXPECT_EQ(graphics[0].GraphicFile, "GSDML-0493-0002-Picture");
}

TEST(TGSDML, AFailingOptionalSectionMakesTheDescriptionUnusable)
{
    TGSDML gsdml;
    // The diagnosis item has no Name. The section may be left out altogether, but once present it
    // has to be readable, or the whole description is rejected.
    const GsdmlDecodeResult result = decode(gsdml, minimalGsdml(R"(
      <ChannelDiagList><ChannelDiagItem ErrorType="16"/></ChannelDiagList>)"));
    EXPECT_EQ(result.outcome, GsdmlOutcome::NotUsable);
}

TEST(TGSDML, NotWellFormedFilesCarryThePlaceWhereTheParserStopped)
{
    const std::string whole = minimalGsdml();
    // Cuts the text before the closing header tag and adds an attribute whose quote is never
    // closed, so the parser runs to the end of the input inside the value.
    const std::string broken = whole.substr(0, whole.find("</ProfileHeader>")) + "<Unclosed attr=\"1></ProfileHeader>";
    // Text without any root element counts as not well-formed as well; it is not reported as a
    // description that lacks its parts.
    for (const std::string &text : {broken, std::string(), std::string("plain text")}) {
        TGSDML gsdml;
        const GsdmlDecodeResult result = decode(gsdml, text);
        EXPECT_EQ(result.outcome, GsdmlOutcome::Damaged) << text;
        EXPECT_EQ(result.fault.damage, XmlDamage::NotWellFormed) << text;
    }
    TGSDML gsdml;
    const GsdmlDecodeResult result = decode(gsdml, broken);
    EXPECT_GT(result.fault.offset, std::ptrdiff_t(whole.find("<Unclosed")));
}

// A text with characters beyond ASCII ("Köpf €"), in the encodings a description may be written in.
TEST(TGSDML, ReadsTheDeclaredEncoding)
{
    const QString head = QStringLiteral("K\u00f6pf \u20ac");
    // Sets the declared encoding and leaves an ASCII marker where the name belongs. Each caller
    // then puts the name in with its own bytes, so the declaration and the actual bytes are
    // controlled separately.
    const auto withDeclaration = [&](const char *encoding) {
        std::string text = replaced(minimalGsdml(), R"(Value="Head")", R"(Value="@HEAD@")");
        return replaced(std::move(text), R"(encoding="iso-8859-1")", std::string("encoding=\"") + encoding + "\"");
    };
    const auto encoded = [&](const char *encoding, QStringConverter::Encoding to, bool bom) {
        const QString text = QString::fromStdString(withDeclaration(encoding)).replace("@HEAD@", head);
        QStringEncoder encoder(to, bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
        // encode() returns a lazy result that refers to the encoder. Building the QByteArray here
        // does the conversion while the encoder still exists.
        return QByteArray(encoder.encode(text));
    };
    const auto windows1252 = [&]() {
        QByteArray bytes = QByteArray::fromStdString(withDeclaration("windows-1252"));
        // In windows-1252 the byte F6 is ö and 80 is the euro sign, which has no place in
        // ISO-8859-1.
        return bytes.replace("@HEAD@", "K\xf6pf \x80");
    };
    struct Case {
        const char *what;
        QByteArray bytes;
        QString value;
    };
    // The ISO-8859-1 row expects another value because its byte A4 is the currency sign ¤. UTF-16
    // without a mark can be told only from the bytes, where the opening bracket appears as 3C 00.
    // The last row removes the declaration, and XML then defaults to UTF-8.
    const Case cases[] = {
        {"UTF-8", encoded("UTF-8", QStringConverter::Utf8, false), head},
        {"UTF-8 with a byte-order mark", encoded("UTF-8", QStringConverter::Utf8, true), head},
        {"UTF-16 little-endian with a mark", encoded("UTF-16", QStringConverter::Utf16LE, true), head},
        {"UTF-16 big-endian with a mark", encoded("UTF-16", QStringConverter::Utf16BE, true), head},
        {"UTF-16 little-endian without a mark", encoded("UTF-16", QStringConverter::Utf16LE, false), head},
        {"ISO-8859-1", QByteArray::fromStdString(withDeclaration("ISO-8859-1")).replace("@HEAD@", "K\xf6pf \xa4"),
            QStringLiteral("K\u00f6pf \u00a4")},
        {"windows-1252", windows1252(), head},
        {"no encoding declared: UTF-8",
            QByteArray::fromStdString(replaced(withDeclaration("x"), R"( encoding="x")", ""))
                .replace("@HEAD@", head.toUtf8()),
            head},
    };
    for (const Case &c : cases) {
        TGSDML gsdml;
        const GsdmlDecodeResult result = gsdml.Decode_GSDML(c.bytes);
        ASSERT_EQ(result.outcome, GsdmlOutcome::Decoded) << c.what << ": " << int(result.fault.damage);
        EXPECT_EQ(QString::fromStdString(gsdml.GetString_ExternalTextList("T_DAP")), c.value) << c.what;
    }
}

TEST(TGSDML, TextsThatCannotBeReadAreDamagedWithTheirReason)
{
    // The byte F6 is ö in the declared iso-8859-1 but can never occur in UTF-8, so changing or
    // dropping the declaration is enough to make this text unreadable.
    const std::string latin1Head = replaced(minimalGsdml(), R"(Value="Head")", "Value=\"K\xf6pf\"");
    const struct {
        std::string text;
        XmlDamage damage;
        const char *encoding;
    } cases[] = {
        // Bytes of a one-byte code page in a text that says it is UTF-8, or says nothing.
        {replaced(latin1Head, R"(encoding="iso-8859-1")", R"(encoding="UTF-8")"), XmlDamage::InvalidBytes, "UTF-8"},
        {replaced(latin1Head, R"( encoding="iso-8859-1")", ""), XmlDamage::InvalidBytes, "UTF-8"},
        {"\xEF\xBB\xBF" + replaced(latin1Head, R"(encoding="iso-8859-1")", R"(encoding="UTF-8")"),
            XmlDamage::InvalidBytes, "UTF-8"},
        // A code page this system cannot convert.
        {replaced(minimalGsdml(), R"(encoding="iso-8859-1")", R"(encoding="x-no-such-code-page")"),
            XmlDamage::UnknownEncoding, "x-no-such-code-page"},
    };
    for (const auto &c : cases) {
        TGSDML gsdml;
        const GsdmlDecodeResult result = decode(gsdml, c.text);
        EXPECT_EQ(result.outcome, GsdmlOutcome::Damaged) << c.text.substr(0, 60);
        EXPECT_EQ(result.fault.damage, c.damage) << c.text.substr(0, 60);
        // The fault names the encoding that was tried: UTF-8 when none is declared, and the
        // declared name as written when it is unknown.
        EXPECT_EQ(result.fault.encoding, c.encoding) << c.text.substr(0, 60);
        // Decoding stops before the model is filled, unlike a NotUsable description, which can
        // leave parts behind.
        EXPECT_FALSE(gsdml.ProfileBody.ApplicationProcess.ExternalTextList);
    }
}

// The catalogue's thread decodes while the user-interface thread decodes and reads other models.
TEST(TGSDML, ModelsDecodeOnSeveralThreadsAtOnce)
{
    const QByteArray bytes = QByteArray::fromStdString(minimalGsdml());
    // Sized before the threads start, because each thread keeps a reference to its own element and
    // a growing vector would move the elements.
    std::vector<std::string> names(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < names.size(); ++t) {
        // The reference to names[t] is bound when the lambda is created. Capturing t by reference
        // would race with the loop that increments it.
        threads.emplace_back([&bytes, &name = names[t]]() {
            for (int round = 0; round < 20; ++round) {
                TGSDML gsdml;
                if (!gsdml.Decode_GSDML(bytes))
                    return;
                name = gsdml.GetString_ExternalTextList(
                    gsdml.ProfileBody.ApplicationProcess.DeviceAccessPointList->DevAccPointItemList.at(0)
                        .ModuleInfo.Name);
            }
        });
    }
    // All threads must finish before names is read below, and destroying a thread that can still
    // be joined would end the program.
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(names, std::vector<std::string>(4, "Head"));
}

TEST(TGSDML, DecodesAFileByFolderAndName)
{
    QTemporaryDir folder;
    const QString path = folder.path() + '/';
    // The name contains a #, which would start a fragment if the path were treated as a URL, so it
    // has to reach the file system unchanged.
    const QString name = QStringLiteral("GSDML-V2.4-Maker-Device#1-20260101.xml");
    QFile file(path + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(minimalGsdml()));
    // Closing flushes the buffered bytes; without it the decoder could open an incomplete file.
    file.close();

    TGSDML missing;
    // A file that does not exist is reported as NotUsable, not Damaged, and the model does not
    // take over its name.
    EXPECT_EQ(missing.Decode_GSDML(path, QStringLiteral("GSDML-none.xml")).outcome, GsdmlOutcome::NotUsable);
    EXPECT_TRUE(missing.FGSDML_FileName.isEmpty());

    TGSDML gsdml;
    ASSERT_TRUE(gsdml.Decode_GSDML(path, name));
    EXPECT_EQ(gsdml.FGSDML_FileName, name);
    EXPECT_EQ(gsdml.FGSDML_Path, path);
    EXPECT_EQ(gsdml.GetString_ExternalTextList("T_DAP"), "Head");
}

} // namespace
