// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/threadchoice.h"

#include <QtGlobal>

bool ThreadChoice::SecondThreadAllowed()
{
    return qEnvironmentVariableIntValue("QUORVEX_THREADS") != 1;
}
