#include "common/GeneralFloatText.h"

#include <gtest/gtest.h>

TEST(GeneralFloatText, KeepsFifteenDigitsInTheShortestForm)
{
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {0, "0"},
        {287454.02, "287454.02"},
        {-23456.78, "-23456.78"},
        {12, "12"},
        {1e14, "100000000000000"},
        {123456789012345.0, "123456789012345"},
        // 16 digits before the point: mantissa and exponent, rounded to 15 digits.
        {1234567890123456.0, "1.23456789012346E15"},
        {1e20, "1E20"},
        {0.0001, "0.0001"},
        {0.00015, "0.00015"},
        {0.00001, "1E-5"},
        {-1.5e-6, "-1.5E-6"},
        // A float widened to double shows all its digits up to the fifteenth.
        {double(0.1f), "0.100000001490116"},
        {0.1 + 0.2, "0.3"},
    };
    for (const auto &entry : cases)
        EXPECT_EQ(generalFloatText(entry.value, u'.'), QLatin1StringView(entry.text)) << entry.text;
    EXPECT_EQ(generalFloatText(-0.25, u','), QStringLiteral("-0,25"));
    EXPECT_EQ(generalFloatText(2.5e-7, u','), QStringLiteral("2,5E-7"));
}
