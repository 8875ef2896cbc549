// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/offwindowthread.h"

#include <exception>
#include <memory>

#include <QEventLoop>
#include <QThread>

namespace OffWindowThread
{

void Run(const std::function<void()> &work, bool worthAThread)
{
    if (!worthAThread) {
        work();
        return;
    }
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    // A thread that ended before the loop ran has queued its quit for a loop that never runs.
    if (!thread->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop also ends when the application quits; the work is short and waited for.
    thread->wait();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace OffWindowThread
