// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/recognition/datehelper.h"

#include <gtest/gtest.h>

#include "core/platform/localeinfo.h"
#include "support/qtprinters.h"

namespace
{

// Current year and DefaultYear 2019, preferred order month-day-year, en-US locale (date
// separator "/"), dot rule on: the state the cases below are written for.
class DateHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QuorvexTest::UseEnglishLocale();
        TDateHelper::Reset();
        TDateHelper::SetCurrentYear(2019);
        TDateHelper::SetDefaultYear(2019);
        TDateHelper::SetPreferredDateFormat(TDateHelper::MDY);
    }
    void TearDown() override
    {
        QuorvexTest::UseEnglishLocale();
        TDateHelper::Reset();
    }
};

struct TDateCase
{
    const char *name;
    QString text;
    int year;
    int month;
    int day;
};

double at13(int year, int month, int day)
{
    return TDateHelper::EncodeDate(year, month, day) + 13.0 / 24.0;
}

TEST_F(DateHelperTest, ConvertsEveryShapeUnderMonthDayYear)
{
    const TDateCase cases[] = {
        {"slashes", u"01/15/2020"_qs, 2020, 1, 15},
        {"first order fails on month 15, next succeeds", u"15/01/2020"_qs, 2020, 1, 15},
        {"ISO", u"2020-01-15"_qs, 2020, 1, 15},
        {"compact year first", u"20200115"_qs, 2020, 1, 15},
        {"compact month first", u"01152020"_qs, 2020, 1, 15},
        {"compact six digits", u"150120"_qs, 2020, 1, 15},
        {"dots", u"15.01.2020"_qs, 2020, 1, 15},
        {"dots two-digit year", u"15.01.20"_qs, 2020, 1, 15},
        {"month name, comma", u"Jan 15, 2020"_qs, 2020, 1, 15},
        {"day month-name year", u"15 Jan 2020"_qs, 2020, 1, 15},
        {"dashes with month name", u"15-Jan-20"_qs, 2020, 1, 15},
        {"full month name with ordinal", u"January 15th, 2020"_qs, 2020, 1, 15},
        {"ISO with time", u"2020-01-15T10:30:00"_qs, 2020, 1, 15},
        {"time after date", u"01/15/2020 9:30"_qs, 2020, 1, 15},
        {"zone in parentheses", u"15-01-2020 (UTC)"_qs, 2020, 1, 15},
        {"French month", u"15 décembre 2019"_qs, 2019, 12, 15},
        {"Spanish de", u"15 de enero 2020"_qs, 2020, 1, 15},
        {"ordinal st", u"AUG 1ST 2019"_qs, 2019, 8, 1},
        {"ordinal rd", u"3rd March 2019"_qs, 2019, 3, 3},
        {"month name and day take DefaultYear", u"Dec 15"_qs, 2019, 12, 15},
        {"month and day take DefaultYear", u"12/15"_qs, 2019, 12, 15},
        {"dot-separated pair", u"1.5"_qs, 2019, 1, 5},
        {"two-digit year 70 is 1970", u"01/15/70"_qs, 1970, 1, 15},
        {"two-digit year 48 is 2048", u"01/15/48"_qs, 2048, 1, 15},
        {"leap day", u"02/29/2020"_qs, 2020, 2, 29},
        {"German month", u"15. März 2019"_qs, 2019, 3, 15},
        {"Portuguese month", u"15 de março de 2019"_qs, 0, 0, 0},
        {"Afrikaans month", u"15 Maart 2019"_qs, 2019, 3, 15},
        {"French abbreviation", u"15 févr. 2019"_qs, 2019, 2, 15},
        {"compact month name", u"15JAN2020"_qs, 2020, 1, 15},
        {"weekday and time with zone", u"Tue Jan 15 10:30:45 EST 2020"_qs, 2020, 1, 15},
        {"weekday and time: year after time kept", u"Wed Jan 15 10:30:45 2020"_qs, 2020, 1, 15},
    };
    for (const TDateCase &c : cases) {
        SCOPED_TRACE(c.name);
        double date = -1;
        const bool ok = TDateHelper::ConvertDate(c.text, date, u"m/d/y"_qs, 0);
        if (c.year == 0) {
            EXPECT_FALSE(ok) << TDateHelper::ToQDate(date).toString().toStdString();
            EXPECT_EQ(date, 0.0);
            continue;
        }
        ASSERT_TRUE(ok);
        EXPECT_EQ(date, at13(c.year, c.month, c.day)) << TDateHelper::ToQDate(date).toString().toStdString();
    }
}

TEST_F(DateHelperTest, RejectsNonDates)
{
    const struct
    {
        const char *name;
        QString text;
    } cases[] = {
        {"leading comma remains", u"Mon, 15 Jan 2020"_qs},
        {"fourth piece remains", u"August 1st, 2019"_qs},
        {"only the first de goes", u"15 de enero de 2020"_qs},
        {"amount with decimal comma", u"12,50"_qs},
        {"amount with decimal dot", u"1.50"_qs},
        {"currency amount", u"$12.50"_qs},
        {"plain number", u"12345"_qs},
        {"balance line", u"BALANCE 01/01/2020"_qs},
        {"time first", u"10:30 01/15/2020"_qs},
        {"two-digit year 49 outside the window", u"01/15/49"_qs},
        {"two-digit year 52 outside the window", u"01/15/52"_qs},
        {"empty", QString()},
        {"payee", u"STARBUCKS #123"_qs},
        {"zeros only", u"00/00/0000"_qs},
        {"account number beside a date", u"15 123456789"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        double date = -1;
        EXPECT_FALSE(TDateHelper::ConvertDate(c.text, date, u"m/d/y"_qs, 0));
        EXPECT_EQ(date, 0.0);
    }
}

} // namespace
