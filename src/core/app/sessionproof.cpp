// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/conversionsession.h"

#include "core/proof/balancechain.h"

// Checks only the transactions from index first to the end, the ones added by the latest parse,
// and negates every amount of an account whose balance chain is found with flipped signs.
void TConversionSession::ProveBalances(std::size_t first)
{
    std::vector<TParsedTransaction *> rows;
    rows.reserve(FTransactions.size() - first);
    for (std::size_t i = first; i < FTransactions.size(); ++i)
        rows.push_back(FTransactions[i].get());
    std::vector<TAccountBalanceChain> chains = TBalanceChain::Check(rows);
    for (const TAccountBalanceChain &chain : chains) {
        if (!chain.SignsFlipped)
            continue;
        for (TParsedTransaction *t : rows) {
            if (t->Account() == chain.Account)
                TReviewRows::NegateAmounts(*t);
        }
    }
    // The chains of this call are added to the proof that earlier calls have already filled.
    FBalanceProof.Add(std::move(chains));
}
