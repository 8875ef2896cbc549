// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "core/model/accountregistry.h"
#include "core/model/parsedaccount.h"
#include "core/model/parsedtransaction.h"
#include "core/model/transactionorder.h"
#include "support/qtprinters.h"

namespace
{

// Transactions are kept in owned so that the sorts can work on raw pointers while each object
// stays alive until TearDown or an explicit clear.
class TransactionOrderTest : public ::testing::Test
{
protected:
    void SetUp() override { TAccountRegistry::Reset(); }
    void TearDown() override
    {
        // Transactions are released first, while the accounts they were created with still exist,
        // and only then is the account registry reset.
        owned.clear();
        TAccountRegistry::Reset();
    }

    // Returns a raw pointer; the fixture holds no ownership of accounts, and two accounts may
    // share a name or an order ID.
    TParsedAccount *Account(const QString &name, int orderId = 0)
    {
        TParsedAccount *a = TParsedAccount::Create();
        a->SetAccountName(name);
        a->SetOrderID(orderId);
        return a;
    }

    // The row number identifies each transaction in the results of SortedRows; a null account
    // makes a transaction without an account.
    TParsedTransaction *Add(TParsedAccount *account, double date, int row)
    {
        TParsedTransactionPtr t = TParsedTransaction::Create(account);
        t->SetDate(date);
        t->SetRow(row);
        owned.push_back(std::move(t));
        return owned.back().get();
    }

    template <typename Comparer>
    std::vector<int> SortedRows(Comparer comparer) const
    {
        std::vector<TParsedTransaction *> list;
        // The list is fed in reverse creation order, so the result shows the comparer's order
        // rather than the order in which the transactions were made.
        for (auto it = owned.rbegin(); it != owned.rend(); ++it)
            list.push_back(it->get());
        std::sort(list.begin(), list.end(), comparer);
        std::vector<int> rows;
        for (const TParsedTransaction *t : list)
            rows.push_back(t->Row());
        return rows;
    }

    std::vector<TParsedTransactionPtr> owned;
};

TEST_F(TransactionOrderTest, ComparerPairs)
{
    TParsedAccount *first = Account(u"Zeta"_qs);
    TParsedAccount *second = Account(u"Alpha"_qs);
    struct Case
    {
        const char *name;
        TParsedTransaction *left, *right;
        int sign;
    };
    // The account created first ("Zeta") precedes "Alpha", so creation order outranks both name
    // and date; the "same day" pair shows that the time of day (0.5 against 0.9) is ignored and
    // row 2 after row 1 decides.
    const Case cases[] = {
        {"earlier account first despite later date", Add(first, 45010.5, 9), Add(second, 45000.5, 1), -1},
        {"later account last", Add(second, 45000.5, 1), Add(first, 45010.5, 9), 1},
        {"earlier day first", Add(first, 45000.5, 9), Add(first, 45001.5, 1), -1},
        {"same day: row decides", Add(first, 45000.5, 2), Add(first, 45000.9, 1), 1},
        {"same day and row", Add(first, 45000.5, 2), Add(first, 45000.5, 2), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int result = TTransactionComparer::Compare(c.left, c.right);
        // Compare may return any magnitude, so the result is reduced to -1, 0 or 1 before it is
        // checked against the expected sign.
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
    }
}

TEST_F(TransactionOrderTest, TransactionComparerSortsByAccountCreationThenDayThenRow)
{
    TParsedAccount *first = Account(u"Zeta"_qs);
    TParsedAccount *second = Account(u"Alpha"_qs);
    Add(second, 45000.5417, 1);
    Add(first, 45003.5417, 2);
    Add(first, 45001.5417, 3);
    Add(second, 44990.5417, 4);
    Add(first, 45001.5417, 5);
    // Trace: the first account's days 45001 (rows 3 and 5, by row) and 45003 (row 2) come first,
    // then the second account's days 44990 (row 4) and 45000 (row 1).
    EXPECT_EQ(SortedRows(TransactionComparer()), (std::vector<int>{3, 5, 2, 4, 1}));
}

TEST_F(TransactionOrderTest, ParsedTransactionByAccountSortsUnassignedFirstThenOrderThenNameThenDate)
{
    TParsedAccount *savings = Account(u"Savings"_qs, 2);
    TParsedAccount *card = Account(u"Card"_qs, 1);
    TParsedAccount *bank = Account(u"bank"_qs, 1);    // same order as Card: name decides, case counts
    TParsedAccount *card2 = Account(u"Card"_qs, 1);   // same name as card: one group by date
    Add(savings, 45000.5417, 1);
    Add(card, 45002.5417, 2);
    Add(bank, 44000.5417, 3);
    Add(card2, 45001.5417, 4);
    Add(nullptr, 46000.5417, 5);
    Add(card, 45001.5417, 6);
    Add(card, 45001.5417, 7);
    // Trace: no account first (5); order 1 next, where "Card" sorts before "bank" because
    // upper-case 'C' precedes 'b'; both "Card" accounts merge by date: 45001 rows 4, 6, 7, then
    // 45002 row 2; then bank (3); then order 2, Savings (1).
    EXPECT_EQ(SortedRows(ParsedTransactionByAccount()), (std::vector<int>{5, 4, 6, 7, 2, 3, 1}));
}

TEST_F(TransactionOrderTest, ParsedTransactionByAccountPairs)
{
    TParsedAccount *a = Account(u"A"_qs);
    struct Case
    {
        const char *name;
        TParsedTransaction *left, *right;
        int sign;
    };
    // Unlike TTransactionComparer, this comparer looks at the full date, time of day included; two
    // transactions without an account compare equal whatever their dates and rows.
    const Case cases[] = {
        {"both without account", Add(nullptr, 1, 1), Add(nullptr, 2, 2), 0},
        {"left without account", Add(nullptr, 9, 9), Add(a, 1, 1), -1},
        {"right without account", Add(a, 1, 1), Add(nullptr, 9, 9), 1},
        {"earlier time of the same day", Add(a, 45000.25, 9), Add(a, 45000.75, 1), -1},
        {"equal dates: row", Add(a, 45000.5, 3), Add(a, 45000.5, 1), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int result = TParsedTransactionByAccount::Compare(c.left, c.right);
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
    }
}

// The fast sort must give exactly the order of the comparer, ties included, for lists in any
// order: mixed, already in date order within each account, and in reverse date order.
TEST_F(TransactionOrderTest, StableSortGivesTheComparersOrder)
{
    // Two different accounts share OrderID and name ("Checking" twice) and so interleave by date;
    // OrderID outranks the name; transactions without an account keep their order.
    TParsedAccount *accounts[] = {
        Account(u"Checking"_qs, 1), Account(u"Checking"_qs, 1), Account(u"Amex"_qs, 2),
        Account(u"Zeta"_qs, 0),     Account(u"checking"_qs, 1), nullptr,
    };
    struct Case
    {
        const char *name;
        int dayStep; // days from one transaction to the next; 0 for random days
    };
    const Case cases[] = {{"mixed dates", 0}, {"in date order", 1}, {"in reverse date order", -1}};
    // A fixed seed makes every run build the same lists, so a failure can be reproduced.
    std::mt19937 random(42);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        owned.clear();
        // With only five random days, two times of day and 50 rows across 600 transactions, many
        // pairs tie fully, which tests that ties keep their creation order.
        for (int i = 0; i < 600; ++i) {
            // Random days repeat, with two times of day and many equal Rows; stepped days never do.
            const double date = c.dayStep == 0 ? 43525 + int(random() % 5) + (random() % 2 ? 0.25 : 0.5417)
                                               : 43525 + c.dayStep * i + 0.5417;
            Add(accounts[random() % std::size(accounts)], date, int(random() % 50));
        }
        QList<TParsedTransaction *> expected;
        for (const TParsedTransactionPtr &T : owned)
            expected << T.get();
        QList<TParsedTransaction *> sorted = expected;
        // The reference is std::stable_sort with the comparer, so equal transactions stay in
        // creation order; StableSort rearranges its own copy in place.
        std::stable_sort(expected.begin(), expected.end(), ParsedTransactionByAccount());
        TParsedTransactionByAccount::StableSort(sorted);
        // QList equality compares the pointers one by one, so every object must end up at the same
        // position in both lists.
        EXPECT_TRUE(sorted == expected);
    }
}

} // namespace
