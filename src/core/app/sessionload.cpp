// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/conversionsession.h"

#include <QFileInfo>

#include "core/import/columnrecognizer.h"
#include "core/import/csvparser.h"
#include "core/import/csvprofiles.h"
#include "core/import/headerline.h"
#include "core/recognition/datehelper.h"

namespace
{

const QString noTransactionsMessage =
    QStringLiteral("I could not find any transactions in this file. Please check the source tab.");

constexpr qint64 progressIntervalMs = 200;

} // namespace

void TConversionSession::KeepWindowResponsive(QElapsedTimer &clock) const
{
    if (FObserver && clock.elapsed() > progressIntervalMs) {
        clock.start();
        FObserver->ProcessPendingEvents();
    }
}

void TConversionSession::ConfigureRecognition() const
{
    SetNoBodyDetection(FOptions.NoBodyDetection);
    TDateHelper::SetPreferredDateFormat(FOptions.InputDateFormat);
    TDateHelper::ConsiderDotAsSeparator(true);
    TDateHelper::DateDotSeparatorConfirmed(false);
}

void TConversionSession::ChooseConfig(const QStringList &Lines, const QString &ProfileName)
{
    if (ProfileName.isEmpty()) {
        DetectCSVConfig(Lines, TDateHelper::GetCurrentDateFormat(), FConf);
        return;
    }
    // A profile whose file is gone (or cannot be read) leaves the configuration of the last load.
    if (ProfileExists(ProfileName)
        && TCSVProfiles::Load(FProfilesFolder, ProfileName, FConf).Ok())
        FConf.CDateFormat = TDateHelper::GetCurrentDateFormat();
}

int TConversionSession::ParseInto(QStringList &Lines, const QString &aLabel)
{
    const auto onHeader = [this, &Lines](const QStringList &Header) {
        if (FObserver)
            FObserver->SourceHeader(Header, Lines, FConf.CFieldSeparator);
    };
    const auto onRow = [this](unsigned RowNumber, const QStringList &, const QStringList &Row, const TCSVConfig &,
                              const QString &) {
        if (!FObserver)
            return false;
        if (!FLastTick.isValid() || FLastTick.elapsed() > progressIntervalMs) {
            FLastTick.start();
            FHelpPanel.ShowLoadedRow(RowNumber);
            HelpPanelChanged();
            FObserver->ProcessPendingEvents();
        }
        FObserver->SourceRow(RowNumber, Row);
        return false;
    };
    // When no row has come for a while (a stretch of lines that are no rows, the dates converted
    // again at the end) the window gets its events from the parse's own progress calls, which
    // come every 200 ms; while rows come, the row event above does it (with the row number in the
    // help panel), a little before these would.
    const auto onProgress = [this] {
        if (FObserver && (!FLastTick.isValid() || FLastTick.elapsed() > progressIntervalMs + progressIntervalMs / 4))
            FObserver->ProcessPendingEvents();
    };
    return ParseCSVLines(Lines, FConf, nullptr, aLabel, onRow, onHeader, &FTransactions, onProgress);
}

int TConversionSession::LoadTransactions(const QString &aLabel, QStringList &Lines, const QString &ProfileName,
                                         bool RemapOnEmpty)
{
    FLastLabel = aLabel;
    ConfigureRecognition();
    const std::size_t firstOfLoad = FTransactions.size();
    ChooseConfig(Lines, ProfileName);
    int count = ParseInto(Lines, aLabel);
    if (count == 0) {
        // Nothing came out (a profile that does not fit, or recognition that guessed wrong):
        // recognise afresh from the raw lines and parse once more.
        FProfileIndex = -1;
        DetectCSVConfig(FRawLines, TDateHelper::GetCurrentDateFormat(), FConf);
        count = ParseInto(Lines, aLabel);
    }
    if (FOptions.ChargesPositive()) {
        for (std::size_t i = firstOfLoad; i < FTransactions.size(); ++i)
            TReviewRows::NegateAmounts(*FTransactions[i]);
    }
    UpdateTransactionsView();
    if (RemapOnEmpty && count == 0)
        ShowMessage(noTransactionsMessage, TMessageKind::Information);
    UpdateAccountMapping();
    FLoadList.append(QString::number(FReview.Count()));
    ReportLoadOutcome(count);
    return count;
}

void TConversionSession::ReportLoadOutcome(int count)
{
    FHelpPanel.ShowLoadOutcome(count);
    HelpPanelChanged();
    if (FObserver)
        FObserver->LoadFinished(count >= 1);
}

void TConversionSession::ReloadCSVFile()
{
    if (FRawLines.isEmpty())
        return;
    ClearListView();
    FRepairedQuoteLines = FRawLinesRepairs;
    const QString profile = FProfileIndex >= 1 ? FProfiles.value(FProfileIndex) : QString();
    LoadTransactions(FLastLabel, FRawLines, profile, false);
}

void TConversionSession::ClearListView()
{
    ClearTransactions(true);
    FRepairedQuoteLines = 0;
}

void TConversionSession::ClearTransactions(bool keepWindowResponsive)
{
    FReview.Clear();
    // Destroying a million transactions takes a while: the grid learns first that its rows are
    // gone, then the window handles its pending events now and then while they are destroyed.
    keepWindowResponsive = keepWindowResponsive && FObserver && !FTransactions.empty();
    if (keepWindowResponsive)
        FObserver->ReviewChanged();
    QElapsedTimer clock;
    clock.start();
    // Last to first: each transaction leaves the end of its account's list.
    while (!FTransactions.empty()) {
        FTransactions.pop_back();
        if (keepWindowResponsive && FTransactions.size() % 1024 == 0)
            KeepWindowResponsive(clock);
    }
    FLoadList.clear();
    ClearAccountMapping();
    if (FObserver)
        FObserver->ReviewChanged();
}
