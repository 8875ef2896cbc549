// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <functional>
#include <future>
#include <thread>

#include <QDateTime>
#include <QList>
#include <QString>

#include "core/history/exporthistory.h"

class TLoadedExportKeys;
class TParsedTransaction;

// Records one export in the export history, on a second thread while the QIF file is being
// written when the export is large enough for that to pay and a second thread is allowed. The
// history learns the export only when the file was written (Finish(true)); otherwise whatever was
// added is rolled back. Either way the history ends as it would have if it had been recorded
// after the file was written.
//
// Both threads only read the finished rows: the keys come from `keys` (which compares the
// transactions, never reads them) and the QIF writer does not touch `keys`. So `keys` must not be
// used by anyone else until Finish returns.
class TExportRecording
{
public:
    // Exports of fewer rows are recorded after the file, on the calling thread: a thread would
    // cost more than it saves.
    static constexpr qsizetype SecondThreadRows = 20000;

    // Starts recording `written` as exported to `file` (its absolute path is taken); on the
    // second thread at once when it is to be used.
    TExportRecording(TLoadedExportKeys &keys, const QList<TParsedTransaction *> &written, const QString &file);
    // An unfinished recording is rolled back (the file was not written).
    ~TExportRecording();
    TExportRecording(const TExportRecording &) = delete;
    TExportRecording &operator=(const TExportRecording &) = delete;

    // Whether the recording runs on a second thread.
    [[nodiscard]] bool InBackground() const { return FThread.joinable(); }

    // Tells whether the QIF file was written and waits for the recording to end: committed when it
    // was, rolled back (or never started) when not. Returns the history's warning to show when
    // the file was written, else nothing. Only the first call does anything.
    QString Finish(bool fileWritten);

private:
    void Record(const std::function<bool()> &commitWhen);

    TLoadedExportKeys &FKeys;
    const QList<TParsedTransaction *> FWritten;
    const QString FFile;
    TExportHistory FHistory;
    QString FFailure; // set on the second thread when it failed outside the history
    std::promise<bool> FFileWritten;
    std::thread FThread;
    bool FFinished = false;
};
