// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers

// The elevated step of an update: it verifies its own copy, so a program swapped in the user's
// folder after the user's check is never installed or run.
#include "core/update/elevatedinstall.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/update/selfupdater.h"
#include "core/update/updatesignature.h"
#include "support/qtprinters.h"

namespace
{

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

TEST(ElevatedInstallTest, OnlyTheVerifiedCopyReplacesTheInstalledProgram)
{
    QByteArray publicKey;
    QByteArray secretKey;
    QByteArray otherPublic;
    QByteArray otherSecret;
    ASSERT_TRUE(TUpdateSignature::MakeKeyPair(publicKey, secretKey));
    ASSERT_TRUE(TUpdateSignature::MakeKeyPair(otherPublic, otherSecret));
    const QByteArray program = "#!/bin/sh\necho new\n";
    const QByteArray signature = TUpdateSignature::Sign(program, secretKey);

    using R = TElevatedInstall::TResult;
    struct Case
    {
        const char *name;
        QByteArray downloaded; // what lies in the user's folder when the elevated step reads it
        QByteArray signature;  // empty: no signature file
        R result;
    };
    const Case cases[] = {
        {"verified copy installed", program, signature, R::Installed},
        {"program swapped after the user's check", "#!/bin/sh\necho swapped\n", signature, R::Signature},
        {"signed with another key", program, TUpdateSignature::Sign(program, otherSecret), R::Signature},
        {"no signature beside the program", program, {}, R::CannotRead},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString downloaded = dir.filePath(u"download/Quorvex"_qs);
        const QString installed = dir.filePath(u"app/quorvex"_qs);
        const QString work = dir.filePath(u"work"_qs);
        ASSERT_TRUE(QDir().mkpath(work));
        ASSERT_TRUE(writeFile(installed, "old program"));
        ASSERT_TRUE(writeFile(downloaded, c.downloaded));
        if (!c.signature.isEmpty()) {
            ASSERT_TRUE(writeFile(downloaded + u".sig"_qs, c.signature));
        }

        EXPECT_EQ(TElevatedInstall::Install(downloaded, installed, publicKey, work), c.result);
        const bool installedNew = c.result == R::Installed;
        EXPECT_EQ(readFile(installed), installedNew ? program : QByteArray("old program"));
        EXPECT_EQ(QFileInfo::exists(TSelfUpdater::BackupName(installed)), installedNew);
        if (installedNew) {
            EXPECT_TRUE(QFileInfo(installed).isExecutable());
        }
        // The work folder with the copy is gone in every case.
        EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
}

// The elevated start runs the installed program; one this user owns could have been changed by
// this user, so it is never started that way.
TEST(ElevatedInstallTest, InstalledProgramOwnedByTheUserIsNeverRunElevated)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(u"elevator-ran"_qs);
    const QString elevator = dir.filePath(u"elevator"_qs);
    ASSERT_TRUE(writeFile(elevator, "#!/bin/sh\ntouch '" + QFile::encodeName(marker) + "'\n"));
    ASSERT_TRUE(QFile::setPermissions(elevator, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString installed = dir.filePath(u"quorvex"_qs);
    ASSERT_TRUE(writeFile(installed, "installed program"));

    EXPECT_FALSE(TElevatedInstall::RunElevated(dir.filePath(u"Quorvex"_qs), installed, elevator));
    EXPECT_FALSE(QFileInfo::exists(marker));
    EXPECT_EQ(TElevatedInstall::Arguments(u"/d/Quorvex"_qs, u"/opt/q/quorvex"_qs),
              QStringList({u"install-update"_qs, u"/d/Quorvex"_qs, u"/opt/q/quorvex"_qs}));
    EXPECT_TRUE(TElevatedInstall::IsSwitch(TElevatedInstall::Arguments(u"a"_qs, u"b"_qs)));
}
