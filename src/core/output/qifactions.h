// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>
#include <QStringView>

// The action names a QIF investment record ("N" line under "!Type:Invst") may carry, as QIF
// readers know them: Buy, Sell, Div, ReinvDiv, IntInc, ShrsIn, XIn, … and their "X" forms (the
// cash moves through another account). Readers compare them without regard to case.
namespace QifActions
{
// The known action name spelled as readers print it («reinvdiv» → «ReinvDiv»), or an empty
// string when the text is no QIF action.
QString Canonical(QStringView action);

// True when the text is a QIF action name (any case, surrounding spaces ignored).
inline bool IsKnown(QStringView action)
{
    return !Canonical(action).isEmpty();
}
} // namespace QifActions
