// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/update/selfupdater.h"

#include <filesystem>
#include <thread>

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace
{

constexpr int copyAttempts = 4;

bool accessibleForWriting(const QString &path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

// Copies source to dest through a temporary file beside dest that is renamed over it, keeping
// the source's permissions (the executable bit).
bool replaceWithCopy(const QString &source, const QString &dest)
{
    // The temporary sits beside dest, so the rename stays on one file system and replaces dest in
    // a single step.
    const QString temporary = dest + u".new"_qs;
    // A stale temporary is removed first, because QFile::copy does not overwrite an existing file.
    QFile::remove(temporary);
    if (!QFile::copy(source, temporary))
        return false;
    std::error_code error;
    // std::filesystem::rename replaces an existing dest, whereas QFile::rename would fail on one.
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(), QFile::encodeName(dest).toStdString(), error);
    if (error) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

bool copyOnce(const QString &source, const QString &dest)
{
    if (QFileInfo::exists(dest)) {
        const QString backup = TSelfUpdater::BackupName(dest);
        // The old backup is removed so that QFile::copy can write a fresh one. A failure to back
        // up does not stop the replacement.
        QFile::remove(backup);
        QFile::copy(dest, backup);
    }
    return replaceWithCopy(source, dest);
}

} // namespace

bool TSelfUpdater::CanWriteDestination(const QString &path)
{
    const QFileInfo info(path);
    // The folder must be writable, because the temporary and the backup are created in it.
    if (!accessibleForWriting(info.absolutePath()))
        return false;
    return !info.exists() || accessibleForWriting(info.absoluteFilePath());
}

QString TSelfUpdater::BackupName(const QString &dest)
{
    const QFileInfo info(dest);
    const QString suffix = info.suffix();
    // Only the last suffix is kept apart: «a.tar.gz» gives base «a.tar», so the backup is
    // «a.tar_previous.gz».
    const QString base = suffix.isEmpty() ? info.fileName() : info.completeBaseName();
    return info.dir().filePath(base + u"_previous"_qs + (suffix.isEmpty() ? QString() : u'.' + suffix));
}

TSelfUpdater::TSelfUpdater()
    : FTerminate([] {
        // The quit is queued, so it runs once control returns to the application's event loop, not
        // inside Proceed.
        if (QCoreApplication *application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    })
    , FPublicKey(ConfiguredPublicKey())
{
}

TSelfUpdater::~TSelfUpdater() = default;

bool TSelfUpdater::CopyMe(const QString &source, const QString &dest, std::chrono::milliseconds attemptDelay)
{
    return CopyMe(source, dest, [attemptDelay](int) { std::this_thread::sleep_for(attemptDelay); });
}

bool TSelfUpdater::CopyMe(const QString &source, const QString &dest, const std::function<void(int)> &waitBeforeAttempt)
{
    if (!CanWriteDestination(dest))
        return false;
    bool copied = false;
    // The wait also comes before the first attempt, and the loop stops at the first success.
    for (int attempt = 1; attempt <= copyAttempts && !copied; ++attempt) {
        waitBeforeAttempt(attempt);
        copied = copyOnce(source, dest);
    }
    return copied;
}

bool TSelfUpdater::StartMe(const QString &location, std::chrono::milliseconds startDelay)
{
    std::this_thread::sleep_for(startDelay);
    // A missing path or a folder answers false without starting anything.
    if (!QFileInfo(location).isFile())
        return false;
    return QProcess::startDetached(location, {});
}
