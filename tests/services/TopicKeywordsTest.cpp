/*
 * Tests two plain functions for topic templates: the keyword list for a product type and rule
 * kind, and the check that finds a template faulty by its dollar signs. Both are run through
 * tables of cases.
 */
#include "services/TopicKeywords.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/ProgramState.h"

namespace {

using Keywords = QList<TopicKeyword>;

TopicKeyword keyword(const char *name, const char *description)
{
    return {QString::fromLatin1(name), QString::fromUtf8(description)};
}

} // namespace

TEST(TopicKeywords, CatalogueByProductTypeAndRule)
{
    QTemporaryDir dir;
    ProgramState st(0, dir.path());
    // templateKeywords takes no state argument, yet its descriptions come from this text table, so
    // the state must exist and be loaded before the first call.
    st.Lang_Strings.Load_Default_Strings(st.Settings.factoryCredential);

    struct Case {
        int productType;
        int pubSub;
        Keywords expected;
    };
    // The second number is 0 for publish rules and 1 for subscribe rules; an empty list means the
    // type has no keywords for that kind of rule.
    const Case cases[] = {
        {4, 0,
         {keyword("$VALUE$", "Modbus Values of Registers/Status"), keyword("$DESC$", "Modbus Description"),
          keyword("$TIME$", "Modbus Timestamp of Frame")}},
        {4, 1, {keyword("$VALUE$", "Modbus Values of Registers/Status")}},
        {7, 1,
         {keyword("$TIME$", "Date and Time of the EtherNet/IP Request"), keyword("$VALUE$", "EtherNet/IP Values"),
          keyword("$DESC$", "Description for the EtherNet/IP")}},
        {205, 0, {keyword("$VALUE$", "PROFINET Value")}},
        {205, 1, {keyword("$VALUE$", "PROFINET Value")}},
        {400, 0, {}},
        {9, 1, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(templateKeywords(c.productType, c.pubSub), c.expected) << c.productType << "/" << c.pubSub;

    // The descriptions are those of the text table when asked; the PROFINET one is not in the table.
    st.Lang_Strings.setText(1712, QStringLiteral("Valori Modbus"));
    EXPECT_EQ(templateKeywords(4, 1), Keywords{keyword("$VALUE$", "Valori Modbus")});
    EXPECT_EQ(templateKeywords(222, 0), Keywords{keyword("$VALUE$", "PROFINET Value")});
}

TEST(TopicKeywords, OddDollarCountIsAnError)
{
    struct Case {
        const char *text;
        bool faulty;
    };
    // Only the number of dollar signs counts: $NOKEYWORD$ has two and passes although it is no
    // listed keyword, while "$VALUE$ costs $" has three and fails.
    const Case cases[] = {
        {"", false},
        {"plant/hall1/temperature", false},
        {"$VALUE$", false},
        {"{\"v\":$VALUE$,\"t\":\"$TIME$\"}", false},
        {"$NOKEYWORD$", false},
        {"$", true},
        {"$VALUE", true},
        {"$VALUE$ costs $", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Error_In_Topic_Template(QString::fromLatin1(c.text)), c.faulty) << c.text;
}
