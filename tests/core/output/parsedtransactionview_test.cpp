// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/output/parsedtransactionview.h"

#include <algorithm>

#include "core/output/columnsholdingdata.h"
#include "core/platform/localeinfo.h"
#include "outputfixture.h"

using TransactionView = OutputFixture;
using View = TParsedTransactionView;

TEST_F(TransactionView, HeaderAndColumnNumbers)
{
    // Header hands out one shared list, as the address check shows. There are 39 names: the split
    // columns start at 23 and alternate amount and category, so Split 8 sits at 23 + 2*7 = 37 and
    // its category at 38, the last index.
    const QStringList &header = View::Header();
    ASSERT_EQ(header.size(), 39);
    EXPECT_EQ(&header, &View::Header());
    EXPECT_EQ(header.at(View::ColRow), u"Row #"_qs);
    EXPECT_EQ(View::ColRow, 0);
    EXPECT_EQ(header.at(View::ColAccountType), u"Account Type"_qs);
    EXPECT_EQ(View::ColSplit1, 23);
    EXPECT_EQ(View::ColSplitCategory1, 24);
    EXPECT_EQ(header.at(View::ColSplit1 + 2 * 7), u"Split 8"_qs);
    EXPECT_EQ(header.last(), u"Split Category 8"_qs);

    // RightColumns is a separate list of 19 header names, led by the row number and the three
    // money columns and ending with the last split amount; split categories are not in it.
    const QStringList &right = View::RightColumns();
    EXPECT_EQ(right.size(), 19);
    EXPECT_EQ(right.mid(0, 4), (QStringList {u"Row #"_qs, u"Debit"_qs, u"Credit"_qs, u"Amount"_qs}));
    EXPECT_EQ(right.last(), u"Split 8"_qs);

    // Date and Commission count as numeric, while a split amount column does not.
    EXPECT_TRUE(View::IsNumericColumn(View::ColDate));
    EXPECT_TRUE(View::IsNumericColumn(View::ColCommission));
    EXPECT_FALSE(View::IsNumericColumn(View::ColSplit1));
}

TEST_F(TransactionView, RowOfEveryColumn)
{
    TParsedAccount *account = NewAccount(u"Brokerage"_qs, u"Investment"_qs);
    TParsedTransaction &T = NewTransaction(account, -1234.5, u"Broker"_qs);
    T.SetRow(7);
    T.SetRawCategory(u"Shares"_qs);
    T.SetRawTag(u"Work,Home"_qs);
    T.SetMemo(u"Order"_qs);
    T.SetCheckNum(u"55"_qs);
    T.SetAddress(u"1 Main St"_qs);
    T.SetCleared(u"*"_qs);
    T.SetReimbursed(u"R"_qs);
    T.SetInvestmentAction(u"Buy"_qs);
    T.SetSecurityID(u"3"_qs);
    T.SetSecurityName(u"Acme"_qs);
    T.SetTicker(u"ACM"_qs);
    T.SetQuantity(1000);
    T.SetCommission(4.5);
    T.SetTransType(u"DEBIT"_qs);
    AddSplit(T, -1000, u"Shares"_qs);
    AddSplit(T, -234.5, u"Fees"_qs);

    // The list starts with a stale entry to show that CSVRow replaces the list's contents rather
    // than appending to them.
    QStringList row {u"stale"_qs};
    View::CSVRow(T, false, row);
    // The negative amount fills Withdrawal as a positive 1,234.50 and leaves Deposit empty. The
    // comma-separated tags show as "Work /Home". Price is derived: (1,234.50 − 4.50) / 1000 shares
    // = 1.230000, and quantity uses six decimals.
    QStringList expected {u"7"_qs,         u"03/15/2019"_qs, u"-1,234.50"_qs,   QString(),      u"1,234.50"_qs,
                          u"Broker"_qs,    u"Shares"_qs,     u"Work /Home"_qs,  u"Order"_qs,    u"55"_qs,
                          u"1 Main St"_qs, u"*"_qs,          u"R"_qs,           u"Buy"_qs,      u"3"_qs,
                          u"Acme"_qs,      u"ACM"_qs,        u"1.230000"_qs,    u"1,000.000000"_qs, u"4.50"_qs,
                          u"DEBIT"_qs,     u"Brokerage"_qs,  u"Investment"_qs,  u"-1,000.00"_qs, u"Shares"_qs,
                          u"-234.50"_qs,   u"Fees"_qs};
    // Splits 3 to 8 hold no data, yet each still fills its two columns, with 0.00 and an empty
    // category.
    for (int part = 3; part <= 8; ++part)
        expected << u"0.00"_qs << QString();
    EXPECT_EQ(row, expected);
    // The overload that returns a new list yields the same row as the one that fills a given list.
    EXPECT_EQ(View::CSVRow(T, false), expected);
    // Indices outside 0..38, such as 39 or -1, give an empty string rather than failing.
    EXPECT_EQ(View::ColumnValue(T, 39), QString());
    EXPECT_EQ(View::ColumnValue(T, -1), QString());
}

TEST_F(TransactionView, EmptyAmountsAndNoAccount)
{
    TParsedTransaction &T = NewTransaction(nullptr);
    // With no amount set, Amount shows 0.00 while Deposit and Withdrawal stay empty, and a null
    // account leaves both account columns empty.
    EXPECT_EQ(View::ColumnValue(T, View::ColAmount), u"0.00"_qs);
    EXPECT_EQ(View::ColumnValue(T, View::ColDeposit), QString());
    EXPECT_EQ(View::ColumnValue(T, View::ColWithdrawal), QString());
    EXPECT_EQ(View::ColumnValue(T, View::ColAccountName), QString());
    EXPECT_EQ(View::ColumnValue(T, View::ColAccountType), QString());
    // A positive incoming amount fills the deposit column with the view's two decimals.
    T.SetAmountIn(12);
    EXPECT_EQ(View::ColumnValue(T, View::ColDeposit), u"12.00"_qs);
}

TEST_F(TransactionView, PatternSets)
{
    TParsedTransaction &T = NewTransaction(nullptr, -1234.5);
    EXPECT_EQ(View::ColumnValue(T, View::ColAmount), u"-1,234.50"_qs);

    // Output set: no grouping; a stored pattern takes effect with the next row built.
    View::SetOutputAmountFormat(u"0.000;-0.000"_qs);
    // The view keeps its grouped, two-decimal pattern. Only the output flag of CSVRow picks up the
    // stored pattern, giving -1234.500 with no grouping.
    EXPECT_EQ(View::ColumnValue(T, View::ColAmount), u"-1,234.50"_qs);
    EXPECT_EQ(View::CSVRow(T, true).at(View::ColAmount), u"-1234.500"_qs);
    EXPECT_EQ(View::CSVRow(T, false).at(View::ColAmount), u"-1,234.50"_qs);

    // The day-first pattern is only stored: ColumnValue still shows month first until
    // SetFormats(false) applies it.
    View::SetViewDateFormat(TDateHelper::NormalizeDateFormat(u"DD/MM/YYYY"_qs));
    EXPECT_EQ(View::ColumnValue(T, View::ColDate), u"03/15/2019"_qs);
    View::SetFormats(false);
    EXPECT_EQ(View::ColumnValue(T, View::ColDate), u"15/03/2019"_qs);

    // The price is 1,234.50 / 2,500 = 0.4938, shown as 0.49 under the pattern 0.00. The quantity
    // -2500 under ",0.0" is grouped with one decimal.
    View::SetViewPriceFormat(u"0.00"_qs);
    View::SetViewQuantityFormat(u",0.0"_qs);
    T.SetQuantity(-2500);
    View::SetFormats(false);
    EXPECT_EQ(View::ColumnValue(T, View::ColPrice), u"0.49"_qs);
    EXPECT_EQ(View::ColumnValue(T, View::ColQuantity), u"-2,500.0"_qs);
}

TEST_F(TransactionView, SeparatorsOfTheLocaleRecord)
{
    TParsedTransaction &T = NewTransaction(nullptr, -1234567.5);
    // The separators follow the current locale at each call: no SetFormats call sits between the
    // switch to de_DE and the switch back.
    QuorvexTest::UseLocale("de_DE");
    EXPECT_EQ(View::ColumnValue(T, View::ColAmount), u"-1.234.567,50"_qs);
    QuorvexTest::UseEnglishLocale();
    EXPECT_EQ(View::ColumnValue(T, View::ColAmount), u"-1,234,567.50"_qs);
}

namespace
{
TEST_F(TransactionView, ColumnsHoldingDataAreThoseNotEmptyOrZeroOnSomeRow)
{
    TParsedAccount *account = NewAccount(u"Checking"_qs, u"Bank"_qs);
    TParsedTransaction &coffee = NewTransaction(account, -4.5, u"Coffee"_qs);
    TParsedTransaction &rent = NewTransaction(account, -900, u"Landlord"_qs);
    rent.SetMemo(u"March"_qs);
    AddSplit(rent, -800, u"Rent"_qs);
    AddSplit(rent, -100, u"Heating"_qs);
    // A null pointer among the rows must add no column to the result.
    const std::vector<const TParsedTransaction *> rows{&coffee, nullptr, &rent};
    // Find takes a row count and a callback that returns the transaction of a row index, and gives
    // one flag per header column.
    const auto found = ColumnsHoldingData::Find(rows.size(), [&](std::size_t row) { return rows[row]; });

    QStringList holding;
    for (std::size_t N = 0; N < found.size(); ++N) {
        if (found[N])
            holding.append(View::Header().at(qsizetype(N)));
    }
    // Withdrawal is set by the negative amounts, while Deposit is absent because no amount is
    // positive. Memo and the first two split pairs come only from the rent row, and columns empty
    // on both rows, such as Check #, stay off.
    EXPECT_EQ(holding, (QStringList{u"Row #"_qs, u"Date"_qs, u"Amount"_qs, u"Withdrawal"_qs, u"Name (Payee/r)"_qs,
                                    u"Memo"_qs, u"Account Name"_qs, u"Account Type"_qs, u"Split 1"_qs, u"Split Category 1"_qs, u"Split 2"_qs,
                                    u"Split Category 2"_qs}));
    // No rows: only the identity columns.
    const auto none = ColumnsHoldingData::Find(0, [](std::size_t) { return nullptr; });
    // With zero rows, Find reports no column at all.
    EXPECT_EQ(std::count(none.begin(), none.end(), true), 0);
}

TEST_F(TransactionView, ColumnsHoldingDataLetTheCallerBreatheOnLongWalksWithTheSameAnswer)
{
    // Ten thousand plain rows and, last, the only one with a memo: the memo column is looked for
    // through every row.
    TParsedAccount *account = NewAccount(u"Checking"_qs, u"Bank"_qs);
    std::vector<const TParsedTransaction *> rows;
    for (int i = 0; i < 10000; ++i)
        rows.push_back(&NewTransaction(account, -1, u"Shop"_qs));
    TParsedTransaction &last = NewTransaction(account, 2, u"Salary"_qs);
    last.SetMemo(u"March"_qs);
    rows.push_back(&last);
    const auto transaction = [&](std::size_t row) { return rows[row]; };

    int breaths = 0;
    // The third argument is called during the walk, and the flags returned must equal those of a
    // walk without it.
    const auto walked = ColumnsHoldingData::Find(rows.size(), transaction, [&] { ++breaths; });
    EXPECT_EQ(walked, ColumnsHoldingData::Find(rows.size(), transaction));
    EXPECT_TRUE(walked[std::size_t(View::ColMemo)]);
    // Deposit is set only by the last row's +2.
    EXPECT_TRUE(walked[std::size_t(View::ColDeposit)]);
    // There are 10,001 rows and one call per 4,096 rows, so the calls come after rows 4,096 and
    // 8,192: two in all.
    EXPECT_EQ(breaths, 2) << "once every 4096 rows";
}
} // namespace
