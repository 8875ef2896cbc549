// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/accountregistry.h"
#include "core/model/parsedaccount.h"
#include "core/model/parsedtransaction.h"
#include "core/model/transactionpool.h"
#include "support/qtprinters.h"

namespace
{

class TransactionPoolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only the account registry is reset; the pool itself has no reset, so an empty pool here
        // depends on each earlier test freeing every transaction it made.
        TAccountRegistry::Reset();
        // Each test starts from an empty pool: no transaction outlives the test that made it.
        ASSERT_EQ(TransactionPool::LiveCount(), 0u);
        ASSERT_EQ(TransactionPool::SlabCount(), 0u);
    }
    void TearDown() override { TAccountRegistry::Reset(); }
};

TEST_F(TransactionPoolTest, TransactionsOverManySlabsKeepTheirValuesAndAllSlabsGoWithTheLast)
{
    // Enough transactions that the pool has to use more than five slabs, as checked below.
    constexpr int count = 20000;
    std::vector<TParsedTransactionPtr> rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back(TParsedTransaction::Create());
        rows.back()->SetRow(i);
        rows.back()->SetPayee(QString::number(i));
        rows.back()->SetAmount(i);
    }
    EXPECT_EQ(TransactionPool::LiveCount(), size_t(count));
    EXPECT_GT(TransactionPool::SlabCount(), 5u);
    // Every transaction reads back its own row, payee and amount, so no two live transactions
    // share a slot across the slabs.
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(rows[size_t(i)]->Row(), i);
        ASSERT_EQ(rows[size_t(i)]->MappedPayee(), QString::number(i));
        ASSERT_EQ(rows[size_t(i)]->Amount(), double(i));
    }
    // One live transaction keeps at least one slab; the slabs are released only once the last
    // transaction is freed.
    rows.resize(1);
    EXPECT_EQ(TransactionPool::LiveCount(), 1u);
    EXPECT_GT(TransactionPool::SlabCount(), 0u);
    rows.clear();
    EXPECT_EQ(TransactionPool::LiveCount(), 0u);
    EXPECT_EQ(TransactionPool::SlabCount(), 0u);
}

TEST_F(TransactionPoolTest, FreedSlotsAreUsedAgainBeforeTheSlabsGrow)
{
    TParsedTransactionPtr kept = TParsedTransaction::Create();
    TParsedTransactionPtr freed = TParsedTransaction::Create();
    const TParsedTransaction *where = freed.get();
    freed.reset();
    const size_t slabs = TransactionPool::SlabCount();
    const TParsedTransactionPtr next = TParsedTransaction::Create();
    // Create hands out the freed slot again instead of taking memory from a new slab, so the slab
    // count stays the same.
    EXPECT_EQ(next.get(), where);
    EXPECT_EQ(TransactionPool::SlabCount(), slabs);
    // The reused slot starts out as a fresh transaction would: selected, untouched and with no
    // splits, keeping nothing of the freed one.
    EXPECT_TRUE(next->Selected());
    EXPECT_FALSE(next->Touched());
    EXPECT_TRUE(next->Splits().empty());
}

TEST_F(TransactionPoolTest, SplitPartsAndAccountsFreeTheirSlots)
{
    TParsedAccount *account = TParsedAccount::Create();
    {
        TParsedTransactionPtr parent = TParsedTransaction::Create(account);
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(parent->AddSplitTransaction(TParsedTransaction::Create()), i);
        EXPECT_EQ(parent->Splits().size(), 3u);
        // Four live transactions: the parent plus its three parts.
        EXPECT_EQ(TransactionPool::LiveCount(), 4u);
    }
    // Destroying the parent also frees its parts and takes it out of its account's transaction
    // list.
    EXPECT_EQ(TransactionPool::LiveCount(), 0u);
    EXPECT_EQ(account->Transactions().size(), 0);
}

// A load in the background makes transactions while the window frees those of the last load.
TEST_F(TransactionPoolTest, ThreadsMakeAndFreeTransactionsAtTheSameTime)
{
    constexpr int perThread = 20000;
    // Each thread reports success as a bool, which the main thread checks only after join.
    const auto work = [] {
        // Each round frees half of its transactions at once and keeps the rest until the end.
        std::vector<TParsedTransactionPtr> kept;
        for (int round = 0; round < 3; ++round) {
            std::vector<TParsedTransactionPtr> rows;
            for (int i = 0; i < perThread; ++i) {
                rows.push_back(TParsedTransaction::Create());
                rows.back()->SetRow(round * perThread + i);
            }
            for (int i = 0; i < perThread; ++i) {
                if (rows[size_t(i)]->Row() != round * perThread + i)
                    return false;
            }
            // Only even indices are kept; round times 20000 is even, so every kept row number is
            // even, which the final check relies on.
            for (int i = 0; i < perThread; i += 2)
                kept.push_back(std::move(rows[size_t(i)]));
        }
        for (const TParsedTransactionPtr &t : kept) {
            if (t->Row() % 2 != 0)
                return false;
        }
        return true;
    };
    bool firstOk = false;
    bool secondOk = false;
    // Both threads create and free transactions in the pool at the same time.
    std::thread first([&] { firstOk = work(); });
    std::thread second([&] { secondOk = work(); });
    first.join();
    second.join();
    EXPECT_TRUE(firstOk);
    EXPECT_TRUE(secondOk);
    // After both threads end, every transaction they made is gone and every slab with it.
    EXPECT_EQ(TransactionPool::LiveCount(), 0u);
    EXPECT_EQ(TransactionPool::SlabCount(), 0u);
}

} // namespace
