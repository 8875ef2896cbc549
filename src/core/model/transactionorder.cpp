// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/model/transactionorder.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>


#include "core/model/parsedaccount.h"
#include "core/model/parsedtransaction.h"

namespace
{
template <typename T>
int Sign(T left, T right)
{
    return left < right ? -1 : (right < left ? 1 : 0);
}
} // namespace

int TTransactionComparer::Compare(const TParsedTransaction *L, const TParsedTransaction *R)
{
    const TParsedAccount *la = L->Account();
    const TParsedAccount *ra = R->Account();
    if (la != ra) {
        if (!la || !ra)
            return la ? 1 : -1;
        // Every ListID starts with an eight-digit number that grows with each account.
        if (const int c = la->ListID().compare(ra->ListID(), Qt::CaseSensitive); c != 0)
            return c;
    }
    // Dates less than a day apart do not decide. Comparing whole days (rather than truncating
    // the difference) keeps this a strict weak ordering that std::sort can rely on; for dates
    // with the same time of day, which all statement dates have, both give the same answer.
    if (const int c = Sign(std::floor(L->Date()), std::floor(R->Date())); c != 0)
        return c;
    return Sign(L->Row(), R->Row());
}

int TParsedTransactionByAccount::Compare(const TParsedTransaction *L, const TParsedTransaction *R)
{
    const TParsedAccount *la = L->Account();
    const TParsedAccount *ra = R->Account();
    if (!la || !ra)
        return la ? 1 : (ra ? -1 : 0);
    if (const int c = CompareAccounts(la, ra); c != 0)
        return c;
    return CompareWithinAccount(L->Date(), L->Row(), R->Date(), R->Row());
}

int TParsedTransactionByAccount::CompareAccounts(const TParsedAccount *L, const TParsedAccount *R)
{
    if (const int c = Sign(L->OrderID(), R->OrderID()); c != 0)
        return c;
    // QString::compare with case counting compares UTF-16 code units.
    const int c = L->AccountName().compare(R->AccountName(), Qt::CaseSensitive);
    return (c > 0) - (c < 0);
}

int TParsedTransactionByAccount::CompareWithinAccount(double LDate, int LRow, double RDate, int RRow)
{
    if (LDate == RDate)
        return Sign(LRow, RRow);
    return LDate < RDate ? -1 : 1;
}

namespace
{

// What the fast sort compares: the account's rank among the accounts of the list (0 for no
// account; accounts the order cannot tell apart share a rank), the date and the Row.
struct TAccountOrderKey
{
    int Rank; // first the account's number (TAccountNumbers), then its rank
    int Row;
    double Date;
    qsizetype Position; // in the list
};

// The distinct accounts of a list, each with its number in order of first appearance (from 1;
// 0 stands for no account): an open-addressing table on the pointer, as a list of a million
// transactions asks about its few accounts a million times.
class TAccountNumbers
{
public:
    int NumberOf(const TParsedAccount *account)
    {
        if (!account)
            return 0;
        if (2 * (FAccounts.size() + 1) > FSlots.size())
            Grow();
        size_t slot = SlotOf(account);
        while (FSlots[slot].Account && FSlots[slot].Account != account)
            slot = (slot + 1) & (FSlots.size() - 1);
        if (!FSlots[slot].Account) {
            FAccounts.push_back(account);
            FSlots[slot] = {account, int(FAccounts.size())};
        }
        return FSlots[slot].Number;
    }
    // The accounts by number: Accounts()[n - 1] has number n.
    const std::vector<const TParsedAccount *> &Accounts() const { return FAccounts; }

private:
    struct TSlot
    {
        const TParsedAccount *Account = nullptr;
        int Number = 0;
    };

    size_t SlotOf(const TParsedAccount *account) const
    {
        // Fibonacci hashing of the address; the low bits of heap addresses are mostly zero.
        const auto bits = quintptr(account) * quintptr(0x9E3779B97F4A7C15ull);
        return size_t(bits >> (sizeof(quintptr) * 8 - FShift)) & (FSlots.size() - 1);
    }
    void Grow()
    {
        ++FShift;
        FSlots.assign(size_t(1) << FShift, TSlot());
        for (size_t n = 0; n < FAccounts.size(); ++n) {
            size_t slot = SlotOf(FAccounts[n]);
            while (FSlots[slot].Account)
                slot = (slot + 1) & (FSlots.size() - 1);
            FSlots[slot] = {FAccounts[n], int(n + 1)};
        }
    }

    std::vector<TSlot> FSlots;
    std::vector<const TParsedAccount *> FAccounts;
    int FShift = 3;
};

} // namespace

std::vector<qsizetype> TParsedTransactionByAccount::StableOrder(const QList<TParsedTransaction *> &list)
{
    // One walk over the transactions (in list order, usually the order they lie in memory) takes
    // what the order needs and numbers the accounts.
    std::vector<TAccountOrderKey> keys;
    keys.reserve(size_t(list.size()));
    TAccountNumbers numbers;
    const TParsedAccount *lastAccount = nullptr;
    int lastNumber = 0;
    const qsizetype count = list.size();
    for (qsizetype i = 0; i < count; ++i) {
        const TParsedTransaction *T = list.at(i);
        if (T->Account() != lastAccount) {
            lastAccount = T->Account();
            lastNumber = numbers.NumberOf(lastAccount);
        }
        keys.push_back({lastNumber, T->Row(), T->Date(), i});
    }

    // Rank the accounts: 1, 2, … in the order, equal accounts sharing their rank.
    const std::vector<const TParsedAccount *> &accounts = numbers.Accounts();
    std::vector<int> byOrder(accounts.size());
    for (size_t n = 0; n < byOrder.size(); ++n)
        byOrder[n] = int(n);
    const auto accountBefore = [](const TParsedAccount *l, const TParsedAccount *r) { return CompareAccounts(l, r) < 0; };
    std::sort(byOrder.begin(), byOrder.end(),
              [&](int l, int r) { return accountBefore(accounts[size_t(l)], accounts[size_t(r)]); });
    std::vector<int> rankOfNumber(accounts.size() + 1, 0);
    int rankCount = 1;
    for (size_t i = 0; i < byOrder.size(); ++i) {
        if (i == 0 || accountBefore(accounts[size_t(byOrder[i - 1])], accounts[size_t(byOrder[i])]))
            ++rankCount;
        rankOfNumber[size_t(byOrder[i]) + 1] = rankCount - 1;
    }

    // Place the keys by rank (a stable counting sort): the groups in order, each in list order.
    std::vector<size_t> groupStart(size_t(rankCount) + 1, 0);
    for (TAccountOrderKey &key : keys) {
        key.Rank = rankOfNumber[size_t(key.Rank)];
        ++groupStart[size_t(key.Rank) + 1];
    }
    for (size_t g = 1; g < groupStart.size(); ++g)
        groupStart[g] += groupStart[g - 1];
    std::vector<TAccountOrderKey> grouped(keys.size());
    std::vector<size_t> next(groupStart.begin(), groupStart.end() - 1);
    for (const TAccountOrderKey &key : keys)
        grouped[next[size_t(key.Rank)]++] = key;

    // Within a group of an account: date, then Row. The group without an account stays as it is.
    const auto keyBefore = [](const TAccountOrderKey &l, const TAccountOrderKey &r) {
        return CompareWithinAccount(l.Date, l.Row, r.Date, r.Row) < 0;
    };
    for (size_t g = 1; g + 1 < groupStart.size(); ++g) {
        const auto first = grouped.begin() + qsizetype(groupStart[g]);
        const auto last = grouped.begin() + qsizetype(groupStart[g + 1]);
        if (!std::is_sorted(first, last, keyBefore))
            std::stable_sort(first, last, keyBefore);
    }
    std::vector<qsizetype> order(grouped.size());
    for (size_t i = 0; i < grouped.size(); ++i)
        order[i] = grouped[i].Position;
    return order;
}

void TParsedTransactionByAccount::StableSort(QList<TParsedTransaction *> &list)
{
    const std::vector<qsizetype> order = StableOrder(list);
    const QList<TParsedTransaction *> unsorted = list;
    TParsedTransaction **out = list.data();
    for (size_t i = 0; i < order.size(); ++i)
        out[i] = unsorted.at(order[i]);
}
