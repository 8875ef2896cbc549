// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The votes for an input date order that conversions cast (TDateHelper: a date that proves its
// order confirms it), held back instead of cast: work that converts dates can run on another
// thread, or out of order, and its votes be cast afterwards in the order the work stands in.
namespace DateVotes
{
// While it lives, the orders (0-2) that conversions on this thread confirm are appended to sink,
// in the order confirmed, and the process-wide votes stay as they are. Recordings on one thread
// nest: the innermost one records.
class TRecording
{
public:
    explicit TRecording(std::vector<std::uint8_t> &sink);
    ~TRecording();
    TRecording(const TRecording &) = delete;
    TRecording &operator=(const TRecording &) = delete;

private:
    std::vector<std::uint8_t> *FOuter;
};

// The sink of this thread's innermost recording, or null.
std::vector<std::uint8_t> *Sink();

// Casts recorded votes, one after another, as the conversions would have cast them.
void Cast(std::span<const std::uint8_t> votes);
} // namespace DateVotes
