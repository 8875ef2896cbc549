// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <chrono>

#include <QString>
#include <QStringList>

// The self-update. For now its setup hand-over: a newly downloaded program, started as
// «quorvex setup <installed program>», copies itself over the installed program and starts it.
class TSelfUpdater
{
public:
    TSelfUpdater() = delete;

    // Copies source over dest, keeping the old dest as its backup («/opt/q/quorvex» →
    // «/opt/q/quorvex_previous», «C:/Apps/Quorvex.exe» → «C:/Apps/Quorvex_previous.exe»).
    // Answers false at once when this process cannot write dest (its folder, and the file when
    // it exists). Otherwise up to 4 attempts, each after waiting attemptDelay: the backup is
    // replaced by a copy of dest, then source is copied next to dest and renamed over it, so dest
    // is never left half written. Answers whether the last attempt succeeded.
    static bool CopyMe(const QString &source, const QString &dest,
                       std::chrono::milliseconds attemptDelay = std::chrono::milliseconds(1000));
    // Waits startDelay; when location is an existing file, starts it as a separate process with
    // no arguments and answers whether it started; otherwise false.
    static bool StartMe(const QString &location,
                        std::chrono::milliseconds startDelay = std::chrono::milliseconds(500));

    // Starts program with arguments for a change to destination: as this user when this process
    // can write destination, otherwise through pkexec, which asks for an administrator's consent.
    static bool StartForDestination(const QString &program, const QStringList &arguments, const QString &destination);

    // The rights check of the hand-over: whether this process may replace path (its folder is
    // writable and, when path exists, so is the file).
    static bool CanWriteDestination(const QString &path);
    // The backup name of dest: "_previous" appended to its base name, its extension kept.
    static QString BackupName(const QString &dest);
};
