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

// Each key names its row's account as it was called when its load ended: rows whose accounts
// alternate, two accounts of one name (one kind of transaction), an account renamed later.
TEST_F(LoadedExportKeysTest, AccountNamesAreTheOnesLoaded)
{
    const auto inAccount = [&](const QString &id, const QString &name) {
        TParsedTransaction *t = add(46000, -1, u"a"_qs);
        t->AssignAccount(id, u"s.csv"_qs)->SetAccountName(name);
        return t;
    };
    TParsedTransaction *savings = inAccount(u"S"_qs, u"Savings"_qs);
    const QList<TParsedTransaction *> first = {inAccount(u"C"_qs, u"Check"_qs), savings, inAccount(u"C"_qs, u"Check"_qs),
                                               inAccount(u"D"_qs, u"Check"_qs), add(46000, -1, u"a"_qs)};
    TLoadedExportKeys keys;
    keys.Add(first);
    savings->Account()->SetAccountName(u"Renamed"_qs);
    keys.Add({savings});

    std::vector<std::pair<QString, int>> named;
    for (const TExportKey *k : keys.Of(first + QList<TParsedTransaction *> {savings}))
        named.emplace_back(*k->Account, k->Occurrence);
    EXPECT_EQ(named, (std::vector<std::pair<QString, int>> {
                         {u"Check"_qs, 1}, {u"Savings"_qs, 1}, {u"Check"_qs, 2}, {u"Check"_qs, 3}, {u"Check"_qs, 4},
                         {u"Renamed"_qs, 1}}));
}
