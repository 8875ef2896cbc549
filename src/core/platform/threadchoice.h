// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

// Work on a large statement may use a second thread where the results stay the same. The
// environment variable QUORVEX_THREADS=1 keeps the program to one, to measure or compare it on
// one core; this is the one place that reads it.
namespace ThreadChoice
{
// Whether a second thread may be used (read on every call).
[[nodiscard]] bool SecondThreadAllowed();
}
