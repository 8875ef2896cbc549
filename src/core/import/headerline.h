// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QChar>
#include <QStringList>

// "Parse as is": when on, no header line is searched; the table starts at the first line and
// has no header. Process-wide; the main window sets it before every load (off at start).
void SetNoBodyDetection(bool value);
bool NoBodyDetection();

// The 0-based index of the first table line of a statement: the line that looks most like a
// header line (more than two fields holding header words and none holding a date or an amount),
// or the first line that begins with a date right under a line of a title and a date. Lines of
// an opening balance or a total are passed over; at most 1,002 lines are scored. When no line
// holds a header word at all, the line found by layout (FindHeaderLineByLayout). 0 when no line
// qualifies and always in "Parse as is" mode.
int FindHeaderLine(const QStringList &lines, QChar separator);

// Whether line number `startLine` (1-based) holds column names: it exists, is not blank once the
// separators are removed, and none of its fields looks like a number (begins with "(", "-" or a
// digit and ends with "(", ")", "-" or a digit).
bool LooksLikeHeader(const QStringList &lines, QChar separator, int startLine);
