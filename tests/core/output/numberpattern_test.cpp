// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/output/numberpattern.h"

#include <gtest/gtest.h>

#include "support/qtprinters.h"

TEST(NumberPattern, FormatsWithThePattern)
{
    struct Case
    {
        const char *name;
        const char16_t *pattern;
        double value;
        QString expected;
    };
    const Case cases[] = {
        {"two decimals", u"0.00;-0.00", 1234.5, u"1234.50"_qs},
        {"negative section", u"0.00;-0.00", -1234.5, u"-1234.50"_qs},
        {"zero", u"0.00;-0.00", 0, u"0.00"_qs},
        {"negative zero", u"0.00;-0.00", -0.0, u"0.00"_qs},
        {"negative rounding to zero has no sign", u"0.00;-0.00", -0.004, u"0.00"_qs},
        {"half rounds away from zero", u"0.00;-0.00", 0.125, u"0.13"_qs},
        {"negative half rounds away from zero", u"0.00;-0.00", -0.125, u"-0.13"_qs},
        {"decimal text 1.005 rounds up", u"0.00;-0.00", 1.005, u"1.01"_qs},
        {"carry into a new digit", u"0.00;-0.00", 999.995, u"1000.00"_qs},
        {"sum with binary noise", u"0.00;-0.00", 0.1 + 0.2, u"0.30"_qs},
        {"no decimals writes no separator", u"0.;-0.", 1234.5, u"1235"_qs},
        {"no decimals negative", u"0.;-0.", -2.5, u"-3"_qs},
        {"six decimals", u"0.000000;-0.000000", 14.2857, u"14.285700"_qs},
        {"six decimals small", u"0.000000;-0.000000", 0.0000005, u"0.000001"_qs},
        {"large value", u"0.00;-0.00", 999999999999.99, u"999999999999.99"_qs},
        {"grouping", u",0.00;-,0.00", -1234.5, u"-1,234.50"_qs},
        {"grouping of millions", u",0.000000;-,0.000000", 1234567.25, u"1,234,567.250000"_qs},
        {"grouping below a thousand", u",0.00;-,0.00", 999.5, u"999.50"_qs},
        {"grouping after a carry", u",0.00;-,0.00", 999.999, u"1,000.00"_qs},
        {"one section gets a minus", u"0.0", -3.25, u"-3.3"_qs},
        {"optional decimals", u"0.0#", 2.5, u"2.5"_qs},
        {"optional decimals used", u"0.0#", 2.567, u"2.57"_qs},
        {"prefix and suffix", u"0.00 CR;(0.00)", -7, u"(7.00)"_qs},
        {"not a number writes zero", u"0.00;-0.00", std::numeric_limits<double>::quiet_NaN(), u"0.00"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TNumberPattern pattern {QStringView(c.pattern)};
        EXPECT_EQ(pattern.Format(c.value, u'.', u","), c.expected);
    }
}

TEST(NumberPattern, SeparatorsComeFromTheCaller)
{
    const TNumberPattern grouped(u",0.00;-,0.00");
    EXPECT_EQ(grouped.Format(-1234567.5, u',', u"."), u"-1.234.567,50"_qs);
    EXPECT_EQ(grouped.Format(1234.5, u',', u"\u00A0"), u"1\u00A0234,50"_qs);
    const TNumberPattern plain(u"0.00;-0.00");
    EXPECT_EQ(plain.Format(-1234.5, u',', u"."), u"-1234,50"_qs);
}
