// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

struct TCSVConfig;
struct TDataTable;

// Money in currencies without minor units is written in whole numbers («3146», «-40,000»),
// which the data scan, looking for two decimals, does not take for money. When `config` names
// no money column (amount, in or out), the columns without a role whose non-empty cells are all
// whole numbers (sign, parentheses and thousands separators allowed) are looked at:
//  - one holding a negative value becomes the signed amount: the one a running balance column
//    follows, else the first;
//  - otherwise two of them never filled on the same row become money in and money out when a
//    column of whole numbers right of both is a running balance that tells which is which
//    (previous balance + in − out = balance, rows oldest first or newest first).
// A running balance that the chain proves is named too, when no balance column is.
// Identifiers are no money: a number with a leading zero or more than 12 digits, a date
// written as yyyymmdd and a column with one value on every row never qualify; a counter or a
// reference number holds no negative value and chains with no balance. Only the first 64 such
// columns are looked at.
void MatchWholeNumberMoney(const TDataTable &table, TCSVConfig &config);
