// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <optional>

#include <QString>
#include <QStringList>

// «quorvex --check file.qif [target]»: checks a QIF file and lists what a reader would stumble on.
namespace QIFCheckCommand
{
// The switch that starts a check.
inline constexpr QStringView Switch = u"--check";

// What a check printed and how it ended.
struct TResult
{
    int ExitCode = 0; // 0 clean, 1 findings, 3 the file could not be read, 64 a usage error
    QString Output; // the findings, one line each, for standard output
    QString Errors; // the summary or the reason of a failure, for standard error
};

// Whether the parameters ask for a check: the first is the switch.
bool Requested(const QStringList &parameters);
// The target a command-line word names: a name of the target list with letter case ignored
// («gnucash»), or its position in that list counting from 1 («17»); none for anything else.
std::optional<quint8> TargetOf(const QString &word);
// Runs the check asked for by parameters (the switch, the file, an optional target). Without a
// target the file is checked leniently: any common date, no encoding expectations.
TResult Run(const QStringList &parameters);
} // namespace QIFCheckCommand
