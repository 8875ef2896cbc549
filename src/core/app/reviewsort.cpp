// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/reviewrows.h"

#include <algorithm>
#include <optional>

#include "core/app/foldedtextkeys.h"
#include "core/output/parsedtransactionview.h"

namespace
{

using View = TParsedTransactionView;

int signOf(double value)
{
    return (value > 0) - (value < 0);
}

// The value a numeric column sorts by; nullopt for a column compared as text.
std::optional<double> numericValue(const TParsedTransaction &T, int column)
{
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
    if (left)
        return factor * signOf(*left - *numericValue(*b, column));
    const int text = View::ColumnValue(*a, column).compare(View::ColumnValue(*b, column), Qt::CaseInsensitive);
    return factor * signOf(text);
}

std::vector<qsizetype> TReviewRows::SortByColumn(int column)
{
    const TSortDirection d =
        SortDirection(column) == TSortDirection::Ascending ? TSortDirection::Descending : TSortDirection::Ascending;
    FSortDirections.insert(column, d);
    return Sort(column, d);
}

std::vector<qsizetype> TReviewRows::Sort(int column, TSortDirection d)
{
    std::vector<qsizetype> order(FRows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = qsizetype(i);
    // A row without a transaction compares equal to any other.
    const auto missing = [this](qsizetype row) { return FRows[std::size_t(row)].Transaction == nullptr; };
    const int factor = int(d);
    if (View::IsNumericColumn(column)) {
        std::vector<double> keys(FRows.size());
        for (std::size_t i = 0; i < FRows.size(); ++i)
            keys[i] = FRows[i].Transaction ? *numericValue(*FRows[i].Transaction, column) : 0;
        std::stable_sort(order.begin(), order.end(), [&](qsizetype l, qsizetype r) {
            return !missing(l) && !missing(r) && factor * signOf(keys[std::size_t(l)] - keys[std::size_t(r)]) < 0;
        });
    } else {
        // A text column is formatted and folded once per row.
        TFoldedTextKeys keys;
        keys.Reserve(FRows.size(), 24);
        for (const TRow &row : FRows)
            keys.Add(row.Transaction ? View::ColumnValue(*row.Transaction, column) : QString());
        std::stable_sort(order.begin(), order.end(), [&](qsizetype l, qsizetype r) {
            return !missing(l) && !missing(r) && factor * signOf(keys.Compare(std::size_t(l), std::size_t(r))) < 0;
        });
    }
    std::vector<TRow> sorted;
    sorted.reserve(FRows.size());
    for (qsizetype old : order)
        sorted.push_back(FRows[std::size_t(old)]);
    FRows.swap(sorted);
    return order;
}
