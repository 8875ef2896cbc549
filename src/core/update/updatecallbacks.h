// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <functional>

// The procedures the Auto Update dialog and the self-updater hand each other.

// Download progress in percent, 0–100.
using TUpdateProgressProc = std::function<void(int position)>;
// True when the user asked to stop.
using TUpdateCancelProc = std::function<bool()>;
// The download ended; called after every download attempt, successful or not.
using TUpdateFailureProc = std::function<void()>;
// Runs the download and the hand-over; true when the new program was started.
using TUpdateProceedProc = std::function<bool(const TUpdateProgressProc &aProgressProc,
                                              const TUpdateCancelProc &aCancelProc,
                                              const TUpdateFailureProc &aFailureProc)>;
