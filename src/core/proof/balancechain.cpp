// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/proof/balancechain.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/model/parsedtransaction.h"

namespace
{

using TRows = std::vector<TParsedTransaction *>;

constexpr int minimumStepsToFlip = 2;

// Thousandths: exact for every amount a statement prints (at most three decimals), so a chain of
// 100,000 rows adds no rounding drift.
qint64 units(double value)
{
    return std::llround(value * 1000.0);
}

double money(qint64 units)
{
    return double(units) / 1000.0;
}

// «1.234,56» read as 1.23456 or 123456: the balance moved by the amount times a power of ten.
bool differsByPowerOfTen(qint64 moved, qint64 amount)
{
    if (moved == 0 || amount == 0 || (moved < 0) != (amount < 0))
        return false;
    const double ratio = double(moved) / double(amount);
    for (int k = -6; k <= 6; ++k) {
        const double power = std::pow(10.0, k);
        if (k != 0 && std::abs(ratio - power) <= power * 1e-3)
            return true;
    }
    return false;
}

// moved: how far the printed balance moved over the step; amount: what the rows of the step add.
TBalanceBreakKind classify(qint64 moved, qint64 amount)
{
    if (amount != 0 && moved == -amount)
        return TBalanceBreakKind::WrongSign;
    if (amount != 0 && moved == 0)
        return TBalanceBreakKind::ExtraRow;
    if (differsByPowerOfTen(moved, amount))
        return TBalanceBreakKind::AmountMisread;
    return TBalanceBreakKind::MissingRow;
}

// One reading of an account's rows: an order (oldest first) and a sign for the amounts.
struct TReading
{
    TAccountBalanceChain Chain;
    int MovingSteps = 0;      // steps after the first balance whose rows move money
    int MovingStepsAgree = 0; // of those, the steps that agree
};

// `first`..`last`: the rows oldest first, file order or its reverse.
template <typename TIterator>
TReading read(TIterator first, TIterator last, int sign)
{
    TReading reading;
    TAccountBalanceChain &chain = reading.Chain;
    chain.Rows = int(std::distance(first, last));
    bool started = false;
    qint64 balance = 0;
    qint64 pending = 0; // the amounts since the last printed balance
    int pendingRows = 0;
    for (; first != last; ++first) {
        TParsedTransaction *t = *first;
        pending += sign * units(t->Amount());
        ++pendingRows;
        if (!t->HasBalance())
            continue;
        const qint64 found = units(t->Balance());
        if (!started) {
            chain.Opening = money(found - pending);
            chain.Agree += pendingRows;
        } else {
            reading.MovingSteps += pending != 0 ? 1 : 0;
            if (balance + pending == found) {
                chain.Agree += pendingRows;
                reading.MovingStepsAgree += pending != 0 ? 1 : 0;
            } else {
                chain.Breaks.push_back({t, classify(found - balance, pending), money(balance + pending), money(found)});
                chain.Agree += pendingRows - 1;
            }
        }
        started = true;
        balance = found;
        pending = 0;
        pendingRows = 0;
    }
    chain.Unchecked = pendingRows;
    chain.Closing = money(balance);
    return reading;
}

// The better of file order and reverse file order for one sign: fewer breaks, file order on a tie
// (so a file order without a break needs no second reading).
TReading bestOrder(const TRows &fileOrder, int sign)
{
    TReading forward = read(fileOrder.begin(), fileOrder.end(), sign);
    if (forward.Chain.Breaks.empty())
        return forward;
    TReading backward = read(fileOrder.rbegin(), fileOrder.rend(), sign);
    if (backward.Chain.Breaks.size() < forward.Chain.Breaks.size()) {
        backward.Chain.NewestFirst = true;
        return backward;
    }
    return forward;
}

TAccountBalanceChain checkAccount(const TRows &fileOrder)
{
    TReading asRead = bestOrder(fileOrder, 1);
    // One step that agrees only flipped is as likely a misprinted row: a flip needs two.
    if (asRead.MovingStepsAgree == 0 && asRead.MovingSteps >= minimumStepsToFlip) {
        TReading flipped = bestOrder(fileOrder, -1);
        if (flipped.Chain.Breaks.empty()) {
            flipped.Chain.SignsFlipped = true;
            return flipped.Chain;
        }
    }
    return asRead.Chain;
}

} // namespace

std::vector<TAccountBalanceChain> TBalanceChain::Check(const std::vector<TParsedTransaction *> &rows)
{
    // Accounts in the order they first appear; a statement holds few, so a linear search will do.
    std::vector<std::pair<TParsedAccount *, TRows>> accounts;
    for (TParsedTransaction *t : rows) {
        auto it = std::find_if(accounts.begin(), accounts.end(), [t](const auto &a) { return a.first == t->Account(); });
        if (it == accounts.end())
            it = accounts.insert(accounts.end(), {t->Account(), {}});
        it->second.push_back(t);
    }
    std::vector<TAccountBalanceChain> chains;
    for (const auto &[account, accountRows] : accounts) {
        const bool anyBalance =
            std::any_of(accountRows.begin(), accountRows.end(), [](const TParsedTransaction *t) { return t->HasBalance(); });
        if (!anyBalance)
            continue;
        chains.push_back(checkAccount(accountRows));
        chains.back().Account = account;
    }
    return chains;
}

QString TBalanceChain::KindText(TBalanceBreakKind kind)
{
    switch (kind) {
    case TBalanceBreakKind::MissingRow:
        return u"a row missing"_qs;
    case TBalanceBreakKind::ExtraRow:
        return u"a duplicated or extra row"_qs;
    case TBalanceBreakKind::WrongSign:
        return u"the amount with the wrong sign"_qs;
    case TBalanceBreakKind::AmountMisread:
        return u"an amount read wrong"_qs;
    }
    return {};
}
