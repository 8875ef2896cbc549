// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/update/elevatedinstall.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "core/update/selfupdater.h"
#include "core/update/updatesignature.h"

namespace
{

// This name is the first of the three parameters: Arguments puts it there and IsSwitch looks for
// it there.
const QString switchName = QStringLiteral("install-update");

// The whole file, or nothing when it cannot be read or is longer than limit.
bool readAtMost(const QString &path, qint64 limit, QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Reading one byte past limit reveals an oversized file: with a limit of 10, reading 11 bytes
    // fails the size check.
    bytes = file.read(limit + 1);
    return bytes.size() <= limit && file.error() == QFileDevice::NoError;
}

bool writeOwnerOnly(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // The file is restricted to its owner right after it is opened, before any byte of the program
    // is written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    // The write only counts once flush reports that the buffered bytes reached the file.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return written;
}

// Owner read, write and execute; group and others read and execute (0755).
constexpr QFileDevice::Permissions programPermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                        | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                        | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                        | QFileDevice::ExeOther;

} // namespace

bool TElevatedInstall::IsSwitch(const QStringList &parameters)
{
    return parameters.size() == 3 && parameters.first() == switchName;
}

QStringList TElevatedInstall::Arguments(const QString &program, const QString &destination)
{
    return {switchName, program, destination};
}

TElevatedInstall::TResult TElevatedInstall::Install(const QString &program, const QString &destination,
                                                    const QByteArray &publicKey, const QString &workBase)
{
    // QTemporaryDir makes the folder with a random name and mode 0700, owned by this process.
    QTemporaryDir work(QDir(workBase).filePath(u"quorvex-install-XXXXXX"_qs));
    QByteArray bytes;
    QByteArray signature;
    // The program and its signature are each read with their own size limit; a missing or
    // oversized file answers CannotRead.
    if (!work.isValid() || !readAtMost(program, TSelfUpdater::MaxProgramBytes, bytes)
        || !readAtMost(program + u".sig"_qs, TUpdateSignature::SignatureBytes, signature))
        return TResult::CannotRead;
    const QString copy = work.filePath(QFileInfo(destination).fileName());
    if (!writeOwnerOnly(copy, bytes))
        return TResult::CannotRead;
    // What is verified is the copy as it lies in the folder nobody else can enter.
    QByteArray copied;
    // The copy is read back from disk and verified, not the bytes still held in memory.
    if (!readAtMost(copy, TSelfUpdater::MaxProgramBytes, copied)
        || !TUpdateSignature::Verify(copied, signature, publicKey))
        return TResult::Signature;
    // The copy is made executable only after verification. CopyMe then replaces destination
    // through a file copy followed by a rename.
    if (!QFile::setPermissions(copy, programPermissions) || !TSelfUpdater::CopyMe(copy, destination))
        return TResult::CannotReplace;
    return TResult::Installed;
}

bool TElevatedInstall::RunElevated(const QString &program, const QString &destination, const QString &elevator)
{
    const QFileInfo installed(destination);
    // A destination this user owns is refused before anything is run.
    if (installed.exists() && installed.ownerId() == ::getuid())
        return false;
    // The elevator runs destination with the install-update parameters. Any exit code other than
    // 0, including -2 when it cannot start or -1 when it crashes, answers false.
    return QProcess::execute(elevator, QStringList{destination} + Arguments(program, destination)) == 0;
}
