#include "common/AttributeCursor.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// The value found for each name in turn, "-" for none.
std::string lookUp(const char *element, std::initializer_list<const char *> names)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(element));
    AttributeCursor cursor(document.first_child());
    std::string found;
    for (const char *name : names) {
        const pugi::xml_attribute attribute = cursor.find(name);
        found += attribute ? attribute.value() : "-";
    }
    return found;
}

} // namespace

TEST(AttributeCursor, FindsEveryAttributeInAnyOrder)
{
    const char *row = R"(<row A="1" B="2" C="3" D="4"/>)";
    EXPECT_EQ(lookUp(row, {"A", "B", "C", "D"}), "1234");
    EXPECT_EQ(lookUp(row, {"C", "A", "D", "B"}), "3142"); // the search goes round to the first
    EXPECT_EQ(lookUp(row, {"B", "X", "C"}), "2-3"); // a missing name leaves the search where it was
    EXPECT_EQ(lookUp(row, {"AB", "", "a"}), "---"); // names are whole and in their letter case
    EXPECT_EQ(lookUp(R"(<row/>)", {"A"}), "-");
}

TEST(AttributeCursor, TakesARepeatedNameFromWhereTheSearchStands)
{
    const char *row = R"(<row A="1" B="2" A="3"/>)";
    EXPECT_EQ(lookUp(row, {"A", "A"}), "13");
    EXPECT_EQ(lookUp(row, {"B", "A", "A"}), "231");
}

TEST(SameName, ComparesWholeNames)
{
    EXPECT_TRUE(sameName("Swap", "Swap"));
    EXPECT_FALSE(sameName("Swap", "SwapWord"));
    EXPECT_FALSE(sameName("SwapWord", "Swap"));
    EXPECT_FALSE(sameName("swap", "Swap"));
    EXPECT_TRUE(sameName("", ""));
}
