// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <functional>

// Work over a whole large statement (sorting a million rows) done on a thread of its own while
// the window thread goes on repainting and running its timers; user input waits until the work
// is done. The work must only read what the window thread reads meanwhile (the rows, their
// transactions and lines) and write nothing but its own result.
namespace OffWindowThread
{
// Runs work on another thread and returns once it has ended; with worthAThread false (a small
// statement) it runs here at once. An exception work throws is thrown here again.
void Run(const std::function<void()> &work, bool worthAThread = true);
} // namespace OffWindowThread
