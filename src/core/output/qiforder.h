// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QList>

class TParsedTransaction;

// Sorts a list into the order of ParsedTransactionByAccount (transactions without an account first,
// then by the account's OrderID and name, then by date and row), stably, without following
// pointers in every comparison: each transaction is compared through a small key made once, and
// accounts are ranked once by OrderID and name. The result is that of std::stable_sort with
// ParsedTransactionByAccount; a million records sort in a fraction of the time.
void SortForQIFOutput(QList<TParsedTransaction *> &list);
