/*
 * Checks the text helpers: trimming, comparing in any letter case, converting to integers and
 * filling placeholders. Trimming and integer conversion take UTF-16 as well as UTF-8, and both
 * forms have to give the same result, so their cases are run through each.
 */
#include "common/Text.h"

#include <limits>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

// The UTF-8 form of a text, as a parsed file holds it.
std::string utf8(const char16_t *text)
{
    return QString::fromUtf16(text).toStdString();
}

} // namespace

TEST(TrimText, RemovesBlanksAndControlCharactersOnly)
{
    EXPECT_EQ(trimText(u" \t\r\n abc \x01\x1f"), QStringLiteral("abc"));
    EXPECT_EQ(trimText(u"  a b  "), QStringLiteral("a b"));
    // A no-break space is above U+0020 and stays.
    EXPECT_EQ(trimText(u"\u00a0x\u00a0"), QStringLiteral("\u00a0x\u00a0"));
    // Qt counts a null and an empty QString as equal, so either may be returned here.
    EXPECT_EQ(trimText(u"   "), QString());
}

TEST(TrimText, GivesTheSameOnUtf8)
{
    EXPECT_EQ(trimText(std::string_view(" \t\r\n abc \x01\x1f")), "abc");
    // Both bytes of the UTF-8 no-break space, C2 and A0, lie above 0x20 only when taken as
    // unsigned. Compared as signed chars they would be negative and be trimmed away.
    EXPECT_EQ(trimText(std::string_view("\xC2\xA0x\xC2\xA0")), "\xC2\xA0x\xC2\xA0"); // no-break spaces stay
    EXPECT_EQ(trimText(std::string_view("   ")), "");
}

TEST(IsTrimmedUpper, ComparesInAnyLetterCaseBetweenBlanks)
{
    struct Case {
        const char *text;
        const char *upper;
        bool same;
    };
    // Blanks are dropped at the ends only: the doubled blank inside "analog  input" makes it
    // differ. The second text is given in upper case already.
    const Case cases[] = {
        {"Y", "Y", true},
        {" y\t", "Y", true},
        {"n", "Y", false},
        {"", "Y", false},
        {"YY", "Y", false},
        {"Analog Input", "ANALOG INPUT", true},
        {"analog  input", "ANALOG INPUT", false},
        // Beyond ASCII the letters are upper-cased as any text is: a long s is an S, an accented letter no plain one.
        {"ye\xC5\xBF", "YES", true},
        {"\xC3\xBD", "Y", false},
        {"\xC5\xBFy", "SY", true},
        {"a\xC5\xBF", "BS", false},
        {"YE\xC3\xBD", "YE", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isTrimmedUpper(c.text, c.upper), c.same) << c.text << " " << c.upper;
}

TEST(ToInt32, FollowsTheOneIntegerRule)
{
    struct Case {
        const char16_t *text;
        std::optional<int> value;
    };
    // The whole text has to fit the rule: leading spaces, at most one sign, then decimal digits up
    // to the end. A leading zero doesn't mean octal, so "010" is 10. The lowest value is written
    // as -2147483647 - 1 because the literal 2147483648 doesn't fit an int.
    const Case cases[] = {
        {u"0", 0},
        {u"010", 10},
        {u"-0", 0},
        {u"+17", 17},
        {u"   42", 42},
        {u"999999999", 999999999},
        {u"1000000000", 1000000000},
        {u"2147483647", 2147483647},
        {u"-2147483648", -2147483647 - 1},
        {u"2147483648", std::nullopt},
        {u"-2147483649", std::nullopt},
        {u"99999999999999999999", std::nullopt},
        {u"", std::nullopt},
        {u"  ", std::nullopt},
        {u"-", std::nullopt},
        {u"42 ", std::nullopt},
        {u"4 2", std::nullopt},
        {u"\t42", std::nullopt},
        {u"0x10", std::nullopt},
        {u"$10", std::nullopt},
        {u"1e3", std::nullopt},
        {u"+-1", std::nullopt},
        {u"\u0661", std::nullopt},  // an Arabic-Indic digit is not a decimal digit here
    };
    for (const Case &c : cases) {
        EXPECT_EQ(toInt32(c.text), c.value) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(toInt32(utf8(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(ToInt64, FollowsTheSameRuleSixtyFourBitsWide)
{
    struct Case {
        const char16_t *text;
        std::optional<qint64> value;
    };
    // The first two values need more than 32 bits. The limits are tried exactly and one beyond,
    // and the twenty nines exceed even an unsigned 64-bit number, so overflow has to be noticed
    // however long the text is.
    const Case cases[] = {
        {u"4294967295", 4294967295LL},
        {u" -4294967296", -4294967296LL},
        {u"9223372036854775807", std::numeric_limits<qint64>::max()},
        {u"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {u"9223372036854775808", std::nullopt},
        {u"-9223372036854775809", std::nullopt},
        {u"99999999999999999999", std::nullopt},
        {u"", std::nullopt},
        {u"12a", std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(toInt64(c.text), c.value) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(toInt64(utf8(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(FillPlaceholders, PutsValuesInOrderAndNothingElse)
{
    const QStringList two = {QStringLiteral("3"), QStringLiteral("7")};
    EXPECT_EQ(fillPlaceholders(QStringLiteral("Error Bridge %d, Topic %d!!"), two),
              QStringLiteral("Error Bridge 3, Topic 7!!"));
    EXPECT_EQ(fillPlaceholders(QStringLiteral("between 0 and %d"), {QStringLiteral("-4")}),
              QStringLiteral("between 0 and -4"));
    // A text without marks shows unchanged; marks without values, "%n" and "%%" stay.
    EXPECT_EQ(fillPlaceholders(QStringLiteral("no marks"), two), QStringLiteral("no marks"));
    // Two values meet three marks: the first two become 3 and 7, and the third stays as written.
    EXPECT_EQ(fillPlaceholders(QStringLiteral("%d %d %d %n %% %"), two), QStringLiteral("3 7 %d %n %% %"));
    // A value that looks like a mark is not filled in again.
    EXPECT_EQ(fillPlaceholders(QStringLiteral("%s"), {QStringLiteral("%d")}), QStringLiteral("%d"));
}
