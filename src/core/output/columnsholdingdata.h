// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "core/output/parsedtransactionview.h"

class TParsedTransaction;

// Which columns of the transaction view show something on at least one row: a text column with
// text, a number column with a value other than zero. A bank statement fills a handful of the
// 39 columns; the review grid hides the rest until asked.
namespace ColumnsHoldingData
{
using TColumns = std::array<bool, TransactionViewColumns::Titles.size()>;

// Whether column N of T shows data (not empty, not zero); false for an N that is no column.
bool CellHoldsData(const TParsedTransaction &T, int N);

// The columns holding data in any of count rows, transaction(row) giving each row's transaction
// (null rows are skipped). Stops looking at a column once it has found data in it. `breathe`, when
// set, is called every few thousand rows (a window handles its events there).
TColumns Find(std::size_t count, const std::function<const TParsedTransaction *(std::size_t row)> &transaction,
              const std::function<void()> &breathe = {});
} // namespace ColumnsHoldingData
