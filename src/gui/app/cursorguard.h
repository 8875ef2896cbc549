// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <Qt>

// Shows the hourglass (busy) cursor for its lifetime and restores the previous cursor when it
// ends, on every path out of the scope.
class TCursorGuard
{
public:
    explicit TCursorGuard(Qt::CursorShape shape = Qt::WaitCursor);
    ~TCursorGuard();
    TCursorGuard(const TCursorGuard &) = delete;
    TCursorGuard &operator=(const TCursorGuard &) = delete;
};
