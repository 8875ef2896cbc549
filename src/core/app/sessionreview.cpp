// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/conversionsession.h"

void TConversionSession::UpdateTransactionsView()
{
    FReview.Rebuild(FTransactions);
    for (const TParsedTransactionPtr &T : FTransactions) {
        if (T)
            FillTransactionListItem(*T);
    }
    if (FObserver)
        FObserver->ReviewChanged();
}

void TConversionSession::RepopulateItems()
{
    for (qsizetype row = 0; row < FReview.Count(); ++row) {
        if (TParsedTransaction *T = FReview.At(row).Transaction)
            FillTransactionListItem(*T);
    }
    if (FObserver)
        FObserver->ReviewChanged();
}

void TConversionSession::ChangeSign(const QList<qsizetype> &rows)
{
    FReview.ChangeSign(rows);
    for (qsizetype row : rows) {
        if (row >= 0 && row < FReview.Count() && FReview.At(row).Transaction)
            FillTransactionListItem(*FReview.At(row).Transaction);
    }
    if (FObserver)
        FObserver->ReviewChanged();
}

QList<TParsedTransaction *> TConversionSession::PrepareTransactionList() const
{
    return FReview.PrepareTransactionList();
}

// --- payee, category and account mapping ------------------------------------------------------
//
// MAPPING NOT CONNECTED YET. The payee and memo options ("Switch Payee and Memo", "Duplicate Name
// as Memo when missing"), the three mapping rule lists and the account mapping are applied by the
// mapping classes of this folder, which are still being written. Until they are connected here,
// a conversion writes payees, categories and accounts as the statement gives them, and the rule
// lists are only carried between the settings and the window.

void TConversionSession::FillTransactionListItem(TParsedTransaction &T) const
{
    Q_UNUSED(T);
}

void TConversionSession::FillPayeeCategoryMapping() { }

void TConversionSession::UpdateAccountMapping() { }

void TConversionSession::ClearAccountMapping() { }

void TConversionSession::MappingCleanup() { }
