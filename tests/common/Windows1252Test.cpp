#include "common/Windows1252.h"

#include <gtest/gtest.h>

// A file without a byte-order mark is UTF-8 only when all of it is well-formed UTF-8; anything else is read in the
// Windows code page, byte by byte.
TEST(Windows1252, TextWithoutByteOrderMarkIsUtf8OnlyWhenWellFormed)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        QString expected;
    };
    const Case cases[] = {
        {"plain ASCII", "STR1 = Open", QStringLiteral("STR1 = Open")},
        {"two-byte UTF-8", "Schlie\xC3\x9F" "en", QStringLiteral("Schlie\u00DFen")},
        {"three-byte UTF-8", "\xE2\x82\xAC 5", QStringLiteral("\u20AC 5")},
        {"four-byte UTF-8", "\xF0\x9F\x98\x80", QString::fromUtf8("\xF0\x9F\x98\x80")},
        {"Windows-1252 letters", "Schlie\xDF" "en \x80", QStringLiteral("Schlie\u00DFen \u20AC")},
        {"overlong slash", "a\xC0\xAF", QStringLiteral("a\u00C0\u00AF")},
        {"encoded surrogate", "\xED\xA0\x80", QStringLiteral("\u00ED\u00A0\u20AC")},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", QStringLiteral("\u00F4\u0090\u20AC\u20AC")},
        {"cut sequence at the end", "x\xE2\x82", QStringLiteral("x\u00E2\u201A")},
        {"stray continuation byte", "\x9F", QStringLiteral("\u0178")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decodeTextFileOrUtf8(c.bytes), c.expected) << c.name;
}

// Latin-1 and the code page's own characters at 0x80-0x9F take one byte each; any other character becomes one "?".
TEST(Windows1252, EncodesWhatTheCodePageHoldsAndMarksTheRest)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("Pump 1;"), "Pump 1;"},
        {QStringLiteral("Schlie\u00DFen \u00E9\u00FF\u00A0"), "Schlie\xDF" "en \xE9\xFF\xA0"},
        {QStringLiteral("\u20AC \u2122 \u0178 \u0081"), "\x80 \x99 \x9F \x81"},
        {QStringLiteral("\u0141\u4E2D"), "??"},
        {QStringLiteral("a\u20AC\u00E9\u0081\u2713"), "a\x80\xE9\x81?"},
        {QStringLiteral("\u0178\u017E"), "\x9F\x9E"},
        {QString::fromUtf8("a\xF0\x9F\x98\x80" "b"), "a?b"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(encodeWindows1252(c.text), c.bytes) << c.text.toStdString();
        if (!c.bytes.contains('?')) {
            EXPECT_EQ(decodeWindows1252(c.bytes), c.text);
        }
    }
}

// From UTF-8, cut after a number of UTF-16 units as a QString of the text would be cut.
TEST(Windows1252, AppendsTheFirstUnitsOfUtf8Text)
{
    struct Case {
        const char *utf8;
        qsizetype units;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"Temperature_Boiler_1", 16, "Temperature_Boil"},
        {"Temp", 16, "Temp"},
        {"abc\xC3\xA9xyz", 4, "abc\xE9"},
        {"\xE2\x82\xAC 5", -1, "\x80 5"},
        {"ab\xF0\x9F\x98\x80" "c", 3, "ab?"},  // the cut falls between the two units of one character
        {"ab\xF0\x9F\x98\x80" "c", 4, "ab?"},
        {"ab\xF0\x9F\x98\x80" "c", -1, "ab?c"},
        {"\xFF" "a", -1, "?a"},  // a byte that starts no character
        {"", 16, ""},
    };
    for (const Case &c : cases) {
        std::string bytes = "x";
        appendWindows1252(bytes, c.utf8, c.units);
        EXPECT_EQ(QByteArray::fromStdString(bytes), "x" + c.bytes) << c.utf8 << ' ' << c.units;
    }
}
