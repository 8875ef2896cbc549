// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/sheetgrid.h"

#include <algorithm>

TSheetGrid::TSheetGrid(const TWorkbookOptions &options)
    : m_options(options)
{
}

bool TSheetGrid::fail(const QString &why)
{
    if (m_failure.isEmpty())
        m_failure = why;
    return false;
}

bool TSheetGrid::Put(int row, int column, const QString &value)
{
    if (!m_failure.isEmpty())
        return false;
    if (value.isEmpty() || row < 0 || column < 0)
        return true;
    if (static_cast<qint64>(m_cells.size()) >= m_options.maxCells)
        return fail(QStringLiteral("more than %1 cells").arg(m_options.maxCells));
    // A shared string may be referenced by every cell: the text is counted per cell, so a small
    // file cannot expand into gigabytes of lines.
    m_textChars += value.size();
    if (m_textChars > m_options.maxTextChars)
        return fail(QStringLiteral("more than %1 characters of cell text").arg(m_options.maxTextChars));
    m_cells.push_back({row, column, value});
    m_rows = std::max(m_rows, row + 1);
    m_columns = std::max(m_columns, column + 1);
    return true;
}

bool TSheetGrid::Lines(const QString &separator, QStringList &lines)
{
    if (!m_failure.isEmpty())
        return false;
    // Two cells far apart (A1 and XFD2000) make a used range of millions of empty cells, each
    // written as a separator and split into a field again by the import.
    const qint64 range = static_cast<qint64>(m_rows) * m_columns;
    if (range > m_options.maxRangeCells)
        return fail(QStringLiteral("a used range of %1 rows by %2 columns, more than %3 cells")
                        .arg(m_rows)
                        .arg(m_columns)
                        .arg(m_options.maxRangeCells));
    if (m_textChars + range * separator.size() > m_options.maxTextChars)
        return fail(QStringLiteral("more than %1 characters of text with the separators").arg(m_options.maxTextChars));
    // Cells of one row in column order; of two values for one cell the later one counts. Most
    // workbooks store their cells in that order already.
    const auto before = [](const Cell &a, const Cell &b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    };
    if (!std::is_sorted(m_cells.cbegin(), m_cells.cend(), before))
        std::stable_sort(m_cells.begin(), m_cells.end(), before);
    QStringList written;
    written.reserve(m_rows);
    QStringList fields;
    auto cell = m_cells.cbegin();
    for (int row = 0; row < m_rows; ++row) {
        fields.fill(QString(), m_columns);
        for (; cell != m_cells.cend() && cell->row == row; ++cell)
            fields[cell->column] = cell->text;
        written << WorkbookText::JoinFields(fields, separator);
    }
    lines = std::move(written);
    std::vector<Cell>().swap(m_cells);
    return true;
}
