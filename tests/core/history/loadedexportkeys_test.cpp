// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/history/loadedexportkeys.h"

#include <gtest/gtest.h>

#include "core/model/accountregistry.h"
#include "core/model/parsedaccount.h"
#include "core/model/parsedtransaction.h"
#include "support/qtprinters.h"

namespace
{

class LoadedExportKeysTest : public ::testing::Test
{
protected:
    void SetUp() override { TAccountRegistry::Reset(); }
    void TearDown() override
    {
        FOwners.clear();
        TAccountRegistry::Reset();
    }

    TParsedTransaction *add(double date, double amount, const QString &memo)
    {
        FOwners.push_back(TParsedTransaction::Create());
        TParsedTransaction *t = FOwners.back().get();
        t->AssignAccount(u"Check"_qs, u"s.csv"_qs)->SetAccountName(u"Check"_qs);
        t->SetDate(date);
        t->SetAmount(amount);
        t->SetMemo(memo);
        return t;
    }

    std::vector<TParsedTransactionPtr> FOwners;
};

// (memo, occurrence) of each key.
std::vector<std::pair<QString, int>> memosOf(std::span<const TExportKey> keys)
{
    std::vector<std::pair<QString, int>> memos;
    for (const TExportKey &k : keys)
        memos.emplace_back(k.Memo, k.Occurrence);
    return memos;
}
std::vector<std::pair<QString, int>> memosOf(const std::vector<const TExportKey *> &keys)
{
    std::vector<std::pair<QString, int>> memos;
    for (const TExportKey *k : keys)
        memos.emplace_back(k->Memo, k->Occurrence);
    return memos;
}

} // namespace

// The keys are the rows as each load left them, numbered per load, whatever the window or the
// payee options change afterwards and in whatever order the rows are written.
TEST_F(LoadedExportKeysTest, KeysAreTheRowsAsLoaded)
{
    TLoadedExportKeys keys;
    TParsedTransaction *coffee = add(46000, -3.5, u"Coffee"_qs);
    TParsedTransaction *secondCoffee = add(46000, -3.5, u"Coffee"_qs);
    TParsedTransaction *sameLength = add(46000, -3.5, u"Coffea"_qs);
    keys.Add({coffee, secondCoffee, sameLength});
    TParsedTransaction *nextLoad = add(46000, -3.5, u"Coffee"_qs);
    keys.Add({nextLoad});
    EXPECT_EQ(memosOf(keys.LastLoad()), (std::vector<std::pair<QString, int>> {{u"Coffee"_qs, 1}}));

    coffee->SetMemo(u"edited"_qs);
    coffee->SetAmount(3.5);
    TParsedTransaction *neverLoaded = add(46000, -3.5, u"Coffee"_qs);
    const std::vector<const TExportKey *> written = keys.Of({nextLoad, secondCoffee, neverLoaded, coffee, sameLength});
    EXPECT_EQ(memosOf(written), (std::vector<std::pair<QString, int>> {
                                    {u"Coffee"_qs, 1}, {u"Coffee"_qs, 2}, {u"Coffee"_qs, 1}, {u"Coffea"_qs, 1}}));
    EXPECT_EQ(written[2]->Amount, -3500);

    keys.Clear();
    EXPECT_TRUE(keys.Of({coffee}).empty());
}
