// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/exportrecording.h"

#include <system_error>

#include <QFileInfo>

#include "core/history/loadedexportkeys.h"
#include "core/platform/threadchoice.h"

TExportRecording::TExportRecording(TLoadedExportKeys &keys, const QList<TParsedTransaction *> &written,
                                   const QString &file)
    : FKeys(keys), FWritten(written), FFile(QFileInfo(file).absoluteFilePath())
{
    if (written.size() < SecondThreadRows || !ThreadChoice::SecondThreadAllowed())
        return;
    // The second thread adds the rows, then waits with the transaction open until the writer's
    // outcome is known. Its connection to the database is made, used and closed on that thread.
    std::shared_future<bool> outcome = FFileWritten.get_future().share();
    try {
        FThread = std::thread([this, outcome] {
            try {
                Record([outcome] { return outcome.get(); });
            } catch (const std::exception &e) {
                FFailure = u"The export history "_qs + FHistory.Path() + u" could not be written: "_qs
                           + QString::fromLocal8Bit(e.what());
            }
        });
    } catch (const std::system_error &) {
        // No thread to be had: recorded after the file, as for a small export.
    }
}

TExportRecording::~TExportRecording()
{
    (void)Finish(false);
}

void TExportRecording::Record(const std::function<bool()> &commitWhen)
{
    (void)FHistory.Record(FKeys.Of(FWritten), FFile, QDateTime::currentDateTime(), commitWhen);
}

QString TExportRecording::Finish(bool fileWritten)
{
    if (FFinished)
        return {};
    FFinished = true;
    if (!InBackground()) {
        if (!fileWritten)
            return {};
        Record({});
        return FHistory.LastWarning();
    }
    FFileWritten.set_value(fileWritten);
    FThread.join();
    // The history's complaints about an export that did not happen are not the user's concern:
    // without the second thread it would not have been opened at all.
    if (!fileWritten)
        return {};
    return FFailure.isEmpty() ? FHistory.LastWarning() : FFailure;
}
