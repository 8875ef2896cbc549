// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/cursorguard.h"

#include <QCursor>
#include <QGuiApplication>

// Qt keeps override cursors on a stack, so nested guards each push one shape here and pop it in
// reverse order.
TCursorGuard::TCursorGuard(Qt::CursorShape shape)
{
    QGuiApplication::setOverrideCursor(QCursor(shape));
}

TCursorGuard::~TCursorGuard()
{
    // Pops exactly the cursor this guard's constructor pushed.
    QGuiApplication::restoreOverrideCursor();
}
