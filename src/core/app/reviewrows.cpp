// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/reviewrows.h"

#include <algorithm>

#include "core/model/transactionorder.h"

TReviewRows::TReviewRows()
{
    // The first column starts sorted ascending, as the grid's columns are built.
    FSortDirections.insert(0, TSortDirection::Ascending);
}

void TReviewRows::Rebuild(const std::vector<TParsedTransactionPtr> &transactions)
{
    FHoldingColumns.reset();
    FRows.clear();
    FRows.reserve(transactions.size());
    for (const TParsedTransactionPtr &T : transactions) {
        if (!T)
            continue;
        FRows.push_back({T.get(), true});
        T->SetRow(int(FRows.size()));
    }
}

void TReviewRows::Clear()
{
    FHoldingColumns.reset();
    FRows.clear();
}

void TReviewRows::SetChecked(qsizetype row, bool checked)
{
    FRows[std::size_t(row)].Checked = checked;
}

void TReviewRows::CheckRows(const QList<qsizetype> &rows, bool checked)
{
    for (qsizetype row : rows) {
        if (row >= 0 && row < Count())
            SetChecked(row, checked);
    }
}

void TReviewRows::ChangeSign(const QList<qsizetype> &rows)
{
    // A negated amount moves between Deposit and Withdrawal.
    FHoldingColumns.reset();
    for (qsizetype row : rows) {
        if (row >= 0 && row < Count() && At(row).Transaction)
            NegateAmounts(*At(row).Transaction);
    }
}

void TReviewRows::NegateAmounts(TParsedTransaction &T)
{
    T.SetAmount(-T.Amount());
    for (const TParsedTransactionPtr &split : T.Splits()) {
        if (split)
            split->SetAmount(-split->Amount());
    }
}

TReviewRows::TSortDirection TReviewRows::SortDirection(int column) const
{
    return FSortDirections.value(column, TSortDirection::None);
}

QList<TParsedTransaction *> TReviewRows::PrepareTransactionList() const
{
    QList<TParsedTransaction *> list;
    for (const TRow &row : FRows) {
        if (row.Checked && row.Transaction)
            list.append(row.Transaction);
    }
    // Rows read in this order already (one account, dates rising) are left as they are, which is
    // what the stable sort would do with them.
    if (!std::is_sorted(list.cbegin(), list.cend(), TransactionComparer()))
        std::stable_sort(list.begin(), list.end(), TransactionComparer());
    return list;
}

const ColumnsHoldingData::TColumns &TReviewRows::HoldingColumns() const
{
    FindHoldingColumns({});
    return *FHoldingColumns;
}

void TReviewRows::FindHoldingColumns(const std::function<void()> &breathe) const
{
    if (!FHoldingColumns)
        FHoldingColumns = ColumnsHoldingData::Find(FRows.size(), [this](std::size_t row) {
            return static_cast<const TParsedTransaction *>(FRows[row].Transaction);
        }, breathe);
}
