// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/conversionsession.h"

void TConversionSession::UpdateTransactionsView()
{
    RebuildRows(FFileLoadRunning ? TRowFill::None : TRowFill::Full);
}

// The fills below run over every row; a window stays responsive through them (its grid still
// shows the rows it was told of, which are not removed meanwhile).
void TConversionSession::RebuildRows(TRowFill fill)
{
    FReview.Rebuild(FTransactions);
    UncheckExported();
    if (fill != TRowFill::None) {
        QElapsedTimer clock;
        clock.start();
        for (const TParsedTransactionPtr &T : FTransactions) {
            if (!T)
                continue;
            if (fill == TRowFill::Full)
                FillTransactionListItem(*T);
            else
                FMapping.ApplyMappingRules(*T);
            KeepWindowResponsive(clock);
        }
        FReview.TextsChanged();
    }
    if (FObserver)
        FObserver->ReviewChanged();
}

void TConversionSession::RepopulateItems()
{
    QElapsedTimer clock;
    clock.start();
    for (qsizetype row = 0; row < FReview.Count(); ++row) {
        if (TParsedTransaction *T = FReview.At(row).Transaction)
            FillTransactionListItem(*T);
        KeepWindowResponsive(clock);
    }
    FReview.TextsChanged();
    if (FObserver)
        FObserver->ReviewChanged();
}

void TConversionSession::ChangeSign(const QList<qsizetype> &rows)
{
    FReview.ChangeSign(rows);
    QElapsedTimer clock;
    clock.start();
    for (qsizetype row : rows) {
        if (row >= 0 && row < FReview.Count() && FReview.At(row).Transaction)
            FillTransactionListItem(*FReview.At(row).Transaction);
        KeepWindowResponsive(clock);
    }
    FReview.TextsChanged();
    // The grid asks which columns hold data as soon as it hears of the change; on a large
    // statement that walk is made here, where the window keeps handling its events.
    FReview.FindHoldingColumns([this, &clock] { KeepWindowResponsive(clock); });
    if (FObserver)
        FObserver->ReviewChanged();
}

QList<TParsedTransaction *> TConversionSession::PrepareTransactionList() const
{
    return FReview.PrepareTransactionList();
}

// --- payee, category and account mapping ------------------------------------------------------

TPayeeMemoOptions TConversionSession::PayeeMemoOptions() const
{
    TPayeeMemoOptions options;
    options.SwitchPayeeMemo = FOptions.SwitchPayeeMemo;
    options.DuplicatePayeeMemo = FOptions.PayeeMemoDuplicate;
    return options;
}

QList<TParsedTransaction *> TConversionSession::LoadedTransactions() const
{
    QList<TParsedTransaction *> list;
    list.reserve(qsizetype(FTransactions.size()));
    for (const TParsedTransactionPtr &T : FTransactions)
        list.append(T.get());
    return list;
}

// Every fill starts again from the raw name and memo, so an option switched since the last fill
// and rules edited since then both show at once.
void TConversionSession::FillTransactionListItem(TParsedTransaction &T) const
{
    TPayeeCategoryMapping::ApplyPayeeMemoOptions(T, PayeeMemoOptions());
    FMapping.ApplyMappingRules(T);
}

void TConversionSession::FillPayeeCategoryMapping()
{
    QElapsedTimer clock;
    clock.start();
    FMapping.FillPayeeCategoryMapping(LoadedTransactions(), PayeeMemoOptions(),
                                      [this, &clock] { KeepWindowResponsive(clock); });
}

void TConversionSession::UpdateAccountMapping()
{
    FAccountMapping.UpdateAccountMapping(LoadedTransactions(), FConf);
}

void TConversionSession::ClearAccountMapping()
{
    FAccountMapping.Clear();
}
