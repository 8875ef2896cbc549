// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>

#include "core/platform/httpclient.h"
#include "core/update/updatecallbacks.h"

// Downloading the update archive into a private folder of this user, with progress in percent
// and a cancel between blocks.
class TUpdateDownload
{
public:
    TUpdateDownload() = delete;

    // The longest archive accepted.
    static constexpr qint64 MaxArchiveBytes = 512LL * 1024 * 1024;

    // The progress after a block: received × 100 / contentLength rounded, when the answer
    // announced a length not smaller than what was received; otherwise (no length, or a wrong
    // one) 100.
    static int ProgressPosition(qint64 received, qint64 contentLength);

    // Creates a new folder only this user can enter (mode 0700, a random name) under the user's
    // cache folder, or under the temporary folder when there is no cache folder. Answers its
    // path, or an empty text when none could be made. The caller removes it when done with it.
    static QString MakePrivateFolder();

    // GET of url into a new file at path (an existing file is replaced), with a read time-out of
    // 15 s. After each block: progress with ProgressPosition, then cancel; a true cancel stops the
    // transfer (the result is Cancelled). On any failure the partial file is deleted.
    static THttpResult Run(const QString &url, const QString &path, const TUpdateProgressProc &progress,
                           const TUpdateCancelProc &cancel);
};
