// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/recognition/datevotes.h"

#include "core/recognition/datestate.h"

namespace
{
// One pointer per thread, so a recording on one thread never captures another thread's votes; null
// means no recording is active.
thread_local std::vector<std::uint8_t> *recordingSink = nullptr;
} // namespace

namespace DateVotes
{
// Saves the enclosing sink for the destructor, so nested recordings unwind innermost first.
TRecording::TRecording(std::vector<std::uint8_t> &sink)
    : FOuter(recordingSink)
{
    recordingSink = &sink;
}

TRecording::~TRecording()
{
    recordingSink = FOuter;
}

std::vector<std::uint8_t> *Sink()
{
    return recordingSink;
}

void Cast(std::span<const std::uint8_t> votes)
{
    for (const std::uint8_t order : votes)
        DateHelperDetail::ConfirmOrder(order);
}
} // namespace DateVotes
