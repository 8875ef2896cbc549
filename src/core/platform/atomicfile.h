// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <chrono>

#include <QFile>
#include <QIODevice>
#include <QString>

// A file replaced as a whole, in the manner of QSaveFile: what is written goes to a temporary
// file beside the target, «.<name>.quorvex-tmp-<pid>-<n>», which commit() flushes to the disk and
// renames over the target. Until then the target is untouched, so a process killed at any moment
// leaves either the old file or the new one, complete. A killed process cannot remove its
// temporary file; open() removes the ones beside the same target whose process is gone or that
// are older than StaleAge. A target that is a symbolic link is written through the link (the
// file it names is replaced, the link stays). An existing target's permission bits are kept.
class TAtomicFile : public QIODevice
{
public:
    // A temporary file of a process that is still running is left alone for this long.
    static constexpr std::chrono::minutes StaleAge{15};

    explicit TAtomicFile(const QString &fileName);
    // Removes the temporary file unless commit() succeeded.
    ~TAtomicFile() override;

    const QString &fileName() const { return FFileName; }
    // The temporary file being written; empty before open().
    const QString &temporaryName() const { return FTemporaryName; }

    // Only QIODevice::WriteOnly (Text is ignored: bytes are written as given). False, with
    // errorString(), when the temporary file cannot be made.
    bool open(OpenMode mode) override;
    bool isSequential() const override { return true; }
    // Flushes the temporary file to the disk and renames it over the target. False when any
    // write failed, cancelWriting() was called or the rename failed; the target is then
    // unchanged and the temporary file removed.
    bool commit();
    // Makes commit() fail: the target will not be replaced.
    void cancelWriting();

    // The name prefix of the temporary files for target («.<name>.quorvex-tmp-»).
    static QString TemporaryPrefix(const QString &target);
    // Removes the temporary files beside target left by processes that are gone, or older than
    // StaleAge; answers how many were removed.
    static int RemoveStale(const QString &target);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool fail(const QString &message);
    void discard();

    QString FFileName;
    QString FTarget; // FFileName with symbolic links followed
    QFile FTemporary;
    QString FTemporaryName;
    bool FWriteError = false;
    bool FCommitted = false;
};
