// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

// The windowed start of the program: the application object and the main window, with the
// command line's profile and files loaded into it.
namespace WindowedStart
{
// Runs the window until it closes; answers the application's exit code.
int Run(int &argc, char **argv);
} // namespace WindowedStart
