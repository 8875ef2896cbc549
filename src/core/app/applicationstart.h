// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <functional>

#include <QString>
#include <QStringList>

// The program's start: the setup hand-over, then either a quiet conversion on QCoreApplication
// (no display needed) or the windowed application.
namespace ApplicationStart
{
// Starts the windowed application with the process's arguments and runs it until its window
// closes; answers the exit code. The window layer provides it.
using TWindowedStart = std::function<int(int &argc, char **argv)>;

// Runs the program. «--help»/«-h» and «--version» alone print and end. A command line that is
// neither a conversion nor a window start (TCommandLine::UsageError) prints the reason and the
// usage on standard error and answers 64. A quiet conversion answers one of TCommandLine's exit
// codes. Any other start calls windowedStart; without one
// (a build without the window) the help text goes to standard error and the answer is 0.
int Run(int &argc, char **argv, const TWindowedStart &windowedStart);

// The usage lines that begin the help text.
QString UsageText();
// The text «quorvex --help» prints, naming settingsFile as where the options are kept.
QString HelpText(const QString &settingsFile);
// The product settings file a start would use: «Quorvex.ini» in the configuration folder
// when one lies there, else in its "Ledgerwick" sub-folder. Nothing is created.
QString ProductSettingsFile();
// The running program's path (resolved through /proc/self/exe, else from argv0).
QString ProgramPath(const char *argv0);
} // namespace ApplicationStart
