// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/update/selfupdater.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QThread>
#include <QTemporaryDir>

#include "support/qtprinters.h"

using namespace std::chrono_literals;

namespace
{

// A failing ASSERT inside this void helper returns only from the helper, and the calling test goes
// on. Empty permissions leave the file as it was created.
void writeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions = {})
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    if (permissions)
        file.setPermissions(permissions);
}

// A file that can't be opened reads as an empty array.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(SelfUpdaterTest, BackupKeepsTheExtensionAfterPrevious)
{
    struct Case
    {
        const char *name;
        QString dest;
        QString expected;
    };
    // _previous goes before the last extension only, so quorvex.4.0.bin becomes
    // quorvex.4.0_previous.bin, and a name without a dot gets it at the end.
    const Case cases[] = {
        {"program without extension", u"/opt/q/quorvex"_qs, u"/opt/q/quorvex_previous"_qs},
        {"windows-style program", u"/apps/Quorvex.exe"_qs, u"/apps/Quorvex_previous.exe"_qs},
        {"dots in the base name", u"/apps/quorvex.4.0.bin"_qs, u"/apps/quorvex.4.0_previous.bin"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TSelfUpdater::BackupName(c.dest), c.expected);
    }
}

TEST(SelfUpdaterTest, CopyMeReplacesTheInstalledProgramAndKeepsABackup)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(u"download/quorvex"_qs);
    const QString dest = dir.filePath(u"quorvex"_qs);
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u"download"_qs)));
    const auto executable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    writeFile(source, "new program", executable);
    writeFile(dest, "old program", executable);

    ASSERT_TRUE(TSelfUpdater::CopyMe(source, dest, 0ms));
    // The old program has moved to the backup name, the new one has taken its place with the owner
    // execute bit, and no .new file is left beside it.
    EXPECT_EQ(readFile(dest), "new program");
    EXPECT_EQ(readFile(dir.filePath(u"quorvex_previous"_qs)), "old program");
    EXPECT_TRUE(QFile::permissions(dest) & QFileDevice::ExeOwner);
    EXPECT_FALSE(QFile::exists(dest + u".new"_qs));

    // A second hand-over replaces the older backup.
    writeFile(source, "newer program", executable);
    ASSERT_TRUE(TSelfUpdater::CopyMe(source, dest, 0ms));
    EXPECT_EQ(readFile(dest), "newer program");
    // The backup now holds the program that was installed just before, so only one previous copy
    // is kept.
    EXPECT_EQ(readFile(dir.filePath(u"quorvex_previous"_qs)), "new program");
}

TEST(SelfUpdaterTest, CopyMeFailsWithoutTouchingAnything)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(u"quorvex"_qs);
    writeFile(source, "new program");
    // A destination folder that does not exist: the rights check refuses it.
    EXPECT_FALSE(TSelfUpdater::CopyMe(source, dir.filePath(u"missing/quorvex"_qs), 0ms));
    // A source that cannot be read: every attempt fails and the installed program stays.
    const QString dest = dir.filePath(u"installed"_qs);
    writeFile(dest, "old program");
    EXPECT_FALSE(TSelfUpdater::CopyMe(dir.filePath(u"no-such-download"_qs), dest, 0ms));
    EXPECT_EQ(readFile(dest), "old program");
}

TEST(SelfUpdaterTest, StartMeStartsOnlyAnExistingProgram)
{
    QTemporaryDir dir;
    EXPECT_FALSE(TSelfUpdater::StartMe(dir.filePath(u"missing"_qs), 0ms));
    const QString marker = dir.filePath(u"started"_qs);
    // The script writes the marker next to itself, which shows it actually ran.
    const QString script = dir.filePath(u"program.sh"_qs);
    writeFile(script, "#!/bin/sh\necho started > \"$(dirname \"$0\")/started\"\n",
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(TSelfUpdater::StartMe(script, 0ms));
    // The started program runs on its own, so the test polls up to 100 times at 50 ms, five
    // seconds in all, before reading the marker.
    for (int i = 0; i < 100 && !QFile::exists(marker); ++i)
        QThread::msleep(50);
    // The newline comes from echo.
    EXPECT_EQ(readFile(marker), "started\n");
}
