// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

struct TCSVConfig;
struct TDataTable;

// Card statements give a purchase abroad twice: in the currency of the purchase and in the
// currency the account is settled in («JPY 1000.00» beside «CNY 49.85»). When `config` names
// a signed amount column and another column holds amounts equal to it on most rows, differing
// only on rows where the two currency codes differ, the column whose currency is the same on
// every row becomes the amount. A code is read from the cell itself («CNY 12.50», «12,50 EUR»)
// or from columns of codes on the same side of both amounts («Amount,Currency,Settled,Currency»). Nothing changes when the codes cannot
// tell, or when no row differs.
void PreferSettledCurrency(const TDataTable &table, TCSVConfig &config);
