// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/model/transactionorder.h"

#include <cmath>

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
    if (const int c = Sign(la->OrderID(), ra->OrderID()); c != 0)
        return c;
    if (la->AccountName() == ra->AccountName()) {
        if (L->Date() == R->Date())
            return Sign(L->Row(), R->Row());
        return L->Date() < R->Date() ? -1 : 1;
    }
    // QString::compare with case counting compares UTF-16 code units.
    return la->AccountName().compare(ra->AccountName(), Qt::CaseSensitive) < 0 ? -1 : 1;
}
