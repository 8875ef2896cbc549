// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/reviewrows.h"

#include <gtest/gtest.h>

#include "core/model/accountregistry.h"
#include "core/model/parsedaccount.h"
#include "core/output/parsedtransactionview.h"
#include "core/recognition/datehelper.h"
#include "support/qtprinters.h"

namespace
{

// Resets the account registry before and after each test; TearDown drops the test's transactions
// before that second reset.
class ReviewRowsTest : public ::testing::Test
{
protected:
    void SetUp() override { TAccountRegistry::Reset(); }
    void TearDown() override
    {
        FTransactions.clear();
        TAccountRegistry::Reset();
    }

    // Creates a transaction in the given account, dated the given day of March 2024, and keeps it
    // in FTransactions. The returned raw pointer stays valid until TearDown clears the vector.
    TParsedTransaction *add(TParsedAccount *account, int day, double amount, const QString &payee = {})
    {
        FTransactions.push_back(TParsedTransaction::Create(account));
        TParsedTransaction *T = FTransactions.back().get();
        T->SetDate(TDateHelper::EncodeDate(2024, 3, day));
        T->SetAmount(amount);
        T->SetPayee(payee);
        return T;
    }

    // Push order here is the load order that Rebuild receives, and so the order the Row numbers
    // follow.
    std::vector<TParsedTransactionPtr> FTransactions;
};

} // namespace

// Rebuild discards earlier state, so the row unchecked before it is checked again. Rows keep load
// order (days 5, 1, 3 stay unsorted) and Row() counts them from 1.
TEST_F(ReviewRowsTest, RebuildChecksEveryRowInLoadOrderAndNumbersThem)
{
    TParsedAccount *a = TParsedAccount::Create();
    add(a, 5, -1);
    add(a, 1, -2);
    add(a, 3, -3);
    TReviewRows rows;
    rows.Rebuild(FTransactions);
    rows.SetChecked(1, false);
    rows.Rebuild(FTransactions);
    ASSERT_EQ(rows.Count(), 3);
    for (qsizetype i = 0; i < rows.Count(); ++i) {
        EXPECT_TRUE(rows.Checked(i));
        EXPECT_EQ(rows.At(i).Transaction, FTransactions[std::size_t(i)].get());
        EXPECT_EQ(rows.At(i).Transaction->Row(), i + 1);
    }
}

// ChangeSign negates each selected transaction and its splits, and the in/out amounts follow. -100
// becomes 100 with AmountIn 100 and AmountOut 0, and splits -60 and -40 become 60 and 40. A second
// call restores every value.
TEST_F(ReviewRowsTest, ChangeSignNegatesSplitsAndTwiceRestores)
{
    TParsedAccount *a = TParsedAccount::Create();
    TParsedTransaction *withSplits = add(a, 1, -100);
    TParsedTransactionPtr part1 = TParsedTransaction::Create();
    part1->SetAmount(-60);
    TParsedTransactionPtr part2 = TParsedTransaction::Create();
    part2->SetAmount(-40);
    // AddSplitTransaction returns the new split's index, 0 then 1, which is the index
    // GetSplitAmounts takes.
    ASSERT_EQ(withSplits->AddSplitTransaction(std::move(part1)), 0);
    ASSERT_EQ(withSplits->AddSplitTransaction(std::move(part2)), 1);
    add(a, 2, 25.5);
    add(a, 3, -7);

    TReviewRows rows;
    rows.Rebuild(FTransactions);
    const QList<qsizetype> selected{0, 1};
    rows.ChangeSign(selected);
    EXPECT_EQ(FTransactions[0]->Amount(), 100);
    EXPECT_EQ(FTransactions[0]->AmountIn(), 100);
    EXPECT_EQ(FTransactions[0]->AmountOut(), 0);
    EXPECT_EQ(FTransactions[0]->GetSplitAmounts(0), 60);
    EXPECT_EQ(FTransactions[0]->GetSplitAmounts(1), 40);
    EXPECT_EQ(FTransactions[1]->Amount(), -25.5);
    EXPECT_EQ(FTransactions[2]->Amount(), -7) << "an unselected row keeps its sign";

    rows.ChangeSign(selected);
    EXPECT_EQ(FTransactions[0]->Amount(), -100);
    EXPECT_EQ(FTransactions[0]->GetSplitAmounts(0), -60);
    EXPECT_EQ(FTransactions[1]->Amount(), 25.5);
    EXPECT_TRUE(rows.Checked(0)) << "a sign change keeps the checks";
}

// Only checked rows are returned, ordered by account, then day, then row. So the first account's
// a1 (day 1) comes before a9 and a9late (both day 9, rows 2 and 5), and the second account's b2
// and b5 come last.
TEST_F(ReviewRowsTest, PrepareTransactionListTakesCheckedRowsInAccountDayRowOrder)
{
    TParsedAccount *first = TParsedAccount::Create();
    TParsedAccount *second = TParsedAccount::Create();
    TParsedTransaction *b5 = add(second, 5, -1, u"b5"_qs);
    TParsedTransaction *a9 = add(first, 9, -2, u"a9"_qs);
    TParsedTransaction *b2 = add(second, 2, -3, u"b2"_qs);
    TParsedTransaction *a1 = add(first, 1, -4, u"a1"_qs);
    TParsedTransaction *a9late = add(first, 9, -5, u"a9 later row"_qs);
    add(first, 3, -6, u"unchecked"_qs);

    TReviewRows rows;
    rows.Rebuild(FTransactions);
    // CheckRows takes row positions; position 5 is the sixth transaction added, the one with payee
    // "unchecked".
    rows.CheckRows({5}, false);
    const QList<TParsedTransaction *> expected{a1, a9, a9late, b2, b5};
    EXPECT_EQ(rows.PrepareTransactionList(), expected);
}

// Sort compares the underlying values. The amounts order as -9.5, 10, 100, the 2023-12-31 date
// comes before the March 2024 ones, and memo text ignores case, so "a memo" < "b memo" < "C memo".
TEST_F(ReviewRowsTest, SortingComparesValuesNotCellTexts)
{
    TParsedAccount *a = TParsedAccount::Create();
    TParsedTransaction *small = add(a, 20, -9.5, u"beta"_qs);
    TParsedTransaction *large = add(a, 3, 100, u"Alpha"_qs);
    TParsedTransaction *middle = add(a, 11, 10, u"gamma"_qs);
    small->SetMemo(u"b memo"_qs);
    large->SetMemo(u"C memo"_qs);
    large->SetDate(TDateHelper::EncodeDate(2023, 12, 31));
    middle->SetMemo(u"a memo"_qs);
    TReviewRows rows;
    rows.Rebuild(FTransactions);
    // Reads the current display order of the rows through At, after each Sort.
    const auto order = [&rows] {
        QList<TParsedTransaction *> list;
        for (qsizetype i = 0; i < rows.Count(); ++i)
            list.append(rows.At(i).Transaction);
        return list;
    };
    using View = TParsedTransactionView;
    using D = TReviewRows::TSortDirection;
    struct Case
    {
        const char *name;
        int column;
        D direction;
        QList<TParsedTransaction *> expected;
    };
    const Case cases[] = {
        // As text "10.00" < "100.00" < "-9.50" would not be the value order.
        {"amount descending: largest first", View::ColAmount, D::Descending, {large, middle, small}},
        {"amount ascending", View::ColAmount, D::Ascending, {small, middle, large}},
        // As MM/DD/YYYY text "12/31/2023" would come last.
        {"date ascending", View::ColDate, D::Ascending, {large, middle, small}},
        {"withdrawal descending", View::ColWithdrawal, D::Descending, {small, large, middle}},
        {"memo by text, case ignored", View::ColMemo, D::Ascending, {middle, small, large}},
        {"row descending", View::ColRow, D::Descending, {middle, large, small}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rows.Sort(c.column, c.direction);
        EXPECT_EQ(order(), c.expected);
    }
    // Converting after a sort by memo writes in account, day and row order all the same.
    rows.Sort(View::ColMemo, D::Descending);
    EXPECT_EQ(rows.PrepareTransactionList(), (QList<TParsedTransaction *>{large, middle, small}));
}

// A click on an unsorted column sorts it ascending, and a click on an ascending column makes it
// descending. After Rebuild column 0 already counts as ascending, so its first click gives
// Descending.
TEST_F(ReviewRowsTest, ColumnCaptionClicksSwitchTheDirection)
{
    TParsedAccount *a = TParsedAccount::Create();
    add(a, 1, 5);
    add(a, 2, -5);
    TReviewRows rows;
    rows.Rebuild(FTransactions);
    using D = TReviewRows::TSortDirection;
    const int amount = TParsedTransactionView::ColAmount;
    EXPECT_EQ(rows.SortDirection(0), D::Ascending) << "the first column starts ascending";
    EXPECT_EQ(rows.SortDirection(amount), D::None);
    // Ascending by amount puts -5 above 5.
    rows.SortByColumn(amount);
    EXPECT_EQ(rows.SortDirection(amount), D::Ascending);
    EXPECT_EQ(rows.At(0).Transaction->Amount(), -5);
    rows.SortByColumn(amount);
    EXPECT_EQ(rows.SortDirection(amount), D::Descending);
    EXPECT_EQ(rows.At(0).Transaction->Amount(), 5);
    rows.SortByColumn(0);
    EXPECT_EQ(rows.SortDirection(0), D::Descending);
}
