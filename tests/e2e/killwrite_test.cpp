// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// The command line killed (SIGKILL) while it writes a QIF file over an earlier one.

#include <csignal>
#include <random>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include "clirunner.h"
#include "core/platform/atomicfile.h"
#include "support/qtprinters.h"

namespace
{

// A statement of many rows, so that the QIF takes a while to write; tag tells two apart.
QByteArray largeStatement(int rows, char tag)
{
    QByteArray text = "Date,Description,Amount\r\n";
    text.reserve(rows * 48);
    for (int i = 0; i < rows; ++i)
        text += QByteArray::number(i % 12 + 1) + '/' + QByteArray::number(i % 28 + 1) + "/2024,Shop " + tag + ' '
                + QByteArray::number(i) + ",-" + QByteArray::number(i % 900) + '.' + QByteArray::number(10 + i % 90)
                + "\r\n";
    return text;
}

bool exists(const QString &path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

class KillDuringWriteTest : public CliTest
{
protected:
    // Starts a conversion of statement into the output; waits until the converter has made its
    // temporary file (or ended), then answers that file's name.
    QString StartWriting(QProcess &process, const QString &statement)
    {
        process.setProcessEnvironment(Environment());
        process.start(QStringLiteral(QUORVEX_BINARY), {statement, Output()});
        EXPECT_TRUE(process.waitForStarted());
        const QString temporary = QDir(FDir.path()).filePath(TAtomicFile::TemporaryPrefix(Output()))
                                  + QString::number(process.processId()) + u"-0"_qs;
        while (!exists(temporary) && process.state() == QProcess::Running && !process.waitForFinished(0))
            usleep(100);
        return temporary;
    }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOME"_qs, Path(u"home"_qs));
        environment.insert(u"XDG_CONFIG_HOME"_qs, Path(u"config"_qs));
        // The export history cannot be made here (its data folder is a file): a run only warns
        // about it and ends right after the QIF write, so the kills land in that write.
        environment.insert(u"XDG_DATA_HOME"_qs, Path(u"data-home-is-a-file"_qs));
        environment.insert(u"LC_ALL"_qs, u"C.UTF-8"_qs);
        environment.insert(u"QT_QPA_PLATFORM"_qs, u"quorvex-tests-no-display"_qs);
        return environment;
    }

    QString Output() const { return Path(u"out.qif"_qs); }

    QStringList TemporaryFiles() const
    {
        return QDir(FDir.path()).entryList({TAtomicFile::TemporaryPrefix(Output()) + u'*'}, QDir::Files | QDir::Hidden);
    }
};

} // namespace

// Fifty times, a conversion is killed at a random moment of its write: the output is then the
// earlier QIF, byte for byte, or the new one complete; the killed run's temporary file is the
// only one left and the next write removes it.
TEST_F(KillDuringWriteTest, OutputIsTheOldFileOrTheNewOneComplete)
{
    constexpr int rows = 5000;
    WriteFile(u"data-home-is-a-file"_qs, QByteArray());
    const QString statements[] = {WriteFile(u"a.csv"_qs, largeStatement(rows, 'A')),
                                  WriteFile(u"b.csv"_qs, largeStatement(rows, 'B'))};
    QByteArray qif[2];
    qint64 writeMicroseconds = 0;
    for (int i : {1, 0}) {
        QProcess process;
        StartWriting(process, statements[i]);
        QElapsedTimer writing;
        writing.start();
        ASSERT_TRUE(process.waitForFinished(60000));
        writeMicroseconds = std::max(writeMicroseconds, writing.nsecsElapsed() / 1000);
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        qif[i] = ReadFile(Output());
        ASSERT_GT(qif[i].size(), rows * 40);
    }
    ASSERT_NE(qif[0], qif[1]);

    const unsigned seed = std::random_device()();
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    // Kills spread over the whole write, some a little after it.
    std::uniform_int_distribution<qint64> delay(0, writeMicroseconds + writeMicroseconds / 5);
    int current = 0; // the output holds qif[current]
    int killedWhileWriting = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        const int next = 1 - current;
        QProcess process;
        const QString temporary = StartWriting(process, statements[next]);
        usleep(useconds_t(delay(random)));
        const bool writing = exists(temporary);
        ::kill(pid_t(process.processId()), SIGKILL);
        ASSERT_TRUE(process.waitForFinished(60000));
        const bool killed = process.exitStatus() == QProcess::CrashExit;
        killedWhileWriting += killed && writing;

        const QByteArray output = ReadFile(Output());
        ASSERT_TRUE(output == qif[current] || output == qif[next]) << "a torn QIF of " << output.size() << " bytes";
        current = output == qif[next] ? next : current;
        ASSERT_LE(TemporaryFiles().size(), 1);
    }
    // The test killed writes in progress, not only runs before or after them.
    EXPECT_GT(killedWhileWriting, 5);

    QProcess last;
    StartWriting(last, statements[1 - current]);
    ASSERT_TRUE(last.waitForFinished(60000));
    EXPECT_EQ(ReadFile(Output()), qif[1 - current]);
    EXPECT_EQ(TemporaryFiles(), QStringList());
}
