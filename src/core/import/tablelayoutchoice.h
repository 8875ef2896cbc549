// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QChar>

// What the user told recognition about a statement's table when it guessed wrong: the field
// separator and the line the table starts on (its header line, or its first row when the
// statement has no header). Process-wide, like "Parse as is": the window sets it before every
// load; both unset (automatic) at start.
namespace TableLayoutChoice
{
// The separator to use, or a null QChar to guess it.
void SetFieldSeparator(QChar separator);
QChar FieldSeparator();

// The 1-based line number the table starts on, or 0 to find it.
void SetStartLine(int line);
int StartLine();
} // namespace TableLayoutChoice
