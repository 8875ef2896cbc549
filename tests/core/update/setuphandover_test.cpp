// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers

// The setup hand-over: CopyMe's attempts, and the program itself started as «setup <path>» from a
// copy in a temporary folder.
#include "core/update/selfupdater.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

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

// On Linux nothing locks a program file; a folder standing where the program should go makes
// every copy fail the same way a locked file does elsewhere.
TEST(SetupHandOverTest, CopyMeGivesUpAfterFourAttemptsOnALockedDestination)
{
    struct Case
    {
        const char *name;
        int unlockBeforeAttempt; // 0: stays locked
        bool copied;
        QList<int> attempts;
    };
    const Case cases[] = {
        {"stays locked", 0, false, {1, 2, 3, 4}},
        {"unlocked before the fourth attempt", 4, true, {1, 2, 3, 4}},
        {"unlocked before the second attempt", 2, true, {1, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString source = dir.filePath(u"new/quorvex"_qs);
        const QString dest = dir.filePath(u"app/quorvex"_qs);
        ASSERT_TRUE(writeFile(source, "new program"));
        ASSERT_TRUE(writeFile(dest + u"/lock"_qs, "busy"));
        QList<int> attempts;
        const bool copied = TSelfUpdater::CopyMe(source, dest, [&](int attempt) {
            attempts.append(attempt);
            if (attempt == c.unlockBeforeAttempt)
                QDir(dest).removeRecursively();
        });
        EXPECT_EQ(copied, c.copied);
        EXPECT_EQ(attempts, c.attempts);
        EXPECT_EQ(readFile(dest), c.copied ? QByteArray("new program") : QByteArray());
        EXPECT_EQ(QFileInfo::exists(dest + u"/lock"_qs), !c.copied);
    }
}

class SetupHandOverProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The downloaded program: a copy of this build's program in a folder of its own.
        FNewProgram = FDir.filePath(u"download/Quorvex"_qs);
        ASSERT_TRUE(QDir().mkpath(FDir.filePath(u"download"_qs)));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEX_BINARY), FNewProgram));
        ASSERT_TRUE(writeFile(FDir.filePath(u"app/quorvex"_qs), "old program"));
    }

    struct TRun
    {
        int ExitCode = -1;
        QString Err;
    };

    TRun Run(const QStringList &arguments) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOME"_qs, FDir.filePath(u"home"_qs));
        environment.insert(u"XDG_CONFIG_HOME"_qs, FDir.filePath(u"config"_qs));
        // The installed copy the hand-over starts is a windowed start: with a display platform that
        // does not exist it cannot open a window and ends at once instead of staying behind.
        environment.insert(u"QT_QPA_PLATFORM"_qs, u"quorvex-test-no-display"_qs);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(FDir.path());
        process.start(FNewProgram, arguments);
        TRun run;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the program did not finish";
            return run;
        }
        run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.Err = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }

    QTemporaryDir FDir;
    QString FNewProgram;
};

TEST_F(SetupHandOverProgramTest, NewProgramReplacesTheInstalledOneAndKeepsABackup)
{
    const QString installed = FDir.filePath(u"app/quorvex"_qs);
    const TRun run = Run({u"setup"_qs, installed});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(readFile(installed), readFile(FNewProgram));
    EXPECT_EQ(readFile(FDir.filePath(u"app/quorvex_previous"_qs)), "old program");
    EXPECT_TRUE(QFileInfo(installed).isExecutable());
}

TEST_F(SetupHandOverProgramTest, WithoutTheExactSwitchOrAfterAFailedHandOverTheCommandLineIsNotAConversion)
{
    // A folder with a ".qif" name standing where the program should go: the hand-over fails after
    // its attempts, and the command line «setup blocked.qif», which would otherwise ask for a quiet
    // conversion into blocked.qif, is ignored.
    const QString blocked = FDir.filePath(u"blocked.qif"_qs);
    ASSERT_TRUE(writeFile(blocked + u"/lock"_qs, "busy"));
    const QString installed = FDir.filePath(u"app/quorvex"_qs);
    struct Case
    {
        const char *name;
        QStringList arguments;
    };
    const Case cases[] = {
        {"failed hand-over", {u"setup"_qs, blocked}},
        {"capital S", {u"Setup"_qs, installed}},
        {"one argument", {u"setup"_qs}},
        {"three arguments", {u"setup"_qs, installed, installed}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TRun run = Run(c.arguments);
        // A quiet conversion would have answered 3 (no statement file could be read).
        EXPECT_NE(run.ExitCode, 3) << run.Err.toStdString();
        EXPECT_FALSE(run.Err.contains(u"No statement file"_qs)) << run.Err.toStdString();
        EXPECT_EQ(readFile(installed), "old program");
        EXPECT_FALSE(QFileInfo::exists(FDir.filePath(u"app/quorvex_previous"_qs)));
        EXPECT_TRUE(QFileInfo::exists(blocked + u"/lock"_qs));
    }
}

} // namespace
