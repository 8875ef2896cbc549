// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/conversionsession.h"

#include <algorithm>

#include <QFileInfo>

// first is the index of the first transaction of this load; only those are keyed and looked up.
void TConversionSession::MarkExported(std::size_t first)
{
    QList<TParsedTransaction *> rows;
    rows.reserve(qsizetype(FTransactions.size() - first));
    for (std::size_t i = first; i < FTransactions.size(); ++i)
        rows.append(FTransactions[i].get());
    // The keys are recorded even when no history file exists, before the early return below.
    FExportKeys.Add(rows);
    TExportHistory history;
    // Nothing was ever exported: no file to read, and none is made by a load.
    if (!QFileInfo::exists(history.Path()))
        return;
    const TExportMarks marks = history.Lookup(FExportKeys.LastLoad());
    if (!history.LastWarning().isEmpty())
        ShowMessage(history.LastWarning(), TMessageKind::Warning);
    FExportMarks.reserve(FExportMarks.size() + qsizetype(marks.Found()));
    // The rows of one export mostly come together: its mark is copied once.
    QHash<const TExportMark *, const TExportMark *> kept;
    // last is the history's mark of the previous marked row and lastKept is its copy; while
    // consecutive rows share one mark, the hash lookup is skipped.
    const TExportMark *last = nullptr, *lastKept = nullptr;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // marks is read at each row's own position, and a null entry means no export is known for
        // that row.
        const TExportMark *mark = marks[std::size_t(i)];
        if (!mark)
            continue;
        if (mark != last) {
            const TExportMark *&own = kept[mark];
            // A mark that was seen earlier, but not just before, reuses its first copy, so marks
            // A, A, B, A make two copies.
            if (!own)
                own = &FExportFiles.emplace_back(*mark);
            last = mark;
            lastKept = own;
        }
        // Rows point at the session's own copy in FExportFiles, not at marks, which goes out of
        // scope when this method returns.
        FExportMarks.insert(rows[i], lastKept);
    }
}

void TConversionSession::UncheckExported()
{
    // Only rows that carry a mark lose their check; every other row keeps its state.
    if (!FSkipExported || FExportMarks.isEmpty())
        return;
    for (qsizetype row = 0; row < FReview.Count(); ++row) {
        if (FExportMarks.contains(FReview.At(row).Transaction))
            FReview.SetChecked(row, false);
    }
}

const TExportMark *TConversionSession::ExportMark(const TParsedTransaction *t) const
{
    const auto found = FExportMarks.constFind(t);
    return found == FExportMarks.cend() ? nullptr : *found;
}

QString TConversionSession::ExportMarkText(const TParsedTransaction *t) const
{
    const TExportMark *mark = ExportMark(t);
    if (!mark)
        return {};
    // Only the date part of the local time is shown, as year-month-day, and only the file name
    // without its folder.
    return u"exported on "_qs + mark->When.toLocalTime().date().toString(Qt::ISODate) + u" to "_qs
           + QFileInfo(mark->File).fileName();
}

QStringList TConversionSession::ExportHistoryAccounts() const
{
    TExportHistory history;
    if (!QFileInfo::exists(history.Path()))
        return {};
    const QStringList accounts = history.Accounts();
    if (!history.LastWarning().isEmpty())
        ShowMessage(history.LastWarning(), TMessageKind::Warning);
    return accounts;
}

bool TConversionSession::ForgetExportHistory(const std::optional<QString> &account)
{
    TExportHistory history;
    // With no history file there is nothing to forget, so this counts as success.
    if (!QFileInfo::exists(history.Path()))
        return true;
    const bool forgotten = history.Forget(account);
    if (!history.LastWarning().isEmpty())
        ShowMessage(history.LastWarning(), TMessageKind::Warning);
    // The marks in memory go only after the forget in the file succeeded; when it fails, they
    // stay.
    if (!forgotten)
        return false;
    for (auto it = FExportMarks.begin(); it != FExportMarks.end();) {
        // With no account given, every mark goes; otherwise only the marks of transactions whose
        // account name matches exactly.
        if (!account || it.key()->AccountName() == *account)
            it = FExportMarks.erase(it);
        else
            ++it;
    }
    return true;
}
