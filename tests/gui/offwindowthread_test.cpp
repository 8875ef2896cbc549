// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/offwindowthread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include <QThread>
#include <QTimer>

namespace
{

// The work runs elsewhere while this thread goes on with its timers, and Run returns only once
// the work has ended; a small job runs here.
TEST(OffWindowThread, WorkRunsElsewhereWhileTheWindowThreadHandlesItsEvents)
{
    std::atomic<bool> timerFired = false;
    QThread *ranOn = nullptr;
    bool finished = false;
    QTimer::singleShot(0, [&] { timerFired = true; });
    OffWindowThread::Run([&] {
        ranOn = QThread::currentThread();
        // Ends only once the window thread has run its timer.
        while (!timerFired)
            QThread::msleep(1);
        finished = true;
    });
    EXPECT_NE(ranOn, QThread::currentThread());
    EXPECT_TRUE(finished);

    OffWindowThread::Run([&] { ranOn = QThread::currentThread(); }, false);
    EXPECT_EQ(ranOn, QThread::currentThread());
}

TEST(OffWindowThread, AFailureOfTheWorkReachesTheCaller)
{
    EXPECT_THROW(OffWindowThread::Run([] { throw std::runtime_error("out of memory"); }), std::runtime_error);
}

} // namespace
