// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

class TParsedTransaction;

// The two orderings of transaction lists. Each comparer answers Compare(L, R) < 0, == 0 or > 0
// and, called as a function, "L before R", so it can be given to std::sort directly:
//     std::sort(list.begin(), list.end(), TransactionComparer());

// Account creation order (ListID), then the day, then Row: how the checked transactions of the
// review grid are collected. Transactions without an account come first.
struct TTransactionComparer
{
    static int Compare(const TParsedTransaction *L, const TParsedTransaction *R);
    bool operator()(const TParsedTransaction *L, const TParsedTransaction *R) const { return Compare(L, R) < 0; }
};

// Transactions without an account first, then the account's OrderID, then the account name
// (UTF-16 code units, case counts), then the date, then Row: how a QIF file groups its accounts.
struct TParsedTransactionByAccount
{
    static int Compare(const TParsedTransaction *L, const TParsedTransaction *R);
    bool operator()(const TParsedTransaction *L, const TParsedTransaction *R) const { return Compare(L, R) < 0; }
};

inline TTransactionComparer TransactionComparer()
{
    return {};
}

inline TParsedTransactionByAccount ParsedTransactionByAccount()
{
    return {};
}
