// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <atomic>

#include <QtGlobal>

// How far a load running on another thread has come, and the request to stop it. The loading
// thread counts the lines of the statement it parses (Total) and the line it has reached (Done);
// the window reads both a few times a second and may ask it to stop (Cancel). Only atomics are
// shared, so either side may call any member at any time.
class TLoadProgress
{
public:
    void Cancel() { FCancelled.store(true, std::memory_order_relaxed); }
    bool Cancelled() const { return FCancelled.load(std::memory_order_relaxed); }

    // The number of lines being parsed (0 while the statement is still read: no measure yet) and
    // how many of them the parse has passed.
    void Start(qint64 total)
    {
        FDone.store(0, std::memory_order_relaxed);
        FTotal.store(total, std::memory_order_relaxed);
    }
    void SetDone(qint64 done) { FDone.store(done, std::memory_order_relaxed); }
    qint64 Total() const { return FTotal.load(std::memory_order_relaxed); }
    qint64 Done() const { return FDone.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> FCancelled{false};
    std::atomic<qint64> FTotal{0};
    std::atomic<qint64> FDone{0};
};

// Thrown inside a load whose TLoadProgress was cancelled, at the next line or step, and caught by
// the session's load operations, which then answer TLoadStatus::Cancelled. Deliberately not a
// std::exception: the loaders turn those into error messages, and a cancel is none.
struct TLoadCancelled
{
};
