// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <vector>

#include <QList>

class TParsedAccount;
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
// Two accounts with the same OrderID and name are one group, their transactions mixed by date;
// transactions without an account are all equal.
struct TParsedTransactionByAccount
{
    static int Compare(const TParsedTransaction *L, const TParsedTransaction *R);
    bool operator()(const TParsedTransaction *L, const TParsedTransaction *R) const { return Compare(L, R) < 0; }

    // The positions of list's transactions in this order, stably: list[order[0]] comes first, and
    // the transactions at order[0], order[1], … are what std::stable_sort with this comparer would
    // leave, in a fraction of its time for a long list. The accounts are ranked once and each
    // transaction is compared through a small key instead of through its account; the
    // transactions of one account, usually in date order already, are only checked. The list is
    // read in its own order, once. Null entries are not allowed.
    static std::vector<qsizetype> StableOrder(const QList<TParsedTransaction *> &list);
    // Sorts list into this order, stably (StableOrder applied to it).
    static void StableSort(QList<TParsedTransaction *> &list);

private:
    // The two steps of the order: the accounts (neither null), then date and Row within one.
    static int CompareAccounts(const TParsedAccount *L, const TParsedAccount *R);
    static int CompareWithinAccount(double LDate, int LRow, double RDate, int RRow);
};

inline TTransactionComparer TransactionComparer()
{
    return {};
}

inline TParsedTransactionByAccount ParsedTransactionByAccount()
{
    return {};
}
