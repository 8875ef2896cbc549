// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <vector>

#include <QString>
#include <QStringList>

struct TCSVConfig;

// The data rows of a statement split once, for the recognition rules that judge a column by all
// of its values rather than cell by cell.
struct TDataTable
{
    QStringList Names;              // column names as GetHeaderNames builds them
    std::vector<QStringList> Rows;  // split data rows, fields trimmed

    qsizetype ColumnCount() const { return Names.size(); }
    // The trimmed field, or the empty text when the row is too short.
    QString Cell(const QStringList &row, qsizetype column) const;
};

// The rows below the header of `config` (layout fields StartLine, CHasHeader, CFieldSeparator),
// without opening-balance lines and, when a date column is named, without rows whose date cell
// is empty (totals and notes under the table); at most the first 200 such rows. No effect on the
// date helper.
TDataTable ReadDataTable(const QStringList &lines, const TCSVConfig &config);
