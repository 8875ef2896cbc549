// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/update/updatedownload.h"

#include <cmath>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

int TUpdateDownload::ProgressPosition(qint64 received, qint64 contentLength)
{
    // No announced length, or one smaller than what has already arrived, gives 100 rather than a
    // value above 100.
    if (contentLength <= 0 || contentLength < received)
        return 100;
    // Example: 1000000 of 3000000 bytes is 33.33, rounded to 33. 1500000 of 2000000 gives 75.
    return int(std::lround(double(received) * 100.0 / double(contentLength)));
}

QString TUpdateDownload::MakePrivateFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // If the cache folder is unknown or cannot be made, the system temporary folder is used
    // instead.
    if (base.isEmpty() || !QDir().mkpath(base))
        base = QDir::tempPath();
    // QTemporaryDir makes the folder with a random name and mode 0700.
    QTemporaryDir folder(QDir(base).filePath(u"update-XXXXXX"_qs));
    if (!folder.isValid())
        return {};
    // Keeps the folder after the QTemporaryDir object goes away. The caller removes it.
    folder.setAutoRemove(false);
    return folder.path();
}

THttpResult TUpdateDownload::Run(const QString &url, const QString &path, const TUpdateProgressProc &progress,
                                 const TUpdateCancelProc &cancel)
{
    THttpResult result;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        result.Code = THttpResult::TCode::WriteError;
        result.Details = file.errorString();
        return result;
    }
    THttpClient::TOptions options;
    options.MaxBytes = MaxArchiveBytes;
    options.Cancel = cancel;
    // Always answers true, so progress never stops the transfer. Stopping goes through
    // options.Cancel.
    const auto afterBlock = [&progress](qint64 received, qint64 contentLength) {
        if (progress)
            progress(ProgressPosition(received, contentLength));
        return true;
    };
    result = THttpClient::Download(url, file, afterBlock, options);
    // Data may still be buffered after a successful transfer. A failed flush turns the success
    // into WriteError.
    if (result.Ok() && !file.flush()) {
        result.Code = THttpResult::TCode::WriteError;
        result.Details = file.errorString();
    }
    file.close();
    // The file is closed before removal. Any failure, including Cancelled, deletes the partial
    // file.
    if (!result.Ok())
        file.remove();
    return result;
}
