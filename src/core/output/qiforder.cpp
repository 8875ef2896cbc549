// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/output/qiforder.h"

#include <algorithm>
#include <vector>

#include <QHash>

#include "core/model/parsedaccount.h"
#include "core/model/parsedtransaction.h"

namespace
{

constexpr int noAccountRank = -1;

struct TSortKey
{
    int Rank; // accounts of equal OrderID and name share a rank; no account ranks first
    int Row;
    double Date;
    TParsedTransaction *Transaction;
};

// Ranks the accounts of the list by OrderID, then name (UTF-16 code units, case counting); two
// accounts with the same OrderID and name get the same rank, as the ordering cannot tell them apart.
QHash<const TParsedAccount *, int> rankAccounts(const QList<TParsedTransaction *> &list)
{
    std::vector<const TParsedAccount *> accounts;
    QHash<const TParsedAccount *, int> ranks;
    for (const TParsedTransaction *T : list) {
        const TParsedAccount *account = T->Account();
        if (account && !ranks.contains(account)) {
            ranks.insert(account, 0);
            accounts.push_back(account);
        }
    }
    const auto before = [](const TParsedAccount *l, const TParsedAccount *r) {
        if (l->OrderID() != r->OrderID())
            return l->OrderID() < r->OrderID();
        return l->AccountName().compare(r->AccountName(), Qt::CaseSensitive) < 0;
    };
    std::sort(accounts.begin(), accounts.end(), before);
    int rank = 0;
    for (size_t i = 0; i < accounts.size(); ++i) {
        if (i > 0 && before(accounts[i - 1], accounts[i]))
            ++rank;
        ranks[accounts[i]] = rank;
    }
    return ranks;
}

bool keyBefore(const TSortKey &l, const TSortKey &r)
{
    if (l.Rank != r.Rank)
        return l.Rank < r.Rank;
    if (l.Rank == noAccountRank)
        return false; // transactions without an account are all equal
    if (l.Date != r.Date)
        return l.Date < r.Date;
    return l.Row < r.Row;
}

} // namespace

void SortForQIFOutput(QList<TParsedTransaction *> &list)
{
    const QHash<const TParsedAccount *, int> ranks = rankAccounts(list);
    std::vector<TSortKey> keys;
    keys.reserve(size_t(list.size()));
    for (TParsedTransaction *T : list) {
        const int rank = T->Account() ? ranks.value(T->Account()) : noAccountRank;
        keys.push_back({rank, T->Row(), T->Date(), T});
    }
    std::stable_sort(keys.begin(), keys.end(), keyBefore);
    for (qsizetype i = 0; i < list.size(); ++i)
        list[i] = keys[size_t(i)].Transaction;
}
