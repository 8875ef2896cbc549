// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/applicationstart.h"

int main(int argc, char **argv)
{
    // The windowed application plugs in here as the third argument.
    return ApplicationStart::Run(argc, argv, {});
}
