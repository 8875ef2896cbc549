// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <optional>

#include <QString>
#include <QStringList>

// «quorvex --check file.qif [target] [--statement [profile] file …]»: checks a QIF file and lists
// what a reader would stumble on; with statements, compares the file with them as well
// (StatementComparison).
namespace QIFCheckCommand
{
// The switch that starts a check.
inline constexpr QStringView Switch = u"--check";
// The switch before the statements a file is compared with.
inline constexpr QStringView StatementSwitch = u"--statement";

// What a check printed and how it ended.
struct TResult
{
    // 0 clean, 1 findings (in the file, or between the file and its statements), 3 the file or a
    // statement could not be read (or the profile named does not exist), 64 a usage error
    int ExitCode = 0;
    QString Output; // the findings, one line each, for standard output
    QString Errors; // the summary or the reason of a failure, for standard error
};

// Whether the parameters ask for a check: the first is the switch.
bool Requested(const QStringList &parameters);
// The target a command-line word names: a name of the target list with letter case ignored
// («gnucash»), or its position in that list counting from 1 («17»); none for anything else.
std::optional<quint8> TargetOf(const QString &word);
// Runs the check asked for by parameters (the switch, the file, an optional target, and
// optionally StatementSwitch followed by «[profile] file …» as a conversion names them). Without
// a target the file is checked leniently: any common date, no encoding expectations; the
// statements are then loaded and written for the target of the settings.
TResult Run(const QStringList &parameters);
} // namespace QIFCheckCommand
