// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/reviewrows.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "core/app/foldedtextkeys.h"
#include "core/output/parsedtransactionview.h"

namespace
{

using View = TParsedTransactionView;

int signOf(double value)
{
    // Reduces a difference to -1, 0 or +1 before it is multiplied by the direction factor.
    return (value > 0) - (value < 0);
}

// The value a numeric column sorts by; nullopt for a column compared as text.
std::optional<double> numericValue(const TParsedTransaction &T, int column)
{
    // The numeric cases here must match View::IsNumericColumn: SortedOrder picks its numeric path
    // from that test and then dereferences this optional without checking it.
    switch (column) {
    case View::ColDate: return T.Date();
    case View::ColAmount: return T.Amount();
    case View::ColWithdrawal: return T.AmountOut();
    case View::ColDeposit: return T.AmountIn();
    case View::ColRow: return T.Row();
    case View::ColPrice: return T.Price();
    case View::ColQuantity: return T.Quantity();
    case View::ColCommission: return T.Commission();
    default: return std::nullopt;
    }
}

} // namespace

int TReviewRows::CompareRows(const TParsedTransaction *a, const TParsedTransaction *b, int column, TSortDirection d)
{
    if (!a || !b)
        return 0;
    const int factor = int(d);
    const std::optional<double> left = numericValue(*a, column);
    // Only a's value is tested, and b's is dereferenced directly: the column alone decides whether
    // a value is numeric, so both sides take the same branch.
    if (left)
        return factor * signOf(*left - *numericValue(*b, column));
    // compare gives any negative, zero or positive number; signOf turns it into -1, 0 or +1, so a
    // descending factor reverses it exactly.
    const int text = View::ColumnValue(*a, column).compare(View::ColumnValue(*b, column), Qt::CaseInsensitive);
    return factor * signOf(text);
}

TReviewRows::TSortDirection TReviewRows::NextDirection(int column) const
{
    // None and Descending both lead to Ascending. Column 0 starts as Ascending, so its first click
    // sorts descending, while any other column's first click sorts ascending.
    return SortDirection(column) == TSortDirection::Ascending ? TSortDirection::Descending : TSortDirection::Ascending;
}

std::vector<qsizetype> TReviewRows::SortByColumn(int column)
{
    const TSortDirection d = NextDirection(column);
    // The new direction is stored before the sort, so SortDirection and the next click already see
    // it.
    FSortDirections.insert(column, d);
    return Sort(column, d);
}

std::vector<qsizetype> TReviewRows::Sort(int column, TSortDirection d)
{
    std::vector<qsizetype> order = SortedOrder(column, d);
    Reorder(order);
    return order;
}

void TReviewRows::SortedByColumn(int column, const std::vector<qsizetype> &order)
{
    FSortDirections.insert(column, NextDirection(column));
    Reorder(order);
}

// order must name every old position once: entry i is the row that moves to position i, so order
// {2, 0, 1} puts old row 2 first.
void TReviewRows::Reorder(const std::vector<qsizetype> &order)
{
    std::vector<TRow> sorted;
    sorted.reserve(FRows.size());
    for (qsizetype old : order)
        sorted.push_back(FRows[std::size_t(old)]);
    FRows.swap(sorted);
}

std::vector<qsizetype> TReviewRows::SortedOrder(int column, TSortDirection d) const
{
    std::vector<qsizetype> order(FRows.size());
    const int factor = int(d);
    if (factor == 0) {
        // Unsorted: every pair compares equal, and a stable sort keeps the order.
        std::iota(order.begin(), order.end(), 0);
        return order;
    }
    // Each row's value is taken once. Rows always carry a transaction (Rebuild skips empty
    // entries); one without would sort as 0 or as an empty text.
    if (View::IsNumericColumn(column)) {
        struct TKeyed
        {
            double Key;
            qsizetype Position;
        };
        std::vector<TKeyed> keyed(FRows.size());
        for (std::size_t i = 0; i < FRows.size(); ++i)
            keyed[i] = {FRows[i].Transaction ? *numericValue(*FRows[i].Transaction, column) : 0, qsizetype(i)};
        std::stable_sort(keyed.begin(), keyed.end(), [factor](const TKeyed &l, const TKeyed &r) {
            // This is a strict ordering. With factor -1, keys 5 then 3 give -1 × 1 = -1 < 0, so 5
            // goes first; keys 3 then 5 give +1, which is not below 0. Equal keys give 0 and keep
            // their row order.
            return factor * signOf(l.Key - r.Key) < 0;
        });
        for (std::size_t i = 0; i < keyed.size(); ++i)
            order[i] = keyed[i].Position;
    } else {
        TFoldedTextKeys keys;
        keys.Reserve(FRows.size());
        // Stored texts are read in place: copying a million of them costs more than folding them.
        for (const TRow &row : FRows) {
            if (!row.Transaction)
                keys.Add(QStringView());
            else if (const QString *stored = View::StoredText(*row.Transaction, column))
                keys.Add(*stored);
            else
                keys.Add(View::ColumnValue(*row.Transaction, column));
        }
        // The None case returned earlier, so only the two sorting directions reach here. The
        // size_t positions are copied into order's qsizetype slots.
        const std::vector<std::size_t> positions = keys.SortedPositions(d == TSortDirection::Descending);
        std::copy(positions.begin(), positions.end(), order.begin());
    }
    return order;
}
