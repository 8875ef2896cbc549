// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/windowplacement.h"

#include <algorithm>

namespace
{
qint64 Area(const QRect &rect)
{
    // An empty intersection is not valid and counts as 0. The product is taken in 64 bits because
    // a large rectangle, 50000 by 50000 for example, overflows int.
    return rect.isValid() ? qint64(rect.width()) * rect.height() : 0;
}

// The screen sharing the largest area with wanted; the first screen when none does.
QRect BestScreen(const QRect &wanted, const QList<QRect> &screens)
{
    // Callers must pass at least one screen. With a strict greater-than, a tie keeps the earlier
    // screen, and no overlap at all keeps the first.
    QRect best = screens.first();
    qint64 bestArea = 0;
    for (const QRect &screen : screens) {
        const qint64 shared = Area(screen.intersected(wanted));
        if (shared > bestArea) {
            best = screen;
            bestArea = shared;
        }
    }
    return best;
}
} // namespace

namespace WindowPlacement
{
QRect FitToScreens(const QRect &wanted, const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return wanted;
    const QRect screen = BestScreen(wanted, screens);
    // The size is clamped first, so the position clamp below always has a range that fits the
    // window.
    const int width = std::clamp(wanted.width(), 1, screen.width());
    const int height = std::clamp(wanted.height(), 1, screen.height());
    // Example: screen (0,0) 1920x1040, wanted left 1800 and width 400. The width stays 400, and
    // left is clamped to 0..1520, giving 1520. A wanted width of 2500 becomes 1920 with left 0.
    const int left = std::clamp(wanted.left(), screen.left(), screen.left() + screen.width() - width);
    const int top = std::clamp(wanted.top(), screen.top(), screen.top() + screen.height() - height);
    return {left, top, width, height};
}
} // namespace WindowPlacement
