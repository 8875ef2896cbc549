// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include <gtest/gtest.h>

#include "core/model/accountregistry.h"
#include "core/model/parsedaccount.h"
#include "core/model/parsedtransaction.h"
#include "support/qtprinters.h"

// Who destroys whom: an owner pointer destroys its transaction, which leaves its account; an
// account that is destroyed destroys the transactions still attached, and their owners read
// null. These tests observe only live objects (account lists, owner pointers, notifiers); run
// them under AddressSanitizer to check that nothing is freed twice or leaked.
namespace
{

// Every test starts and ends with an empty registry. Accounts from earlier tests therefore hold no
// transactions, and Reset at teardown destroys whatever accounts a test leaves behind.
class OwnershipTest : public ::testing::Test
{
protected:
    void SetUp() override { TAccountRegistry::Reset(); }
    void TearDown() override { TAccountRegistry::Reset(); }
};

TEST_F(OwnershipTest, DestroyedTransactionLeavesItsAccount)
{
    // The test never deletes the account. Reset destroys it, as the later tests show.
    TParsedAccount *a = TParsedAccount::Create();
    // Creating with an account puts the transaction in that account's list, and the returned
    // pointer is its owner.
    TParsedTransactionPtr first = TParsedTransaction::Create(a);
    TParsedTransactionPtr second = TParsedTransaction::Create(a);
    TParsedTransactionPtr third = TParsedTransaction::Create(a);
    ASSERT_EQ(a->Transactions().size(), 3);

    // Destroying the middle transaction removes just that entry, and the others keep their order.
    second.reset();
    EXPECT_EQ(a->Transactions(), (QList<TParsedTransaction *>{first.get(), third.get()}));
    third.reset();
    first.reset();
    EXPECT_TRUE(a->Transactions().isEmpty());
}

TEST_F(OwnershipTest, DestroyedAccountDestroysItsTransactions)
{
    TParsedAccount *a = TParsedAccount::Create();
    TParsedAccount *other = TParsedAccount::Create();
    std::vector<TParsedTransactionPtr> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(TParsedTransaction::Create(a));
    rows.push_back(TParsedTransaction::Create(other));
    // A transaction created without an account is in no list, so Reset leaves it alive.
    rows.push_back(TParsedTransaction::Create());

    std::vector<TParsedAccount *> notified;
    // The notifier is registered on a only, so the destruction of other must not show up in
    // notified.
    a->AddNotifier([&](TParsedAccount *sender) {
        notified.push_back(sender);
        EXPECT_TRUE(sender->Transactions().isEmpty()) << "notifiers run after the transactions are gone";
    });

    // Reset destroys both accounts. Each takes down its attached transactions, and the owner
    // handles of those read null.
    TAccountRegistry::Reset();
    EXPECT_EQ(notified, std::vector<TParsedAccount *>{a});
    EXPECT_FALSE(rows[0]);
    EXPECT_FALSE(rows[1]);
    EXPECT_FALSE(rows[2]);
    EXPECT_FALSE(rows[3]);
    ASSERT_TRUE(rows[4]) << "a transaction without an account is not the registry's";
    EXPECT_EQ(rows[4]->Account(), nullptr);
    EXPECT_EQ(TAccountRegistry::Count(), 0);
}

TEST_F(OwnershipTest, OwnersSurviveMovesAndContainerGrowth)
{
    TParsedAccount *a = TParsedAccount::Create();
    std::vector<TParsedTransactionPtr> rows;
    for (int i = 0; i < 100; ++i)
        rows.push_back(TParsedTransaction::Create(a));
    // Move construction and move assignment both hand a transaction to a new handle, and pushing
    // 100 handles makes the vector reallocate. Reset must still reach the handle that currently
    // owns each transaction.
    TParsedTransactionPtr moved = std::move(rows[10]);
    TParsedTransactionPtr assigned = TParsedTransaction::Create();
    assigned = std::move(rows[20]);
    // Moving handles leaves the account's list as it was.
    EXPECT_EQ(a->Transactions().size(), 100);

    TAccountRegistry::Reset();
    EXPECT_FALSE(moved);
    EXPECT_FALSE(assigned);
    for (const TParsedTransactionPtr &row : rows)
        EXPECT_FALSE(row);
}

TEST_F(OwnershipTest, SplitPartsDieWithTheirParent)
{
    TParsedAccount *a = TParsedAccount::Create();
    TParsedTransactionPtr parent = TParsedTransaction::Create();
    TParsedTransactionPtr part = TParsedTransaction::Create(a);
    // AddSplitTransaction returns the index the part takes and takes over its ownership. The part
    // stays in the list of a.
    ASSERT_EQ(parent->AddSplitTransaction(std::move(part)), 0);
    EXPECT_EQ(a->Transactions().size(), 1);

    // Destroying the parent destroys its part, which then leaves a.
    parent.reset();
    EXPECT_TRUE(a->Transactions().isEmpty());
}

TEST_F(OwnershipTest, SplitPartDestroyedWithItsAccountReadsAsMissing)
{
    TParsedAccount *a = TParsedAccount::Create();
    TParsedTransactionPtr parent = TParsedTransaction::Create();
    TParsedTransactionPtr part = TParsedTransaction::Create(a);
    part->SetAmount(5);
    ASSERT_EQ(parent->AddSplitTransaction(std::move(part)), 0);

    // The part dies with its account, so the parent keeps a null slot. The split getters then
    // answer 0 and an empty text instead of the amount 5.
    TAccountRegistry::Reset();
    EXPECT_FALSE(parent->Splits().front());
    EXPECT_DOUBLE_EQ(parent->GetSplitAmounts(0), 0);
    EXPECT_EQ(parent->GetSplitCategory(0), QString());
}

TEST_F(OwnershipTest, RemovedTransactionNoLongerPointsAtTheAccount)
{
    TParsedAccount *a = TParsedAccount::Create();
    TParsedTransactionPtr t = TParsedTransaction::Create(a);
    // Removing the transaction from the list clears its account pointer, so Reset no longer
    // destroys it.
    a->RemoveTransaction(t.get());
    EXPECT_EQ(t->Account(), nullptr);
    TAccountRegistry::Reset();
    EXPECT_TRUE(t) << "a transaction outside every account list is its owner's alone";
}

} // namespace
