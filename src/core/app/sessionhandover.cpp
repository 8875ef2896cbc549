// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// Loads on another thread: the window loads into a copy of its session and takes the result over
// only when the load completes, so a cancelled or failed load leaves it as it was.
#include "core/app/conversionsession.h"

#include <utility>

#include "core/app/loadprogress.h"

void TConversionSession::CheckCancelled() const
{
    if (FLoadProgress && FLoadProgress->Cancelled())
        throw TLoadCancelled{};
}

std::unique_ptr<TConversionSession> TConversionSession::LoadCopy(ISessionObserver *observer) const
{
    auto copy = std::make_unique<TConversionSession>(observer);
    copy->FOptions = FOptions;
    // The grid's sort state without its rows: the copy's loads start from nothing loaded.
    copy->FReview = FReview;
    copy->FReview.Clear();
    copy->FConf = FConf;
    copy->FDateOrder = FDateOrder;
    copy->FSwappedDateOrder = FSwappedDateOrder;
    copy->FProfilesFolder = FProfilesFolder;
    copy->FProfiles = FProfiles;
    copy->FProfileIndex = FProfileIndex;
    copy->FLastLabel = FLastLabel;
    copy->FRawLines = FRawLines;
    copy->FRawLinesRepairs = FRawLinesRepairs;
    copy->FFileBoxText = FFileBoxText;
    copy->FMapping = FMapping;
    // The boxes point at the accounts of this session's transactions; the remembered names stay.
    copy->FAccountMapping = FAccountMapping;
    copy->FAccountMapping.Clear();
    copy->FHelpPanel = FHelpPanel;
    copy->FChosenRoles = FChosenRoles;
    copy->FChosenRolesLabel = FChosenRolesLabel;
    copy->FSkipExported = FSkipExported;
    return copy;
}

void TConversionSession::AdoptLoad(TConversionSession &copy)
{
    // The rows change over before the transactions they point at go away.
    std::vector<TParsedTransactionPtr> earlier = std::exchange(FTransactions, std::move(copy.FTransactions));
    copy.FTransactions.clear();
    FReview = std::move(copy.FReview);
    copy.FReview.Clear();
    FLoadList = std::move(copy.FLoadList);
    FConf = copy.FConf;
    FDateOrder = copy.FDateOrder;
    FSwappedDateOrder = copy.FSwappedDateOrder;
    FProfiles = copy.FProfiles;
    FProfileIndex = copy.FProfileIndex;
    FLastLabel = copy.FLastLabel;
    FRawLines = copy.FRawLines;
    FRepairedQuoteLines = copy.FRepairedQuoteLines;
    FRawLinesRepairs = copy.FRawLinesRepairs;
    FMissingProfileColumns = copy.FMissingProfileColumns;
    FFileBoxText = copy.FFileBoxText;
    FMapping = copy.FMapping;
    FAccountMapping = copy.FAccountMapping;
    FHelpPanel = copy.FHelpPanel;
    FLeftOut = std::move(copy.FLeftOut);
    FLoadReport = std::move(copy.FLoadReport);
    FChosenRoles = copy.FChosenRoles;
    FChosenRolesLabel = copy.FChosenRolesLabel;
    FBalanceProof = std::move(copy.FBalanceProof);
    FExportKeys = std::move(copy.FExportKeys);
    FExportMarks = std::move(copy.FExportMarks);
    FExportFiles = std::move(copy.FExportFiles);
    if (FObserver)
        FObserver->ReviewChanged();
    // First to last: a statement loaded again shares its accounts with the copy, whose
    // transactions follow these in the accounts' lists; each one leaves from the front then.
    QElapsedTimer clock;
    clock.start();
    for (std::size_t i = 0; i < earlier.size(); ++i) {
        earlier[i] = nullptr;
        if (i % 1024 == 0)
            KeepWindowResponsive(clock);
    }
    HelpPanelChanged();
}
