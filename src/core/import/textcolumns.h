// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

struct TCSVConfig;
struct TDataTable;

// Payee and memo columns judged by their values. A payee or memo column that tells the rows
// nothing (the same text on every row, empty on every row, or only debit and credit words such
// as «DEBIT»/«CREDIT») is passed over for the next column whose name fits the role, itself
// judged the same way. Without a successor, a column empty on every row is given up and any
// other is kept. When no memo column is left and no payee that tells the rows apart, the unused
// text column with the most distinct values becomes the memo (and such a payee is given up). When the memo cell is empty on some rows, the next unused text column filled on such a
// row becomes Memo2Field, which fills the memo of those rows. A table of fewer than two rows
// cannot tell and is left as it is.
void ChooseTextColumns(const TDataTable &table, TCSVConfig &config);
