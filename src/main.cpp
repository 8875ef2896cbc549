// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/applicationstart.h"
#include "core/platform/hugepages.h"
#include "gui/app/windowedstart.h"

int main(int argc, char **argv)
{
    // Runs first; ApplicationStart then receives the same arguments and the windowed start
    // procedure, and its result is the exit code.
    HugePages::RestartWithHugePages(argc, argv);
    return ApplicationStart::Run(argc, argv, WindowedStart::Run);
}
