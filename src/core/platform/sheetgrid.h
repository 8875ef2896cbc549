// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "core/platform/workbook.h"

// The cells of one sheet as a workbook reader finds them, in any order, and the lines written
// from them. Memory follows the cells put, never a size the file declares (XLS DIMENSIONS, an
// XLSX <dimension> or row span): the limits of TWorkbookOptions on cells, text and the used range
// are checked as cells arrive and before any line is written.
class TSheetGrid
{
public:
    explicit TSheetGrid(const TWorkbookOptions &options);

    // Adds a cell; an empty value is no cell, a second value for the same cell replaces the
    // first. Answers false once a limit is passed: the grid then takes no more cells and
    // Failure() says which limit.
    bool Put(int row, int column, const QString &value);

    // Every row of the used range (row 1 to the last row holding a cell), every row with every
    // column, written by WorkbookText::JoinFields. Answers false, with `lines` untouched, when a
    // limit was passed or the used range or its text would pass one.
    bool Lines(const QString &separator, QStringList &lines);

    // Which limit was passed, for the result's details; empty while none was.
    const QString &Failure() const { return m_failure; }

private:
    struct Cell
    {
        int row;
        int column;
        QString text;
    };

    bool fail(const QString &why);

    const TWorkbookOptions &m_options;
    std::vector<Cell> m_cells;
    qint64 m_textChars = 0;
    int m_rows = 0;
    int m_columns = 0;
    QString m_failure;
};
