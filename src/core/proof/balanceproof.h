// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <vector>

#include <QList>
#include <QString>
#include <QStringList>

#include "core/proof/balancechain.h"

// The running-balance proofs of every statement loaded since the last clear, one entry per
// account and statement, and the texts that tell the user about them.
class TBalanceProof
{
public:
    void Add(std::vector<TAccountBalanceChain> chains);
    void Clear() { FChains.clear(); }
    const std::vector<TAccountBalanceChain> &Chains() const { return FChains; }

    // Whether any loaded statement printed a balance.
    bool Checked() const { return !FChains.empty(); }
    int Rows() const;
    int Agree() const;
    int Breaks() const;
    bool Broken() const { return Breaks() > 0; }
    // The transactions whose printed balance does not follow, in chain order; not owned.
    QList<TParsedTransaction *> BreakingTransactions() const;

    // «balance: 120 of 120 rows agree (opening 1000.00, closing 1250.40)», one such part per
    // account of each statement («Savings: …» when there are several), «balance: 2 rows break
    // it, 118 of 120 agree (…)»; empty when no statement printed a balance.
    QString SummaryText() const;
    // One line per break: «balance breaks at row 14 of Checking: a row missing, 1234.00 expected,
    // 1220.50 printed», at most `limit` of them and then «… and 3 more».
    QStringList BreakLines(int limit = 10) const;
    // «The running balance of Checking agrees only with every amount negated: the signs were
    // flipped.» for each account whose signs were flipped.
    QStringList FlipNotes() const;

private:
    std::vector<TAccountBalanceChain> FChains;
};
