// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/statementyear.h"

#include <gtest/gtest.h>

#include "core/import/columnrecognizer.h"
#include "core/import/csvconfig.h"
#include "core/import/csvparser.h"
#include "core/model/accountregistry.h"
#include "core/model/securityregistry.h"
#include "core/recognition/datehelper.h"
#include "support/qtprinters.h"

namespace
{

// The title becomes the only line above the header, so it is the only line that can name the
// statement month.
TStatementMonth monthAbove(const QString &title)
{
    TCSVConfig config;
    config.StartLine = 2; // the header is the second line
    return FindStatementMonth({ title, u"Date,Description,Amount"_qs, u"12/29,Shop,-1.00"_qs }, config);
}

// A year and month of 0 mean no month was found. A title naming a range yields its later month, a
// title with a day is rejected, and "Mayor" is not read as May.
TEST(StatementYearTest, TitleNamesTheStatementMonth)
{
    const struct
    {
        const char *name;
        QString title;
        int year;
        int month;
    } cases[] = {
        { "Chinese year and month", u"账单周期 2024年01月"_qs, 2024, 1 },
        { "English month name", u"Statement for January 2024"_qs, 2024, 1 },
        { "abbreviated month with a dot", u"Statement Dec. 2023"_qs, 2023, 12 },
        { "German month name", u"Kontoauszug Dezember 2023"_qs, 2023, 12 },
        { "month/year", u"Period: 01/2024"_qs, 2024, 1 },
        { "year-month", u"Period 2024-03"_qs, 2024, 3 },
        { "the latest month of a period", u"November 2023 - January 2024"_qs, 2024, 1 },
        { "a full date is no statement month", u"Printed 15.01.2024"_qs, 0, 0 },
        { "an ISO date is no statement month", u"Printed 2024-01-15"_qs, 0, 0 },
        { "a word that begins no month", u"Mayor 2024"_qs, 0, 0 },
        { "no year", u"Card statement"_qs, 0, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TStatementMonth month = monthAbove(c.title);
        EXPECT_EQ(month.Year, c.year);
        EXPECT_EQ(month.Month, c.month);
    }
}

// With StartLine 1 the header is the first line, so "January 2024" inside it sits in the table
// rather than above it, and no month is found.
TEST(StatementYearTest, OnlyLinesAboveTheTableCount)
{
    TCSVConfig config;
    config.StartLine = 1;
    EXPECT_FALSE(FindStatementMonth({ u"Date,Memo January 2024,Amount"_qs, u"12/29,x,1"_qs }, config).Valid());
}

// With statement month January 2024, the date 12/29 falls after that month and goes to 2023.
// Without a statement, today is fixed at 10 March 2026: 03/10 is not in the future and keeps 2026,
// while 12/29 would be and moves to 2025.
TEST(StatementYearTest, YearOfADateWithoutOne)
{
    const TStatementMonth january2024{ 2024, 1 };
    const QDate today(2026, 3, 10);
    const struct
    {
        const char *name;
        int month;
        int day;
        TStatementMonth statement;
        int year;
    } cases[] = {
        { "statement month", 1, 2, january2024, 2024 },
        { "a later month belongs to the year before", 12, 29, january2024, 2023 },
        { "without a title, a past date keeps this year", 3, 10, {}, 2026 },
        { "without a title, a future date takes the year before", 12, 29, {}, 2025 },
        { "29 February without a title", 2, 29, {}, 2026 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(YearOfYearlessDate(c.month, c.day, c.statement, today), c.year);
    }
}

// A time after the date still counts as yearless. Dates with a year, month-year pairs, month
// names, empty text and a lone number do not.
TEST(StatementYearTest, TellsDatesWithoutAYear)
{
    for (const char *text : { "12/29", "01.02", "29.12.", "1-2", "12/29 13:56" })
        EXPECT_TRUE(IsYearlessDate(QString::fromLatin1(text))) << text;
    for (const char *text : { "12/29/2024", "2024-12", "12/2024", "Dec 29", "", "12" })
        EXPECT_FALSE(IsYearlessDate(QString::fromLatin1(text))) << text;
}

// A whole load of a statement whose dates carry no year, titled with its month.
TEST(StatementYearTest, TitledStatementDatesItsRows)
{
    // Parsing uses the shared date, account and security state, so all three are reset first; at
    // the end the parsed transactions are cleared before the same state is reset again.
    TDateHelper::Reset();
    TAccountRegistry::Reset();
    TSecurityRegistry::Reset();
    QStringList lines = u"信用卡账单 2024年01月\nDate,Description,Amount\n12/29,Shop,-10.00\n01/02,Cafe,-3.50"_qs.split(u'\n');
    TCSVConfig config;
    // The header is detected on the second line, which leaves the Chinese title above the table
    // where FindStatementMonth looks.
    DetectCSVConfig(lines, TDateHelper::GetCurrentDateFormat(), config);
    std::vector<TParsedTransactionPtr> transactions;
    ASSERT_EQ(ParseCSVLines(lines, config, nullptr, u"card.csv"_qs, {}, {}, &transactions), 2);
    // Today is fixed so the result does not depend on the run date: 12/29 lies after January 2024
    // and becomes 2023-12-29, while 01/02 stays in 2024.
    DateYearlessTransactions(transactions, 0, FindStatementMonth(lines, config), QDate(2026, 3, 10));
    EXPECT_EQ(TDateHelper::ToQDate(transactions[0]->Date()), QDate(2023, 12, 29));
    EXPECT_EQ(TDateHelper::ToQDate(transactions[1]->Date()), QDate(2024, 1, 2));
    transactions.clear();
    TAccountRegistry::Reset();
    TSecurityRegistry::Reset();
    TDateHelper::Reset();
}

} // namespace
