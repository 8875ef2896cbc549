// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/headerline.h"

#include <gtest/gtest.h>

#include "core/recognition/datehelper.h"
#include "recognitiontestlines.h"
#include "support/qtprinters.h"

namespace
{

using QuorvexTest::StatementLines;

// Before each test, body detection is switched on, dates are read month-first and dots count as
// date separators. TearDown switches body detection back on, so the switch-off in
// ParseAsIsStartsAtTheFirstLine does not carry into later tests.
class HeaderLine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetNoBodyDetection(false);
        TDateHelper::SetPreferredDateFormat(TDateHelper::MDY);
        TDateHelper::ConsiderDotAsSeparator(true);
    }
    void TearDown() override { SetNoBodyDetection(false); }
};

// Expected values are 0-based line indices. A result of 0 means either that the header is the
// first line or that no line qualified, as in "two header words are not enough" and "no header and
// no title".
TEST_F(HeaderLine, FindsTheFirstTableLine)
{
    struct TCase
    {
        const char *name;
        const char16_t *text;
        QChar separator;
        int expected;
    };
    const TCase cases[] = {
        {"header below three lines of bank information",
         u"Example Bank\nAccount: 12345678\nStatement for John Smith\n"
         u"Date,Description,Amount,Balance\n01/02/2020,Coffee shop,-3.50,96.50\n01/03/2020,Salary,1000.00,1096.50",
         u',', 3},
        {"header on the first line", u"Date,Payee,Memo,Amount\n01/02/2020,Shop,Card,-3.50", u',', 0},
        {"two header words are not enough",
         u"Example Bank\nDate,Amount,Ref\n01/02/2020,-3.50,x", u',', 0},
        {"the best-scoring line wins",
         u"Example Bank\nDate,Description,Amount\nPosted Date,Transaction Date,Description,Amount,Balance\n"
         u"01/02/2020,01/02/2020,Coffee shop,-3.50,96.50",
         u',', 2},
        {"a date after a colon disqualifies the line",
         u"Example Bank\nDate;Description;Amount;Printed: 01/31/2020\n01/02/2020;Shop;-3.50;", u';', 0},
        {"an amount disqualifies the line",
         u"Example Bank\nDate;Description;Amount;Balance;1.234,56\n01/02/2020;Shop;-3,50;", u';', 0},
        {"an opening balance line is passed over",
         u"Example Bank\nOpening balance,Description,Amount,Balance\n01/02/2020,Shop,-3.50,1.00", u',', 0},
        {"a total line is passed over",
         u"Example Bank\nTotal: Description,Amount,Balance\n01/02/2020,Shop,-3.50,1.00", u',', 0},
        {"a word that begins with total is scored",
         u"Example Bank\nTotals,Description,Amount,Balance\n01/02/2020,Shop,-3.50,1.00", u',', 1},
        {"rows that begin with a date under a title and a date",
         u"Checking account,01/31/2020\n01/02/2020,Coffee shop,-3.50\n01/03/2020,Salary,1000.00", u',', 1},
        {"a title line of a number and a date",
         u"12345678,01/31/2020\n01/02/2020,Coffee shop,-3.50", u',', 1},
        {"a header still beats the title layout",
         u"Checking account,01/31/2020\n01/02/2020,Coffee shop,-3.50\nDate,Description,Amount\n", u',', 2},
        {"no header and no title", u"01/02/2020,Coffee shop,-3.50\n01/03/2020,Salary,1000.00", u',', 0},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindHeaderLine(StatementLines(c.text), c.separator), c.expected);
    }
}

// Shows where scoring stops. With 1001 note lines the header sits at index 1001 and is found. One
// more line in front moves it to 1002, where it is no longer scored, and the result falls back to
// 0.
TEST_F(HeaderLine, StopsScoringAfterLine1001)
{
    const QString header = QStringLiteral("Date,Description,Amount,Balance");
    QStringList lines;
    for (int i = 0; i < 1001; ++i)
        lines.append(QStringLiteral("note %1").arg(i));
    lines.append(header); // index 1001: still scored
    EXPECT_EQ(FindHeaderLine(lines, u','), 1001);
    lines.insert(0, QStringLiteral("note")); // header now at index 1002
    EXPECT_EQ(FindHeaderLine(lines, u','), 0);
}

TEST_F(HeaderLine, ParseAsIsStartsAtTheFirstLine)
{
    SetNoBodyDetection(true);
    EXPECT_TRUE(NoBodyDetection());
    EXPECT_EQ(FindHeaderLine(StatementLines(u"Example Bank\nDate,Description,Amount,Balance\n01/02/2020,x,1.00,2.00"),
                             u','),
              0);
}

// startLine counts from 1. So 1 tests the first line, and 2 tests the second line when there is
// one. For a one-line text, 2 is past the end and gives false.
TEST_F(HeaderLine, LooksLikeHeaderUnlessAFieldLooksLikeANumber)
{
    struct TCase
    {
        const char *name;
        const char16_t *text;
        int startLine;
        bool expected;
    };
    // A line fails when one of its fields reads as a date, a signed, bracketed or trailing-minus
    // amount, or a two-digit number. A digit only at the start or end of a field that also has
    // words, as in "1st Street" or "Account 12345678", does not count. Lines with no text in any
    // field also give false.
    const TCase cases[] = {
        {"column names", u"Date,Description,Amount", 1, true},
        {"the line asked for", u"01/02/2020,x,1.00\nDate,Description,Amount", 2, true},
        {"a date", u"Date,Description,Amount\n01/02/2020,x,1.00", 2, false},
        {"a negative amount", u"x,-3.50", 1, false},
        {"an amount in parentheses", u"x,(3.50)", 1, false},
        {"a trailing minus", u"x,3.50-", 1, false},
        {"a number of two digits", u"12,x", 1, false},
        {"a digit at the start only", u"1st Street,x", 1, true},
        {"a digit at the end only", u"Account 12345678,x", 1, true},
        {"separators only", u" , ,,", 1, false},
        {"empty line", u"", 1, false},
        {"past the end", u"Date,Amount", 2, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LooksLikeHeader(StatementLines(c.text), u',', c.startLine), c.expected);
    }
}

} // namespace
