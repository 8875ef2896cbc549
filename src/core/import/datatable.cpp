// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/datatable.h"

#include "core/import/columnkeywords.h"
#include "core/import/csvconfig.h"
#include "core/import/csvreader.h"
#include "core/recognition/matchhelper.h"

QString TDataTable::Cell(const QStringList &row, qsizetype column) const
{
    // GetFieldValueAt checks the column against this row only, not against Names, so a column past
    // the end of a short row gives the empty text rather than a failure.
    return GetFieldValueAt(column, row);
}

namespace
{
// Enough rows to judge a column by its values; a long statement is not read twice in full.
constexpr size_t kMaxRows = 200;
} // namespace

TDataTable ReadDataTable(const QStringList &lines, const TCSVConfig &config)
{
    TDataTable table;
    if (lines.isEmpty() || !GetHeaderNames(lines, table.Names, config))
        return table;
    // Index of the first data row: the header sits at 0-based StartLine - 1, so StartLine 3 with a
    // header gives 1 + 2 = 3.
    const qsizetype firstDataLine = (config.CHasHeader ? 1 : 0) + (config.StartLine > 1 ? config.StartLine - 1 : 0);
    // A date column that is named but not found gives -1, and then no row is dropped for its date
    // cell.
    const qsizetype dateColumn = config.DateField.isEmpty() ? -1 : FindColumn(config.DateField, table.Names);
    QStringList fields;
    // The 200-row cap counts kept rows, so skipped lines do not use it up.
    for (qsizetype i = firstDataLine; i < lines.size() && table.Rows.size() < kMaxRows; ++i) {
        if (TMatchHelper::Match(lines.at(i), ColumnKeywords::OpeningBalance(), false, false))
            continue;
        SplitCSVFields(lines.at(i), fields, config.CFieldSeparator);
        if (fields.isEmpty() || (dateColumn >= 0 && GetFieldValueAt(dateColumn, fields).isEmpty()))
            continue;
        table.Rows.push_back(fields);
    }
    return table;
}
