/*
 * Checks the rules by which attribute texts become numbers, truth values, decimals and lists, and
 * how a record's constant bytes are laid out. Most tests walk a table of inputs and print the
 * input on failure, so one wrong case does not hide the others. The attribute tests parse a single
 * element and look at which fields were written and which kept their start value. The decimal test
 * changes process-wide language settings and puts them back at its end.
 */
#include "profinet/gsdml/GsdmlRead.h"

#include <clocale>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QLocale>

#include <gtest/gtest.h>

#include "profinet/gsdml/GsdmlFixture.h"
#include "profinet/gsdml/GsdmlRecordData.h"
#include "profinet/gsdml/TGSDML.h"

using namespace gsdml;

namespace {

TEST(GsdmlRead, NumberRule)
{
    struct Case {
        const char *text;
        std::optional<std::int32_t> value;
    };
    // Leading blanks are accepted, but a tab or a trailing blank is not. The sign stands before
    // the hexadecimal prefix: "-0x10" is -16, while "0x-1" is unreadable. Decimal texts must fit a
    // signed 32-bit number, so 2147483648 fails although 0x80000000, the same bits, is read as the
    // smallest value.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"   42", 42},
        {"+7", 7},
        {"-3", -3},
        {"00012", 12},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"0x0A01", 2561},
        {"0X0a01", 2561},
        {"$FF", 255},
        {"-0x10", -16},
        // Hexadecimal takes the bit pattern as it stands.
        {"0xFFFFFFFF", -1},
        {"0x80000000", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999", std::nullopt},
        {"0x123456789", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"+", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"12 ", std::nullopt},
        {"\t5", std::nullopt},
        {"1.5", std::nullopt},
        {"0x1G", std::nullopt},
        {"0x-1", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(toGsdmlInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(GsdmlRead, NumbersKeepTheLowBitsOfTheirFieldAndFallBackWhenUnreadable)
{
    // The start value 9 shows that a field is really written, also when the text is unreadable and
    // the fallback is stored.
    std::uint8_t byte = 9, byte2 = 9;
    std::uint16_t word = 9, letters = 9, blank = 9;
    std::uint32_t whole = 0, minus = 0;
    // 300 is 0x12C, whose low byte 0x2C is 44. In the same way 260, or 0x104, leaves 4, and
    // 0x10000 leaves 0 in 16 bits.
    setField(byte, "300");
    setField(byte2, "260");
    setField(word, "0x10000");
    setField(whole, "0xFFFFFFFF");
    setField(minus, "-1");
    // The third argument is the value stored for an unreadable text. Without it the field becomes
    // 0, as the blank text shows.
    setField(letters, "abc", 1);
    setField(blank, "");
    EXPECT_EQ(byte, 44);
    EXPECT_EQ(byte2, 4);
    EXPECT_EQ(word, 0);
    EXPECT_EQ(whole, 4294967295u);
    EXPECT_EQ(minus, 4294967295u);
    EXPECT_EQ(letters, 1);
    EXPECT_EQ(blank, 0);
}

// Attributes are found by their exact names; an absent one leaves its field, a doubled one counts once, the first.
TEST(GsdmlRead, AttributesByName)
{
    pugi::xml_document document;
    // pugixml loads an element with a doubled attribute, so the rule that the first one counts has
    // to come from the reader. The lower-case "id" must not overwrite the value of "ID".
    ASSERT_TRUE(document.load_string(R"(<E ID="first" Count="0x10" id="lower" Flag=" true " Twice="1" Twice="2"/>)"));
    std::string id, other = "kept";
    std::uint16_t count = 0, twice = 0;
    bool flag = false;
    readAttributes(document.document_element(), [&](const GsdmlAttribute &a) {
        // The chain stops at the first read that returns true, so an attribute is offered to the
        // fields in turn until one takes it.
        return a.read("ID", id) || a.read("Count", count) || a.read("Flag", flag) || a.read("Other", other)
            || a.read("Twice", twice);
    });
    EXPECT_EQ(id, "first");
    EXPECT_EQ(count, 16);
    EXPECT_TRUE(flag);
    EXPECT_EQ(other, "kept");
    EXPECT_EQ(twice, 1);
}

TEST(GsdmlRead, StrictNumbersFailOnlyWhenPresentAndUnreadable)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<E Hex="0x10" Letters="ten"/>)"));
    const pugi::xml_node e = document.document_element();
    // The start value 7 survives both an absent and an unreadable attribute. The return value
    // alone tells the two apart.
    std::uint16_t field = 7;
    EXPECT_TRUE(readStrictAttribute(e, "Absent", field));
    EXPECT_EQ(field, 7);
    EXPECT_FALSE(readStrictAttribute(e, "Letters", field));
    EXPECT_EQ(field, 7);
    EXPECT_TRUE(readStrictAttribute(e, "Hex", field));
    EXPECT_EQ(field, 16);
}

TEST(GsdmlRead, TruthRule)
{
    // Tabs and line breaks around the word are ignored here, unlike in the number rule, where
    // "\t5" is unreadable.
    for (const char *text : {"true", "TRUE", "True", "  true ", "\ttrue\n"})
        EXPECT_TRUE(toGsdmlTruth(text)) << '"' << text << '"';
    // "1" and "yes" count as false. The last text is written in full-width letters, which must not
    // be folded to their ASCII forms.
    for (const char *text : {"1", "yes", "", "false", "truex", "t rue", "ＴＲＵＥ"})
        EXPECT_FALSE(toGsdmlTruth(text)) << '"' << text << '"';
}

TEST(GsdmlRead, DecimalsUseThePointWhateverTheSystemLanguage)
{
    // The system's language is German, whose decimal separator is the comma.
    const QLocale before;
    // Qt and the C library each keep a number format of their own, so both are switched to German.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The name is copied into a string because a later setlocale call may overwrite the text
    // behind the returned pointer.
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    // If this locale is not installed, the call changes nothing and only the Qt setting is German.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");

    EXPECT_EQ(toGsdmlDecimal("1.5"), 1.5f);
    EXPECT_EQ(toGsdmlDecimal(" 2.25 "), 2.25f);
    EXPECT_EQ(toGsdmlDecimal("-0.5"), -0.5f);
    EXPECT_EQ(toGsdmlDecimal("+3"), 3.0f);
    EXPECT_EQ(toGsdmlDecimal("1e3"), 1000.0f);
    for (const char *text : {"1,5", "", "abc", "1.5W", "inf", "nan"})
        EXPECT_EQ(toGsdmlDecimal(text), std::nullopt) << '"' << text << '"';

    // The checks above do not leave the test when they fail, so the settings are restored for the
    // tests that follow.
    std::setlocale(LC_NUMERIC, numeric.c_str());
    QLocale::setDefault(before);
}

TEST(GsdmlRead, ValueListsKeepTheNumbersSeparatedByBlanks)
{
    struct Case {
        const char *text;
        std::vector<std::int32_t> values;
    };
    // Only the blank separates. A piece that is no number, or is negative, is dropped without
    // ending the list, so "1..3 4" leaves 4. A tab does not separate, which makes "32\t64" a
    // single unreadable piece.
    const Case cases[] = {
        {"1 2 4 8", {1, 2, 4, 8}},
        {"32  64", {32, 64}},
        {"", {}},
        {" 8 ", {8}},
        {"1 2 -3 x 5", {1, 2, 5}},
        {"1..3 4", {4}},
        {"32\t64", {}},
        {"0x20 $40", {32, 64}},
    };
    // One object serves all cases, so the comparison also shows that a call replaces the earlier
    // list instead of adding to it.
    TGSDML gsdml;
    for (const Case &c : cases) {
        EXPECT_TRUE(gsdml.GetValuesFromValueList(c.text));
        EXPECT_EQ(gsdml.ArrValueList, c.values) << '"' << c.text << '"';
    }
}

TEST(GsdmlRead, ConstantBytesOfARecord)
{
    struct Const {
        std::int32_t offset;
        const char *data;
    };
    struct Case {
        std::int32_t length;
        std::vector<Const> consts;
        const char *text;
    };
    // A constant's bytes are written from its offset onwards over a record of zeros. Bytes past
    // the end are dropped: "5,6,7" at offset 2 of 3 bytes leaves only the 5. A later constant
    // overwrites an earlier one, and one with a negative offset is ignored as a whole, including
    // the bytes that would fall inside the record.
    const Case cases[] = {
        {4, {{1, "0x01,0x02"}}, "0x00,0x01,0x02,0x00"},
        // Values that are no byte take no position.
        {3, {{0, " 1 , 300 , x , 2 "}}, "0x01,0x02,0x00"},
        {3, {{2, "5,6,7"}}, "0x00,0x00,0x05"},
        {2, {{0, "1,2"}, {1, "9"}}, "0x01,0x09"},
        {2, {{0, "255,0xab"}}, "0xFF,0xAB"},
        {2, {{0, ""}}, "0x00,0x00"},
        {2, {{-1, "1,2"}}, "0x00,0x00"},
        {2, {{0, "1,2,"}}, "0x01,0x02"},
        {2, {{0, ",1,2"}}, "0x01,0x02"},
        {2, {}, "0x00,0x00"},
        {0, {{0, "1"}}, ""},
    };
    for (const Case &c : cases) {
        TParameterRecordDataItem record;
        record.Len = c.length;
        for (const Const &constant : c.consts)
            record.RecordDataConstList.push_back({constant.data, constant.offset});
        EXPECT_EQ(record.GetConstData(), std::optional<std::string>(c.text)) << c.text;
    }
}

TEST(GsdmlRead, RecordLengthsAreBoundedBeforeAnythingIsAllocated)
{
    // The length is set directly, past the check made on reading. A negative length yields no
    // value at all, whereas length 0 yields an empty text.
    TParameterRecordDataItem negative;
    negative.Len = -1;
    EXPECT_EQ(negative.GetConstData(), std::nullopt);

    struct Case {
        const char *xml;
        bool read;
    };
    // 65535 is the largest length accepted. 0x7FFFFFFF is a readable number, so it is the limit
    // that rejects it and not the number rule.
    const Case cases[] = {
        {R"(<ParameterRecordDataItem Index="1" Length="65535"/>)", true},
        {R"(<ParameterRecordDataItem Index="1" Length="65536"/>)", false},
        {R"(<ParameterRecordDataItem Index="1" Length="0x7FFFFFFF"/>)", false},
        {R"(<ParameterRecordDataItem Index="1" Length="-4"/>)", false},
    };
    for (const Case &c : cases) {
        TParameterRecordDataItem record;
        EXPECT_EQ(
            gsdmltest::readElement(record, &TParameterRecordDataItem::Read_ParameterRecordDataItem, c.xml), c.read)
            << c.xml;
    }
}

} // namespace
