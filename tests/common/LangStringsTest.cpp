/*
 * Checks the table of program texts: the built-in English ones, which give every id a text, and
 * the language files laid over them. Load_Default_Strings comes first and Load_Language_File
 * replaces only the ids that a file names, so the order of the two calls matters. The rules for a
 * single line are tested through parseLanguageLine alone, without a table. The file tests then
 * cover encodings, line ends, repeated ids and files that cannot be read.
 */
#include "common/LangStrings.h"

#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include "common/BuiltinTexts.h"
#include "support/TempProgramDir.h"

TEST(LangStrings, BuiltInTextsFillEveryIdOnce)
{
    LangStrings table;
    table.Load_Default_Strings(QStringLiteral("guest"));
    ASSERT_EQ(table.Num_Lang_Strings(), 4600);

    int real = 0;
    // An id without a text of its own holds a single blank, so 2319 of the 4600 ids have real
    // texts and 2281 are blank. Adding or removing a built-in text changes the expected count.
    for (int id = 0; id < table.Num_Lang_Strings(); ++id)
        real += table.text(id) != u" ";
    EXPECT_EQ(real, 2319);

    // Texts are held exactly: trailing blanks, inner quotes, "&&", placeholders and typos included.
    EXPECT_EQ(table.text(0), QStringLiteral("Begin"));
    EXPECT_EQ(table.text(9), QStringLiteral("None Configuration Opened "));
    EXPECT_EQ(table.text(306), QStringLiteral(" / "));
    EXPECT_EQ(table.text(2526), QStringLiteral("Error row %d!! Endpoints cannot be start with backslash \"\\\""));
    EXPECT_EQ(table.text(4599), QStringLiteral(" "));
    // The word handed to Load_Default_Strings is put into this text twice.
    EXPECT_EQ(table.text(FactoryValuesTextId), QStringLiteral("The Default Values are guest/guest"));
    // Texts worded for this program where the message would otherwise be blank.
    for (int id : {78, 80, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 95, 96, 97, 98, 99, 111, 112, 113, 114, 115,
                   116, 117, 118, 119, 843, 859, 861, 1019, 1023, 1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035, 1036,
                   1037, 1238, 1239, 1240, 1241, 1242, 1243, 1306, 1307, 1308, 1309, 1310, 1311, 1312, 1313, 1314, 1315,
                   1316, 1317, 1318, 1319, 1320, 1321, 1322, 1323, 1324, 1330, 1331, 1332, 1333, 1334, 1335, 1336, 1337,
                   1338, 1339, 1340, 1375, 1376, 1377, 1378, 1379, 1454, 1455, 1456, 1607, 1608, 1609, 1610, 1611, 1612,
                   1613, 1697, 1698, 1699, 1872, 1873, 1874, 1875, 1876, 1951, 1952, 1953, 2040, 2041, 2042, 2043, 2044,
                   2045, 2208, 2209, 2211, 2212, 2213, 2404, 2405, 2406, 2407, 2408, 2409, 2410, 2411, 2530, 2531, 2532,
                   2533, 2599, 2663, 2664, 2665, 2666, 2667, 2668, 2669, 2697, 2698, 2699, 2812, 3022, 3099, 3177, 3178,
                   3179, 3180, 3181, 3223, 3224, 3225, 3226, 3227, 3305, 3306, 3643, 3644, 3645, 3646, 3647, 3648, 3649,
                   3919, 3920, 3921, 3922, 3923, 3924, 3925, 3926, 3927, 3928, 3999, 4177, 4178, 4179, 4180, 4181, 4182,
                   4183, 4294, 4295, 4296, 4297, 4298, 4404, 4405, 4406, 4407, 4521, 4522})
        EXPECT_GT(table.text(id).size(), 10) << id;
}

TEST(LangStrings, LanguageLines)
{
    struct Case {
        const char16_t *line;
        int id;  // -1: the line sets nothing
        const char16_t *text;
    };
    // The first "=" splits the line, so "a = b" survives as text. The character before it is
    // dropped as the expected blank, which turns "STR12=" into id 1. Outer blanks are trimmed and
    // "/#/" starts a note. A leading pilcrow keeps the blanks up to the next one, so "¶ / ¶" gives
    // " / ", and a later pilcrow cuts off the rest. A lone pilcrow sets an empty text, while
    // nothing after "=" sets none.
    const Case cases[] = {
        {u"STR12 = Hallo", 12, u"Hallo"},
        {u"  STR12 = Hallo  ", 12, u"Hallo"},
        {u"STR  12 = Hallo", 12, u"Hallo"},
        {u"STR12  = Hallo", 12, u"Hallo"},
        {u"STR12= Hallo", 1, u"Hallo"},  // without the blank before "=" the id loses its last digit
        {u"STR12 =    Hallo Welt   ", 12, u"Hallo Welt"},
        {u"str12 = Hallo", -1, nullptr},
        {u"STR12 Hallo", -1, nullptr},
        {u"STR4599 = Last", 4599, u"Last"},
        {u"STR4600 = Beyond", -1, nullptr},
        {u"STR-1 = Negative", -1, nullptr},
        {u"STRabc = Letters", -1, nullptr},
        {u"STR = Nothing", -1, nullptr},
        {u"STR= Nothing", -1, nullptr},
        {u"STR12 = a = b", 12, u"a = b"},
        {u"STR12 =", -1, nullptr},
        {u"STR12 = Text /#/ translator's note", 12, u"Text"},
        {u"STR12 = /#/ only a note", -1, nullptr},
        {u"STR12 = \u00b6 / \u00b6", 12, u" / "},
        {u"STR12 = \u00b6", 12, u""},
        {u"STR12 = Before\u00b6After", 12, u"Before"},
        {u"STR12 = \u00b6  kept blanks\u00b6 dropped", 12, u"  kept blanks"},
        {u"; STR12 = comment", -1, nullptr},
    };
    for (const Case &c : cases) {
        const QString line = QString::fromUtf16(c.line);
        // The second argument is the number of ids and so an exclusive limit: 4599 is accepted,
        // 4600 is not.
        const auto entry = LangStrings::parseLanguageLine(line, LangStrings::Size);
        if (c.id < 0) {
            EXPECT_FALSE(entry.has_value()) << line.toStdString();
        } else {
            // Asserted rather than expected, because the next lines dereference the entry.
            ASSERT_TRUE(entry.has_value()) << line.toStdString();
            EXPECT_EQ(entry->first, c.id) << line.toStdString();
            EXPECT_EQ(entry->second, QString::fromUtf16(c.text)) << line.toStdString();
        }
    }
}

TEST(LangStrings, LanguageFileEncodingsAndLineEnds)
{
    // Mixes all three line ends, CR LF, LF and a lone CR, and leaves the last line without one.
    const QString text = QStringLiteral("STR1 = Schlie\u00dfen\r\nSTR2 = \u20ac uro\nSTR3 = Drei\rSTR4 = Vier");
    const auto utf16 = [&text](QStringConverter::Encoding encoding) {
        return QByteArray(QStringEncoder(encoding, QStringConverter::Flag::WriteBom).encode(text));
    };
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // In the Windows-1252 bytes, 0xDF before "e" and the lone 0x80 are not valid UTF-8, which sets
    // this file apart from UTF-8 without a BOM. Its literal is split after \xDF because the "e"
    // would otherwise be read as another hex digit of the escape.
    const Case cases[] = {
        {"UTF-8 with BOM", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"UTF-8 without BOM", text.toUtf8()},
        {"UTF-16 LE", utf16(QStringConverter::Utf16LE)},
        {"UTF-16 BE", utf16(QStringConverter::Utf16BE)},
        {"Windows-1252", QByteArray("STR1 = Schlie\xDF" "en\r\nSTR2 = \x80 uro\nSTR3 = Drei\rSTR4 = Vier")},
    };
    for (const Case &c : cases) {
        // A new folder and table for each encoding, so that texts loaded by an earlier case cannot
        // hide a failure.
        TempProgramDir dir;
        dir.write(QStringLiteral("x.lng"), c.bytes);
        LangStrings table;
        table.Load_Default_Strings(QStringLiteral("admin"));
        ASSERT_TRUE(table.Load_Language_File(dir.filePath(QStringLiteral("x.lng")))) << c.name;
        EXPECT_EQ(table.text(1), QStringLiteral("Schlie\u00dfen")) << c.name;
        EXPECT_EQ(table.text(2), QStringLiteral("\u20ac uro")) << c.name;
        EXPECT_EQ(table.text(3), QStringLiteral("Drei")) << c.name;
        EXPECT_EQ(table.text(4), QStringLiteral("Vier")) << c.name;
        EXPECT_EQ(table.text(0), QStringLiteral("Begin")) << c.name;  // not in the file: stays English
    }
}

TEST(LangStrings, LaterLinesWinAndUnreadableFilesChangeNothing)
{
    TempProgramDir dir;
    // Both lines name id 0; the second one has to win.
    dir.write(QStringLiteral("de.lng"), "STR0 = Anfang\nSTR0 = Beginn\n");
    LangStrings table;
    table.Load_Default_Strings(QStringLiteral("admin"));
    EXPECT_TRUE(table.Load_Language_File(dir.filePath(QStringLiteral("de.lng"))));
    EXPECT_EQ(table.text(0), QStringLiteral("Beginn"));

    EXPECT_FALSE(table.Load_Language_File(dir.filePath(QStringLiteral("missing.lng"))));
    EXPECT_FALSE(table.Load_Language_File(dir.path()));  // a folder
    // A failed load must not reset the table either: falling back to the built-in text would show
    // "Begin" here.
    EXPECT_EQ(table.text(0), QStringLiteral("Beginn"));
}
