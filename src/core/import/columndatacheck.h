// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>
#include <QStringList>

struct TCSVConfig;

// Columns whose name gave them a role their data does not bear out. Recognition by name passes
// over a column listed here for that role, taking the next match or leaving the role to the
// data scan.
struct TRejectedColumns
{
    QStringList Dates;
    QStringList Money; // amount, money in and money out alike
};

// Checks the date and money columns recognised by name against the data rows of `config`'s
// layout (rows above the header never count; at most the first 500 data rows are read).
// A date column is given up when it is empty on every row or most of its non-empty cells do not
// convert as dates. A money column is given up when its non-empty cells on dated rows are only
// "-" or, "-" cells aside, mostly do not convert as amounts, and when it is empty on every dated
// row — unless it is one side of a money in/out pair whose other side holds values. The date column is checked
// first and alone: when it fails, the money columns are checked on the next call.
// Returns true when a column was added to `rejected`, false when every role stands.
[[nodiscard]] bool RejectUnconfirmedColumns(const QStringList &lines, const TCSVConfig &config,
                                            TRejectedColumns &rejected);

// Whether a non-empty cell of `column` (a column name of `config`'s layout) converts to a
// negative amount on some data row.
[[nodiscard]] bool ColumnHoldsNegativeAmount(const QStringList &lines, const TCSVConfig &config,
                                             const QString &column);
