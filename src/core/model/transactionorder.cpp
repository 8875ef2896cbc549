// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/model/transactionorder.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <QHash>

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
    int Rank;
    int Row;
    double Date;
    TParsedTransaction *Transaction;
};

} // namespace

void TParsedTransactionByAccount::StableSort(QList<TParsedTransaction *> &list)
{
    // Rank the accounts once: 1, 2, … in the order, equal accounts sharing their rank.
    QHash<const TParsedAccount *, int> ranks;
    std::vector<const TParsedAccount *> accounts;
    for (const TParsedTransaction *T : std::as_const(list)) {
        if (T->Account() && !ranks.contains(T->Account())) {
            ranks.insert(T->Account(), 0);
            accounts.push_back(T->Account());
        }
    }
    const auto accountBefore = [](const TParsedAccount *l, const TParsedAccount *r) { return CompareAccounts(l, r) < 0; };
    std::sort(accounts.begin(), accounts.end(), accountBefore);
    int rankCount = 1;
    for (size_t i = 0; i < accounts.size(); ++i) {
        if (i == 0 || accountBefore(accounts[i - 1], accounts[i]))
            ++rankCount;
        ranks[accounts[i]] = rankCount - 1;
    }

    // Keys in list order, then placed by rank (a stable counting sort): the groups in order.
    std::vector<size_t> groupStart(size_t(rankCount) + 1, 0);
    std::vector<TAccountOrderKey> keys;
    keys.reserve(size_t(list.size()));
    const TParsedAccount *lastAccount = nullptr;
    int lastRank = 0;
    for (TParsedTransaction *T : std::as_const(list)) {
        if (T->Account() != lastAccount) {
            lastAccount = T->Account();
            lastRank = lastAccount ? ranks.value(lastAccount) : 0;
        }
        keys.push_back({lastRank, T->Row(), T->Date(), T});
        ++groupStart[size_t(lastRank) + 1];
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
    for (qsizetype i = 0; i < list.size(); ++i)
        list[i] = grouped[size_t(i)].Transaction;
}
