// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/recognition/datehelper.h"

#include <gtest/gtest.h>

#include "core/platform/localeinfo.h"
#include "support/qtprinters.h"

namespace
{

// Tests the order and separator state that TDateHelper keeps between calls. That state covers the
// preferred order taken from the locale's short date pattern, one vote per date that can only be
// read one way, the last confirmed order, a rescan flag, the dot-separator rule, and the default
// and current years. Because this state outlives each call, the fixture pins the English locale,
// the year 2019 and month-day-year before every test and calls Reset afterwards. Dates are fed
// through ConvertDate or SetConfirmedDateFormat to cast votes. SetConfirmedAsPreferredDateFormat
// then turns the winning vote into the order used to read the file again.
class DateOrderTest : public ::testing::Test
{
protected:
    // Fixing the current year at 2019 makes the two-digit-year cases stable: «17» lies in
    // 2015–2019 and counts as recent, while «20» lies after 2019 and does not.
    void SetUp() override
    {
        QuorvexTest::UseEnglishLocale();
        TDateHelper::Reset();
        TDateHelper::SetCurrentYear(2019);
        TDateHelper::SetDefaultYear(2019);
        TDateHelper::SetPreferredDateFormat(TDateHelper::MDY);
    }
    // The English locale is restored because some tests switch to de_DE or change the short date
    // pattern, and Reset then drops votes and years set by the test.
    void TearDown() override
    {
        QuorvexTest::UseEnglishLocale();
        TDateHelper::Reset();
    }
    // Reset must follow SetLocaleInfo, because the helper takes its preferred order and separators
    // from the locale only when it starts up or is reset.
    static void useShortDatePattern(const QString &pattern)
    {
        TLocaleInfo info = LocaleInfo();
        info.ShortDatePattern = pattern;
        SetLocaleInfo(info);
        TDateHelper::Reset();
    }
};

// A year-first pattern still starts as m/d/y, and a pattern with no d or M letter («gg yy») falls
// back to m/d/y. After Reset, the confirmed order equals the preferred one, no rescan is pending,
// dots separate dates, and the default year equals the current year.
TEST_F(DateOrderTest, StartUpTakesTheOrderOfTheLocalePattern)
{
    const struct
    {
        const char *name;
        QString pattern;
        QString preferred;
    } cases[] = {
        { "year first starts month-day-year", u"yyyy-MM-dd"_qs, u"m/d/y"_qs },
        { "day first", u"dd/MM/yyyy"_qs, u"d/m/y"_qs },
        { "day first with dots", u"dd.MM.yyyy"_qs, u"d/m/y"_qs },
        { "month first", u"M/d/yyyy"_qs, u"m/d/y"_qs },
        { "no order letter", u"gg yy"_qs, u"m/d/y"_qs },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        useShortDatePattern(c.pattern);
        EXPECT_EQ(TDateHelper::PreferredDateFormat(), c.preferred);
        EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), c.preferred);
        EXPECT_FALSE(TDateHelper::RescanNeeded());
        EXPECT_TRUE(TDateHelper::IsDotConsideredAsSeparator());
        EXPECT_EQ(TDateHelper::DefaultYear(), TDateHelper::CurrentYear());
    }
}

// A date proves an order when only one reading fits: a part above 12 must be the day, an
// eight-digit run starting with a plausible year reads as yyyymmdd, or the year part is above 2000
// or among the last five years. Every proving date adds exactly one vote.
TEST_F(DateOrderTest, ProvingDatesVoteForTheirOrder)
{
    const struct
    {
        const char *name;
        QString text;
        QString confirmed; // empty: nothing proved
    } cases[] = {
        { "day above 12 proves day-month-year", u"15/01/2020"_qs, u"D/M/Y"_qs },
        { "day above 12 proves month-day-year", u"01/15/2020"_qs, u"M/D/Y"_qs },
        { "compact year first proves year-month-day", u"20200115"_qs, u"Y/M/D"_qs },
        { "two-digit year of the last five years", u"15/01/17"_qs, u"D/M/Y"_qs },
        { "named month proves nothing", u"15 Jan 2020"_qs, QString() },
        { "two-digit year outside the last five years", u"15/01/20"_qs, QString() },
        { "plain number proves nothing", u"15012020"_qs, QString() },
        { "spaces only leave a plain number", u"15 01 2020"_qs, QString() },
        { "day below 13 proves nothing", u"01/12/2020"_qs, QString() },
        { "four-digit year up to 2000 proves nothing", u"15/01/1999"_qs, QString() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the preferred order again also clears the previous case's votes; without this,
        // the sum checked below would grow from case to case.
        TDateHelper::SetPreferredDateFormat(TDateHelper::MDY);
        double date = 0;
        // Conversion succeeds under m/d/y even for a date that proves another order, so each case
        // can go on to check only the votes.
        ASSERT_TRUE(TDateHelper::ConvertDate(c.text, date, u"m/d/y"_qs, 0));
        const int votes
            = TDateHelper::DateFormatWeight(0) + TDateHelper::DateFormatWeight(1) + TDateHelper::DateFormatWeight(2);
        if (c.confirmed.isEmpty()) {
            EXPECT_EQ(votes, 0);
            EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), u"m/d/y"_qs);
        } else {
            EXPECT_EQ(votes, 1);
            EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), c.confirmed);
            EXPECT_EQ(TDateHelper::DateFormatWeight(TDateHelper::GetDateFormatIndex(c.confirmed)), 1);
        }
    }
}

// Trace: «15/03» and «16/03» each vote for D/M/Y, giving weight(1) = 2. «03/04» is ambiguous and
// is still read under m/d/y as 4 March, with the 13/24-day fraction the conversion adds. Because
// the confirmed order now differs from the preferred one, a rescan is asked for.
TEST_F(DateOrderTest, FileProvingAnotherOrderIsReadAgainUnderIt)
{
    double date = 0;
    ASSERT_TRUE(TDateHelper::ConvertDate(u"15/03/2019"_qs, date, 0));
    ASSERT_TRUE(TDateHelper::ConvertDate(u"16/03/2019"_qs, date, 0));
    ASSERT_TRUE(TDateHelper::ConvertDate(u"03/04/2019"_qs, date, 0));
    EXPECT_EQ(date, TDateHelper::EncodeDate(2019, 3, 4) + 13.0 / 24.0);
    EXPECT_EQ(TDateHelper::DateFormatWeight(1), 2);
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), u"D/M/Y"_qs);
    ASSERT_TRUE(TDateHelper::RescanNeeded());

    // Once D/M/Y becomes preferred, the current reading form is the lower-case d/m/y, and the same
    // text converts to 3 April.
    TDateHelper::SetConfirmedAsPreferredDateFormat();
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), u"D/M/Y"_qs);
    EXPECT_EQ(TDateHelper::GetCurrentDateFormat(), u"d/m/y"_qs);
    ASSERT_TRUE(TDateHelper::ConvertDate(u"03/04/2019"_qs, date, 0));
    EXPECT_EQ(date, TDateHelper::EncodeDate(2019, 4, 3) + 13.0 / 24.0);
}

// The rescan flag follows the last proof, not the majority. In «dddddddddddm», d wins by 11 to 1,
// yet the last proof is m, which agrees with the preferred order, so no rescan is asked. In the
// «mdmd» tie of 2 to 2, index 0 (month first) wins.
TEST_F(DateOrderTest, MostVotesWinAndTheEarlierOrderWinsATie)
{
    const struct
    {
        const char *name;
        const char *proofs; // one letter per proving date, in file order
        QString preferred;
        bool rescan;
    } cases[] = {
        { "tie goes to the earlier order", "mdmd", u"M/D/Y"_qs, true },
        { "most votes win over the last proof", "dddddddddddm", u"D/M/Y"_qs, false },
        { "year-month-day can win", "ydyy", u"Y/M/D"_qs, true },
        { "no proofs: nothing to read again", "", u"m/d/y"_qs, false },
    };
    // Listed in index order, so GetDateFormatIndex of a single letter (m 0, d 1, y 2) picks the
    // matching form.
    const QString forms[] = { u"m/d/y"_qs, u"d/m/y"_qs, u"y/m/d"_qs };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TDateHelper::SetPreferredDateFormat(TDateHelper::MDY);
        for (const char *p = c.proofs; *p; ++p)
            TDateHelper::SetConfirmedDateFormat(forms[TDateHelper::GetDateFormatIndex(QString(QLatin1Char(*p)))]);
        EXPECT_EQ(TDateHelper::RescanNeeded(), c.rescan);
        TDateHelper::SetConfirmedAsPreferredDateFormat();
        EXPECT_EQ(TDateHelper::PreferredDateFormat(), c.preferred);
        EXPECT_FALSE(TDateHelper::RescanNeeded());
    }
}

// An unrecognised order is stored upper-cased as the confirmed text but casts no vote.
// SetPreferredDateFormat accepts a locale pattern such as dd.MM.yyyy and falls back to m/d/y for
// text it cannot place.
TEST_F(DateOrderTest, UnknownOrderTextsVoteForNothing)
{
    TDateHelper::SetConfirmedDateFormat(u"x/y/z"_qs);
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), u"X/Y/Z"_qs);
    EXPECT_EQ(
        TDateHelper::DateFormatWeight(0) + TDateHelper::DateFormatWeight(1) + TDateHelper::DateFormatWeight(2), 0);

    TDateHelper::SetPreferredDateFormat(u"dd.MM.yyyy"_qs);
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), u"d/m/y"_qs);
    TDateHelper::SetPreferredDateFormat(u"Quarter"_qs);
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), u"m/d/y"_qs);
}

// Indexes are found from pattern text whatever its case, separator or letter count, and empty text
// gives the preferred order's index (1 after DMY). By index, -4 gives the first form, 3 is past
// the end and gives an empty string, and a caller's own list is used instead of the defaults when
// passed.
TEST_F(DateOrderTest, OrderNamesAndIndexes)
{
    EXPECT_EQ(TDateHelper::GetDefaultDateFormats(), (QStringList { u"m/d/y"_qs, u"d/m/y"_qs, u"y/m/d"_qs }));
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(u"dd.MM.yyyy"_qs), 1);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(u"YYYY/MM/DD"_qs), 2);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(u"M/d/yy"_qs), 0);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(u"x"_qs), -1);
    TDateHelper::SetPreferredDateFormat(TDateHelper::DMY);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(QString()), 1);
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(-4), u"m/d/y"_qs);
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(2), u"y/m/d"_qs);
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(3), QString());
    const QStringList own { u"a"_qs, u"b"_qs };
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(1, &own), u"b"_qs);
}

// With the rule on, «1.5» converts as a date.
TEST_F(DateOrderTest, DotRuleDecidesWhetherDotsSeparateDateParts)
{
    double date = 0;
    EXPECT_EQ(TDateHelper::GetDateSeparators(), (QStringList { u"/"_qs, u"-"_qs, u"."_qs, u"'"_qs }));
    EXPECT_TRUE(TDateHelper::ConvertDate(u"1.5"_qs, date, 0));

    // A file with a slash date switches the rule off: «1.5» is an amount again.
    TDateHelper::ConsiderDotAsSeparator(false);
    EXPECT_EQ(TDateHelper::GetDateSeparators(), (QStringList { u"/"_qs, u"-"_qs, u"'"_qs }));
    EXPECT_FALSE(TDateHelper::ConvertDate(u"1.5"_qs, date, 0));
    EXPECT_FALSE(TDateHelper::ConvertDate(u"15.01.2020"_qs, date, 0));
    EXPECT_TRUE(TDateHelper::ConvertDate(u"01/15/2020"_qs, date, 0));

    // Confirming dots turns the rule on without rebuilding the separator list.
    TDateHelper::DateDotSeparatorConfirmed(true);
    EXPECT_TRUE(TDateHelper::IsDotConsideredAsSeparator());
    // The list keeps its three entries after confirming dots, yet dot dates convert, so conversion
    // checks the flag and does not rely only on this list.
    EXPECT_EQ(TDateHelper::GetDateSeparators().size(), 3);
    EXPECT_TRUE(TDateHelper::ConvertDate(u"15.01.2020"_qs, date, 0));
}

// The locale's own separator «.» is moved to the front. The German pattern makes d/m/y preferred
// once Reset re-reads the locale.
TEST_F(DateOrderTest, LocaleSeparatorComesFirst)
{
    QuorvexTest::UseLocale("de_DE");
    TDateHelper::Reset();
    EXPECT_EQ(TDateHelper::GetDateSeparators(), (QStringList { u"."_qs, u"/"_qs, u"-"_qs, u"'"_qs }));
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), u"d/m/y"_qs);
}

// Reset replaces the pinned years with the real current year, drops every vote, makes the
// confirmed order equal the preferred one and turns the dot rule back on.
TEST_F(DateOrderTest, ResetRestoresStartUpValues)
{
    TDateHelper::SetDefaultYear(1999);
    TDateHelper::SetCurrentYear(1999);
    TDateHelper::SetConfirmedDateFormat(TDateHelper::DMY);
    TDateHelper::ConsiderDotAsSeparator(false);
    TDateHelper::Reset();
    const int year = QDate::currentDate().year();
    EXPECT_EQ(TDateHelper::CurrentYear(), year);
    EXPECT_EQ(TDateHelper::DefaultYear(), year);
    EXPECT_EQ(TDateHelper::DateFormatWeight(1), 0);
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), TDateHelper::PreferredDateFormat());
    EXPECT_TRUE(TDateHelper::IsDotConsideredAsSeparator());
}

} // namespace
