/*
 * Checks loading and saving of XML files through pugixml documents. Loading tells a missing file
 * from a damaged one, and saving reports failure by returning false. What is saved has to come
 * back unchanged when loaded again, blanks and line ends included.
 */
#include "common/XmlFile.h"

#include <gtest/gtest.h>

#include "support/TempProgramDir.h"

TEST(XmlFile, TheFirstElementIsTheRootWhateverPrecedesIt)
{
    TempProgramDir dir;
    const QByteArray files[] = {
        "<Root><a>x</a></Root>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root><a>x</a></Root>",
        "<!-- saved by hand -->\n<Root><a>x</a></Root>\n<!-- SW_VERSION = 1.000 -->",
        "<?xml-stylesheet href=\"a.xsl\"?><Other><a>x</a></Other>",
    };
    for (const QByteArray &bytes : files) {
        dir.write(QStringLiteral("f.xml"), bytes);
        pugi::xml_document document;
        ASSERT_EQ(loadXmlFile(document, dir.filePath(QStringLiteral("f.xml"))), XmlRead::Loaded) << bytes.data();
        EXPECT_EQ(elementText(rootElement(document).child("a")), QStringLiteral("x")) << bytes.data();
    }
}

TEST(XmlFile, MissingAndDamagedFiles)
{
    TempProgramDir dir;
    pugi::xml_document document;
    EXPECT_EQ(loadXmlFile(document, dir.filePath(QStringLiteral("none.xml"))), XmlRead::Missing);
    EXPECT_EQ(loadXmlFile(document, QString()), XmlRead::Missing);
    EXPECT_EQ(loadXmlFile(document, dir.path()), XmlRead::Missing);  // a folder is no file

    dir.write(QStringLiteral("bad.xml"), "<Root><a>x</Root>");
    EXPECT_EQ(loadXmlFile(document, dir.filePath(QStringLiteral("bad.xml"))), XmlRead::Damaged);
    // After a damaged file the document offers no root, so a caller can't go on with the part that
    // was parsed.
    EXPECT_FALSE(rootElement(document));
}

TEST(XmlFile, SavesWithoutDeclarationInOrderAndKeepsBlankTexts)
{
    TempProgramDir dir;
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("Root");
    root.append_attribute("z") = "1";
    root.append_attribute("a") = "2";
    // A text of blanks only is the delicate case, since pugixml drops such texts when parsing with
    // its default options.
    appendTextElement(root, "second", QStringLiteral("  "));
    appendTextElement(root, "first", QStringLiteral("\u00e4 & <"));
    // Line ends of every kind come back as they were, in texts and in attributes.
    appendTextElement(root, "lines", QStringLiteral("a\rb\r\nc\nd"));
    root.append_attribute("lines") = "e\rf\r\ng";
    const QString path = dir.filePath(QStringLiteral("out.xml"));
    ASSERT_TRUE(saveXmlFile(document, path));

    const QByteArray bytes = dir.read(QStringLiteral("out.xml"));
    // A parser turns a raw carriage return into a line feed, and a raw line feed in an attribute
    // into a space. Written as references they survive, so "e\rf\r\ng" becomes
    // "e&#13;f&#13;&#10;g". The match at the very start also shows that no declaration is written
    // and that z stays before a.
    EXPECT_TRUE(bytes.startsWith("<Root z=\"1\" a=\"2\" lines=\"e&#13;f&#13;&#10;g\">")) << bytes.data();
    EXPECT_LT(bytes.indexOf("<second>"), bytes.indexOf("<first>"));

    pugi::xml_document again;
    ASSERT_EQ(loadXmlFile(again, path), XmlRead::Loaded);
    EXPECT_EQ(elementText(rootElement(again).child("second")), QStringLiteral("  "));
    EXPECT_EQ(elementText(rootElement(again).child("first")), QStringLiteral("\u00e4 & <"));
    EXPECT_EQ(elementText(rootElement(again).child("lines")), QStringLiteral("a\rb\r\nc\nd"));
    EXPECT_STREQ(rootElement(again).attribute("lines").value(), "e\rf\r\ng");
}

TEST(XmlFile, ASaveThatCannotBeMadeFails)
{
    TempProgramDir dir;
    pugi::xml_document document;
    document.append_child("Root");
    // Saving doesn't create the folders missing from the path.
    EXPECT_FALSE(saveXmlFile(document, dir.filePath(QStringLiteral("no/such/folder/out.xml"))));
    dir.write(QStringLiteral("taken/x"), {});
    EXPECT_FALSE(saveXmlFile(document, dir.filePath(QStringLiteral("taken"))));  // a folder stands there
    // The failed save must leave the folder and its content in place.
    EXPECT_TRUE(dir.exists(QStringLiteral("taken/x")));
}
