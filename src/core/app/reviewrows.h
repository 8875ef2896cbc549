// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QHash>
#include <QList>

#include "core/model/parsedtransaction.h"
#include "core/output/columnsholdingdata.h"

// The review grid without its widget: one row per loaded transaction, in display order, each
// with its check mark, and the sort direction of every column. The rows point at transactions
// owned by the session; a rebuild forgets checks and order, a refill keeps them. Column numbers
// are those of TParsedTransactionView.
class TReviewRows
{
public:
    struct TRow
    {
        TParsedTransaction *Transaction = nullptr;
        bool Checked = true;
    };
    // The factor d of the comparison: +1 ascending, -1 descending, 0 unsorted.
    enum class TSortDirection { Descending = -1, None = 0, Ascending = 1 };

    TReviewRows();

    // One row per transaction in list order, all checked; each transaction's Row becomes its
    // 1-based position.
    void Rebuild(const std::vector<TParsedTransactionPtr> &transactions);
    // Removes every row; the columns' sort directions stay.
    void Clear();

    qsizetype Count() const { return qsizetype(FRows.size()); }
    const TRow &At(qsizetype row) const { return FRows[std::size_t(row)]; }
    bool Checked(qsizetype row) const { return At(row).Checked; }
    void SetChecked(qsizetype row, bool checked);

    // The "Check"/"Uncheck" selection buttons.
    void CheckRows(const QList<qsizetype> &rows, bool checked);
    // The "Change + / -" button: every selected row's amount and its splits' amounts negated.
    void ChangeSign(const QList<qsizetype> &rows);
    // Negates the amount of T and of each of its splits.
    static void NegateAmounts(TParsedTransaction &T);

    // Compares two transactions by the view column `column` with direction factor d: the
    // numeric columns by value (d times the sign of the difference), every other column by its
    // cell text ignoring case. A null transaction compares equal to anything.
    static int CompareRows(const TParsedTransaction *a, const TParsedTransaction *b, int column, TSortDirection d);
    // A click on a column caption: the column's direction switches (unsorted and descending
    // become ascending, ascending becomes descending) and the rows are sorted stably by it.
    // Both sorts answer, for every new position, the position the row had before, and compare
    // as CompareRows does with each row's value taken once rather than on every comparison.
    std::vector<qsizetype> SortByColumn(int column);
    std::vector<qsizetype> Sort(int column, TSortDirection d);
    TSortDirection SortDirection(int column) const;
    // The direction SortByColumn(column) sorts in.
    TSortDirection NextDirection(int column) const;
    // Sort in two halves, for a million rows sorted on another thread: SortedOrder answers what
    // Sort would (a read of the rows and their transactions, nothing changed), SortedByColumn
    // then does what SortByColumn would have done, given order = SortedOrder(column,
    // NextDirection(column)) of these rows. Reorder puts the rows in an order SortedOrder gave.
    std::vector<qsizetype> SortedOrder(int column, TSortDirection d) const;
    void SortedByColumn(int column, const std::vector<qsizetype> &order);
    void Reorder(const std::vector<qsizetype> &order);

    // The transactions of the checked rows in TransactionComparer order; the list owns nothing.
    QList<TParsedTransaction *> PrepareTransactionList() const;

    // Which view columns hold data on some row (ColumnsHoldingData::Find over the rows): read
    // from every row on the first call, then kept until the rows or their cells change (Rebuild,
    // Clear, ChangeSign, TextsChanged), so the grid asks again for free after a sort, a check or
    // a repaint. A load asks on its own thread, before the window takes the rows over.
    const ColumnsHoldingData::TColumns &HoldingColumns() const;
    // Reads the answer of HoldingColumns now when it is not kept, calling `breathe` every few
    // thousand rows: after a change over many rows the window asks at once and in one piece.
    void FindHoldingColumns(const std::function<void()> &breathe) const;
    // The rows' texts were filled anew (payee and memo options, mapping rules).
    void TextsChanged() { FHoldingColumns.reset(); }

private:
    std::vector<TRow> FRows;
    QHash<int, TSortDirection> FSortDirections;
    mutable std::optional<ColumnsHoldingData::TColumns> FHoldingColumns;
};
