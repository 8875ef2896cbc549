// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/recognition/datehelper.h"

#include <gtest/gtest.h>

#include "core/platform/localeinfo.h"
#include "core/recognition/matchhelper.h"
#include "support/qtprinters.h"

namespace
{

// Current year and DefaultYear 2019, preferred order month-day-year, en-US locale (date
// separator "/"), dot rule on: the state the cases below are written for.
class DateHelperTest : public ::testing::Test
{
protected:
    // The date settings are static on TDateHelper, so Reset runs before the setters to clear
    // anything a previous test left.
    void SetUp() override
    {
        QuorvexTest::UseEnglishLocale();
        TDateHelper::Reset();
        TDateHelper::SetCurrentYear(2019);
        TDateHelper::SetDefaultYear(2019);
        TDateHelper::SetPreferredDateFormat(TDateHelper::MDY);
    }
    // Resetting again keeps this fixture's 2019 years and month-day-year order from leaking into
    // other tests.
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

// A converted date is expected as the encoded day plus 13/24, that is 13:00. Building the expected
// value the same way lets the tests compare with exact equality.
double at13(int year, int month, int day)
{
    return TDateHelper::EncodeDate(year, month, day) + 13.0 / 24.0;
}

TEST_F(DateHelperTest, ConvertsEveryShapeUnderMonthDayYear)
{
    // A case with year 0 expects failure. When the first order fails, as with month 15 in
    // 15/01/2020, the next order is tried. A pair without a year takes DefaultYear 2019. Two-digit
    // years map 70 to 1970 and 48 to 2048. A year after a clock time is cut off, so the year read
    // is the one before the time.
    const TDateCase cases[] = {
        { "slashes", u"01/15/2020"_qs, 2020, 1, 15 },
        { "first order fails on month 15, next succeeds", u"15/01/2020"_qs, 2020, 1, 15 },
        { "ISO", u"2020-01-15"_qs, 2020, 1, 15 },
        { "compact year first", u"20200115"_qs, 2020, 1, 15 },
        { "compact month first", u"01152020"_qs, 2020, 1, 15 },
        { "compact six digits", u"150120"_qs, 2020, 1, 15 },
        { "dots", u"15.01.2020"_qs, 2020, 1, 15 },
        { "dots two-digit year", u"15.01.20"_qs, 2020, 1, 15 },
        { "month name, comma", u"Jan 15, 2020"_qs, 2020, 1, 15 },
        { "day month-name year", u"15 Jan 2020"_qs, 2020, 1, 15 },
        { "dashes with month name", u"15-Jan-20"_qs, 2020, 1, 15 },
        { "full month name with ordinal", u"January 15th, 2020"_qs, 2020, 1, 15 },
        { "ISO with time", u"2020-01-15T10:30:00"_qs, 2020, 1, 15 },
        { "time after date", u"01/15/2020 9:30"_qs, 2020, 1, 15 },
        { "zone in parentheses", u"15-01-2020 (UTC)"_qs, 2020, 1, 15 },
        { "French month", u"15 décembre 2019"_qs, 2019, 12, 15 },
        { "Spanish de", u"15 de enero 2020"_qs, 2020, 1, 15 },
        { "ordinal st", u"AUG 1ST 2019"_qs, 2019, 8, 1 },
        { "ordinal rd", u"3rd March 2019"_qs, 2019, 3, 3 },
        { "month name and day take DefaultYear", u"Dec 15"_qs, 2019, 12, 15 },
        { "month and day take DefaultYear", u"12/15"_qs, 2019, 12, 15 },
        { "dot-separated pair", u"1.5"_qs, 2019, 1, 5 },
        { "two-digit year 70 is 1970", u"01/15/70"_qs, 1970, 1, 15 },
        { "two-digit year 48 is 2048", u"01/15/48"_qs, 2048, 1, 15 },
        { "leap day", u"02/29/2020"_qs, 2020, 2, 29 },
        { "German month", u"15. März 2019"_qs, 2019, 3, 15 },
        { "Portuguese with two de", u"15 de março de 2019"_qs, 0, 0, 0 },
        { "Afrikaans month", u"15 Maart 2019"_qs, 2019, 3, 15 },
        { "French abbreviation", u"15 févr. 2019"_qs, 2019, 2, 15 },
        { "compact month name", u"15JAN2020"_qs, 2020, 1, 15 },
        { "year after clock time was cut off", u"Wed Jan 15 10:30:45 2020"_qs, 2020, 1, 15 },
        { "year after clock time and zone was cut off", u"Tue Jan 15 10:30:45 EST 2020"_qs, 2020, 1, 15 },
        { "year after clock time and offset was cut off", u"Jan 15 10:30:45 +0100 2020"_qs, 2020, 1, 15 },
        { "number after time of a dated text still goes", u"01/15/2020 10:30 1234"_qs, 2020, 1, 15 },
        { "flag letter after month and day", u"12/15A"_qs, 2019, 12, 15 },
        { "range keeps its first date", u"DEC01/DEC05"_qs, 2019, 12, 1 },
        { "month dot", u"Jan. 15"_qs, 2019, 1, 15 },
        { "apostrophe year", u"01/15'2020"_qs, 2020, 1, 15 },
        { "Portuguese month", u"15 março 2019"_qs, 2019, 3, 15 },
        { "comma before the time", u"12.29.24, 13:56"_qs, 2024, 12, 29 },
        { "semicolon before the time", u"12/29/2024; 13:56"_qs, 2024, 12, 29 },
        { "dash before the time", u"01.15.2020-10:30:45"_qs, 2020, 1, 15 },
        { "month dot before day and year", u"Jan. 15 2020"_qs, 2020, 1, 15 },
        { "month dot before day, comma and year", u"Jan. 15, 2020"_qs, 2020, 1, 15 },
    };
    for (const TDateCase &c : cases) {
        SCOPED_TRACE(c.name);
        double date = -1;
        // A year argument of 0 makes a date without a year take DefaultYear; OtherOrdersAndYears
        // shows -1 failing and 2015 being used.
        const bool ok = TDateHelper::ConvertDate(c.text, date, u"m/d/y"_qs, 0);
        if (c.year == 0) {
            EXPECT_FALSE(ok) << TDateHelper::ToQDate(date).toString().toStdString();
            // date starts at -1, so this shows that a failed conversion writes 0.
            EXPECT_EQ(date, 0.0);
            continue;
        }
        // ASSERT ends the whole test on the first case that fails, so the date comparison never
        // runs on an unconverted value.
        ASSERT_TRUE(ok);
        EXPECT_EQ(date, at13(c.year, c.month, c.day)) << TDateHelper::ToQDate(date).toString().toStdString();
    }
}

TEST_F(DateHelperTest, RejectsNonDates)
{
    // Among these, a day name with a comma, a second "de", text before the date and a time before
    // the date all fail. So do 49 and 52 as two-digit years, which fall outside the window while
    // the current year is 2019.
    const struct
    {
        const char *name;
        QString text;
    } cases[] = {
        { "leading comma remains", u"Mon, 15 Jan 2020"_qs },
        { "fourth piece remains", u"August 1st, 2019"_qs },
        { "only the first de goes", u"15 de enero de 2020"_qs },
        { "amount with decimal comma", u"12,50"_qs },
        { "amount with decimal dot", u"1.50"_qs },
        { "currency amount", u"$12.50"_qs },
        { "plain number", u"12345"_qs },
        { "balance line", u"BALANCE 01/01/2020"_qs },
        { "time first", u"10:30 01/15/2020"_qs },
        { "two-digit year 49 outside the window", u"01/15/49"_qs },
        { "two-digit year 52 outside the window", u"01/15/52"_qs },
        { "empty", QString() },
        { "payee", u"STARBUCKS #123"_qs },
        { "zeros only", u"00/00/0000"_qs },
        { "account number beside a date", u"15 123456789"_qs },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        double date = -1;
        EXPECT_FALSE(TDateHelper::ConvertDate(c.text, date, u"m/d/y"_qs, 0));
        EXPECT_EQ(date, 0.0);
    }
}

TEST_F(DateHelperTest, OtherOrdersAndYears)
{
    const struct
    {
        const char *name;
        QString text;
        QString order;
        int yearToUse;
        // The order text sets the order tried first. Upper- or lower-case Y decides whether eight
        // compact digits are read year first or year last. An order text not in the m/d/y form
        // falls back to month-day-year.
        double expected; // 0: fails
    } cases[] = {
        { "day-month-year first", u"03/04/2019"_qs, u"d/m/y"_qs, 0, at13(2019, 4, 3) },
        { "upper-case form", u"03/04/2019"_qs, u"D/M/Y"_qs, 0, at13(2019, 4, 3) },
        { "year-month-day first", u"19/04/03"_qs, u"y/m/d"_qs, 0, at13(2019, 4, 3) },
        { "year given for a pair", u"12/15"_qs, u"m/d/y"_qs, 2015, at13(2015, 12, 15) },
        { "compact eight digits, upper-case Y reads year first", u"20190403"_qs, u"Y/M/D"_qs, 0, at13(2019, 4, 3) },
        { "compact eight digits, lower-case y reads year last", u"04032019"_qs, u"y/m/d"_qs, 0, at13(2019, 4, 3) },
        { "pair without a year to use", u"12/15"_qs, u"m/d/y"_qs, -1, 0 },
        { "unknown order text starts with month-day-year", u"03/04/2019"_qs, u"dd.MM.yyyy"_qs, 0, at13(2019, 3, 4) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        double date = -1;
        EXPECT_EQ(TDateHelper::ConvertDate(c.text, date, c.order, c.yearToUse), c.expected != 0);
        EXPECT_EQ(date, c.expected);
    }
}

// A true return does not guarantee a date: 29 February of a common year returns true but leaves 0.
// Callers must check the value too.
TEST_F(DateHelperTest, LeapDayOfACommonYearSucceedsWithoutADate)
{
    double date = -1;
    EXPECT_TRUE(TDateHelper::ConvertDate(u"29/02/2019"_qs, date, u"m/d/y"_qs, 0));
    EXPECT_EQ(date, 0.0);
    EXPECT_TRUE(TDateHelper::ConvertDate(u"02/29/2020"_qs, date, u"m/d/y"_qs, 0));
    EXPECT_EQ(date, at13(2020, 2, 29));
    // 30 February fails outright, unlike the leap-day case above.
    EXPECT_FALSE(TDateHelper::ConvertDate(u"02/30/2020"_qs, date, u"m/d/y"_qs, 0));
}

TEST_F(DateHelperTest, TwoDigitYearWindowFollowsTheCurrentYear)
{
    // The window moves with the current year, but 48 still reads as 2048 here.
    TDateHelper::SetCurrentYear(2040);
    double date = 0;
    // 52 and 69 pass the window now (2052, 2069 < 2070) but are still read in the 1900s.
    EXPECT_TRUE(TDateHelper::ConvertDate(u"01/15/52"_qs, date, u"m/d/y"_qs, 0));
    EXPECT_EQ(date, at13(1952, 1, 15));
    EXPECT_TRUE(TDateHelper::ConvertDate(u"01/15/69"_qs, date, u"m/d/y"_qs, 0));
    EXPECT_EQ(date, at13(1969, 1, 15));
    EXPECT_TRUE(TDateHelper::ConvertDate(u"01/15/48"_qs, date, u"m/d/y"_qs, 0));
    EXPECT_EQ(date, at13(2048, 1, 15));
}

TEST_F(DateHelperTest, MonthNamesInEveryLanguage)
{
    const struct
    {
        const char *name;
        QString text;
        int month;
    } cases[] = {
        { "Afrikaans", u"Maart"_qs, 3 },
        { "Afrikaans", u"Desember"_qs, 12 },
        { "Portuguese", u"fevereiro"_qs, 2 },
        { "Portuguese", u"OUTUBRO"_qs, 10 },
        { "Spanish", u"enero"_qs, 1 },
        { "Spanish", u"septiembre"_qs, 9 },
        { "French", u"août"_qs, 8 },
        { "French", u"décembre"_qs, 12 },
        { "French", u"juillet"_qs, 7 },
        { "abbreviation", u"févr"_qs, 2 },
        { "abbreviation", u"dic"_qs, 12 },
        { "Mac Roman read as 1252", u"dŽc"_qs, 12 },
        { "German", u"März"_qs, 3 },
        { "German", u"Januar"_qs, 1 },
        { "German", u"Oktober"_qs, 10 },
        { "English prefix", u"SEPT"_qs, 9 },
        { "English prefix", u"SEPTEM"_qs, 9 },
        { "too short", u"MA"_qs, 0 },
        { "digits glued", u"DEC2020"_qs, 0 },
        { "no month", u"PAYMENT"_qs, 0 },
        { "trimmed", u"  nov "_qs, 11 },
    };
    // LocateMonth returns 1 to 12, or 0 when no month is found, and HasMonth agrees with it in
    // every case. The input is trimmed first. A prefix of two letters is too short, while SEPT and
    // SEPTEM still find September, and digits joined to the name fail.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TDateHelper::LocateMonth(c.text), c.month) << c.text.toStdString();
        EXPECT_EQ(TDateHelper::HasMonth(c.text), c.month > 0);
    }
    // Replacements also apply inside words, and January is not written twice.
    EXPECT_EQ(TDateHelper::MonthToEnglish(u"semaine"_qs), u"seMayne"_qs);
    EXPECT_EQ(TDateHelper::MonthToEnglish(u"January"_qs), u"January"_qs);
    EXPECT_EQ(TDateHelper::MonthToEnglish(u"15 de enero"_qs), u"15 de January"_qs);
}

TEST_F(DateHelperTest, LocaleMonthNamesAreRecognised)
{
    // Month names from the current locale are also accepted; after switching back to English, the
    // same abbreviation is no longer found.
    QuorvexTest::UseLocale("nl_NL");
    EXPECT_EQ(TDateHelper::LocateMonth(u"okt"_qs), 10);
    EXPECT_EQ(TDateHelper::LocateMonth(u"oktober"_qs), 10);
    QuorvexTest::UseEnglishLocale();
    EXPECT_EQ(TDateHelper::LocateMonth(u"okt"_qs), 0);
}

TEST_F(DateHelperTest, MonthWordTestIsTheExactKeywordMatch)
{
    const struct
    {
        const char *name;
        QString text;
        bool month;
    } cases[] = {
        { "dot", u"JAN."_qs, true },
        { "parentheses", u"(Dec)"_qs, true },
        { "full name", u"september"_qs, true },
        { "prefix only", u"SEPT"_qs, false },
        { "number", u"15"_qs, false },
        { "translated", u"enero"_qs, true },
        { "spaces inside", u"j a n"_qs, true },
        { "with year", u"JAN 2020"_qs, false },
        { "empty", QString(), false },
    };
    // The keyword list in quoted, comma-separated form. MAY is listed once because its short and
    // long forms are the same.
    const QString keywords = u"\"JAN\",\"FEB\",\"MAR\",\"APR\",\"MAY\",\"JUN\",\"JUL\",\"AUG\",\"SEP\",\"OCT\","
                             "\"NOV\",\"DEC\",\"JANUARY\",\"FEBRUARY\",\"MARCH\",\"APRIL\",\"JUNE\",\"JULY\","
                             "\"AUGUST\",\"SEPTEMBER\",\"OCTOBER\",\"NOVEMBER\",\"DECEMBER\""_qs;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TDateHelper::MonthMatch(c.text), c.month);
        // With default arguments, MonthMatch gives the same answer as translating the text to
        // English and then matching the keywords with both flags set.
        EXPECT_EQ(TDateHelper::MonthMatch(c.text),
            TMatchHelper::Match(TDateHelper::MonthToEnglish(c.text), keywords, true, true));
    }
    // With these arguments, a month followed by a year matches, but a day before the month matches
    // only when the third argument is false.
    EXPECT_TRUE(TDateHelper::MonthMatch(u"JAN 2020"_qs, false, true, QString()));
    EXPECT_FALSE(TDateHelper::MonthMatch(u"15 JAN"_qs, false, true, QString()));
    EXPECT_TRUE(TDateHelper::MonthMatch(u"15 JAN"_qs, false, false, QString()));
}

TEST_F(DateHelperTest, OutputPatterns)
{
    // Each separator is wrapped in double quotes, and quotes around the whole pattern are removed
    // before the separators are quoted.
    EXPECT_EQ(TDateHelper::NormalizeDateFormat(u"YYYY-MM-DD"_qs), u"YYYY\"-\"MM\"-\"DD"_qs);
    EXPECT_EQ(TDateHelper::NormalizeDateFormat(u"MM/DD'YYYY"_qs), u"MM\"/\"DD\"'\"YYYY"_qs);
    EXPECT_EQ(TDateHelper::NormalizeDateFormat(u"\"dd.mm.yy\""_qs), u"dd\".\"mm\".\"yy"_qs);

    const double date = at13(2019, 3, 5);
    const struct
    {
        QString pattern;
        QString written;
    } cases[] = {
        { u"MM/DD'YYYY"_qs, u"03/05'2019"_qs },
        { u"DD.MM.YYYY"_qs, u"05.03.2019"_qs },
        { u"YYYY-MM-DD"_qs, u"2019-03-05"_qs },
        { u"DD/MM/YY"_qs, u"05/03/19"_qs },
        { u"M/D/YYYY"_qs, u"3/5/2019"_qs },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern.toStdString());
        // Double letters keep leading zeros, single letters drop them, and YY writes the last two
        // digits of the year.
        EXPECT_EQ(TDateHelper::FormatDate(date, TDateHelper::NormalizeDateFormat(c.pattern)), c.written);
    }
    // A zero date is written as an empty string.
    EXPECT_EQ(TDateHelper::FormatDate(0, u"DD"_qs), QString());
}

} // namespace
