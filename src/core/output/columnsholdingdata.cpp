// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/output/columnsholdingdata.h"

#include <vector>

#include "core/model/parsedtransaction.h"

namespace
{
using View = TParsedTransactionView;

bool SplitHoldsData(const TParsedTransaction &T, int N)
{
    const int offset = N - View::ColSplit1;
    const int part = offset / 2;
    if (offset % 2 == 0)
        return T.GetSplitAmounts(part) != 0;
    return !T.GetSplitCategory(part).isEmpty();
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
    if (N < 0 || N >= int(TransactionViewColumns::Titles.size()))
        return false;
    // The remaining columns are texts as the view shows them.
    return !View::ColumnValue(T, N).isEmpty();
}

TColumns Find(std::size_t count, const std::function<const TParsedTransaction *(std::size_t row)> &transaction)
{
    TColumns found{};
    std::vector<int> open;
    for (int N = 0; N < int(found.size()); ++N)
        open.push_back(N);
    for (std::size_t row = 0; row < count && !open.empty(); ++row) {
        const TParsedTransaction *T = transaction(row);
        if (!T)
            continue;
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
