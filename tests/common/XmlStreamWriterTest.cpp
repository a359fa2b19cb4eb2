#include "common/XmlStreamWriter.h"

#include <csignal>
#include <functional>

#include <sys/resource.h>

#include <QDir>

#include <gtest/gtest.h>

#include "common/XmlFile.h"
#include "support/TempProgramDir.h"

namespace {

QByteArray written(const TempProgramDir &dir, const std::function<void(XmlStreamWriter &)> &write)
{
    XmlStreamWriter xml(dir.filePath(QStringLiteral("s.xml")));
    write(xml);
    EXPECT_TRUE(xml.commit());
    return dir.read(QStringLiteral("s.xml"));
}

// What the document writer saves for the same document.
QByteArray savedDocument(const TempProgramDir &dir, const pugi::xml_document &document)
{
    EXPECT_TRUE(saveXmlFile(document, dir.filePath(QStringLiteral("d.xml")), XmlLayout::Compact));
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
        EXPECT_EQ(bytes, "<E v=\"" + each.expected + "\"/>");

        pugi::xml_document document;
        document.append_child("E").append_attribute("v").set_value(each.text.toUtf8().constData());
        EXPECT_EQ(bytes, savedDocument(dir, document));
    }
}

TEST(XmlStreamWriter, LaysOutElementsAsTheCompactDocumentSave)
{
    TempProgramDir dir;
    const QByteArray bytes = written(dir, [](XmlStreamWriter &xml) {
        xml.startElement("Root");
        xml.attribute("a", "1");
        xml.startElement("Empty");
        xml.endElement();
        xml.startElement("List");
        xml.startElement("Item");
        xml.attribute("k", "x");
        xml.attribute("v", QStringLiteral("y"));
        xml.endElement();
        xml.endElement();
        xml.endElement();
        xml.comment("SW_VERSION = 1.000");
    });
    EXPECT_EQ(bytes, "<Root a=\"1\"><Empty/><List><Item k=\"x\" v=\"y\"/></List></Root><!--SW_VERSION = 1.000-->");

    pugi::xml_document document;
    pugi::xml_node root = document.append_child("Root");
    root.append_attribute("a") = "1";
    root.append_child("Empty");
    pugi::xml_node item = root.append_child("List").append_child("Item");
    item.append_attribute("k") = "x";
    item.append_attribute("v") = "y";
    document.append_child(pugi::node_comment).set_value("SW_VERSION = 1.000");
    EXPECT_EQ(bytes, savedDocument(dir, document));
}

TEST(XmlStreamWriter, AFailedSaveLeavesTheOldFile)
{
    TempProgramDir dir;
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
        XmlStreamWriter xml(dir.filePath(QStringLiteral("no/such/folder/out.xml")));
        writeLong(xml);
        EXPECT_FALSE(xml.commit());
    }

    // The disk refuses the write part of the way: the file size limit stands in for a full disk.
    dir.write(QStringLiteral("out.xml"), "<Old/>");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 100000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    bool committed = true;
    {
        XmlStreamWriter xml(dir.filePath(QStringLiteral("out.xml")));
        writeLong(xml);
        committed = xml.commit();
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(committed);
    EXPECT_EQ(dir.read(QStringLiteral("out.xml")), "<Old/>");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.xml")})
        << "no unfinished save is left";
}
