// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>
#include <QStringList>

struct TCSVConfig;

// Why the dates of a statement are read in the order they are.
enum class TDateOrderReason {
    NoNumericDates, // no cell of the numeric shapes: each date decides for itself
    ProvedByCell,   // one order alone reads every cell; ProvingCell ruled out the others
    SmallestSpan,   // several orders read every cell; this one keeps the dates closest together
    DottedDates,    // equal spans, and dates written with dots are day first
    Setting,        // the file cannot tell: the input date order of the settings
    Chosen,         // the user swapped day and month for this statement
};

// The one input date order of a statement, decided from every cell of its date column.
struct TDateOrderProof
{
    int Order = -1; // TDateHelper's index: 0 month-day-year, 1 day-month-year, 2 year-month-day
    TDateOrderReason Reason = TDateOrderReason::NoNumericDates;
    QString ProvingCell;  // with ProvedByCell: the cell that ruled out the last other order
    unsigned Possible = 0; // bit i set when order i reads every cell

    bool Decided() const { return Order >= 0; }
    // Whether day and month could be read the other way round.
    bool DayMonthSwappable() const { return (Possible & 3u) == 3u; }
};

// Decides the order from the cells of a date column. Cells of the shapes a/b/c and a/b ("/", "."
// or "-" between the pieces, the same both times; a time after a space, a "T" or a comma is
// ignored) take part; other cells, and cells no order reads, are passed over. A two-digit year
// belongs to 2000-2049 or 1950-1999. Orders that read every cell are possible: exactly one is
// the answer; of several, a first piece of at most two digits rules out year first, then the
// smallest span between earliest and latest date wins, then dotted dates read day first, then
// preferredOrder. Never depends on the clock.
TDateOrderProof ProveDateOrder(const QStringList &cells, int preferredOrder);

// The date column's text of every data row of the prepared statement lines under config (empty
// when no date column is mapped or found).
QStringList DateColumnCells(const QStringList &lines, const TCSVConfig &config);

// Proves the order of the statement's date column under the preferred order of the date helper
// and, when decided, makes it the statement's order: config.CDateFormat and the date helper's
// preferred order become it, and the parse does not change it afterwards (TDateHelper::
// FixDateFormat).
TDateOrderProof ApplyDateOrderProof(const QStringList &lines, TCSVConfig &config);

// One line in English for the user: "dates read as D/M/Y: «13.01.2024» proves it".
QString DateOrderReasonText(const TDateOrderProof &proof);
// The same for a summary line: "D/M/Y («13.01.2024» can only be read so)".
QString DateOrderSummaryText(const TDateOrderProof &proof);
