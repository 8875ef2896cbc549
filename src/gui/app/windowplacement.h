// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QList>
#include <QRect>

// Fits a remembered window rectangle to the screens there are now: a size remembered on a larger
// screen, at another scale, or a position on a screen that is gone must not leave the window's
// title bar or buttons out of reach.
namespace WindowPlacement
{
// The rectangle to show: the screen (available area) that holds most of wanted, or the first
// one when wanted touches none; the size shrunk to that area, the position moved inside it.
// screens empty: wanted unchanged.
QRect FitToScreens(const QRect &wanted, const QList<QRect> &screens);
} // namespace WindowPlacement
