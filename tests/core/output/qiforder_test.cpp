// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/output/qiforder.h"

#include <algorithm>
#include <random>

#include "core/model/transactionorder.h"
#include "outputfixture.h"

using QIFOrder = OutputFixture;

// The fast sort must give exactly the order of the model's comparer, ties included.
TEST_F(QIFOrder, SameOrderAsParsedTransactionByAccount)
{
    // Two different accounts share OrderID and name ("Checking" twice) and so interleave by date;
    // OrderID outranks the name; transactions without an account keep their order.
    TParsedAccount *accounts[] = {
        NewAccount(u"Checking"_qs, u"Bank"_qs, 1), NewAccount(u"Checking"_qs, u"Bank"_qs, 1),
        NewAccount(u"Amex"_qs, u"Credit Card"_qs, 2), NewAccount(u"Zeta"_qs, u"Bank"_qs, 0),
        NewAccount(u"checking"_qs, u"Bank"_qs, 1), nullptr,
    };
    std::mt19937 random(42);
    for (int i = 0; i < 600; ++i) {
        TParsedTransaction &T = NewTransaction(accounts[random() % std::size(accounts)]);
        T.SetDate(Day(2019, 3, 1 + int(random() % 5)) + (random() % 2 ? 0.25 : 0));
        T.SetRow(int(random() % 50));
    }
    QList<TParsedTransaction *> expected = All();
    std::stable_sort(expected.begin(), expected.end(), ParsedTransactionByAccount());
    QList<TParsedTransaction *> sorted = All();
    SortForQIFOutput(sorted);
    EXPECT_TRUE(sorted == expected);
}
