// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <array>

#include <QString>

#include "core/import/rowfilter.h"

// What the loads since the last ClearListView found: transactions, rows left out by reason, a
// text without a statement table, and why the input date order was chosen. The session fills
// it; the command line prints Summary on standard error, the window shows it in its help panel.
struct TLoadReport
{
    int Transactions = 0;
    // At least one load found no statement table.
    bool NoStatementTable = false;
    std::array<int, LeftOutReasonCount> LeftOut {};
    // Why the input date order was chosen («proved by 31/12/2017», «your setting, the file cannot
    // tell»); printed when not empty.
    QString DateOrderNote;

    // Adds one parse's outcome: `transactions` kept and the rows it left out.
    void Add(const TLeftOutRows &rows, int transactions);
    int LeftOutTotal() const;
    // Whether anything beyond the plain count is worth telling.
    // The date order alone is no news: the window shows it beside the input date order.
    bool HasNews() const { return NoStatementTable || LeftOutTotal() > 0; }

    // «12 transactions written; 3 rows left out: 2 balance rows, 1 row without a date; date
    // order: …» for `count` transactions, «written» to a file or only «found».
    QString Summary(int count, bool written = true) const;
    // «2 balance rows, 1 without a date» (empty when nothing was left out).
    QString LeftOutText() const;
};

// «balance row», «total line», «notice without an amount», «no date», «security in a bank
// account»: what a left-out row is marked with.
QString LeftOutReasonText(TLeftOutReason reason);
