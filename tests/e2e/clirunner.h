// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// One QIF record: its field lines by code (the first line of each code), in the file's order.
struct TQIFRecord
{
    QMap<QChar, QString> Fields;
    QString Type; // the "!Type:" header the record stands under
    QString Field(char16_t code) const { return Fields.value(QChar(code)); }
};

// The records of a QIF text ("^" ends a record; header lines set the type).
QList<TQIFRecord> ParseQIF(const QString &text);

// Runs the quorvex binary in a scratch home of its own: HOME, XDG_CONFIG_HOME and XDG_DATA_HOME point into a
// temporary folder, so no test sees the user's settings or another test's.
class CliTest : public ::testing::Test
{
protected:
    struct TRun
    {
        int ExitCode = -1;
        QString Out;
        QString Err;
    };

    TRun Run(const QStringList &arguments, const QString &workingFolder = {}) const;

    // A path inside the scratch folder.
    QString Path(const QString &name) const { return FDir.filePath(name); }
    // Writes bytes to a file of the scratch folder (folders created) and returns its path.
    QString WriteFile(const QString &name, const QByteArray &bytes) const;
    QByteArray ReadFile(const QString &path) const;
    // The settings folder the binary uses ("Ledgerwick" in the configuration folder).
    QString SettingsFolder() const { return Path(u"config/Ledgerwick"_qs); }
    QString SettingsFile() const { return SettingsFolder() + u"/Quorvex.ini"_qs; }
    QString ProfilesFolder() const { return SettingsFolder() + u"/CSV Mappings"_qs; }
    // The QIF file's records, decoded as the default target writes it (Windows-1252).
    QList<TQIFRecord> Records(const QString &qifPath) const;

    QTemporaryDir FDir;
    // When above 0, the address space the binary may use (RLIMIT_AS), to make memory run out.
    qint64 FMemoryLimitBytes = 0;
};
