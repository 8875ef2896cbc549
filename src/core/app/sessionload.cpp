// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/conversionsession.h"

#include <QFileInfo>
#include <QScopedValueRollback>

#include "core/app/loadprogress.h"
#include "core/import/columnrecognizer.h"
#include "core/import/csvparser.h"
#include "core/import/csvprofiles.h"
#include "core/import/csvreader.h"
#include "core/import/dateorderproof.h"
#include "core/import/headerline.h"
#include "core/import/mappableroles.h"
#include "core/import/profilecolumns.h"
#include "core/import/statementyear.h"
#include "core/import/tablelayoutchoice.h"
#include "core/import/widelinememo.h"
#include "core/recognition/datehelper.h"

namespace
{

const QString noTransactionsMessage =
    QStringLiteral("I could not find any transactions in this file. Please check the source tab.");
const QString noStatementTableMessage =
    QStringLiteral("No statement table was found in this file: it has neither a date nor an amount column.");

constexpr qint64 progressIntervalMs = 200;
// Work over every row on the window thread (refilling, clearing, taking a load over) lets the
// window handle its events this often: a pause of a tenth of a second goes unnoticed.
constexpr qint64 responsiveIntervalMs = 100;

QString missingColumnsMessage(const QString &profile, const QString &label, const QStringList &columns)
{
    const QString quoted = u'"' + columns.join(u"\", \""_qs) + u'"';
    return u"The mapping profile \""_qs + profile + (columns.size() == 1 ? u"\" names the column "_qs : u"\" names the columns "_qs)
           + quoted + u", which "_qs + label + u" does not have: nothing was read from it. Choose another profile "
           u"or edit this one to the statement's columns."_qs;
}

} // namespace

void TConversionSession::KeepWindowResponsive(QElapsedTimer &clock) const
{
    CheckCancelled();
    if (FObserver && clock.elapsed() > responsiveIntervalMs) {
        clock.start();
        FObserver->ProcessPendingEvents();
    }
}

void TConversionSession::ConfigureRecognition() const
{
    SetNoBodyDetection(FOptions.NoBodyDetection);
    TableLayoutChoice::SetFieldSeparator(FOptions.FieldSeparator);
    TableLayoutChoice::SetStartLine(FOptions.TableStartLine);
    TDateHelper::SetPreferredDateFormat(FOptions.InputDateFormat);
    TDateHelper::ConsiderDotAsSeparator(true);
    TDateHelper::DateDotSeparatorConfirmed(false);
}

bool TConversionSession::ChooseConfig(const QStringList &Lines, const QString &ProfileName)
{
    bool applied = false;
    if (ProfileName.isEmpty()) {
        DetectCSVConfig(Lines, TDateHelper::GetCurrentDateFormat(), FConf);
    } else if (ProfileExists(ProfileName) && TCSVProfiles::Load(FProfilesFolder, ProfileName, FConf).Ok()) {
        // A profile whose file is gone (or cannot be read) leaves the configuration of the last
        // load.
        FConf.CDateFormat = TDateHelper::GetCurrentDateFormat();
        applied = true;
    }
    ApplyChosenRoles(Lines);
    ProveDateOrderOf(Lines);
    return applied;
}

void TConversionSession::ChooseColumnRole(const QString &column, int role)
{
    if (FChosenRolesLabel != FLastLabel)
        FChosenRoles.clear();
    FChosenRolesLabel = FLastLabel;
    FChosenRoles.append({column, role});
}

void TConversionSession::ApplyChosenRoles(const QStringList &Lines)
{
    if (FChosenRolesLabel != FLastLabel)
        FChosenRoles.clear();
    if (FChosenRoles.isEmpty())
        return;
    QStringList names;
    if (!GetHeaderNames(Lines, names, FConf))
        return;
    for (const auto &[column, role] : std::as_const(FChosenRoles)) {
        if (names.contains(column))
            MappableRoles::Assign(FConf, column, role);
    }
}

// Once the date column is known, and before any row is read, all its cells decide the order.
void TConversionSession::ProveDateOrderOf(const QStringList &Lines)
{
    FDateOrder = ApplyDateOrderProof(Lines, FConf);
    if (FSwappedDateOrder >= 0 && (FDateOrder.Possible & (1u << FSwappedDateOrder))) {
        FDateOrder.Order = FSwappedDateOrder;
        FDateOrder.Reason = TDateOrderReason::Chosen;
        FConf.CDateFormat = TDateHelper::GetDateFormatByIndex(FSwappedDateOrder);
        TDateHelper::FixDateFormat(FConf.CDateFormat);
    }
}

// «12/29» on a statement titled «December 2024»: the title's year, not the clock's. A year the user
// set for such dates holds.
void TConversionSession::DateYearlessRows(const QStringList &Lines, std::size_t first)
{
    if (TDateHelper::DefaultYear() != TDateHelper::CurrentYear())
        return;
    DateYearlessTransactions(FTransactions, first, FindStatementMonth(Lines, FConf), QDate::currentDate());
}

QString TConversionSession::SwapDayAndMonth()
{
    constexpr int monthFirst = 0;
    constexpr int dayFirst = 1;
    FSwappedDateOrder = FDateOrder.Order == monthFirst ? dayFirst : monthFirst;
    return TSessionOptions::InputDateFormats().at(FSwappedDateOrder);
}

int TConversionSession::ParseInto(QStringList &Lines, const QString &aLabel)
{
    const auto onHeader = [this, &Lines](const QStringList &Header) {
        if (FObserver)
            FObserver->SourceHeader(Header, Lines, FConf.CFieldSeparator);
    };
    const auto onRow = [this](unsigned RowNumber, const QStringList &, const QStringList &Row, const TCSVConfig &,
                              const QString &) {
        if (FLoadProgress) {
            CheckCancelled();
            FLoadProgress->SetDone(qint64(RowNumber) + 1);
        }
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
        CheckCancelled();
        if (FObserver && (!FLastTick.isValid() || FLastTick.elapsed() > progressIntervalMs + progressIntervalMs / 4))
            FObserver->ProcessPendingEvents();
    };
    FLeftOut = {};
    if (FLoadProgress)
        FLoadProgress->Start(Lines.size());
    return ParseCSVLines(Lines, FConf, nullptr, aLabel, onRow, onHeader, &FTransactions, onProgress, &FLeftOut);
}

int TConversionSession::LoadTransactions(const QString &aLabel, QStringList &Lines, const QString &ProfileName,
                                         bool RemapOnEmpty)
{
    const TWideLineScope wideLines;
    FLastLabel = aLabel;
    ConfigureRecognition();
    const std::size_t firstOfLoad = FTransactions.size();
    FMissingProfileColumns.clear();
    if (ChooseConfig(Lines, ProfileName))
        FMissingProfileColumns = ::MissingProfileColumns(Lines, FConf);
    if (!FMissingProfileColumns.isEmpty()) {
        // Read with a column that is gone, every row would come out with no date or a 0.00 amount.
        ShowMessage(missingColumnsMessage(ProfileName, aLabel, FMissingProfileColumns), TMessageKind::Error);
        if (FObserver)
            FObserver->LoadFinished(false);
        return 0;
    }
    int count = ParseInto(Lines, aLabel);
    if (count == 0) {
        // Nothing came out (a profile that does not fit, or recognition that guessed wrong):
        // recognise afresh from the raw lines and parse once more.
        FProfileIndex = -1;
        ConfigureRecognition();
        DetectCSVConfig(FRawLines, TDateHelper::GetCurrentDateFormat(), FConf);
        ApplyChosenRoles(FRawLines);
        ProveDateOrderOf(FRawLines);
        count = ParseInto(Lines, aLabel);
    }
    DateYearlessRows(Lines, firstOfLoad);
    if (FOptions.ChargesPositive()) {
        for (std::size_t i = firstOfLoad; i < FTransactions.size(); ++i)
            TReviewRows::NegateAmounts(*FTransactions[i]);
    }
    ProveBalances(firstOfLoad);
    MarkExported(firstOfLoad);
    FLoadReport.Add(FLeftOut, count);
    NoteDateOrder();
    if (FObserver && !FLeftOut.Rows.empty())
        FObserver->RowsLeftOut(FLeftOut.Rows);
    UpdateTransactionsView();
    if (RemapOnEmpty && count == 0)
        ShowMessage(FLeftOut.NoStatementTable ? noStatementTableMessage : noTransactionsMessage,
                    TMessageKind::Information);
    UpdateAccountMapping();
    FLoadList.append(QString::number(FReview.Count()));
    ReportLoadOutcome(count);
    return count;
}

void TConversionSession::NoteDateOrder()
{
    if (!FDateOrder.Decided())
        return;
    // Several statements of one run: each order and reason once, in the order they came.
    const QString note = DateOrderSummaryText(FDateOrder);
    QString &notes = FLoadReport.DateOrderNote;
    if (notes.isEmpty())
        notes = note;
    else if (!notes.split(u"; "_qs).contains(note))
        notes += u"; "_qs + note;
}

void TConversionSession::ReportLoadOutcome(int count)
{
    ShowLoadOutcomeHint(count);
    if (FObserver)
        FObserver->LoadFinished(count >= 1);
}

void TConversionSession::ShowLoadOutcomeHint(int count)
{
    if (FLoadReport.HasNews())
        FHelpPanel.SetHint(FLoadReport.Summary(FLoadReport.Transactions, false), true);
    else
        FHelpPanel.ShowLoadOutcome(count);
    if (!FExportMarks.isEmpty())
        FHelpPanel.AddExportedNote(int(FExportMarks.size()), FSkipExported);
    HelpPanelChanged();
}

TLoadStatus TConversionSession::ReloadCSVFile()
{
    if (FRawLines.isEmpty())
        return TLoadStatus::Loaded;
    ClearListView();
    FRepairedQuoteLines = FRawLinesRepairs;
    const QString profile = FProfileIndex >= 1 ? FProfiles.value(FProfileIndex) : QString();
    try {
        LoadTransactions(FLastLabel, FRawLines, profile, false);
    } catch (const TLoadCancelled &) {
        return TLoadStatus::Cancelled;
    }
    return TLoadStatus::Loaded;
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
    // Clearing is never cancelled half way: only the loading steps that follow are.
    const QScopedValueRollback<TLoadProgress *> wholeClearing(FLoadProgress, nullptr);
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
    FLoadReport = {};
    FBalanceProof.Clear();
    FExportKeys.Clear();
    FExportMarks.clear();
    FExportFiles.clear();
    ClearAccountMapping();
    if (FObserver)
        FObserver->ReviewChanged();
}
