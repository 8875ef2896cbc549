// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/atomicfile.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/qtprinters.h"

namespace
{

// Each test gets a fresh QTemporaryDir. The helpers resolve bare names inside it, so files from
// different tests never meet.
class AtomicFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return FDir.filePath(name); }

    // ASSERT_TRUE in a void helper returns only from the helper, not from the test, so a failed
    // open still lets the caller go on.
    void writeBytes(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Returns an empty array when the file cannot be opened, so a missing file compares equal to
    // empty content.
    QByteArray readBytes(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Includes hidden files, so the dot-prefixed temporary files of TAtomicFile show up; sorted by
    // name for a stable comparison.
    QStringList files() const { return QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // The full write path. The && chain stops early, so commit() runs only after open succeeded
    // and every byte was written.
    bool replace(const QString &name, const QByteArray &bytes) const
    {
        TAtomicFile file(path(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    }

    QTemporaryDir FDir;
};

// The pid of a process that has ended.
qint64 endedProcess()
{
    // The child exits at once. waitpid reaps it, so the returned pid names no running process
    // unless the system reuses it.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

} // namespace

TEST_F(AtomicFileTest, StaleTemporaryFilesAreRemovedOnTheNextWrite)
{
    struct Case
    {
        const char *name;
        QString file;
        int minutesOld;
        bool removed;
    };
    // Temporary names are the prefix, then a process id, then "-" and a counter.
    const QString prefix = TAtomicFile::TemporaryPrefix(path(u"out.qif"_qs));
    const QString running = QString::number(getpid());
    // Removed: temporaries whose process has ended, whose pid part is not a number, or that are 60
    // minutes old even while their process runs. Kept: a recent one of a running process, those of
    // another target, and a name lacking the leading dot.
    const Case cases[] = {
        {"process ended", prefix + QString::number(endedProcess()) + u"-0"_qs, 0, true},
        {"process running, recent", prefix + running + u"-7"_qs, 0, false},
        {"process running, old", prefix + running + u"-8"_qs, 60, true},
        {"no process number", prefix + u"x-0"_qs, 0, true},
        {"temporary file of another target", TAtomicFile::TemporaryPrefix(path(u"other.qif"_qs)) + u"1-0"_qs, 60,
         false},
        {"a name only like ours", u"out.qif.quorvex-tmp-1-0"_qs, 60, false},
    };
    EXPECT_EQ(prefix, u".out.qif.quorvex-tmp-"_qs);
    for (const Case &c : cases) {
        writeBytes(c.file, "half a QIF");
        QFile file(path(c.file));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Backdates each file's modification time by minutesOld minutes, so only the "old" cases
        // look stale.
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * c.minutesOld),
                                     QFileDevice::FileModificationTime));
    }
    // A single write to out.qif triggers the sweep of its own stale temporaries.
    ASSERT_TRUE(replace(u"out.qif"_qs, "!Type:Bank\r\n"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Existence must be the opposite of the expected removal.
        EXPECT_NE(QFile::exists(path(c.file)), c.removed);
    }
    EXPECT_EQ(readBytes(u"out.qif"_qs), "!Type:Bank\r\n");
}

// The target is replaced as a whole: its permission bits stay, a link to it stays a link, and
// a cancelled or failed write leaves it and its folder as they were.
TEST_F(AtomicFileTest, ReplacesTheTargetKeepingItsModeAndLinks)
{
    writeBytes(u"rules.ini"_qs, "old");
    ASSERT_TRUE(QFile::setPermissions(path(u"rules.ini"_qs), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // A relative link target, so link.ini points at rules.ini in the same folder.
    ASSERT_TRUE(QFile::link(u"rules.ini"_qs, path(u"link.ini"_qs)));

    // Writing through the link puts the bytes into rules.ini and keeps link.ini a symbolic link,
    // instead of replacing the link with a plain file.
    ASSERT_TRUE(replace(u"link.ini"_qs, "new"));
    EXPECT_EQ(readBytes(u"rules.ini"_qs), "new");
    EXPECT_TRUE(QFileInfo(path(u"link.ini"_qs)).isSymLink());
    // Qt reports the current user's bits alongside the owner's, because the file belongs to the
    // user running the test; no group or other bits were added.
    EXPECT_EQ(QFile::permissions(path(u"rules.ini"_qs)),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);

    {
        TAtomicFile file(path(u"rules.ini"_qs));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The temporary file exists as soon as open() returns, before anything is committed.
        EXPECT_TRUE(QFile::exists(file.temporaryName()));
        file.write("never seen");
        // After cancelWriting, commit() must fail and the target keeps "new".
        file.cancelWriting();
        EXPECT_FALSE(file.commit());
    }
    {
        // Destroying an opened file without commit() discards what was written.
        TAtomicFile file(path(u"rules.ini"_qs));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("dropped: no commit");
    }
    EXPECT_EQ(readBytes(u"rules.ini"_qs), "new");
    // No temporary from the two abandoned writes is left behind.
    EXPECT_EQ(files(), QStringList({u"link.ini"_qs, u"rules.ini"_qs}));

    TAtomicFile missingFolder(path(u"missing/rules.ini"_qs));
    // A missing parent folder makes open() fail with a message instead of creating the folder.
    EXPECT_FALSE(missingFolder.open(QIODevice::WriteOnly));
    EXPECT_FALSE(missingFolder.errorString().isEmpty());
    TAtomicFile reading(path(u"rules.ini"_qs));
    // Only write-only opening is accepted; ReadWrite is refused.
    EXPECT_FALSE(reading.open(QIODevice::ReadWrite));
}
