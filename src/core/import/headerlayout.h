// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QChar>
#include <QStringList>

// The header line of a statement whose column names hold none of the known header words, found
// by its layout: the 0-based index of the first line with three or more non-empty fields, none
// of them a date or an amount (also after a colon), that is no opening balance or total line, directly followed by a line with a date in one of its first three
// fields and about as many fields (a difference of a quarter, at least two). -1 when no line
// qualifies. At most the first 1,000 lines are looked at. The date tests count towards the input
// date order detection like every conversion.
[[nodiscard]] int FindHeaderLineByLayout(const QStringList &lines, QChar separator);
