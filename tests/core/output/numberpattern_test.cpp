// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/output/numberpattern.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <random>
#include <string>
#include <vector>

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
    // The cases cover rounding half away from zero, by the value's shortest decimal text (1.005
    // becomes 1.01); a carry that adds a digit; no minus sign when the rounded result is zero;
    // optional '#' places; a separate negative section; and NaN, which is written as zero.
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
        // The '.' and ',' in a pattern only mark the decimal point and grouping; the actual
        // characters are passed to Format as the decimal separator and the grouping string.
        EXPECT_EQ(pattern.Format(c.value, u'.', u","), c.expected);
    }
}

TEST(NumberPattern, SeparatorsComeFromTheCaller)
{
    // With ',' as the decimal separator and "." as the grouping string, the same pattern writes
    // "1.234.567,50"; the grouping string may also be a no-break space.
    const TNumberPattern grouped(u",0.00;-,0.00");
    EXPECT_EQ(grouped.Format(-1234567.5, u',', u"."), u"-1.234.567,50"_qs);
    EXPECT_EQ(grouped.Format(1234.5, u',', u"\u00A0"), u"1\u00A0234,50"_qs);
    const TNumberPattern plain(u"0.00;-0.00");
    EXPECT_EQ(plain.Format(-1234.5, u',', u"."), u"-1234,50"_qs);
}

namespace
{

// The rounding rule written out plainly: the shortest decimal text of |value|, cut to `decimals`
// places, rounded half away from zero by the first digit cut off; a "-" unless that is zero.
QString roundedText(double value, int decimals)
{
    // The fixed text of the largest double has 309 integer digits and that of the smallest
    // denormal 326 characters, so 400 bytes hold any value.
    char text[400];
    // Without a precision, to_chars writes the shortest text that reads back as the same double;
    // the sign is dropped here and added at the end.
    const auto result = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::fixed);
    std::string shortest(text, result.ptr);
    // point is the position of '.', or the length of the text when there is no fraction.
    const size_t point = std::min(shortest.find('.'), shortest.size());
    std::string fraction = point < shortest.size() ? shortest.substr(point + 1) : std::string();
    // Rounding depends only on the first digit cut off; for 1.005 at two places the fraction "005"
    // has '5' there, so the result rounds up.
    const bool up = fraction.size() > size_t(decimals) && fraction[size_t(decimals)] >= '5';
    fraction.resize(size_t(decimals), '0');
    // The leading "0" leaves room for a carry: 999.995 at two places gives "099999", which the
    // loop turns into "100000", written as "1000.00".
    std::string digits = "0" + shortest.substr(0, point) + fraction;
    // The loop walks from the last digit, turning each 9 into 0, and stops at the first digit that
    // is incremented without wrapping.
    for (size_t i = digits.size(); up && i-- > 0;) {
        digits[i] = digits[i] == '9' ? '0' : char(digits[i] + 1);
        if (digits[i] != '0')
            break;
    }
    std::string integer = digits.substr(0, digits.size() - size_t(decimals));
    // Leading zeros are stripped, but at least one integer digit always remains.
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
    // Zero is judged after rounding, so -0.004 at two places is written "0.00" with no minus sign.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string out = (value < 0 && !zero ? "-" : "") + integer;
    if (decimals > 0)
        out += "." + digits.substr(digits.size() - size_t(decimals));
    return QString::fromLatin1(out);
}

} // namespace

// Whole numbers of cents are written straight from their digits, anything else from its shortest
// text; both must follow the one rule, for every number of decimals.
TEST(NumberPattern, RoundsAsTheShortestDecimalTextSays)
{
    // A fixed seed keeps the 20000 generated values the same on every run.
    std::mt19937_64 random(11);
    // Fixed values include halves that rounding must catch, 2^52 - 0.5 (the largest magnitude
    // where doubles still hold halves), 2^53 + 1 (which a double cannot hold), the largest double
    // and the smallest denormal.
    std::vector<double> values = {0.125, 1.005, 2.675, -0.005, 999.995, 0.1 + 0.2, 1e-7, 5e-14, 4503599627370495.5,
                                  4503599627370497.0, 9007199254740993.0, 1e22, 1.7976931348623157e308, 4.9e-324};
    for (int i = 0; i < 20000; ++i) {
        const double sign = random() % 2 ? -1 : 1;
        const int scale = int(random() % 14);
        switch (i % 4) {
        case 0: // n / 10^scale, the amounts of statements
            values.push_back(sign * double(random() % 100000000000) / std::pow(10.0, scale));
            break;
        case 1: // a half at the last place kept
            values.push_back(sign * (double(random() % 1000000) + 0.5) / std::pow(10.0, scale));
            break;
        case 2: // any double of a wide range of sizes
            // random() >> 11 leaves 53 random bits, a full mantissa, scaled by a power of two from
            // 2^-100 to 2^19.
            values.push_back(sign * std::ldexp(double(random() >> 11), int(random() % 120) - 100));
            break;
        default: // sums with binary noise
            values.push_back(sign * (double(random() % 100000) / 100 + double(random() % 1000) / 100));
            break;
        }
    }
    // Every width from 0 to 13 places is checked; at 0 the pattern is "0.;-0.", which writes no
    // decimal separator, as the reference does too.
    for (int decimals = 0; decimals <= 13; ++decimals) {
        const QString part = u"0."_qs + QString(decimals, u'0');
        const TNumberPattern pattern(QString(part + u";-"_qs + part));
        for (const double value : values) {
            // Seventeen significant digits print the traced value so that it reads back as the
            // exact double that failed.
            SCOPED_TRACE(testing::Message() << decimals << " decimals of " << std::setprecision(17) << value);
            ASSERT_EQ(pattern.Format(value, u'.', u","), roundedText(value, decimals));
        }
    }
}
