// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/reviewrows.h"

#include <algorithm>
#include <optional>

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

void TReviewRows::SortByColumn(int column)
{
    const TSortDirection d =
        SortDirection(column) == TSortDirection::Ascending ? TSortDirection::Descending : TSortDirection::Ascending;
    FSortDirections.insert(column, d);
    Sort(column, d);
}

void TReviewRows::Sort(int column, TSortDirection d)
{
    if (View::IsNumericColumn(column)) {
        std::stable_sort(FRows.begin(), FRows.end(), [column, d](const TRow &l, const TRow &r) {
            return CompareRows(l.Transaction, r.Transaction, column, d) < 0;
        });
        return;
    }
    // A text column is formatted once per row rather than twice per comparison.
    std::vector<std::pair<QString, TRow>> keyed;
    keyed.reserve(FRows.size());
    for (const TRow &row : FRows)
        keyed.emplace_back(row.Transaction ? View::ColumnValue(*row.Transaction, column) : QString(), row);
    const int factor = int(d);
    std::stable_sort(keyed.begin(), keyed.end(), [factor](const auto &l, const auto &r) {
        return factor * l.first.compare(r.first, Qt::CaseInsensitive) < 0;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        FRows[i] = keyed[i].second;
}
