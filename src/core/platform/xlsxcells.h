// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <vector>

#include <QByteArrayView>
#include <QStringList>

#include "core/platform/sheetgrid.h"
#include "core/platform/workbook.h"

// The cells of an XLSX sheet part and the shared strings they use, read from the parts' XML
// (TXmlPullReader) as workbook.h says cells are written.
namespace XlsxCells
{
struct TSheetContext
{
    const QStringList &sharedStrings;
    const std::vector<WorkbookText::NumberKind> &styles; // the number kind of each cell format (cellXfs)
    const TWorkbookOptions &options;
    bool date1904;
};

// The text of every <si> of a shared-strings part, in order: its plain <t>, or the <t> of each
// rich-text run (<r>) joined, without phonetic guides (<rPh>). A malformed part is no failure:
// it gives the strings read up to the fault, the one the fault cut short included.
QStringList ReadSharedStrings(QByteArrayView xml);

// Puts the cells of a sheet part into the grid: every <c> by its reference, or, without one,
// the cell after the last one placed in its row. Text cells (shared "s", inline "inlineStr",
// formula text "str", error "e") as they read; booleans "b" as TRUE/FALSE; ISO dates "d" as
// YYYY/MM/DD; other cells are numbers, formatted by their style's number kind (a formula cell
// by its cached value <v>). Empty cells are skipped. Answers Corrupt for malformed XML or a row
// past the sheet's last, TooLarge as soon as the grid refuses a cell, else Ok.
TWorkbookResult::Code ReadSheet(QByteArrayView xml, const TSheetContext &context, TSheetGrid &grid);
} // namespace XlsxCells
