// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/output/columnsholdingdata.h"

#include <vector>

#include "core/model/parsedtransaction.h"

namespace
{
using View = TParsedTransactionView;

// What GetSplitAmounts and GetSplitCategory answer, read in place: most rows have no splits.
bool SplitHoldsData(const TParsedTransaction &T, int N)
{
    // Split columns come in pairs, one pair per split: an even offset is the amount and an odd one
    // the category. For example, N = ColSplit1 + 3 gives part 1, the category of the second split.
    const int offset = N - View::ColSplit1;
    const auto part = std::size_t(offset / 2);
    const std::vector<TParsedTransactionPtr> &splits = T.Splits();
    // A split position past the transaction's splits, or a null split, shows nothing.
    if (part >= splits.size() || !splits[part])
        return false;
    return offset % 2 == 0 ? splits[part]->Amount() != 0 : !splits[part]->MappedCategory().isEmpty();
}
} // namespace

namespace ColumnsHoldingData
{
bool CellHoldsData(const TParsedTransaction &T, int N)
{
    switch (N) {
    case View::ColRow:
    case View::ColDate:
    case View::ColAmount:
        // Always there: the grid's identity columns.
        return true;
    case View::ColDeposit:
        return T.AmountIn() != 0;
    case View::ColWithdrawal:
        return T.AmountOut() != 0;
    case View::ColPrice:
        return T.Price() != 0;
    case View::ColQuantity:
        return T.Quantity() != 0;
    case View::ColCommission:
        return T.Commission() != 0;
    default:
        break;
    }
    if (N >= View::ColSplit1 && N < View::ColSplit1 + 2 * View::SplitColumnCount)
        return SplitHoldsData(T, N);
    // Any N outside the titles, negative or too large, is no column.
    if (N < 0 || N >= int(TransactionViewColumns::Titles.size()))
        return false;
    // The remaining columns are texts as the view shows them; most are stored as shown.
    if (const QString *text = View::StoredText(T, N))
        return !text->isEmpty();
    return !View::ColumnValue(T, N).isEmpty();
}

TColumns Find(std::size_t count, const std::function<const TParsedTransaction *(std::size_t row)> &transaction,
              const std::function<void()> &breathe)
{
    // With this value, breathe runs on rows 4095, 8191 and so on, once every 4096 rows.
    constexpr std::size_t breatheEvery = 4096;
    TColumns found{};
    // This holds the columns still without data. The scan ends as soon as it empties, so rows
    // after the last column is found are never read.
    std::vector<int> open;
    for (int N = 0; N < int(found.size()); ++N)
        open.push_back(N);
    for (std::size_t row = 0; row < count && !open.empty(); ++row) {
        if (breathe && row % breatheEvery == breatheEvery - 1)
            breathe();
        const TParsedTransaction *T = transaction(row);
        // A null row is skipped but still counts toward the breathe interval.
        if (!T)
            continue;
        // Each column whose cell holds data is marked found and dropped, so later rows test only
        // the columns still open.
        std::erase_if(open, [&](int N) {
            if (!CellHoldsData(*T, N))
                return false;
            found[std::size_t(N)] = true;
            return true;
        });
    }
    return found;
}
} // namespace ColumnsHoldingData
