// The reading rules that every reader of an XML file shares: an element that writes an attribute twice makes the
// file not well-formed, a file is read in the encoding it declares, or is damaged when that encoding cannot be read
// or its bytes are not valid in it, a file nested too deep is damaged, and so is one that is more than one document.
// Each rule is tried on the readers of the program's kinds of file.
#include <cctype>
#include <functional>

#include <QDir>

#include <gtest/gtest.h>

#include "app/SettingsFile.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFileReader.h"
#include "common/XmlFile.h"
#include "profinet/gsdml/GsdmlFixture.h"
#include "profinet/gsdml/TGSDML.h"
#include "services/HttpServerFile.h"
#include "services/MqttTopicRulesFile.h"
#include "support/TempProgramDir.h"

namespace {

const QString kFile = QStringLiteral("f.xml");

// What a reader made of a file: whether it found it damaged and, when not, the one value the case looks at.
struct Reading {
    bool damaged = false;
    QString value;
};
using Reader = std::function<Reading(const TempProgramDir &dir)>;

Reading genericRead(const TempProgramDir &dir)
{
    pugi::xml_document document;
    if (loadXmlFile(document, dir.filePath(kFile)) != XmlRead::Loaded)
        return {true, {}};
    return {false, elementText(rootElement(document).child("a"))};
}

Reading settingsRead(const TempProgramDir &dir)
{
    dir.write(QStringLiteral("Tessaran.xml"), dir.read(kFile));
    ProgramState st(205, dir.path());
    if (readSettingsFile(st) != XmlRead::Loaded)
        return {true, {}};
    return {false, st.Project_Name};
}

// The reader of the output run, which tells a damaged file by the message it ends the run with.
Reading outputRunRead(const TempProgramDir &dir)
{
    ProgramState st(205, dir.path());
    try {
        const ProjectFileReader reader(dir.filePath(kFile));
        return {false, reader.text("a")};
    } catch (const OutputError &error) {
        return {true, error.message};
    }
}

Reading topicRulesRead(const TempProgramDir &dir)
{
    const TopicRulesFileRead read = Load_MQTT_Set_Topic(dir.filePath(kFile));
    if (read.outcome != XmlRead::Loaded)
        return {true, {}};
    return {false, read.rules.publish.value(0).join(u'|')};
}

Reading httpServerRead(const TempProgramDir &dir)
{
    ProgramState st(122, dir.path());
    const HttpServerFileRead read = Load_HTTP_REST_Server(dir.filePath(kFile));
    if (read.outcome != XmlRead::Loaded)
        return {true, composedText(read.fault)};
    return {false, read.rows.value(0).value(HttpServerColumn::Endpoint - 1)};
}

Reading gsdmlRead(const TempProgramDir &dir)
{
    ProgramState st(27, dir.path());
    TGSDML gsdml;
    const GsdmlDecodeResult result = gsdml.Decode_GSDML(dir.read(kFile));
    if (result.outcome == GsdmlOutcome::Damaged)
        return {true, composedText(xmlDamageReason(result.fault))};
    return {false, QString::fromStdString(gsdml.GetString_ExternalTextList("T_DAP"))};
}

Reading readFile(const Reader &reader, const QByteArray &bytes)
{
    TempProgramDir dir;
    dir.write(kFile, bytes);
    return reader(dir);
}

QByteArray gsdmlWith(const char *from, const char *to)
{
    return QByteArray::fromStdString(gsdmltest::replaced(gsdmltest::minimalGsdml(), from, to));
}

} // namespace

// Each file twice: as written, and with one attribute written a second time (same name, other value). The second
// is damaged for every reader, as a file that is not well-formed is.
TEST(XmlReadRules, AnAttributeWrittenTwiceMakesTheFileDamaged)
{
    QByteArray manyAttributes = "<Root><a";
    for (int i = 0; i < 20; ++i)
        manyAttributes += " n" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    const QByteArray rules = "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"t\" Retained=\"N\" QoS=\"1\" Mnemonic=\"m\""
                             "@/></MQTT_Publish><MQTT_Subscribe/></MQTT_Set_Topic>";
    const struct {
        const char *what;
        Reader reader;
        QByteArray file; // "@" stands where the repeated attribute goes, or nothing
        QByteArray repeated;
    } cases[] = {
        {"an element of the root", genericRead, "<Root><a x=\"1\" y=\"2\"@>v</a></Root>", " x=\"3\""},
        {"the root", genericRead, "<Root x=\"1\"@><a>v</a></Root>", " x=\"1\""},
        {"deep down, after other elements", genericRead,
            "<Root><a>v</a><b p=\"1\"/><c><d><e q=\"1\" r=\"2\" s=\"3\"@/></d></c><f/></Root>", " r=\"4\""},
        {"among twenty attributes", genericRead, manyAttributes + "@>v</a></Root>", " n13=\"x\""},
        {"settings", settingsRead, "<Conf_Settings><lastproj@><projectname>P</projectname></lastproj></Conf_Settings>",
            " a=\"1\" a=\"2\""},
        {"output run", outputRunRead, "<Par_Gen><a k=\"1\"@>v</a></Par_Gen>", " k=\"1\""},
        {"MQTT rules", topicRulesRead, rules, " QoS=\"2\""},
        {"HTTP REST server", httpServerRead,
            "<HTTP_REST_Server><row Endpoint=\"/e\" Method=\"GET\" Template=\"t\" Mnemonic=\"m\"@/></HTTP_REST_Server>",
            " Method=\"PUT\""},
        {"device description", gsdmlRead, gsdmlWith("<Name TextId=\"T_DAP\"/>", "<Name TextId=\"T_DAP\"@/>"),
            " TextId=\"T_Other\""},
    };
    for (const auto &c : cases) {
        const Reading sound = readFile(c.reader, QByteArray(c.file).replace("@", ""));
        EXPECT_FALSE(sound.damaged) << c.what << ": " << sound.value.toStdString();
        const Reading repeated = readFile(c.reader, QByteArray(c.file).replace("@", c.repeated));
        EXPECT_TRUE(repeated.damaged) << c.what << ": " << repeated.value.toStdString();
    }
    // Two attributes whose names differ only in letter case are two attributes.
    EXPECT_FALSE(readFile(genericRead, "<Root><a x=\"1\" X=\"2\">v</a></Root>").damaged);

    // The message is that of any file that is not well-formed.
    TempProgramDir dir;
    const QString expected = QStringLiteral("The project file %1 is damaged: it is not well-formed XML.")
                                 .arg(QDir::toNativeSeparators(dir.filePath(kFile)));
    for (const QByteArray &file : {QByteArray("<Par_Gen><a>"), QByteArray("<Par_Gen><a k=\"1\" k=\"2\"/></Par_Gen>")}) {
        dir.write(kFile, file);
        EXPECT_EQ(outputRunRead(dir).value, expected) << file.constData();
    }
}

// A file is one document: a second root element, or text or a CDATA section before or after the root, makes it
// damaged for every reader, whatever stands between; blanks, comments and instructions around the root are read.
TEST(XmlReadRules, AFileIsOneDocument)
{
    const struct {
        const char *what;
        Reader reader;
        QByteArray file;
    } readers[] = {
        {"any file", genericRead, "<Root><a>v</a></Root>"},
        {"settings", settingsRead, "<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>"},
        {"output run", outputRunRead, "<Par_Gen><a>v</a></Par_Gen>"},
        {"MQTT rules", topicRulesRead,
            "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"t\" Retained=\"N\" QoS=\"1\" Mnemonic=\"m\"/>"
            "</MQTT_Publish><MQTT_Subscribe/></MQTT_Set_Topic>"},
        {"HTTP REST server", httpServerRead,
            "<HTTP_REST_Server><row Endpoint=\"/e\" Method=\"GET\" Template=\"t\" Mnemonic=\"m\"/>"
            "</HTTP_REST_Server>"},
        {"device description", gsdmlRead, QByteArray::fromStdString(gsdmltest::minimalGsdml())},
    };
    const struct {
        const char *what;
        QByteArray before, after; // what stands before and after the file's root
        bool damaged;
    } shapes[] = {
        {"a second root element", {}, "<Root/>", true},
        {"an element after the root, past a comment", {}, "\n<!--SW_VERSION = 1.000-->\n<b><c>1</c></b>\n", true},
        {"text after the root", {}, "\nSW_VERSION = 1.000\n", true},
        {"a character reference after the root", {}, "&amp;", true},
        {"a CDATA section after the root", {}, "<![CDATA[x]]>", true},
        {"text before the root", "x\n", {}, true},
        // A "<" at the very end is no text of the file.
        {"a lone \"<\" at the end", {}, "\n<", true},
        {"an unended tag at the end", {}, "\n<b", true},
        {"a version comment, blanks and an instruction after the root", {},
            "\r\n<!--SW_VERSION = 1.000-->\r\n<?app x?>\t \n", false},
        {"comments and an instruction before the root", "<!-- c -->\n<?app x?>\n", {}, false},
    };
    for (const auto &r : readers) {
        const Reading sound = readFile(r.reader, r.file);
        ASSERT_FALSE(sound.damaged) << r.what << ": " << sound.value.toStdString();
        // The root's start tag is the first "<" followed by a letter, after the declaration a file may have.
        qsizetype root = r.file.indexOf('<');
        while (!std::isalpha(static_cast<unsigned char>(r.file.at(root + 1))))
            root = r.file.indexOf('<', root + 1);
        for (const auto &shape : shapes) {
            const QByteArray file = QByteArray(r.file).insert(root, shape.before) + shape.after;
            const Reading reading = readFile(r.reader, file);
            EXPECT_EQ(reading.damaged, shape.damaged) << r.what << ", " << shape.what;
            if (!shape.damaged) {
                EXPECT_EQ(reading.value, sound.value) << r.what << ", " << shape.what;
            }
        }
    }
}

// "é€" in each encoding a file may declare; every reader reads the same text.
TEST(XmlReadRules, FilesAreReadInTheEncodingTheyDeclare)
{
    const QString text = QStringLiteral("\u00e9\u20ac");
    const struct {
        const char *what;
        Reader reader;
        QByteArray file; // "@" stands for the text in the file's encoding, "%" for the encoding declared
    } readers[] = {
        {"any file", genericRead, "<?xml version=\"1.0\" encoding=\"%\"?><Root><a>@</a></Root>"},
        {"settings", settingsRead,
            "<?xml version=\"1.0\" encoding=\"%\"?><Conf_Settings><lastproj><projectname>@</projectname></lastproj>"
            "</Conf_Settings>"},
        {"output run", outputRunRead, "<?xml version=\"1.0\" encoding=\"%\"?><Par_Gen><a>@</a></Par_Gen>"},
        {"HTTP REST server", httpServerRead,
            "<?xml version='1.0' encoding='%'?><HTTP_REST_Server><row Endpoint=\"@\" Method=\"GET\" Template=\"t\""
            " Mnemonic=\"m\"/></HTTP_REST_Server>"},
    };
    const struct {
        const char *encoding;
        QByteArray bytes;
        QString read;
    } encodings[] = {
        {"windows-1252", "\xE9\x80", text},
        {"Windows-1252", "\xE9\x80", text},
        {"cp1252", "\xE9\x80", text},
        {"ISO-8859-1", "\xE9\x80", QStringLiteral("\u00e9\u0080")},
        {"UTF-8", "\xC3\xA9\xE2\x82\xAC", text},
    };
    for (const auto &r : readers) {
        for (const auto &e : encodings) {
            const QByteArray file = QByteArray(r.file).replace("%", e.encoding).replace("@", e.bytes);
            const Reading reading = readFile(r.reader, file);
            EXPECT_FALSE(reading.damaged) << r.what << ", " << e.encoding << ": " << reading.value.toStdString();
            EXPECT_EQ(reading.value, e.read) << r.what << ", " << e.encoding;
        }
        // Without a declaration the file is UTF-8.
        const QByteArray undeclared = QByteArray(r.file).replace(" encoding=\"%\"", "").replace(" encoding='%'", "");
        EXPECT_EQ(readFile(r.reader, QByteArray(undeclared).replace("@", "\xC3\xA9\xE2\x82\xAC")).value, text)
            << r.what;
        // Bytes that are not what the file declares are not read as other characters.
        EXPECT_TRUE(readFile(r.reader, QByteArray(undeclared).replace("@", "\xE9\x80")).damaged) << r.what;
        EXPECT_TRUE(readFile(r.reader, QByteArray(r.file).replace("%", "UTF-8").replace("@", "\xE9\x80")).damaged)
            << r.what;
        // An encoding the program cannot read damages the file.
        const Reading unknown = readFile(r.reader, QByteArray(r.file).replace("%", "X-Klingon").replace("@", "a"));
        EXPECT_TRUE(unknown.damaged) << r.what;
    }
}

// Why a file is damaged, as the user is told: the output run's message, and the reason that the windows' readers
// give. A file nested as deep as the bound allows is read; one level more is damaged.
TEST(XmlReadRules, EachReasonOfADamagedFileIsToldAsItIs)
{
    const auto nested = [](int depth) {
        return "<@>" + QByteArray("<a>").repeated(depth - 1) + QByteArray("</a>").repeated(depth - 1) + "</@>";
    };
    const struct {
        const char *what;
        QByteArray file; // "@" stands for the root's name
        const char *reason; // nullptr: the file is read
    } cases[] = {
        {"not well-formed", "<@><a>", "it is not well-formed XML"},
        {"an attribute written twice", "<@><a k=\"1\" k=\"2\"/></@>", "it is not well-formed XML"},
        {"an encoding the program cannot read", "<?xml version=\"1.0\" encoding=\"X-Klingon\"?><@/>",
            "it declares the encoding X-Klingon, which the program cannot read"},
        {"bytes that are not UTF-8", "<@><a>\xE9</a></@>", "its bytes are not valid UTF-8 text"},
        {"UTF-8 declared, other bytes", "<?xml version=\"1.0\" encoding=\"utf-8\"?><@><a>\xE9</a></@>",
            "its bytes are not valid UTF-8 text"},
        {"bytes that are not the declared code page", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><@>\x81 </@>",
            "its bytes are not valid Shift_JIS text"},
        // The parser would take a zero byte for the end of the text, and read what stands before it.
        {"a zero byte after the root", QByteArray("<@/>\n\0<!--SW_VERSION = 1.000-->", 31), "it is not well-formed XML"},
        {"nested as deep as the bound", nested(kXmlMaxDepth), nullptr},
        {"nested one level deeper", nested(kXmlMaxDepth + 1), "it nests elements deeper than 64 levels"},
        {"no element", "<!--@-->\n", "it is not well-formed XML"},
        {"a second root element", "<@/>\n<@/>", "it holds text or elements outside its root element"},
        {"text after the root", "<@/>\nx", "it holds text or elements outside its root element"},
    };
    TempProgramDir dir;
    const QString shown = QDir::toNativeSeparators(dir.filePath(kFile));
    for (const auto &c : cases) {
        dir.write(kFile, QByteArray(c.file).replace("@", "Par_Gen"));
        const Reading run = outputRunRead(dir);
        EXPECT_EQ(run.damaged, c.reason != nullptr) << c.what;
        if (!c.reason)
            continue;
        EXPECT_EQ(run.value, QStringLiteral("The project file %1 is damaged: %2.").arg(shown, c.reason)) << c.what;

        dir.write(kFile, QByteArray(c.file).replace("@", "HTTP_REST_Server"));
        const Reading window = httpServerRead(dir);
        EXPECT_TRUE(window.damaged) << c.what;
        EXPECT_EQ(window.value, QString::fromUtf8(c.reason)) << c.what;
    }
}

// A text in UTF-16 is read by the same rules: a character that is not one, or a zero one, makes it damaged.
TEST(XmlReadRules, TextsInUtf16AreDamagedByTheSameRules)
{
    // The UTF-16LE bytes, after their byte-order mark, of an ASCII text with the unit put in where "#" stands.
    const auto utf16le = [](const char *ascii, char16_t unit) {
        QByteArray bytes("\xFF\xFE", 2);
        for (const char *c = ascii; *c; ++c) {
            const char16_t u = *c == '#' ? unit : char16_t(*c);
            bytes.append(char(u & 0xFF)).append(char(u >> 8));
        }
        return bytes;
    };
    const struct {
        const char *what;
        QByteArray file;
        const char *reason; // nullptr: the file is read
    } cases[] = {
        {"an e acute", utf16le("<Par_Gen a=\"#\"/>", u'\u00E9'), nullptr},
        {"half a surrogate pair", utf16le("<Par_Gen a=\"#\"/>", 0xD800), "its bytes are not valid UTF-16LE text"},
        {"a zero after the root", utf16le("<Par_Gen/>#<!--c-->", 0), "it is not well-formed XML"},
    };
    TempProgramDir dir;
    for (const auto &c : cases) {
        dir.write(kFile, c.file);
        const Reading run = outputRunRead(dir);
        EXPECT_EQ(run.damaged, c.reason != nullptr) << c.what;
        if (c.reason) {
            EXPECT_TRUE(run.value.endsWith(QString::fromUtf8(c.reason) + '.'))
                << c.what << ": " << run.value.toStdString();
        }
    }
}
