// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "clirunner.h"

#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringDecoder>

#include "core/platform/codepage.h"

// Splits on CRLF only. A "!Type:" line sets the type of the records that follow, and other "!"
// lines are skipped. "^" closes a record with the current type, and only the first line of each
// code is kept. Records before any "!Type:" line, such as account blocks, get an empty type. A
// last record without "^" is dropped.
QList<TQIFRecord> ParseQIF(const QString &text)
{
    QList<TQIFRecord> records;
    TQIFRecord current;
    QString type;
    const QStringList lines = text.split(u"\r\n"_qs);
    for (const QString &line : lines) {
        if (line.isEmpty())
            continue;
        if (line.startsWith(u"!Type:"_qs)) {
            type = line.mid(6);
        } else if (line.startsWith(u'!')) {
            continue;
        } else if (line == u"^"_qs) {
            current.Type = type;
            records.append(current);
            current = {};
        } else if (!current.Fields.contains(line.front())) {
            current.Fields.insert(line.front(), line.mid(1));
        }
    }
    return records;
}

CliTest::TRun CliTest::Run(const QStringList &arguments, const QString &workingFolder) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_qs, Path(u"home"_qs));
    environment.insert(u"XDG_CONFIG_HOME"_qs, Path(u"config"_qs));
    environment.insert(u"XDG_DATA_HOME"_qs, Path(u"data"_qs));
    // The C locale reads as en-US: list separator ",", decimal ".", ANSI code page 1252.
    environment.insert(u"LC_ALL"_qs, u"C.UTF-8"_qs);
    environment.remove(u"LANG"_qs);
    // No run of these tests may leave a window behind (a setup hand-over starts the installed
    // copy windowed): without a usable platform plugin a windowed start ends at once.
    environment.insert(u"QT_QPA_PLATFORM"_qs, u"quorvex-tests-no-display"_qs);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingFolder.isEmpty() ? FDir.path() : workingFolder);
    // Applied in the child before the binary starts, setting soft and hard RLIMIT_AS alike, and
    // only when a limit above 0 was set.
    if (const rlim_t limit = static_cast<rlim_t>(FMemoryLimitBytes); limit > 0) {
        process.setChildProcessModifier([limit] {
            const rlimit memory{limit, limit};
            setrlimit(RLIMIT_AS, &memory);
        });
    }
    process.start(QStringLiteral(QUORVEX_BINARY), arguments);
    TRun run;
    // A run that takes over 60 seconds is killed and recorded as a failure, and its TRun keeps
    // ExitCode -1.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "quorvex did not finish";
        return run;
    }
    // An abnormal end such as a signal becomes -1, so it never matches an expected exit code.
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString CliTest::WriteFile(const QString &name, const QByteArray &bytes) const
{
    const QString path = Path(name);
    // Missing parent folders are created first. If the file cannot be opened, only a failure is
    // recorded and the path is still returned.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "cannot write " << path.toStdString();
    file.write(bytes);
    return path;
}

QByteArray CliTest::ReadFile(const QString &path) const
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<TQIFRecord> CliTest::Records(const QString &qifPath) const
{
    // A missing file reads as empty bytes and so yields no records.
    return ParseQIF(CodePage::Decode(ReadFile(qifPath), 1252));
}
