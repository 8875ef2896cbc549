// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/csvparser.h"

#include <gtest/gtest.h>

#include <QDate>

#include "core/import/csvconfig.h"
#include "core/model/accountregistry.h"
#include "core/model/securityregistry.h"
#include "core/recognition/datehelper.h"
#include "support/qtprinters.h"

namespace
{
// SetUp clears the shared account and security registries and the date helper, then maps the three
// columns Date, Memo and Amount with month-first dates. TearDown resets the same globals, so
// parsed registry entries do not reach other tests.
class ParseCSVLinesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TDateHelper::Reset();
        TDateHelper::SetPreferredDateFormat(u"m/d/y"_qs);
        TAccountRegistry::Reset();
        TSecurityRegistry::Reset();
        Config.CDateFormat = u"m/d/y"_qs;
        Config.DateField = u"Date"_qs;
        Config.MemoField = u"Memo"_qs;
        Config.AmountField = u"Amount"_qs;
    }
    void TearDown() override
    {
        Transactions.clear();
        TAccountRegistry::Reset();
        TSecurityRegistry::Reset();
        TDateHelper::Reset();
    }

    // Splits on '\n' alone and keeps the lines in a member, because ParseCSVLines may change the
    // caller's list. Transactions is not cleared here, so repeated calls append to one list; tests
    // that need a fresh list clear it themselves.
    int Parse(const QString &text)
    {
        Lines = text.split(u'\n');
        return ParseCSVLines(Lines, Config, nullptr, u"statement.csv"_qs, {}, {}, &Transactions);
    }
    // Raw memos in delivery order, to compare which rows became transactions.
    QStringList Memos() const
    {
        QStringList memos;
        for (const auto &T : Transactions)
            memos.append(T->RawMemo());
        return memos;
    }

    TCSVConfig Config;
    QStringList Lines;
    std::vector<TParsedTransactionPtr> Transactions;
};

TEST_F(ParseCSVLinesTest, RowFilters)
{
    const struct
    {
        const char *name;
        QString text;
        int startLine;
        QStringList memos;
    } cases[] = {
        {"plain rows", u"Date,Memo,Amount\n01/15/2020,A,1\n01/16/2020,B,2"_qs, 1, {u"A"_qs, u"B"_qs}},
        {"line without separator skipped", u"Date,Memo,Amount\n01/15/2020,A,1\nPage 2\n01/16/2020,B,2"_qs, 1,
         {u"A"_qs, u"B"_qs}},
        {"empty fields skipped", u"Date,Memo,Amount\n,,\n01/16/2020,B,2"_qs, 1, {u"B"_qs}},
        {"row without date and amount rejected", u"Date,Memo,Amount\n,A,\n01/16/2020,B,2"_qs, 1, {u"B"_qs}},
        {"leading blank lines removed", u"\n  \nDate,Memo,Amount\n01/15/2020,A,1"_qs, 1, {u"A"_qs}},
        {"short row padded", u"Date,Memo,Amount,Balance\n01/15/2020,A,1"_qs, 1, {u"A"_qs}},
        {"total line ends a table that starts low", u"Bank\nAccount 1\nDate,Memo,Amount\n01/15/2020,A,1\nTotal:,,1"_qs,
         3, {u"A"_qs}},
        {"total line is a row near the top", u"Date,Memo,Amount\n01/15/2020,A,1\n01/16/2020,Total:,1"_qs, 1,
         {u"A"_qs, u"Total:"_qs}},
        {"total line that is not the last", u"Bank\nX\nDate,Memo,Amount\n01/15/2020,TOTAL:,1\n01/16/2020,B,2"_qs, 3,
         {u"TOTAL:"_qs, u"B"_qs}},
        {"opening balance without date and amount dropped",
         u"Date,Memo,Amount,Qty\n,Opening balance,,5\n01/16/2020,B,2,"_qs, 1, {u"B"_qs}},
        {"undated opening balance with an amount dropped", u"Date,Memo,Amount,Qty\n,Opening balance,100,5"_qs, 1, {}},
        {"dated opening balance dropped", u"Date,Memo,Amount,Qty\n01/15/2020,Opening balance,,5"_qs, 1, {}},
        {"balance phrase must be the whole memo", u"Date,Memo,Amount,Qty\n01/15/2020,Interest; closing balance,,5"_qs, 1,
         {u"Interest; closing balance"_qs}},
    };
    // Mapping a quantity column makes the balance rows carry a value even when they have no date
    // or amount.
    Config.QuantityField = u"Qty"_qs;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Transactions.clear();
        Config.StartLine = c.startLine;
        // The returned count equals the number of transactions delivered.
        EXPECT_EQ(Parse(c.text), c.memos.size());
        EXPECT_EQ(Memos(), c.memos);
        for (size_t k = 0; k < Transactions.size(); ++k)
            EXPECT_EQ(Transactions[k]->Row(), int(k + 1));
    }
}

TEST_F(ParseCSVLinesTest, CallbacksSeeNamesAndEveryDeliveredRow)
{
    QStringList events;
    QStringList names;
    Lines = u"\nDate,Memo,Amount\n01/15/2020,A,1\nno separator\n,,\n01/16/2020,B\n"_qs.split(u'\n');
    const int added = ParseCSVLines(
        Lines, Config, &names, u"label"_qs,
        [&events](unsigned row, const QStringList &header, const QStringList &fields, const TCSVConfig &,
                  const QString &label) {
            events.append(u"row %1 %2 %3 %4"_qs.arg(row).arg(header.size()).arg(fields.join(u'|'), label));
            return true;
        },
        [&events](const QStringList &header) { events.append(u"header "_qs + header.join(u'|')); });
    // The callback returns true for both rows, yet nothing is counted, because no transaction list
    // is passed.
    EXPECT_EQ(added, 0); // no transaction list
    EXPECT_EQ(names, (QStringList{u"Date"_qs, u"Memo"_qs, u"Amount"_qs}));
    EXPECT_EQ(events, (QStringList{u"header Date|Memo|Amount"_qs, u"row 1 3 01/15/2020|A|1 label"_qs,
                                   u"row 4 3 01/16/2020|B| label"_qs}));
    EXPECT_EQ(Lines.first(), u"Date,Memo,Amount"_qs); // leading blank line removed from the caller's list
}

TEST_F(ParseCSVLinesTest, ExtraFieldsGoToTheRowCallbackOnly)
{
    QStringList rows;
    Lines = u"Date,Memo,Amount\n01/15/2020,A,1,extra"_qs.split(u'\n');
    // The callback gets all four fields, extra one included, and returns false. The row still
    // becomes a transaction built from the mapped columns only.
    ParseCSVLines(
        Lines, Config, nullptr, QString(),
        [&rows](unsigned, const QStringList &, const QStringList &fields, const TCSVConfig &, const QString &) {
            rows.append(fields.join(u'|'));
            return false;
        },
        {}, &Transactions);
    EXPECT_EQ(rows, (QStringList{u"01/15/2020|A|1|extra"_qs}));
    ASSERT_EQ(Transactions.size(), 1u);
    EXPECT_DOUBLE_EQ(Transactions[0]->Amount(), 1);
}

// A statement whose type column marks only credits turns its unmarked rows into charges: 25
// becomes -25 and -5 becomes 5. The first call's row had no markers and keeps 7, so the flip
// applies per statement. The refund is Row 4 because rows count the whole list.
TEST_F(ParseCSVLinesTest, CreditOnlyMarkersMakeOtherRowsCharges)
{
    Config.ColumnTypeField = u"Type"_qs;
    // An earlier statement in the same list keeps its signs.
    Parse(u"Date,Memo,Amount,Type\n01/10/2020,Earlier,7,"_qs);
    ASSERT_EQ(Transactions.size(), 1u);

    const int added = Parse(u"Date,Memo,Amount,Type\n01/15/2020,Salary,1000,CR\n01/16/2020,Shop,25,\n"
                            u"01/17/2020,Refund,-5,"_qs);
    EXPECT_EQ(added, 3);
    ASSERT_EQ(Transactions.size(), 4u);
    EXPECT_DOUBLE_EQ(Transactions[0]->Amount(), 7);
    EXPECT_DOUBLE_EQ(Transactions[1]->Amount(), 1000);
    EXPECT_DOUBLE_EQ(Transactions[2]->Amount(), -25);
    EXPECT_DOUBLE_EQ(Transactions[3]->Amount(), 5);
    EXPECT_EQ(Transactions[3]->Row(), 4);
}

TEST_F(ParseCSVLinesTest, SignsStayWhenDebitsAreMarkedToo)
{
    Config.ColumnTypeField = u"Type"_qs;
    // Once any row says DR, the signs follow the words: DR makes 25 into -25 and unmarked rows
    // keep theirs. A word other than CR or DR is not taken as a credit, so nothing flips.
    const struct
    {
        const char *name;
        QString text;
        QList<double> amounts;
    } cases[] = {
        {"debit and credit words", u"Date,Memo,Amount,Type\n01/15/2020,A,10,CR\n01/16/2020,B,25,DR\n01/17/2020,C,3,"_qs,
         {10, -25, 3}},
        {"no type words", u"Date,Memo,Amount,Type\n01/15/2020,A,10,\n01/16/2020,B,-25,"_qs, {10, -25}},
        {"unknown type word is not a credit", u"Date,Memo,Amount,Type\n01/15/2020,A,10,XFER\n01/16/2020,B,25,"_qs,
         {10, 25}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Transactions.clear();
        Parse(c.text);
        QList<double> amounts;
        for (const auto &T : Transactions)
            amounts.append(T->Amount());
        EXPECT_EQ(amounts, c.amounts);
    }
}

TEST_F(ParseCSVLinesTest, DatesReadAgainWhenTheDataProveAnotherOrder)
{
    // "15/03/2019" cannot be month first, so the preferred order moves to index 1. Rows already
    // read are read again, which turns "03/04/2019" into 3 April.
    const int added = Parse(u"Date,Memo,Amount\n15/03/2019,A,1\n16/03/2019,B,2\n03/04/2019,C,3"_qs);
    ASSERT_EQ(added, 3);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(TDateHelper::PreferredDateFormat()), 1);
    EXPECT_EQ(TDateHelper::ToQDate(Transactions[0]->Date()), QDate(2019, 3, 15));
    EXPECT_EQ(TDateHelper::ToQDate(Transactions[2]->Date()), QDate(2019, 4, 3));
}

TEST_F(ParseCSVLinesTest, DatesStayWhenTheOrderHolds)
{
    // Every date here is valid month first, so the order stays at index 0 and "03/04/2019" stays 4
    // March.
    const int added = Parse(u"Date,Memo,Amount\n03/15/2019,A,1\n03/04/2019,B,2"_qs);
    ASSERT_EQ(added, 2);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(TDateHelper::PreferredDateFormat()), 0);
    EXPECT_EQ(TDateHelper::ToQDate(Transactions[1]->Date()), QDate(2019, 3, 4));
}

TEST_F(ParseCSVLinesTest, DotRuleSwitchedOnAtStart)
{
    // The dot rule is off before the parse, but the parser turns it on as it starts, so
    // "15.01.2020" reads as a date.
    TDateHelper::ConsiderDotAsSeparator(false);
    Parse(u"Date,Memo,Amount\n15.01.2020,A,1"_qs);
    ASSERT_EQ(Transactions.size(), 1u);
    EXPECT_EQ(TDateHelper::ToQDate(Transactions[0]->Date()), QDate(2020, 1, 15));
    EXPECT_TRUE(TDateHelper::IsDotConsideredAsSeparator());
}

} // namespace
