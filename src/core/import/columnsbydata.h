// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QStringList>

struct TCSVConfig;

// Gives roles to the columns still without one from the values of the data rows: the first date
// column, one or two money columns (two become money out and money in, in the order they first
// qualify), a column of "*" marks (cleared), a column of debit/credit words (type column) and,
// for the longest other text, the memo. A type column named in `config` whose values are not
// debit or credit words is dropped again unless its name holds "BAI" or "CODE".
// Returns true, without the finishing steps, as soon as every column has a role; false otherwise
// (also for no lines, or no data line after the header).
bool MatchColumnsByData(const QStringList &lines, TCSVConfig &config);

// The column names `config` assigns to a role, one entry per role field (a column named in two
// roles is listed twice). `names` is cleared first. The date order and output fields are no roles.
void GetUsedColumnNames(const TCSVConfig &config, QStringList &names);
