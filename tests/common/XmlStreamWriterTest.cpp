/*
 * Holds XmlStreamWriter to the output of the document writer: the same content is streamed once
 * and built once as a pugixml tree, and both files must match byte for byte as well as equal a
 * literal text. Small helpers write each file into a temporary directory and return its bytes. The
 * last test turns to saves that fail, where commit has to report the failure and the file already
 * in place has to keep its contents.
 */
#include "common/XmlStreamWriter.h"

#include <functional>

#include <QDir>

#include <gtest/gtest.h>

#include "common/XmlFile.h"
#include "support/FileSizeLimit.h"
#include "support/TempProgramDir.h"

namespace {

// The bytes are read while the writer still exists, so commit itself has to put the finished file
// in place, not the destructor.
QByteArray written(const TempProgramDir &dir, const std::function<void(XmlStreamWriter &)> &write,
    XmlLayout layout = XmlLayout::Compact)
{
    XmlStreamWriter xml(dir.filePath(QStringLiteral("s.xml")), layout);
    write(xml);
    EXPECT_TRUE(xml.commit());
    return dir.read(QStringLiteral("s.xml"));
}

// What the document writer saves for the same document.
QByteArray savedDocument(
    const TempProgramDir &dir, const pugi::xml_document &document, XmlLayout layout = XmlLayout::Compact)
{
    EXPECT_TRUE(saveXmlFile(document, dir.filePath(QStringLiteral("d.xml")), layout));
    return dir.read(QStringLiteral("d.xml"));
}

} // namespace

TEST(XmlStreamWriter, AttributeTextsAreEscapedAsTheDocumentWriterEscapesThem)
{
    TempProgramDir dir;
    struct Case {
        QString text;
        QByteArray expected;  // between the quotes
    };
    // Control characters below 0x20 become two-digit decimal references, so a tab gives &#09; and
    // 0x1f gives &#31;, while 0x7f, > and the apostrophe pass unchanged. The last case puts 600
    // bytes of UTF-8 before an ampersand, so escaping must still work after a long plain run.
    const QList<Case> cases{
        {QString(), ""},
        {QStringLiteral("a&b<c>d"), "a&amp;b&lt;c>d"},
        {QStringLiteral("say \"hi\", it's"), "say &quot;hi&quot;, it's"},
        {QStringLiteral("\t|\r|\n"), "&#09;|&#13;|&#10;"},
        {QStringLiteral("\x01\x1f") + QChar(0x7f), "&#01;&#31;\x7f"},
        {QStringLiteral("\u00e4\u20ac\U0001F600"), "\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80"},
        {QStringLiteral("cut") + QChar(0) + QStringLiteral("off"), "cut"},  // the document keeps C strings
        {QString(300, QChar(0xE9)) + u'&', QByteArray("\xc3\xa9").repeated(300) + "&amp;"},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.text.left(20).toStdString());
        const QByteArray bytes = written(dir, [&](XmlStreamWriter &xml) {
            xml.startElement("E");
            xml.attribute("v", each.text);
            xml.endElement();
        });
        // Even the null string of the first case keeps its attribute, written as v="".
        EXPECT_EQ(bytes, "<E v=\"" + each.expected + "\"/>");

        pugi::xml_document document;
        document.append_child("E").append_attribute("v").set_value(each.text.toUtf8().constData());
        EXPECT_EQ(bytes, savedDocument(dir, document));
    }
}

TEST(XmlStreamWriter, LaysOutElementsAsTheDocumentSaveOfTheSameLayout)
{
    TempProgramDir dir;
    const auto write = [](XmlStreamWriter &xml) {
        xml.startElement("Root");
        xml.attribute("a", "1");
        xml.startElement("Empty");
        xml.endElement();
        xml.startElement("List");
        xml.startElement("Item");
        xml.attribute("k", "x");
        xml.attribute("v", QStringLiteral("y"));
        xml.numberAttribute("n", -2147483648LL);
        xml.endElement();
        xml.endElement();
        xml.endElement();
        xml.comment("SW_VERSION = 1.000");
    };
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("Root");
    root.append_attribute("a") = "1";
    root.append_child("Empty");
    pugi::xml_node item = root.append_child("List").append_child("Item");
    item.append_attribute("k") = "x";
    item.append_attribute("v") = "y";
    // Spelled as a subtraction because 2147483648 does not fit an int; the plain literal would
    // have a wider type.
    item.append_attribute("n") = -2147483647 - 1;
    // Appended to the document and not to the root, so it follows the closing Root tag, as in the
    // streamed calls.
    document.append_child(pugi::node_comment).set_value("SW_VERSION = 1.000");

    const QByteArray compact = written(dir, write);
    EXPECT_EQ(compact,
        "<Root a=\"1\"><Empty/><List><Item k=\"x\" v=\"y\" n=\"-2147483648\"/></List></Root><!--SW_VERSION = 1.000-->");
    EXPECT_EQ(compact, savedDocument(dir, document));

    const QByteArray indented = written(dir, write, XmlLayout::Indented);
    // Indented output differs from compact in three ways: two spaces per level, a space before the
    // slash of an empty element, and a line break after the final comment too.
    EXPECT_EQ(indented,
        "<Root a=\"1\">\n"
        "  <Empty />\n"
        "  <List>\n"
        "    <Item k=\"x\" v=\"y\" n=\"-2147483648\" />\n"
        "  </List>\n"
        "</Root>\n"
        "<!--SW_VERSION = 1.000-->\n");
    EXPECT_EQ(indented, savedDocument(dir, document, XmlLayout::Indented));
}

TEST(XmlStreamWriter, AFailedSaveLeavesTheOldFile)
{
    TempProgramDir dir;
    // An item takes at least 49 bytes, so 20000 of them make some 980 kB, far beyond the
    // 100000-byte limit set below.
    const auto writeLong = [](XmlStreamWriter &xml) {
        xml.startElement("Root");
        for (int i = 0; i < 20000; ++i) {
            xml.startElement("Item");
            xml.attribute("text", QStringLiteral("a text that fills the file quickly"));
            xml.endElement();
        }
        xml.endElement();
    };
    {
        // The parent folder does not exist. The element calls must still be harmless then, and the
        // failure is read from commit alone.
        XmlStreamWriter xml(dir.filePath(QStringLiteral("no/such/folder/out.xml")));
        writeLong(xml);
        EXPECT_FALSE(xml.commit());
    }

    // The disk refuses the write part of the way: the file size limit stands in for a full disk.
    dir.write(QStringLiteral("out.xml"), "<Old/>");
    // Declared outside the block so that the checks run after the writer is destroyed and has had
    // its chance to clean up.
    bool committed = true;
    {
        const FileSizeLimit limit(100000);
        XmlStreamWriter xml(dir.filePath(QStringLiteral("out.xml")));
        writeLong(xml);
        committed = bool(xml.commit());
    }
    EXPECT_FALSE(committed);
    EXPECT_EQ(dir.read(QStringLiteral("out.xml")), "<Old/>");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.xml")})
        << "no unfinished save is left";
}
